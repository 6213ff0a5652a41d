#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/PixelReader.h"

using namespace engine;
using rendertest::PixelReader;

namespace {

// A 2 × 1 texture: red on the left, green on the right.
Texture* redGreen()
{
    const uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255};
    Texture* t = Texture::createWithPixels(pixels, 2, 1);
    t->setAliasTexParameters();
    return t;
}

void quad(Vertex out[4], float x0, float y0, float x1, float y1, Color4B color = Color4B::WHITE)
{
    out[0] = {{x0, y1}, color, {0, 1}};
    out[1] = {{x1, y1}, color, {1, 1}};
    out[2] = {{x0, y0}, color, {0, 0}};
    out[3] = {{x1, y0}, color, {1, 0}};
}

class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override { renderer.reset(SdlRenderer::createSoftware(16, 16)); ASSERT_TRUE(renderer); }
    void TearDown() override { AutoreleasePool::getInstance()->clear(); }
    std::unique_ptr<SdlRenderer> renderer;
};

} // namespace

TEST_F(SdlRendererTest, TexturedQuadsWithTintAndOpacityBatchIntoOneCall)
{
    RefPtr<Texture> texture(redGreen());
    renderer->clear(Color4B::BLACK);
    renderer->resetDrawCallCount();
    Vertex v[4];
    quad(v, 0, 0, 8, 8);
    renderer->drawQuad(texture.get(), v, BlendMode::Normal);
    quad(v, 8, 8, 16, 16, Color4B(255, 255, 255, 128));
    renderer->drawQuad(texture.get(), v, BlendMode::Normal);
    renderer->flush();
    EXPECT_EQ(renderer->getDrawCallCount(), 1);

    PixelReader px(renderer.get());
    EXPECT_TRUE(rendertest::near(px.at(1, 4), Color4B(255, 0, 0, 255))) << px.at(1, 4);
    EXPECT_TRUE(rendertest::near(px.at(6, 4), Color4B(0, 255, 0, 255))) << px.at(6, 4);
    // Half opacity over black.
    EXPECT_TRUE(rendertest::near(px.at(9, 12), Color4B(128, 0, 0, 255), 4)) << px.at(9, 12);
    EXPECT_TRUE(rendertest::near(px.at(12, 2), Color4B::BLACK)) << px.at(12, 2);
}

TEST_F(SdlRendererTest, ChangingTextureOrBlendStartsANewBatch)
{
    RefPtr<Texture> a(redGreen()), b(redGreen());
    Vertex v[4];
    quad(v, 0, 0, 4, 4);
    renderer->resetDrawCallCount();
    renderer->drawQuad(a.get(), v, BlendMode::Normal);
    renderer->drawQuad(a.get(), v, BlendMode::Additive);
    renderer->drawQuad(b.get(), v, BlendMode::Additive);
    renderer->drawQuad(nullptr, v, BlendMode::Additive);
    renderer->drawQuad(nullptr, v, BlendMode::Additive);
    renderer->flush();
    EXPECT_EQ(renderer->getDrawCallCount(), 4);
}

TEST_F(SdlRendererTest, AdditiveBlendAddsToTheTarget)
{
    renderer->clear(Color4B(0, 0, 100, 255));
    Vertex v[4];
    quad(v, 0, 0, 16, 16, Color4B(100, 0, 0, 255));
    renderer->drawQuad(nullptr, v, BlendMode::Additive);
    PixelReader px(renderer.get());
    EXPECT_TRUE(rendertest::near(px.at(5, 5), Color4B(100, 0, 100, 255))) << px.at(5, 5);
}

TEST_F(SdlRendererTest, PremultipliedTexturesBlendAsTheirColoursMean)
{
    // Red at half alpha, stored premultiplied.
    const uint8_t pixels[] = {128, 0, 0, 128};
    RefPtr<Texture> texture(Texture::createWithPixels(pixels, 1, 1));
    texture->setPremultipliedAlpha(true);
    renderer->clear(Color4B::BLACK);
    Vertex v[4];
    quad(v, 0, 0, 16, 16);
    renderer->drawQuad(texture.get(), v, BlendMode::Normal);
    PixelReader px(renderer.get());
    EXPECT_TRUE(rendertest::near(px.at(8, 8), Color4B(128, 0, 0, 255), 4)) << px.at(8, 8);
}

