/*
 * Checks drawing into an off-screen texture and looking at a scene through a camera. The first
 * test follows one picture from nodes to texture, to an image in memory, to a file and back, and
 * at last to the screen. The camera test moves the view and then checks that drawing and touch
 * input shift by matching amounts, so that a touch lands on what is drawn under it.
 */
#include <cstdio>
#include <string>

#include <unistd.h>

#include "engine/app/InputRouter.h"
#include "engine/nodes/Camera.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "tests/engine/nodes/NodeRenderTest.h"

using namespace engine;
using rendertest::PixelReader;

class RenderTextureTest : public NodeRenderTest {};

TEST_F(RenderTextureTest, DrawsNodesIntoATextureShowsItAndSavesIt)
{
    RenderTexture* rt = RenderTexture::create(16, 8);
    ASSERT_TRUE(rt);
    LayerColor* red = LayerColor::create(Color4B(255, 0, 0, 255), 8, 8);  // the left half
    LayerColor* faint = LayerColor::create(Color4B(0, 0, 255, 128), 8, 8);
    faint->setPosition(8, 0);
    // Drawing goes to the texture between this call and end(). The clear is fully transparent, so
    // the faint layer keeps its own alpha instead of mixing with a background.
    rt->beginWithClear(0, 0, 0, 0);
    rt->renderNode(red);
    rt->renderNode(faint);
    rt->end();

    std::unique_ptr<Image> image(rt->newImage());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getWidth(), 16);
    // Pixels are packed with red in the highest byte and alpha in the lowest, so this is opaque
    // red.
    EXPECT_EQ(image->getPixelRGBA(2, 2), 0xff0000ffu);
    // Saved with straight alpha, as an image file expects.
    uint32_t blue = image->getPixelRGBA(12, 4);
    // With premultiplied alpha the blue byte would be about 128 instead of 255.
    EXPECT_NEAR(int(blue >> 8 & 0xff), 255, 3);
    EXPECT_NEAR(int(blue & 0xff), 128, 3);

    // The process id keeps test processes running at the same time from sharing a file.
    std::string path = testing::TempDir() + "render_texture_" + std::to_string(::getpid()) + ".png";
    std::string reported;
    ASSERT_TRUE(rt->saveToFile(path, [&](RenderTexture*, const std::string& p) { reported = p; }));
    EXPECT_EQ(reported, path);
    Image saved;
    ASSERT_TRUE(saved.initWithImageFile(path));
    EXPECT_EQ(saved.getPixelRGBA(2, 2), 0xff0000ffu);
    std::remove(path.c_str());

    // On screen it draws like a sprite of its size, anchored at its centre.
    rt->setPosition(32, 32);  // over [24, 40] x [28, 36]
    render(rt);
    PixelReader px(renderer.get());
    EXPECT_TRUE(isColor(px.atUp(26, 32), Color4B(255, 0, 0, 255))) << px.atUp(26, 32);
    EXPECT_TRUE(isColor(px.atUp(42, 32), Color4B::BLACK));
}

TEST_F(RenderTextureTest, WithoutARendererThereIsNoRenderTexture)
{
    Renderer::setCurrent(nullptr);
    EXPECT_EQ(RenderTexture::create(8, 8), nullptr);
    // The renderer is put back first, so that the next null comes from the zero width alone.
    Renderer::setCurrent(renderer.get());
    EXPECT_EQ(RenderTexture::create(0, 8), nullptr);
}

TEST_F(RenderTextureTest, CameraOffsetsDrawingAndTouches)
{
    Scene* scene = runScene();
    LayerColor* block = LayerColor::create(Color4B(0, 255, 0, 255), 8, 8);
    block->setPosition(10, 10);
    scene->addChild(block);
    EXPECT_EQ(Camera::findCamera(scene), nullptr);
    Camera* camera = Camera::getDefaultCamera(scene);
    ASSERT_TRUE(camera);
    EXPECT_EQ(Camera::getDefaultCamera(scene), camera);
    EXPECT_EQ(camera->getPosition(), Vec2(32, 32));  // the centre: nothing moves yet
    camera->setPosition(Vec2(32 + 6, 32 - 4));       // look 6 right, 4 down

    renderer->clear(Color4B::BLACK);
    // render() passes only the design-to-pixel transform, so the camera's view is added here by
    // hand.
    AffineTransform root = Camera::getViewTransform(scene).concat(view->getDesignToPixelTransform());
    scene->visit(renderer.get(), root, true);
    PixelReader px(renderer.get());
    // The block moves 6 left and 4 up on screen: [4, 12] x [14, 22].
    EXPECT_TRUE(isColor(px.atUp(5, 15), Color4B(0, 255, 0, 255))) << px.atUp(5, 15);
    // (13, 11) lies in the block's unshifted place, [10, 18] x [10, 18], and must now be empty.
    EXPECT_TRUE(isColor(px.atUp(13, 11), Color4B::BLACK));

    // A finger on the block's drawn place lands on the block.
    Vec2 received(-1, -1);
    InputRouter::setTouchReceiver([&](InputRouter::Phase, int, const Vec2& p) { received = p; });
    InputRouter::touch(InputRouter::Began, 0, Vec2(5, 15));
    step();
    // The receiver holds a reference to a local variable, so it is removed before the test ends.
    InputRouter::setTouchReceiver(nullptr);
    // The camera offset (6, -4) is added to the touch: (5 + 6, 15 - 4) = (11, 11).
    EXPECT_EQ(received, Vec2(11, 11));
    EXPECT_TRUE(block->getBoundingBox().containsPoint(received));
}
