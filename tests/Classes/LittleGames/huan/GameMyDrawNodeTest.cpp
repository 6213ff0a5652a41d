// The ring drawing primitives: triangle counts, the fades' corner alphas and the geometry.
#include <cmath>

#include "LittleGames/huan/MyDrawNode.h"
#include "tests/support/EngineTest.h"

namespace {

constexpr float kPi = 3.14159265358979f;
const engine::Color4F kRed(1.0f, 0.0f, 0.0f, 1.0f);

class GameMyDrawNodeTest : public enginetest::EngineTest {};

TEST_F(GameMyDrawNodeTest, ASolidCircleGetsARimOnlyAboveFivePixels)
{
    MyDrawNode* small = MyDrawNode::create();
    // At radius 5 the circle is a plain fan of one triangle per segment, so 30 segments give 30
    // triangles and 90 vertices, with no rim band added.
    small->drawSolidCircle(engine::Vec2::ZERO, 5.0f, 0.0f, 30, kRed);
    EXPECT_EQ(small->getVertices().size(), 30u * 3u);

    MyDrawNode* large = MyDrawNode::create();
    large->drawSolidCircle(engine::Vec2::ZERO, 50.0f, 0.0f, 30, kRed);
    // Above the limit the rim adds two triangles per segment: 30 segments give 60 rim triangles
    // plus 30 fill triangles. The assertion is fatal on a mismatch because the loop below relies
    // on this layout.
    ASSERT_EQ(large->getVertices().size(), (60u + 30u) * 3u);
    // The rim runs from 48 to 50; the fill reaches 48.
    float farthest = 0.0f;
    // The rim's 60 triangles come first in the buffer, so vertex 180 is the first of the fill.
    // Emitting the fill before the rim would make this loop measure rim vertices at radius 50.
    for (size_t i = 60 * 3; i < large->getVertices().size(); ++i)
        farthest = std::max(farthest, large->getVertices()[i].position.length());
    EXPECT_NEAR(farthest, 48.0f, 1e-3f);
}

TEST_F(GameMyDrawNodeTest, FadesCarryTheAlphaOnOneEdgeAndNoneOnTheOther)
{
    struct Case {
        bool out;
        unsigned char innerAlpha;
        unsigned char outerAlpha;
    };
    // The two cases mirror each other: the outward fade is opaque at 95 and clear at 105, the
    // inward fade the reverse.
    for (const Case& c : {Case{true, 255, 0}, Case{false, 0, 255}}) {
        MyDrawNode* node = MyDrawNode::create();
        if (c.out)
            node->drawOutSolidSector(engine::Vec2(10.0f, 20.0f), engine::Vec2(1.0f, 1.0f), 95.0f, 105.0f, 2 * kPi, 12, kRed);
        else
            node->drawInSolidSector(engine::Vec2(10.0f, 20.0f), engine::Vec2(1.0f, 1.0f), 95.0f, 105.0f, 2 * kPi, 12, kRed);
        // Twelve segments of one band give 24 triangles, two to a segment.
        ASSERT_EQ(node->getVertices().size(), 24u * 3u);
        for (const engine::Vertex& v : node->getVertices()) {
            // The band is centred on (10, 20), so the centre has to be subtracted before a length
            // can be read as a radius.
            const float r = (v.position - engine::Vec2(10.0f, 20.0f)).length();
            const bool inner = std::fabs(r - 95.0f) < 1e-2f;
            // A vertex must lie on one of the two edges, which lets the alpha check below treat
            // whatever is not inner as outer.
            ASSERT_TRUE(inner || std::fabs(r - 105.0f) < 1e-2f) << r;
            EXPECT_EQ(v.color.a, inner ? c.innerAlpha : c.outerAlpha) << (c.out ? "out" : "in") << " r=" << r;
            EXPECT_EQ(v.color.r, 255);
        }
    }
}

TEST_F(GameMyDrawNodeTest, AFullBandOfThreeHundredSegmentsIsTwelveHundredTrianglesSplitAtAWholeMiddle)
{
    MyDrawNode* node = MyDrawNode::create();
    // The edges 95.5 and 105.5 average to 100.5, which the drawing cuts to 100. That splits the
    // sector into two bands, and 300 segments x 2 bands x 2 triangles make the 1200 expected
    // below.
    node->drawSolidSector(engine::Vec2::ZERO, engine::Vec2(1.0f, 1.0f), 95.5f, 105.5f, 2 * kPi, 300, kRed);
    const auto& vertices = node->getVertices();
    ASSERT_EQ(vertices.size(), 1200u * 3u);
    // The fade-in ends and the fade-out starts at 100, not 100.5; the middle is opaque.
    for (size_t i = 0; i < vertices.size(); ++i) {
        const float r = vertices[i].position.length();
        if (std::fabs(r - 100.0f) < 1e-2f)
            EXPECT_EQ(vertices[i].color.a, 255);
        else
            EXPECT_EQ(vertices[i].color.a, 0) << r;
    }
}

TEST_F(GameMyDrawNodeTest, SectorsStartFromTheDirectionMeasuredFromUpTowardRightAndCloseOnAFullTurn)
{
    // The angle runs from straight up toward the right, unlike the usual angle from the x axis:
    // (1, 1) gives 45 degrees, (1, 0) gives 90 and (1, -1) gives 135. The zero vector has no
    // direction and yields 0.
    EXPECT_NEAR(MyDrawNode::sectorStartAngle(engine::Vec2(1.0f, 1.0f)), kPi / 4, 1e-6f);
    EXPECT_NEAR(MyDrawNode::sectorStartAngle(engine::Vec2(1.0f, -1.0f)), 3 * kPi / 4, 1e-6f);
    EXPECT_NEAR(MyDrawNode::sectorStartAngle(engine::Vec2(1.0f, 0.0f)), kPi / 2, 1e-6f);
    EXPECT_FLOAT_EQ(MyDrawNode::sectorStartAngle(engine::Vec2::ZERO), 0.0f);

    MyDrawNode* node = MyDrawNode::create();
    // Eight segments over a full turn are 45 degrees each, so from straight up outer[1] lands near
    // (14.1, 14.1), to the right of the start.
    node->drawOldSolidSector(engine::Vec2::ZERO, engine::Vec2(0.0f, 1.0f), 10.0f, 20.0f, 2 * kPi, 8, kRed);
    const auto& v = node->getVertices();
    ASSERT_EQ(v.size(), 16u * 3u);
    // Triangle 0 is (inner[0], outer[0], outer[1]); the first point is straight up, the next to
    // its right: a positive sweep turns clockwise on screen.
    EXPECT_NEAR(v[0].position.x, 0.0f, 1e-4f);
    EXPECT_NEAR(v[0].position.y, 10.0f, 1e-4f);
    EXPECT_GT(v[2].position.x, 0.0f);
    // The last triangle ends on outer[n], which is outer[0].
    EXPECT_NEAR(v.back().position.x, v[1].position.x, 1e-3f);
    EXPECT_NEAR(v.back().position.y, v[1].position.y, 1e-3f);
    for (const engine::Vertex& vertex : v)
        EXPECT_EQ(vertex.color.a, 255);
}

TEST_F(GameMyDrawNodeTest, ASectorWithoutSegmentsDrawsNothing)
{
    MyDrawNode* node = MyDrawNode::create();
    // A zero and a negative segment count go to the same node, so the single check for an empty
    // buffer covers both.
    node->drawSolidSector(engine::Vec2::ZERO, engine::Vec2(1.0f, 1.0f), 10.0f, 20.0f, 2 * kPi, 0, kRed);
    node->drawOutSolidSector(engine::Vec2::ZERO, engine::Vec2(1.0f, 1.0f), 10.0f, 20.0f, 2 * kPi, -3, kRed);
    EXPECT_TRUE(node->getVertices().empty());
}

} // namespace