TEST_F(SdlRendererTest, ClipRectanglesNestByIntersection)
{
    renderer->clear(Color4B::BLACK);
    renderer->pushClipRect(Rect(0, 0, 8, 8));
    renderer->pushClipRect(Rect(4, 4, 8, 8));
    EXPECT_EQ(renderer->getClipRect(), Rect(4, 4, 4, 4));
    Vertex v[4];
    quad(v, 0, 0, 16, 16, Color4B::BLUE);
    renderer->drawQuad(nullptr, v, BlendMode::Normal);
    renderer->popClipRect();
    renderer->popClipRect();
    renderer->popClipRect();  // unbalanced: logged, ignored
    PixelReader px(renderer.get());
    EXPECT_EQ(px.at(5, 5), Color4B::BLUE);
    EXPECT_EQ(px.at(2, 2), Color4B::BLACK);
    EXPECT_EQ(px.at(9, 9), Color4B::BLACK);
}

TEST_F(SdlRendererTest, RenderTargetCollectsDrawingAndReadsBack)
{
    RefPtr<Texture> target(renderer->createRenderTarget(4, 4));
    ASSERT_TRUE(target);
    EXPECT_TRUE(target->isRenderTarget());
    ASSERT_TRUE(renderer->pushRenderTarget(target.get()));
    EXPECT_EQ(renderer->getOutputSize(), Size(4, 4));
    Vertex v[4];
    quad(v, 0, 0, 2, 4, Color4B::RED);
    renderer->drawQuad(nullptr, v, BlendMode::Normal);
    {
        PixelReader px(renderer.get());
        EXPECT_EQ(px.at(0, 0), Color4B::RED);
        EXPECT_EQ(px.at(3, 0), Color4B(0, 0, 0, 0));
    }
    renderer->popRenderTarget();
    EXPECT_EQ(renderer->getOutputSize(), Size(16, 16));

    // A plain texture is no target.
    RefPtr<Texture> plain(redGreen());
    EXPECT_FALSE(renderer->pushRenderTarget(plain.get()));
}

TEST_F(SdlRendererTest, TextureOutlivesItsRendererAndUploadsAgain)
{
    RefPtr<Texture> texture(redGreen());
    Vertex v[4];
    quad(v, 0, 0, 16, 16);
    renderer->drawQuad(texture.get(), v, BlendMode::Normal);
    renderer->flush();
    renderer.reset(SdlRenderer::createSoftware(16, 16));
    renderer->drawQuad(texture.get(), v, BlendMode::Normal);
    PixelReader px(renderer.get());
    EXPECT_EQ(px.at(2, 2), Color4B::RED);
}

// An 8 x 8 texture in quadrants: red, green over blue, yellow.
Texture* quadrants()
{
    uint8_t pixels[8 * 8 * 4];
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = pixels + (y * 8 + x) * 4;
            bool right = x >= 4, bottom = y >= 4;
            p[0] = (!bottom && !right) || (bottom && right) ? 255 : 0;
            p[1] = right ? 255 : 0;
            p[2] = bottom && !right ? 255 : 0;
            p[3] = 255;
        }
    return Texture::createWithPixels(pixels, 8, 8);
}

