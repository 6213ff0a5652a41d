#pragma once

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/files/FileUtils.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/support/EngineTest.h"

namespace widgettest {

// A fresh engine and a fresh writable folder (the toolkit's settings live in the store
// there), with a way to put plain pictures of a given size into the frame cache.
class WidgetTest : public enginetest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        writable = std::filesystem::temp_directory_path() /
                   ("widgets-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(writable);
        engine::KeyValueStore::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(writable.string());
    }
    void TearDown() override
    {
        engine::SpriteFrameCache::destroyInstance();
        EngineTest::TearDown();
        engine::KeyValueStore::destroyInstance();
        // The texture loader reads through the file layer, so it stops first.
        engine::TextureCache::destroyInstance();
        engine::FileUtils::destroyInstance();
        std::filesystem::remove_all(writable);
    }

    engine::SpriteFrame* addFrame(const std::string& name, int width, int height)
    {
        const std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 255);
        engine::Texture* texture = engine::Texture::createWithPixels(pixels.data(), width, height);
        engine::SpriteFrame* frame =
            engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, float(width), float(height)));
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
        return frame;
    }

    std::filesystem::path writable;
};

} // namespace widgettest
