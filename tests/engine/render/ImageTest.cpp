/*
 * Round-trips a small surface through a PNG file to show that saving works, then expects false for
 * destinations that cannot be written.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>

#include "engine/render/Image.h"
#include "tests/engine/files/TempFolder.h"

using namespace engine;

TEST(ImageTest, APNGThatCannotBeWrittenIsAFailure)
{
    enginetest::TempFolder folder;
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(pixels, nullptr);
    // On a little-endian machine this RGBA32 value is opaque green.
    SDL_FillRect(pixels, nullptr, 0xff00ff00u);

    // No separator is added, so the folder's path must end in one.
    const std::string written = folder.path() + "shot.png";
    ASSERT_TRUE(Image::saveSurfaceToPNG(pixels, written));
    Image back;
    ASSERT_TRUE(back.initWithImageFile(written));
    EXPECT_EQ(back.getWidth(), 64);
    EXPECT_EQ(back.getHeight(), 32);

    // Every write to /dev/full fails, though opening it does not; only the flush tells.
    for (const std::string& path : {std::string("/dev/full"), folder.path() + "missing/shot.png", folder.path()}) {
        EXPECT_FALSE(Image::saveSurfaceToPNG(pixels, path)) << path;
    }
    // A failed save onto the folder's own path must not remove or replace it.
    EXPECT_TRUE(std::filesystem::is_directory(folder.path()));
    SDL_FreeSurface(pixels);
}
