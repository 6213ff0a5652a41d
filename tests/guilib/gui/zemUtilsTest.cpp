/*
 * Checks free helpers that split and clean text, measure the angle between points, and test or set
 * the visibility and place of nodes. The text and angle checks are plain tests, while the node
 * checks run on an engine fixture whose manager supplies the window size used when no parent is
 * given.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "gui/zemUtils.h"
#include "tests/support/EngineTest.h"

using engine::Node;
using engine::Size;
using engine::Vec2;
using Pieces = std::vector<std::string>;

namespace {

struct SplitCase {
    std::string text;
    std::string separator;
    Pieces pieces;
};

TEST(zemUtilsTest, SplitStringKeepsOnlyPiecesASeparatorFollows)
{
    // A piece counts only once a separator follows it, so "a,b" gives just "a". Separators are
    // matched whole from the left: in "a;;;b;;" the first two semicolons end "a" and the third
    // begins ";b".
    const SplitCase cases[] = {
        {"a,b,", ",", {"a", "b"}},
        {"a,b", ",", {"a"}},
        {"ab", ",", {}},
        {"", ",", {}},
        {"a,,b,", ",", {"a", "", "b"}},
        {",", ",", {""}},
        {",,", ",", {"", ""}},
        {"com.a;;com.b;;", ";;", {"com.a", "com.b"}},
        {"a;;;b;;", ";;", {"a", ";b"}},
        {"a,b,", "", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitString(c.text, c.separator), c.pieces) << '"' << c.text << "\" by \"" << c.separator << '"';
}

TEST(zemUtilsTest, TextHelpers)
{
    EXPECT_EQ(toStr(0), "0");
    // 2147483648 does not fit an int, so the smallest int is written as a difference.
    EXPECT_EQ(toStr(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(zem_RemoveChar("a-b--c-", '-'), "abc");
    EXPECT_EQ(zem_RemoveChar("", '-'), "");
}

TEST(zemUtilsTest, PointAngleInDegreesWithoutDividingByZero)
{
    EXPECT_NEAR(zem_GetPointAngle(Vec2(0, 0), Vec2(1, 1)), 45.0f, 1e-4f);
    // The result follows the slope, 1 / -1 = -1, hence -45 and not the 135 of a full-circle angle.
    EXPECT_NEAR(zem_GetPointAngle(Vec2(0, 0), Vec2(-1, 1)), -45.0f, 1e-4f);
    // With equal x the slope would divide by zero, so the sign of the y difference decides, and
    // equal points give 0.
    EXPECT_EQ(zem_GetPointAngle(Vec2(3, 0), Vec2(3, 5)), 90.0f);
    EXPECT_EQ(zem_GetPointAngle(Vec2(3, 0), Vec2(3, -5)), -90.0f);
    EXPECT_EQ(zem_GetPointAngle(Vec2(3, 4), Vec2(3, 4)), 0.0f);
}

class zemPlacementTest : public enginetest::EngineTest {};

TEST_F(zemPlacementTest, VisibleInSceneNeedsEveryAncestorVisible)
{
    Node* root = Node::create();
    Node* middle = Node::create();
    Node* leaf = Node::create();
    root->addChild(middle);
    middle->addChild(leaf);
    EXPECT_TRUE(isVisibleInScene(leaf));
    root->setVisible(false);
    // The leaf itself is still visible; only the topmost ancestor is hidden.
    EXPECT_FALSE(isVisibleInScene(leaf));
    EXPECT_FALSE(isVisibleInScene(nullptr));
}

TEST_F(zemPlacementTest, CentresOnTheParentOrTheWindow)
{
    manager()->setWinSize(Size(720, 1280));
    Node* parent = Node::create();
    parent->setContentSize(Size(100, 40));
    Node* node = Node::create();
    zem_ToNodeCenter(node, parent);
    EXPECT_EQ(node->getPosition(), Vec2(50, 20));
    zem_ToNodeCenter(node, nullptr);
    // A null parent stands for the window, so the centre is half of 720 x 1280.
    EXPECT_EQ(node->getPosition(), Vec2(360, 640));
    node->setPosition(1, 2);
    zem_ToNodeWidthCenter(node, parent);
    // Only x moves, to 100 / 2 = 50; the height variant below leaves that x alone.
    EXPECT_EQ(node->getPosition(), Vec2(50, 2));
    zem_ToNodeHeightCenter(node, nullptr);
    EXPECT_EQ(node->getPosition(), Vec2(50, 640));
}

} // namespace
