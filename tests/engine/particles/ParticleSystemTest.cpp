/*
 * Takes particle systems from file to screen: a test writes small PNG textures and plist files to
 * a scratch directory, creates a system from them, steps it in a running scene and judges it by
 * its state or by pixels from a software renderer. The helpers chain: stillWhite() gives base
 * settings, the test changes some, writePlist() stores them, draw() renders and pixel() reads, so
 * draw() has to come first. A step lasts 1/60 s, which makes step(60) one second. The last two
 * tests feed in extreme and broken files instead.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/render/Image.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/render/PixelReader.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// Packs three bytes into 24 bits and emits four 6-bit digits. A missing byte counts as zero in v
// and its digit becomes '=': the single byte 0x4D gives digits 19 and 16 and two pads, "TQ==".
std::string base64(const std::vector<uint8_t>& in)
{
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < in.size(); i += 3) {
        const unsigned v = (in[i] << 16) | ((i + 1 < in.size() ? in[i + 1] : 0) << 8) | (i + 2 < in.size() ? in[i + 2] : 0);
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += i + 1 < in.size() ? digits[(v >> 6) & 63] : '=';
        out += i + 2 < in.size() ? digits[v & 63] : '=';
    }
    return out;
}

std::vector<uint8_t> gzip(const std::vector<uint8_t>& in)
{
    z_stream z{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own
    // wrapper.
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // A single deflate() call with Z_FINISH has to take everything, so the buffer is sized up
    // front from deflateBound() and cut to total_out afterwards.
    std::vector<uint8_t> out(deflateBound(&z, static_cast<uLong>(in.size())) + 32);
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

class ParticleSystemTest : public enginetest::EngineTest {
protected:
    static constexpr int W = 200, H = 200;

    void SetUp() override
    {
        EngineTest::SetUp();
        // The process id and the test name keep test processes running side by side out of each
        // other's files, as many tests write a dot.png.
        dir = fs::temp_directory_path() / ("particle_test_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        renderer.reset(SdlRenderer::createSoftware(W, H));
        ASSERT_TRUE(renderer);
    }
    void TearDown() override
    {
        renderer.reset();
        // The cache outlives a single test unless it is dropped here; the next test then starts
        // without textures loaded from this directory.
        TextureCache::destroyInstance();
        fs::remove_all(dir);
        EngineTest::TearDown();
    }

    // A white square texture, or one whose left half is red and right half green.
    std::string writePng(const std::string& name, bool halves)
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        if (halves) {
            SDL_Rect left{0, 0, 4, 8}, right{4, 0, 4, 8};
            SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
            SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 255, 0, 255));
        }
        const std::string path = (dir / name).string();
        EXPECT_TRUE(Image::saveSurfaceToPNG(s, path));
        SDL_FreeSurface(s);
        return path;
    }

    // A particle list: still, opaque white, 20-point particles that live `life` seconds.
    std::map<std::string, std::string> stillWhite(float duration, int count, float life)
    {
        // Tests override entries in the returned map before writing it. Speed, gravity and
        // variance keys are left out, so particles pile up on the emitter unless a test adds them.
        // A duration of -1 gives an emitter that does not end by itself.
        return {{"duration", std::to_string(duration)}, {"maxParticles", std::to_string(count)},
                {"particleLifespan", std::to_string(life)}, {"startParticleSize", "20"},
                {"finishParticleSize", "-1"}, {"startColorRed", "1"}, {"startColorGreen", "1"},
                {"startColorBlue", "1"}, {"startColorAlpha", "1"}, {"finishColorRed", "1"},
                {"finishColorGreen", "1"}, {"finishColorBlue", "1"}, {"finishColorAlpha", "1"},
                {"blendFuncSource", "770"}, {"blendFuncDestination", "771"}, {"emitterType", "0"}};
    }
    std::string writePlist(const std::string& name, const std::map<std::string, std::string>& reals,
                           const std::map<std::string, std::string>& strings)
    {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
        for (const auto& kv : reals)
            xml += "<key>" + kv.first + "</key><real>" + kv.second + "</real>\n";
        for (const auto& kv : strings)
            xml += "<key>" + kv.first + "</key><string>" + kv.second + "</string>\n";
        xml += "</dict></plist>\n";
        const std::string path = (dir / name).string();
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before a caller loads it.
        std::ofstream(path) << xml;
        return path;
    }
    void draw(Node* node)
    {
        renderer->clear(Color4B::BLACK);
        // Cleared before the visit, with the flush after it, so that getDrawCallCount() covers
        // exactly this frame and the pixels are complete when read.
        renderer->resetDrawCallCount();
        // Scene y runs upwards and target rows run downwards, so y becomes H - y: a point at y 180
        // lands on row 20.
        node->visit(renderer.get(), AffineTransform(1, 0, 0, -1, 0, H), true);
        renderer->flush();
    }
    Color4B pixel(int x, int y)
    {
        rendertest::PixelReader px(renderer.get());
        return px.atUp(x, y);
    }

    fs::path dir;
    std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(ParticleSystemTest, BurstEmitsLivesAndRemovesItself)
{
    writePng("dot.png", false);
    // 0.1 s at 400 a second would yield 40 particles; maxParticles holds it to 20.
    auto reals = stillWhite(0.1f, 20, 0.5f);
    reals["emissionRate"] = "400";
    const std::string plist = writePlist("burst.plist", reals, {{"textureFileName", "dot.png"}});

    Scene* scene = runScene();
    ParticleSystem* burst = ParticleSystemQuad::create(plist);
    ASSERT_NE(burst, nullptr);
    burst->setAutoRemoveOnFinish(true);
    scene->addChild(burst, 10);
    step(3);
    EXPECT_TRUE(burst->isActive());
    EXPECT_GT(burst->getParticleCount(), 0);
    step(6);  // 0.15 s: the burst is over but its particles live on
    EXPECT_FALSE(burst->isActive());
    const int emitted = burst->getParticleCount();
    EXPECT_EQ(emitted, 20) << "400 a second for 0.1 s fills all twenty";
    EXPECT_EQ(burst->getParent(), scene);
    step(30);  // 0.65 s: every particle has died
    // The last particle is born by about 0.1 s and lives 0.5 s. The scene is asked, not burst,
    // because the removed system may already be freed.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, EndlessEmitterKeepsItselfFull)
{
    writePng("dot.png", false);
    const std::string plist = writePlist("forever.plist", stillWhite(-1, 30, 1.0f), {{"textureFileName", "dot.png"}});
    Scene* scene = runScene();
    ParticleSystem* system = ParticleSystem::create(plist);
    ASSERT_NE(system, nullptr);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 30.0f) << "total over life when the file gives no rate";
    system->setAutoRemoveOnFinish(true);
    scene->addChild(system);
    step(600);
    // Ten lifetimes have passed, and auto-removal must not trigger while the emitter is active.
    // The bound of 28 leaves room for particles that died and are not yet replaced.
    EXPECT_TRUE(system->isActive());
    EXPECT_GE(system->getParticleCount(), 28);
    system->stopSystem();
    step(70);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, EmbeddedTextureDrawsInOneBatchWithItsColours)
{
    const std::string png = writePng("ignored.png", false);
    std::ifstream in(png, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // With the file gone, the texture can only come from textureImageData, although the plist
    // still names the file.
    fs::remove(png);
    auto reals = stillWhite(-1, 50, 10.0f);
    reals["startColorGreen"] = "0";  // magenta all life long
    reals["finishColorGreen"] = "0";
    // Births may spread 4 points sideways, but a particle reaches 10 points from its centre, so it
    // still covers (100, 100).
    reals["sourcePositionVariancex"] = "4";
    reals["emissionRate"] = "100";
    const std::string plist = writePlist("embedded.plist", reals,
                                         {{"textureFileName", "ignored.png"}, {"textureImageData", base64(gzip(bytes))}});
    Scene* scene = runScene();
    ParticleSystem* system = ParticleSystem::create(plist);
    ASSERT_NE(system, nullptr);
    system->setPosition(100, 100);
    scene->addChild(system);
    step(120);
    ASSERT_GT(system->getParticleCount(), 20);
    draw(scene);
    EXPECT_EQ(renderer->getDrawCallCount(), 1);
    EXPECT_TRUE(rendertest::near(pixel(100, 100), Color4B(255, 0, 255, 255), 4)) << pixel(100, 100);

    // Colour overrides reach particles born after them.
    system->setStartColor(Color4F(0, 1, 0, 1));
    system->setEndColor(Color4F(0, 1, 0, 1));
    // Magenta particles that live 10 s hold all 50 places. Without the reset none would come free
    // in the next 2 s, and nothing green would be born.
    system->resetSystem();
    step(120);
    draw(scene);
    EXPECT_TRUE(rendertest::near(pixel(100, 100), Color4B(0, 255, 0, 255), 4)) << pixel(100, 100);
}

TEST_F(ParticleSystemTest, TextureRectAndAdditiveBlend)
{
    const std::string png = writePng("halves.png", true);
    auto reals = stillWhite(-1, 5, 10.0f);
    reals["blendFuncDestination"] = "1";
    reals["emissionRate"] = "100";
    const std::string plist = writePlist("add.plist", reals, {{"textureFileName", "halves.png"}});
    Scene* scene = runScene();
    ParticleSystem* system = ParticleSystem::create(plist);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getBlendMode(), BlendMode::Additive);
    system->setTextureWithRect(system->getTexture(), Rect(4, 0, 4, 8));  // the green half
    system->setPosition(100, 100);
    scene->addChild(system);
    step(60);
    draw(scene);
    // The 20-point quad spans x 90 to 110, so 95 lies in its left half and would show red if the
    // whole texture were drawn.
    EXPECT_TRUE(rendertest::near(pixel(95, 100), Color4B(0, 255, 0, 255), 4)) << pixel(95, 100);
    EXPECT_TRUE(rendertest::near(pixel(105, 100), Color4B(0, 255, 0, 255), 4)) << pixel(105, 100);

    // A frame stored turned clockwise: the left 4 x 8 half, read as an 8 x 4 picture, is red.
    system->setDisplayFrame(SpriteFrame::createWithTexture(system->getTexture(), Rect(0, 0, 8, 4), true,
                                                           Vec2(), Size(8, 4)));
    // No step comes in between, so the new frame has to reach particles that are already alive.
    draw(scene);
    EXPECT_TRUE(rendertest::near(pixel(100, 100), Color4B(255, 0, 0, 255), 4)) << pixel(100, 100);
}

TEST_F(ParticleSystemTest, GravityAndRadiusModesMoveParticles)
{
    writePng("dot.png", false);
    // Gravity: born at rest, pulled down 200 points/s² for 1 s, about 100 points down.
    auto gravity = stillWhite(-1, 1, 5.0f);
    gravity["gravityy"] = "-200";
    gravity["startParticleSize"] = "6";
    gravity["emissionRate"] = "1000";
    const std::string falling = writePlist("fall.plist", gravity, {{"textureFileName", "dot.png"}});
    // Radius: circling 60 points from the emitter.
    auto radius = stillWhite(-1, 1, 5.0f);
    radius["emitterType"] = "1";
    radius["maxRadius"] = "60";
    radius["minRadius"] = "60";
    radius["rotatePerSecond"] = "90";
    radius["startParticleSize"] = "6";
    radius["emissionRate"] = "1000";
    const std::string circling = writePlist("circle.plist", radius, {{"textureFileName", "dot.png"}});

    Scene* scene = runScene();
    ParticleSystem* fall = ParticleSystem::create(falling);
    ASSERT_NE(fall, nullptr);
    fall->setPosition(100, 180);
    scene->addChild(fall);
    step(60);
    draw(scene);
    // From rest, 1 s at 200 covers 200 / 2 = 100 points, from 180 to 80. The 6-point particle
    // leaves 3 points of slack each way.
    EXPECT_GT(pixel(100, 80).r, 200) << "about 100 points below the emitter";
    EXPECT_LT(pixel(100, 150).r, 50);
    scene->removeChild(fall);

    ParticleSystem* circle = ParticleSystem::create(circling);
    ASSERT_NE(circle, nullptr);
    circle->setPosition(100, 100);
    scene->addChild(circle);
    // A single step turns the particle by at most 90 / 60 = 1.5 degrees, about 1.6 points along
    // the circle, so it still covers (40, 100).
    step(1);
    draw(scene);
    // Angle 0: the particle starts at (-radius, 0) from the emitter.
    EXPECT_GT(pixel(40, 100).r, 200);
    EXPECT_LT(pixel(100, 100).r, 50);
}

TEST_F(ParticleSystemTest, FreeParticlesStayWhereBornGroupedOnesFollow)
{
    writePng("dot.png", false);
    auto reals = stillWhite(0.02f, 1, 5.0f);
    reals["emissionRate"] = "1000";
    const std::string plist = writePlist("one.plist", reals, {{"textureFileName", "dot.png"}});
    Scene* scene = runScene();
    for (auto type : {ParticleSystem::PositionType::FREE, ParticleSystem::PositionType::GROUPED}) {
        ParticleSystem* system = ParticleSystem::create(plist);
        ASSERT_NE(system, nullptr);
        system->setPositionType(type);
        system->setPosition(50, 100);
        scene->addChild(system);
        step(2);
        ASSERT_EQ(system->getParticleCount(), 1);
        system->setPosition(150, 100);
        // Nothing is stepped after the move, so the types differ only in where this draw puts the
        // particle: at its birthplace or with its emitter.
        draw(scene);
        const bool atBirth = pixel(50, 100).r > 200, atEmitter = pixel(150, 100).r > 200;
        if (type == ParticleSystem::PositionType::FREE)
            EXPECT_TRUE(atBirth && !atEmitter);
        else
            EXPECT_TRUE(atEmitter && !atBirth);
        scene->removeChild(system);
    }
}

TEST_F(ParticleSystemTest, FileCountsBeyondTheLimitOrTheIntRangeAreBounded)
{
    writePng("dot.png", false);
    // 1e12 does not fit an int at all, while 20001 does and exceeds only the file limit.
    for (const char* count : {"1e12", "20001"}) {
        auto values = stillWhite(1, 5, 1);
        values["maxParticles"] = count;
        // These two lie outside the int range as well, where a plain conversion from floating
        // point is undefined in C++. Only the creation of a system is checked.
        values["emitterType"] = "-1e20";
        values["positionType"] = "3e9";
        ::testing::internal::CaptureStderr();
        ParticleSystem* system = ParticleSystem::create(writePlist("many.plist", values, {{"textureFileName", "dot.png"}}));
        ::testing::internal::GetCapturedStderr();
        ASSERT_NE(system, nullptr) << count;
        EXPECT_EQ(system->getTotalParticles(), ParticleSystem::MAX_FILE_PARTICLES) << count;
    }
}

TEST_F(ParticleSystemTest, BadFilesGiveNullAndALogLine)
{
    const std::string noTexture = writePlist("bare.plist", stillWhite(1, 5, 1), {{"textureFileName", "absent.png"}});
    const std::string noParticles = writePlist("empty.plist", {{"duration", "1"}}, {});
    for (const std::string& file : {noTexture, noParticles, (dir / "missing.plist").string()}) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(ParticleSystem::create(file), nullptr) << file;
        const std::string logged = ::testing::internal::GetCapturedStderr();
        // Counting line ends demands exactly one line per failure: silence fails the test, and so
        // does a failure logged twice.
        EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
    }
}

} // namespace