// Quads the device could get wrong: turned a quarter (texture rows running down the screen)
// and hanging over the target's edge.
TEST_F(SdlRendererTest, TurnedAndOverhangingQuadsDrawWhatTheyMap)
{
    RefPtr<Texture> texture(quadrants());
    Vertex v[4];
    // Turned: the texture's top edge runs down the quad's right side.
    v[0] = {{0, 16}, Color4B::WHITE, {0, 0}};
    v[1] = {{16, 16}, Color4B::WHITE, {0, 1}};
    v[2] = {{0, 0}, Color4B::WHITE, {1, 0}};
    v[3] = {{16, 0}, Color4B::WHITE, {1, 1}};
    renderer->clear(Color4B::BLACK);
    renderer->drawQuad(texture.get(), v, BlendMode::Normal);
    {
        PixelReader px(renderer.get());
        EXPECT_EQ(px.at(3, 12), Color4B::RED);      // bottom-left: texture top-left
        EXPECT_EQ(px.at(12, 12), Color4B::BLUE);    // bottom-right: texture bottom-left
        EXPECT_EQ(px.at(3, 3), Color4B::GREEN);     // top-left: texture top-right
        EXPECT_EQ(px.at(12, 3), Color4B(255, 255, 0, 255));
    }
    // Overhanging on the left by half: the right half of the texture shows at x 0..8.
    quad(v, -8, 0, 8, 16);
    renderer->clear(Color4B::BLACK);
    renderer->drawQuad(texture.get(), v, BlendMode::Normal);
    PixelReader px(renderer.get());
    EXPECT_EQ(px.at(3, 3), Color4B::GREEN);
    EXPECT_EQ(px.at(3, 12), Color4B(255, 255, 0, 255));
    EXPECT_EQ(px.at(12, 3), Color4B::BLACK);
}

TEST_F(SdlRendererTest, BadIndicesAreRejected)
{
    Vertex v[4];
    quad(v, 0, 0, 16, 16, Color4B::RED);
    const int bad[3] = {0, 1, 7};
    renderer->clear(Color4B::BLACK);
    renderer->drawTriangles(nullptr, v, 4, bad, 3, BlendMode::Normal);
    PixelReader px(renderer.get());
    EXPECT_EQ(px.at(8, 8), Color4B::BLACK);
}

TEST(TextureTest, GreyCopyWeighsChannelsAndKeepsAlpha)
{
    const uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 200, 100, 50, 255};
    RefPtr<Texture> texture(Texture::createWithPixels(pixels, 4, 1));
    RefPtr<Texture> grey(texture->createGreyCopy());
    ASSERT_TRUE(grey);
    const uint8_t* p = static_cast<const uint8_t*>(grey->getSurface()->pixels);
    const uint8_t expected[4][2] = {{76, 255}, {150, 128}, {29, 0}, {124, 255}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(p[i * 4], expected[i][0]) << i;
        EXPECT_EQ(p[i * 4 + 1], expected[i][0]) << i;
        EXPECT_EQ(p[i * 4 + 2], expected[i][0]) << i;
        EXPECT_EQ(p[i * 4 + 3], expected[i][1]) << i;
    }
    AutoreleasePool::getInstance()->clear();
}

TEST(TextureTest, BadInputGivesNull)
{
    const uint8_t junk[] = {1, 2, 3, 4};
    EXPECT_EQ(Texture::createWithData(junk, sizeof junk), nullptr);
    EXPECT_EQ(Texture::createWithData(nullptr, 0), nullptr);
    EXPECT_EQ(Texture::createWithPixels(junk, 0, 1), nullptr);
    EXPECT_EQ(Texture::createWithSurface(nullptr), nullptr);
    AutoreleasePool::getInstance()->clear();
}

