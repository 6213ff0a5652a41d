// The renderer leaves out what a frame cannot show (a clear and layers under the full-window
// background, fully transparent tiles) and copies the background once it is drawn. Song mode
// in play, drawn from the same frames with that culling off and on: every pixel the same. The
// two are compared within one run, so a change of art changes both alike.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/app/View.h"
#include "engine/render/SdlRenderer.h"
#include "engine/nodes/Camera.h"
#include "game/GameScene.h"
#include "tests/support/AppTest.h"
#include "tests/support/TilePlayer.h"

using namespace engine;

namespace {

class SongFrameCullingTest : public enginetest::AppTest {
protected:
    SongFrameCullingTest()
        : AppTest(enginetest::AppOptions()
                      .size(540, 960)
                      .searchPath("tests/fixtures/tiles/e2e")
                      .noteStandIn(enginetest::NoteStandIn::Counting))
    {
    }
    void afterBoot() override { ChallengeSceneTable::setCreator(GM_Vellico, &GameScene::createSongMode); }
};

struct Frame {
    std::vector<uint8_t> pixels;
    int copies = 0;    // the background copied from its picture
    int geometry = 0;  // calls of triangles: more when tiles come from their scaled pictures
};

// The scene as the window draws it, on `renderer`.
Frame drawScene(SdlRenderer* renderer, bool culling, Scene* scene)
{
    Frame frame;
    std::vector<SdlRenderer::DeviceCall> calls;
    renderer->setCulling(culling);
    renderer->setRecording(&calls);
    renderer->clear(Color4B::BLACK);
    scene->visit(renderer, Camera::getViewTransform(scene).concat(View::getCurrent()->getDesignToPixelTransform()),
                 true);
    renderer->present();
    renderer->setRecording(nullptr);
    for (const SdlRenderer::DeviceCall& call : calls) {
        frame.copies += call.kind == SdlRenderer::DeviceCall::Kind::Copy;
        frame.geometry += call.kind == SdlRenderer::DeviceCall::Kind::Geometry;
    }
    SDL_Surface* surface = renderer->readPixels();
    const auto* bytes = static_cast<const uint8_t*>(surface->pixels);
    frame.pixels.assign(bytes, bytes + surface->pitch * surface->h);
    SDL_FreeSurface(surface);
    return frame;
}

TEST_F(SongFrameCullingTest, CulledFramesShowEveryPixelOfTheFullOnes)
{
    ASSERT_TRUE(launch(GM_Vellico));
    harness->step();
    auto* game = dynamic_cast<GameScene*>(harness->getRunningScene());
    ASSERT_NE(game, nullptr);
    harness->step(5);
    enginetest::TilePlayer player(*harness, game, 1280);
    player.tapStart();

    std::unique_ptr<SdlRenderer> full(SdlRenderer::createSoftware(540, 960));
    std::unique_ptr<SdlRenderer> culled(SdlRenderer::createSoftware(540, 960));
    int compared = 0, scaledPictures = 0;
    player.play(300, [&](int frame) {
        // Tiles in play, tapped and fading, and the particles of the backdrop.
        if (frame % 5 != 0)
            return;
        Scene* scene = harness->getRunningScene();
        const Frame expected = drawScene(full.get(), false, scene);
        const Frame actual = drawScene(culled.get(), true, scene);
        ASSERT_EQ(actual.pixels.size(), expected.pixels.size());
        size_t differing = 0;
        for (size_t i = 0; i < expected.pixels.size(); ++i)
            differing += actual.pixels[i] != expected.pixels[i];
        EXPECT_EQ(differing, 0u) << "bytes differ in frame " << frame;
        EXPECT_EQ(expected.copies, 0);
        EXPECT_EQ(actual.copies, 1) << "the background was not taken for a cover in frame " << frame;
        scaledPictures += actual.geometry > expected.geometry;
        ++compared;
    });
    EXPECT_GE(compared, 20);
    EXPECT_GE(scaledPictures, compared / 2) << "tiles were seldom drawn from their scaled pictures";
}

} // namespace
