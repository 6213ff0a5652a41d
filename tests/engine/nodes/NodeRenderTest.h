#pragma once

#include <memory>

#include "engine/app/View.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/AnimationCache.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/render/PixelReader.h"
#include "tests/support/EngineTest.h"

// Draws node trees with SDL's software renderer into a small square frame whose design size
// equals its pixel size, and reads the pixels back in design coordinates (y up).
class NodeRenderTest : public enginetest::EngineTest {
protected:
    static constexpr int kSize = 64;
    static constexpr const char* kFixtures = LUMBRASTEL_SOURCE_DIR "/tests/fixtures/nodes/";

    void SetUp() override
    {
        EngineTest::SetUp();
        renderer.reset(engine::SdlRenderer::createSoftware(kSize, kSize));
        ASSERT_TRUE(renderer);
        engine::Renderer::setCurrent(renderer.get());
        view.reset(new engine::View(engine::Size(kSize, kSize)));
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        engine::AnimationCache::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::FileUtils::destroyInstance();
        engine::Renderer::setCurrent(nullptr);
        renderer.reset();
    }

    static std::string fixture(const char* name) { return std::string(kFixtures) + name; }

    // Clears to black and draws `root` as the window would.
    void render(engine::Node* root)
    {
        renderer->clear(engine::Color4B::BLACK);
        root->visit(renderer.get(), view->getDesignToPixelTransform(), true);
        renderer->flush();
    }

    std::unique_ptr<engine::SdlRenderer> renderer;
    std::unique_ptr<engine::View> view;
};

inline bool isColor(const engine::Color4B& actual, const engine::Color4B& expected)
{
    return rendertest::near(actual, expected, 8);
}