// A backdrop larger than the target is cut to it on the software path. The cut corners land
// exactly on the target's edges: the float cut put one at 959.9999 for 960, and the rasterizer
// then left half of the last row black. The corners are those of the ring game's backdrop.
TEST(SdlRendererClipTest, AQuadLargerThanTheTargetFillsEveryEdgeRowAndColumn)
{
    std::unique_ptr<SdlRenderer> renderer(SdlRenderer::createSoftware(540, 960));
    ASSERT_TRUE(renderer);
    renderer->clear(Color4B::BLACK);
    const float left = -0x1.cedb6cp+6f, right = 0x1.47db6ep+9f, bottom = 0x1.236db6p+10f, top = -0x1.9b6dcp+7f;
    Vertex v[4] = {{{left, bottom}, Color4B::WHITE, {0, 0}}, {{right, bottom}, Color4B::WHITE, {0, 0}},
                   {{left, top}, Color4B::WHITE, {0, 0}}, {{right, top}, Color4B::WHITE, {0, 0}}};
    renderer->drawQuad(nullptr, v, BlendMode::Normal);
    renderer->flush();
    PixelReader px(renderer.get());
    for (int x = 0; x < 540; ++x) {
        ASSERT_EQ(px.at(x, 959), Color4B::WHITE) << "last row, x " << x;
        ASSERT_EQ(px.at(x, 0), Color4B::WHITE) << "first row, x " << x;
    }
    for (int y = 0; y < 960; ++y) {
        ASSERT_EQ(px.at(0, y), Color4B::WHITE) << "first column, y " << y;
        ASSERT_EQ(px.at(539, y), Color4B::WHITE) << "last column, y " << y;
    }
    AutoreleasePool::getInstance()->clear();
}

// Slices of one picture side by side at fractional places, as a nine-slice sprite draws them,
// leave no gap between them: the software renderer draws each upright rectangle by a whole-pixel
// corner and size rounded apart, which opened a one-pixel seam where two slices met.
TEST(SdlRendererClipTest, UprightSlicesMeetingAtAFractionalEdgeLeaveNoSeam)
{
    std::unique_ptr<SdlRenderer> renderer(SdlRenderer::createSoftware(64, 64));
    ASSERT_TRUE(renderer);
    const uint8_t white[] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    RefPtr<Texture> texture(Texture::createWithPixels(white, 2, 2));
    for (float edge : {20.3f, 20.5f, 20.7f, 31.25f}) {
        SCOPED_TRACE(edge);
        renderer->clear(Color4B::BLACK);
        // Two slices across (x meets at the edge) over two slices down (y meets at the edge).
        const float xs[3] = {4.6f, edge, 50.4f}, ys[3] = {5.7f, edge + 3.0f, 58.2f};
        Vertex v[16];
        int indices[24];
        int n = 0, m = 0;
        for (int row = 0; row < 2; ++row) {
            for (int col = 0; col < 2; ++col) {
                const int b = n;
                v[n++] = {{xs[col], ys[row + 1]}, Color4B::WHITE, {0, 1}};
                v[n++] = {{xs[col + 1], ys[row + 1]}, Color4B::WHITE, {1, 1}};
                v[n++] = {{xs[col], ys[row]}, Color4B::WHITE, {0, 0}};
                v[n++] = {{xs[col + 1], ys[row]}, Color4B::WHITE, {1, 0}};
                for (int k : {b, b + 1, b + 2, b + 1, b + 3, b + 2})
                    indices[m++] = k;
            }
        }
        renderer->drawTriangles(texture.get(), v, n, indices, m, BlendMode::Normal);
        renderer->flush();
        PixelReader px(renderer.get());
        for (int y = 8; y < 56; ++y)
            for (int x = 7; x < 48; ++x)
                ASSERT_EQ(px.at(x, y), Color4B::WHITE) << "x " << x << ", y " << y;
    }
    AutoreleasePool::getInstance()->clear();
}

