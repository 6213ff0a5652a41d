#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "LittleGames/LittleGames_GameData.h"
#include "app/ResourceKey.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/AnimationCache.h"
#include "gui/zemDataDecode.h"
#include "tests/Classes/tiles/TilesFixture.h"

namespace puzzletest {

// A 720 x 1280 window with a scene on the stage, sound on and a looping challenge song whose
// notes the Java side records, and a folder of stand-in pictures searched first.
class PuzzleFixture : public tilestest::TilesFixture {
protected:
    void SetUp() override
    {
        TilesFixture::SetUp();
        LittleGames_GameData::destroyInstance();
        manager()->setWinSize(engine::Size(kWidth, kHeight));
        engine::FileUtils::getInstance()->addSearchPath(pictures.path(), true);
        loadSong({{"c1[K],d1[K],e1[K],f1[K]", ""}});
        java.take();
    }
    void TearDown() override
    {
        LittleGames_GameData::destroyInstance();
        engine::AnimationCache::destroyInstance();
        TilesFixture::TearDown();
    }

    // The shipped resources, searched after the test's own, read as the application reads them.
    static void useShippedResources()
    {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->addSearchPath((std::filesystem::current_path() / "Resources").string() + "/");
        files->setDataDecodeFun(zem_DataDecodeFun);
        files->setEnableDataCrypto("png", kResourceKey);
    }

    // A plain picture of that size under the name, so that a test can tell pictures apart.
    void writePicture(const std::string& name, int width, int height)
    {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 120, 60, 255));
        const std::string path = pictures.path() + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
        SDL_FreeSurface(surface);
    }

    // How many notes of the challenge song sounded since the last call.
    int notesPlayed()
    {
        int notes = 0;
        for (const std::string& call : java.take())
            notes += call.rfind("playSound ", 0) == 0 ? 1 : 0;
        return notes;
    }

    enginetest::TempFolder pictures;
};

} // namespace puzzletest
