/*
 * Renders nodes to image files and checks where they land and which older file goes. The path of
 * the last saved image is kept in the key-value store, and the next save deletes that file, but
 * only if it lies in the writable folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "engine/app/Harness.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/LayerColor.h"
#include "engine/storage/KeyValueStore.h"
#include "gui/zemSaveToFile.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A headless window (render textures need a renderer) and a fresh writable folder.
class zemSaveToFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness = std::make_unique<Harness>();
        ASSERT_TRUE(harness->bootWithoutApplication());
        // The process id keeps test runs at the same time out of each other's folder.
        root = fs::temp_directory_path() / ("save-" + std::to_string(::getpid()));
        fs::create_directories(root / "data");
        KeyValueStore::destroyInstance();
        FileUtils::getInstance()->setWritablePath((root / "data").string());
    }
    void TearDown() override
    {
        // The folder is removed last, after the objects that may still use files in it.
        KeyValueStore::destroyInstance();
        harness.reset();
        FileUtils::destroyInstance();
        fs::remove_all(root);
    }
    std::unique_ptr<Harness> harness;
    fs::path root;
};

TEST_F(zemSaveToFileTest, SavesInTheWritableFolderAndReplacesTheLastImage)
{
    LayerColor* node = LayerColor::create(Color4B(255, 0, 0, 255), 20, 10);
    zem_SaveToFile(node, nullptr, "first.png", false, false);
    EXPECT_TRUE(fs::exists(root / "data" / "first.png"));
    // The folder shots does not exist yet, so the save has to create it. This call also finds
    // first.png as the stored path and deletes it.
    zem_SaveToFile(node, "second.png", false, false, "shots/");
    EXPECT_TRUE(fs::exists(root / "data" / "shots" / "second.png"));
    EXPECT_FALSE(fs::exists(root / "data" / "first.png"));
    EXPECT_EQ(KeyValueStore::getInstance()->getStringForKey("preSaveImageFile", ""),
              (root / "data" / "shots" / "second.png").string());
}

TEST_F(zemSaveToFileTest, AStoredPathOutsideTheWritableFolderIsNeverDeleted)
{
    const fs::path outside = root / "keep.png";
    std::ofstream(outside) << "player's own file";
    // Plants a path outside the data folder as if it were the last saved image.
    KeyValueStore::getInstance()->setStringForKey("preSaveImageFile", outside.string());
    zem_SaveToFile(LayerColor::create(Color4B(0, 0, 255, 255), 8, 8), nullptr, "", false, false);
    EXPECT_TRUE(fs::exists(outside));
    // From the data folder this name would resolve to root / "escape.png", one level above the
    // writable folder.
    zem_SaveToFile(LayerColor::create(Color4B(0, 0, 255, 255), 8, 8), nullptr, "../escape.png", false, false);
    EXPECT_FALSE(fs::exists(root / "escape.png"));
}

} // namespace