namespace {

// A 4 x 4 texture of distinct opaque colours; `hole` makes one texel slightly transparent.
Texture* gradient(bool hole)
{
    uint8_t pixels[4 * 4 * 4];
    for (int i = 0; i < 16; ++i) {
        pixels[i * 4] = static_cast<uint8_t>(i * 16);
        pixels[i * 4 + 1] = static_cast<uint8_t>(255 - i * 16);
        pixels[i * 4 + 2] = static_cast<uint8_t>(i * 7);
        pixels[i * 4 + 3] = 255;
    }
    if (hole)
        pixels[5 * 4 + 3] = 254;
    return Texture::createWithPixels(pixels, 4, 4);
}

struct Frame {
    std::vector<uint8_t> pixels;
    std::vector<SdlRenderer::DeviceCall> calls;
    int count(SdlRenderer::DeviceCall::Kind kind) const
    {
        int n = 0;
        for (const auto& call : calls)
            n += call.kind == kind;
        return n;
    }
};

// One frame drawn by `draw` on `renderer` with culling as given: its pixels and device calls.
template <class Draw>
Frame drawFrame(SdlRenderer* renderer, bool culling, Draw draw)
{
    Frame frame;
    renderer->setCulling(culling);
    renderer->setRecording(&frame.calls);
    draw();
    renderer->present();
    renderer->setRecording(nullptr);
    SDL_Surface* surface = renderer->readPixels();
    const auto* bytes = static_cast<const uint8_t*>(surface->pixels);
    frame.pixels.assign(bytes, bytes + surface->pitch * surface->h);
    SDL_FreeSurface(surface);
    return frame;
}

} // namespace

// The same frames with culling off and on, on two renderers: every pixel the same, while the
// culled frames leave out the clear and the hidden quad, and copy the cover once it is made.
TEST(SdlRendererCullingTest, AnOpaqueFullWindowPictureHidesWhatIsBelowAndShowsTheSame)
{
    std::unique_ptr<SdlRenderer> plain(SdlRenderer::createSoftware(16, 16));
    std::unique_ptr<SdlRenderer> culled(SdlRenderer::createSoftware(16, 16));
    RefPtr<Texture> cover(gradient(false));
    RefPtr<Texture> spot(redGreen());
    for (float shift : {-2.0f, -2.0f, -3.0f}) {  // made, copied, made again when it moves
        SdlRenderer* target = nullptr;
        auto draw = [&] {
            Vertex v[4];
            target->clear(Color4B::BLUE);
            quad(v, 2, 2, 6, 6);
            target->drawQuad(spot.get(), v, BlendMode::Normal);
            quad(v, shift, shift, 16 - 2 * shift, 16 - 2 * shift);
            target->drawQuad(cover.get(), v, BlendMode::Normal);
            quad(v, 5, 5, 12, 9, Color4B(255, 255, 255, 128));
            target->drawQuad(spot.get(), v, BlendMode::Normal);
        };
        target = plain.get();
        const Frame expected = drawFrame(target, false, draw);
        target = culled.get();
        const Frame actual = drawFrame(target, true, draw);
        EXPECT_EQ(actual.pixels, expected.pixels) << "shift " << shift;
        EXPECT_EQ(expected.count(SdlRenderer::DeviceCall::Kind::Clear), 1);
        EXPECT_EQ(actual.count(SdlRenderer::DeviceCall::Kind::Clear), 0);
        EXPECT_EQ(actual.count(SdlRenderer::DeviceCall::Kind::Copy), 1);
        EXPECT_EQ(actual.count(SdlRenderer::DeviceCall::Kind::Geometry), 1);  // the quad on top
    }
    AutoreleasePool::getInstance()->clear();
}

