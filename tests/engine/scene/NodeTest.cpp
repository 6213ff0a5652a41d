/*
 * Checks the scene graph: transforms and coordinate conversion, child order, entering and leaving
 * the stage, cascading opacity and colour, and who keeps a node alive. A node from create() has
 * only the release pool's reference to begin with, so it is either held in a RefPtr or given to a
 * parent before a frame ends. Life-cycle order is followed through a journal that the nodes of one
 * test share. Tests without a scene look at nodes directly, while those about the stage need
 * runScene() and step().
 */
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class NodeTest : public enginetest::EngineTest {};

// Allows 0.001 per coordinate, since sine and cosine leave rounding errors that an exact
// comparison would reject.
void expectNear(const Vec2& actual, const Vec2& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(NodeTest, TransformsComposeAnchorScaleRotationAndSkew)
{
    struct Case {
        const char* what;
        Vec2 anchor;
        Vec2 scale;
        float rotation;
        float skewX;
        // Measured from the node's lower-left corner, whatever the anchor is.
        Vec2 local;
        Vec2 parentPoint;
    };
    // A 100x50 node placed at (200, 300).
    const Case cases[] = {
        {"anchor lower-left", {0, 0}, {1, 1}, 0, 0, {10, 20}, {210, 320}},
        {"anchor centre", {0.5f, 0.5f}, {1, 1}, 0, 0, {50, 25}, {200, 300}},
        {"non-uniform scale about the anchor", {0.5f, 0.5f}, {2, 3}, 0, 0, {100, 50}, {300, 375}},
        // Clockwise-positive: the local +x axis turns to point down.
        {"rotation 90 clockwise", {0, 0}, {1, 1}, 90, 0, {10, 0}, {200, 290}},
        {"skew x of 45 degrees slants vertical lines", {0, 0}, {1, 1}, 0, 45, {0, 10}, {210, 310}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefPtr<Node> node = Node::create();
        node->setContentSize(Size(100, 50));
        node->setAnchorPoint(c.anchor);
        node->setPosition(200, 300);
        node->setScale(c.scale.x, c.scale.y);
        node->setRotation(c.rotation);
        node->setSkewX(c.skewX);
        // For the scaled case, (100, 50) lies (50, 25) from the centre anchor; times (2, 3) that
        // is (100, 75), and the position makes it (300, 375). For the skew, a height of 10 at 45
        // degrees shifts x by 10, so (0, 10) lands on (210, 310).
        expectNear(node->getNodeToParentTransform().apply(c.local), c.parentPoint);
        // The same pair is checked backwards, so a case must have an invertible transform: a scale
        // of zero could not stand in the table.
        expectNear(node->getParentToNodeTransform().apply(c.parentPoint), c.local);
    }
}

TEST_F(NodeTest, WorldConversionGoesThroughRotatedParentsWithScaledChildren)
{
    Scene* scene = runScene();
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setRotation(90);
    Node* child = Node::create();
    child->setScale(2.0f, 0.5f);
    child->setPosition(10, 0);
    parent->addChild(child);
    scene->addChild(parent);

    // The child's (5, 4) scales to (10, 2), moves to (20, 2), and the parent turns it clockwise.
    expectNear(child->convertToWorldSpace(Vec2(5, 4)), Vec2(102, 80));
    // Backwards: taking off the parent's (100, 100) leaves (2, -20), turning it back gives (20,
    // 2), the child's position leaves (10, 2), and undoing the scale gives (5, 4).
    expectNear(child->convertToNodeSpace(Vec2(102, 80)), Vec2(5, 4));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setContentSize(Size(10, 10));
    // The AR forms measure from the anchor, here (5, 5) in a 10x10 node. Only the round trip is
    // checked.
    expectNear(child->convertToNodeSpaceAR(child->convertToWorldSpaceAR(Vec2(1, 2))), Vec2(1, 2));
}

TEST_F(NodeTest, LayersAndScenesPlaceTheirCornerAndPivotAboutTheirCentre)
{
    RefPtr<Layer> layer = Layer::create();
    layer->setContentSize(Size(100, 200));
    layer->setPosition(10, 20);
    // Unscaled, the lower-left corner lies on the position itself. The pivot shows only once the
    // scale changes: the centre (50, 100) maps to (60, 120) before and after doubling.
    expectNear(layer->getNodeToParentTransform().apply(Vec2(0, 0)), Vec2(10, 20));
    layer->setScale(2.0f);
    // The centre stays where it was.
    expectNear(layer->getNodeToParentTransform().apply(Vec2(50, 100)), Vec2(60, 120));
}

TEST_F(NodeTest, BoundingBoxIsInTheParentSpace)
{
    RefPtr<Node> node = Node::create();
    node->setContentSize(Size(40, 20));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(100, 100);
    node->setScale(2.0f);
    // 40x20 doubled is 80x40 about (100, 100), so the box runs from 60 to 140 in x and from 80 to
    // 120 in y.
    Rect box = node->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMinX(), 60);
    EXPECT_FLOAT_EQ(box.getMaxY(), 120);
    EXPECT_TRUE(box.containsPoint(Vec2(140, 120)));  // edges count
    // The rectangles share just the corner (140, 120), so touching counts as intersecting.
    EXPECT_TRUE(box.intersectsRect(Rect(140, 120, 5, 5)));
}

TEST_F(NodeTest, ChildrenSortByZThenArrivalAndReorderMovesToTheEnd)
{
    RefPtr<Node> parent = Node::create();
    auto add = [&](const char* name, int z) {
        Node* n = Node::create();
        parent->addChild(n, z, std::string(name));
        return n;
    };
    add("a", 0);
    Node* b = add("b", -1);
    add("c", 0);
    add("d", 1);
    // Sorts explicitly before reading, because these tests run no frame that might do it.
    auto names = [&] {
        parent->sortAllChildren();
        std::string s;
        for (Node* n : parent->getChildren())
            s += n->getName();
        return s;
    };
    // b is first with -1, a and c tie at 0 and keep their order of arrival, and d is last with 1.
    EXPECT_EQ(names(), "bacd");
    // Reordering counts as arriving anew: b joins the nodes at 0 behind a and c, although it was
    // added before c.
    parent->reorderChild(b, 0);
    EXPECT_EQ(names(), "acbd");
    EXPECT_EQ(parent->getChildByName("c")->getLocalZOrder(), 0);
    // None of the children was given a tag, so they all match and the first in the list is
    // returned.
    EXPECT_EQ(parent->getChildByTag(Node::INVALID_TAG), parent->getChildByName("a"));
}

TEST_F(NodeTest, TreeOperationsRejectBadInputWithoutCrashing)
{
    RefPtr<Node> a = Node::create();
    RefPtr<Node> b = Node::create();
    a->addChild(nullptr);
    a->addChild(b.get());
    // b is already below a, so accepting this would close a loop. The refusal leaves a without a
    // parent.
    b->addChild(a.get());  // a cycle
    EXPECT_EQ(a->getParent(), nullptr);
    RefPtr<Node> c = Node::create();
    c->addChild(b.get());  // already has a parent
    EXPECT_EQ(b->getParent(), a.get());
    a->removeChild(c.get());  // not a child
    EXPECT_EQ(a->getChildrenCount(), 1u);
}

// Writes its entering, leaving and destruction to a journal that belongs to the test and must
// outlive the node. Where a line is written relative to the base call decides how it falls among
// the children's lines.
class LifeNode : public Node {
public:
    static LifeNode* create(std::vector<std::string>* journal, const std::string& name)
    {
        auto* n = new LifeNode();
        n->_journal = journal;
        n->setName(name);
        // From here the release pool holds the creating reference, so the caller must add or
        // retain the node before the frame ends.
        n->autorelease();
        return n;
    }
    void onEnter() override
    {
        // The base call enters the children, so their lines come before this node's own.
        Node::onEnter();
        _journal->push_back(getName() + ":enter");
    }
    void onExit() override
    {
        // Written before the base call makes the children leave, so a parent's exit line precedes
        // theirs.
        _journal->push_back(getName() + ":exit");
        Node::onExit();
    }
    // A destructor's body runs before the base class lets go of the children, so the parent is
    // reported first.
    ~LifeNode() override { _journal->push_back(getName() + ":destroyed"); }

private:
    std::vector<std::string>* _journal = nullptr;
};

TEST_F(NodeTest, AddingToANodeOnTheStageEntersAtOnceAndRemovalSurvivesTheFrame)
{
    std::vector<std::string> journal;
    Scene* scene = runScene();
    LifeNode* parent = LifeNode::create(&journal, "parent");
    parent->addChild(LifeNode::create(&journal, "child"));
    EXPECT_TRUE(journal.empty());
    scene->addChild(parent);
    EXPECT_EQ(journal, (std::vector<std::string>{"child:enter", "parent:enter"}));
    EXPECT_TRUE(parent->isRunning());

    journal.clear();
    // A node that removes itself from inside its own callback is still usable afterwards.
    parent->scheduleOnce(
        [parent, &journal](float) {
            // Takes the node off the stage while its own timer callback is still running;
            // getName() on the next line relies on the node living until the callback is over.
            parent->removeFromParent();
            journal.push_back(parent->getName() + ":still here");
        },
        0.0f, "leave");
    step();
    EXPECT_EQ(journal, (std::vector<std::string>{"parent:exit", "child:exit", "parent:still here",
                                                 "parent:destroyed", "child:destroyed"}));
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenAsked)
{
    RefPtr<Node> parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 0, 0));
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);

    // Switching the cascade on applies the parent's values set earlier; they need not be set
    // again.
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 0));
    child->setOpacity(128);
    // 128 * 128 / 255 is about 64.3, shown as 64, while the child's own value stays 128.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getOpacity(), 128);
}

TEST_F(NodeTest, UserObjectIsRetained)
{
    RefPtr<Node> holder = Node::create();
    Node* payload = Node::create();
    holder->setUserObject(payload);
    step();  // the release pool drains
    // The pool has given up its reference, so the one left is the holder's. Clearing the user
    // object below releases it, and payload must not be used after that.
    EXPECT_EQ(payload->getReferenceCount(), 1u);
    holder->setUserObject(nullptr);
}

} // namespace
