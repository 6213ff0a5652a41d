#pragma once

#include <string>
#include <vector>

#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "tests/support/EngineTest.h"

namespace widgettest {

// A fresh engine with a way to put plain pictures of a given size into the frame cache.
class WidgetTest : public enginetest::EngineTest {
protected:
    void TearDown() override
    {
        engine::SpriteFrameCache::destroyInstance();
        EngineTest::TearDown();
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
};

} // namespace widgettest