TEST(SdlRendererCullingTest, OnlyWhatCannotShowIsLeftOut)
{
    std::unique_ptr<SdlRenderer> renderer(SdlRenderer::createSoftware(16, 16));
    RefPtr<Texture> holed(gradient(true));
    RefPtr<Texture> spot(redGreen());
    const struct {
        const char* what;
        bool holedCover;        // a full-window quad from a texture with one translucent texel
        uint8_t coverAlpha;     // the quad's opacity
        uint8_t spotAlpha;      // a small quad drawn after it
        BlendMode spotBlend;
        int clears, copies, geometry;
    } cases[] = {
        {"translucent texel: no cover", true, 255, 255, BlendMode::Normal, 1, 0, 2},
        {"translucent quad: no cover", false, 254, 255, BlendMode::Normal, 1, 0, 2},
        {"fully transparent quad", false, 254, 0, BlendMode::Normal, 1, 0, 1},
        {"fully transparent, added", false, 254, 0, BlendMode::Additive, 1, 0, 1},
        {"fully transparent, replacing", false, 254, 0, BlendMode::Opaque, 1, 0, 2},
    };
    RefPtr<Texture> opaque(gradient(false));
    for (const auto& c : cases) {
        SdlRenderer* target = renderer.get();
        auto draw = [&] {
            Vertex v[4];
            target->clear(Color4B::BLUE);
            quad(v, -1, -1, 17, 17, Color4B(255, 255, 255, c.coverAlpha));
            target->drawQuad(c.holedCover ? holed.get() : opaque.get(), v, BlendMode::Normal);
            quad(v, 3, 3, 9, 9, Color4B(255, 255, 255, c.spotAlpha));
            target->drawQuad(spot.get(), v, c.spotBlend);
        };
        const Frame expected = drawFrame(target, false, draw);
        const Frame actual = drawFrame(target, true, draw);
        EXPECT_EQ(actual.pixels, expected.pixels) << c.what;
        EXPECT_EQ(actual.count(SdlRenderer::DeviceCall::Kind::Clear), c.clears) << c.what;
        EXPECT_EQ(actual.count(SdlRenderer::DeviceCall::Kind::Copy), c.copies) << c.what;
        EXPECT_EQ(actual.count(SdlRenderer::DeviceCall::Kind::Geometry), c.geometry) << c.what;
    }
    AutoreleasePool::getInstance()->clear();
}

// Triangles far larger than the software rasterizer's integer texel mapping holds, from a
// texture the size of a phone frame (red above its middle row, blue below): a background
// clipped to a letterboxed viewport, and a triangle turned a little, whole on the target.
TEST(SdlRendererLargeTest, LargeTexturedTrianglesDrawWhatTheyMap)
{
    constexpr int kW = 720, kH = 1280;
    std::unique_ptr<SdlRenderer> renderer(SdlRenderer::createSoftware(kW, kH));
    ASSERT_TRUE(renderer);
    std::vector<uint8_t> pixels(size_t(kW) * kH * 4);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            uint8_t* p = &pixels[(size_t(y) * kW + x) * 4];
            p[0] = y < kH / 2 ? 255 : 0;
            p[2] = y < kH / 2 ? 0 : 255;
            p[3] = 255;
        }
    RefPtr<Texture> texture(Texture::createWithPixels(pixels.data(), kW, kH));

    renderer->clear(Color4B::BLACK);
    renderer->pushClipRect(Rect(0, 160, kW, 960));
    Vertex v[4];
    quad(v, 0, 0, kW, kH);
    renderer->drawQuad(texture.get(), v, BlendMode::Normal);
    renderer->popClipRect();
    {
        PixelReader px(renderer.get());
        EXPECT_EQ(px.at(360, 100), Color4B::BLACK);
        EXPECT_EQ(px.at(20, 400), Color4B::RED);
        EXPECT_EQ(px.at(700, 1100), Color4B::BLUE);
        EXPECT_EQ(px.at(360, 1200), Color4B::BLACK);
    }

    const Vertex turned[3] = {{{10, 10}, Color4B::WHITE, {0, 0}},
                              {{710, 30}, Color4B::WHITE, {1, 0}},
                              {{20, 1270}, Color4B::WHITE, {0, 1}}};
    renderer->clear(Color4B::BLACK);
    renderer->drawTriangles(texture.get(), turned, 3, nullptr, 0, BlendMode::Normal);
    PixelReader px(renderer.get());
    EXPECT_EQ(px.at(100, 200), Color4B::RED);
    EXPECT_EQ(px.at(100, 1100), Color4B::BLUE);
    EXPECT_EQ(px.at(600, 1100), Color4B::BLACK);
    AutoreleasePool::getInstance()->clear();
}

namespace {

// A 48 x 40 texture of varied colours and opacities, filtered (scaled copies interpolate).
Texture* mottled()
{
    std::vector<uint8_t> pixels(48 * 40 * 4);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 48; ++x) {
            uint8_t* p = &pixels[(y * 48 + x) * 4];
            p[0] = static_cast<uint8_t>(x * 5);
            p[1] = static_cast<uint8_t>(y * 6);
            p[2] = static_cast<uint8_t>((x * y) % 251);
            p[3] = static_cast<uint8_t>(x < 2 || y < 2 ? 0 : (x * 37 + y * 11) % 256);
        }
    }
    return Texture::createWithPixels(pixels.data(), 48, 40);
}

struct Sprite {
    float x0, y0, x1, y1;   // on the target
    float u0, v0, u1, v1;   // in the texture
    Color4B color;
    BlendMode blend;
};

} // namespace

// Upright scaled rectangles blended from a picture scaled once: every pixel as SDL's own
// scaled copy makes it, for tints, opacities, additive blending, fractional texture edges,
// a rectangle at the window's edge, one repeated, and more sizes than are kept.
TEST(SdlRendererCullingTest, ScaledRectanglesShowTheSameFromTheirScaledPictures)
{
    std::unique_ptr<SdlRenderer> plain(SdlRenderer::createSoftware(200, 200));
    std::unique_ptr<SdlRenderer> culled(SdlRenderer::createSoftware(200, 200));
    RefPtr<Texture> texture(mottled());
    RefPtr<Texture> backdrop(gradient(false));
    const Color4B white = Color4B::WHITE;
    const std::vector<Sprite> sprites = {
        {10, 10, 145, 250, 0, 0, 1, 1, white, BlendMode::Normal},  // crosses the bottom edge
        {10, 10, 145, 130, 0.1f, 0.05f, 0.77f, 0.9f, white, BlendMode::Normal},
        {50, 20, 150, 120, 0, 0, 0.5f, 0.5f, Color4B(200, 100, 50, 100), BlendMode::Normal},
        {30, 60, 200, 200, 0.25f, 0.3f, 1, 1, white, BlendMode::Normal},  // to the window's edge
        {0, 0, 90, 70, 0, 0, 1, 1, Color4B(255, 255, 255, 170), BlendMode::Additive},
        {10, 10, 145, 130, 0.1f, 0.05f, 0.77f, 0.9f, white, BlendMode::Normal},
        {20, 20, 36, 36, 0, 0, 1, 1, white, BlendMode::Normal},  // small: drawn as before
    };
    for (int frame = 0; frame < 3; ++frame) {
        SdlRenderer* target = nullptr;
        auto draw = [&] {
            Vertex v[4];
            quad(v, 0, 0, 200, 200);
            target->drawQuad(backdrop.get(), v, BlendMode::Normal);
            for (const Sprite& s : sprites) {
                quad(v, s.x0, s.y0, s.x1, s.y1, s.color);
                v[0].texCoord = {s.u0, s.v1};
                v[1].texCoord = {s.u1, s.v1};
                v[2].texCoord = {s.u0, s.v0};
                v[3].texCoord = {s.u1, s.v0};
                target->drawQuad(texture.get(), v, s.blend);
            }
            // The second frame has more sizes than are kept: the first ones go and come again.
            for (int k = 0; frame == 1 && k < 40; ++k) {
                quad(v, 60, 60, 130 + k, 131 + k);
                target->drawQuad(texture.get(), v, BlendMode::Normal);
            }
        };
        target = plain.get();
        const Frame expected = drawFrame(target, false, draw);
        target = culled.get();
        const Frame actual = drawFrame(target, true, draw);
        EXPECT_EQ(actual.pixels, expected.pixels) << "frame " << frame;
        // The backdrop is copied; the first call is the texture's own (the crossing rectangle),
        // every other call one rectangle from its scaled picture.
        int pictures = 0;
        for (const SdlRenderer::DeviceCall& call : actual.calls)
            pictures += call.kind == SdlRenderer::DeviceCall::Kind::Geometry && call.texture != actual.calls[1].texture;
        EXPECT_EQ(pictures, frame == 1 ? 5 + 40 : 5) << "frame " << frame;
    }
    AutoreleasePool::getInstance()->clear();
}
