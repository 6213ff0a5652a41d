// The ready widgets of the ring game's folder: the card carousel, the button with extras and
// the self-running sprite.
#include <cmath>

#include "LittleGames/huan/CoverView.h"
#include "LittleGames/huan/PButton.h"
#include "LittleGames/huan/Role.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ScrollView.h"
#include "tests/Classes/LittleGames/huan/GameFixture.h"

namespace {

class GameSpareWidgetsTest : public ringtest::GameFixture {
protected:
    // A carousel of `cards` cards 100 px apart, each losing 0.2 of its scale per spacing, in a
    // 400 x 600 box at the origin; on the stage.
    CoverView* carousel(int cards)
    {
        engine::Scene* scene = runScene();
        // The box is 400 x 600, so its middle is (200, 300). Cards are placed from there at a
        // spacing of 100, which puts card 1 at y 400.
        CoverView* view = CoverView::create(engine::Rect(0, 0, 400, 600), engine::Size(400, 2000), 100.0f, 0.2f);
        scene->addChild(view);
        for (int i = 0; i < cards; ++i)
            view->addCard(engine::Node::create());
        return view;
    }
    void drag(float fromY, float toY, float x = 200.0f)
    {
        // The touch goes through the dispatcher, as real input does, and moves in two equal parts
        // before it ends. The carousel must be on the stage to receive it.
        engine::EventDispatcher* input = manager()->getEventDispatcher();
        input->handleTouchBegan(0, engine::Vec2(x, fromY));
        input->handleTouchMoved(0, engine::Vec2(x, (fromY + toY) / 2));
        input->handleTouchMoved(0, engine::Vec2(x, toY));
        input->handleTouchEnded(0, engine::Vec2(x, toY));
    }
};

TEST_F(GameSpareWidgetsTest, CardsStackFromTheMiddleShrinkingAndSinkingWithDistance)
{
    CoverView* view = carousel(3);
    EXPECT_EQ(view->getCardNum(), 3);
    EXPECT_EQ(view->getCardByIndex(0)->getLocalZOrder(), 1000);
    EXPECT_EQ(view->getCardByIndex(2)->getLocalZOrder(), 998) << "earlier cards lie above later ones";
    EXPECT_EQ(view->getCardByIndex(-1), nullptr);
    EXPECT_EQ(view->getCardByIndex(3), nullptr);
    EXPECT_EQ(view->getCardByIndex(1)->getPosition(), engine::Vec2(200.0f, 400.0f));

    // Storing the offset it already has moves nothing but makes the view work out scale and depth
    // from distance. Card 1, 100 px from the middle, gets scale 1 - 0.2 = 0.8 and order 990.
    view->setOffsetPosition(view->getOffsetPosition());
    EXPECT_FLOAT_EQ(view->getCardByIndex(0)->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(view->getCardByIndex(1)->getScale(), 0.8f);
    EXPECT_EQ(view->getCardByIndex(1)->getLocalZOrder(), 990);

    // Centring card 2 moves the cards themselves: it goes from y 500 to 300 and regains full
    // scale.
    view->startMiddleIndex(2);
    EXPECT_FLOAT_EQ(view->getCardByIndex(2)->getScale(), 1.0f);
    EXPECT_EQ(view->getCardByIndex(2)->getPositionY(), 300.0f);
    view->startMiddleIndex(3);
    EXPECT_EQ(view->getCardByIndex(2)->getPositionY(), 300.0f) << "an index past the end changes nothing";
}

TEST_F(GameSpareWidgetsTest, ADragSnapsTheNearestCardToTheMiddleAndATapLeavesTheMovedFlagFalse)
{
    CoverView* view = carousel(4);
    view->setOffsetPosition(view->getOffsetPosition());
    int selected = -1;
    view->setCardSelectedCallback([&selected](int index) { selected = index; });

    // Scrolling by -130 takes card 1 from y 400 to 270, 30 from the middle, while card 0 lands at
    // 170 and card 2 at 370. The snap then settles on card 1.
    drag(300.0f, 170.0f); // up by 130: card 1 comes nearest to the middle
    EXPECT_TRUE(view->getIsMove());
    step(15);
    EXPECT_EQ(view->getCurCardIndex(), 1);
    EXPECT_EQ(selected, 1);
    // A card's position is local to the scroll layer, so the layer's offset is added: 400 - 100 =
    // 300.
    EXPECT_NEAR(view->getCardByIndex(1)->getPositionY() + view->getscrollLayer()->getPositionY(), 300.0f, 0.5f);
    EXPECT_NEAR(view->getCardByIndex(1)->getScale(), 1.0f, 1e-4f);

    drag(300.0f, 298.0f); // a tap: moved less than 5 px
    // The flag has to be read right after the touch, because the end of the snap sets it again
    // even for a tap.
    EXPECT_FALSE(view->getIsMove());
    step(15);
    EXPECT_TRUE(view->getIsMove()) << "every snap ends with the flag set";
    EXPECT_EQ(view->getCurCardIndex(), 1);

    // Had this touch scrolled the cards by its 200 px, card 3 would have come to the middle. The
    // index staying at 1 shows that the drag was ignored.
    drag(300.0f, 100.0f, 900.0f); // outside the box: no scroll, but the end still snaps
    step(15);
    EXPECT_EQ(view->getCurCardIndex(), 1);
}

TEST_F(GameSpareWidgetsTest, LeavingTheStageEmptiesTheCarouselButKeepsItsCardList)
{
    CoverView* view = carousel(2);
    // Removal drops the parent's reference, so the test holds its own while it inspects the view
    // and lets it go afterwards.
    view->retain();
    view->removeFromParent();
    EXPECT_EQ(view->getChildrenCount(), 0u);
    EXPECT_NE(view->getCardByIndex(1), nullptr);
    view->release();
}

TEST_F(GameSpareWidgetsTest, TheButtonKeepsChildPositionsAndHoldsItsAttachedObjectsOnce)
{
    PButton* button = PButton::create("", "", "");
    ASSERT_NE(button, nullptr);
    // An unknown name yields the zero vector, which a caller cannot tell apart from a stored zero
    // position.
    EXPECT_EQ(button->getChildPosition("badge"), engine::Vec2::ZERO);
    button->setChildPosition("badge", engine::Vec2(3, 4));
    EXPECT_EQ(button->getChildPosition("badge"), engine::Vec2(3, 4));
    button->setChildPosition("badge", engine::Vec2(5, 6));
    EXPECT_EQ(button->getChildPosition("badge"), engine::Vec2(5, 6));

    // One call sets both the button's real position and the remembered one.
    button->setCurAndPrePosition(engine::Vec2(7, 8));
    EXPECT_EQ(button->getPosition(), engine::Vec2(7, 8));
    EXPECT_EQ(button->getPerPosition(), engine::Vec2(7, 8));

    engine::Node* node = engine::Node::create();
    // The count is compared with its value before attaching, so references the node already has do
    // not matter.
    const unsigned held = node->getReferenceCount();
    button->setExtraNode(node);
    button->setExtraNode(node);
    EXPECT_EQ(node->getReferenceCount(), held + 1) << "attached twice, held once";
    // Passing null does not clear the slot: the node attached earlier stays.
    button->setExtraNode(nullptr);
    EXPECT_EQ(button->getExtraNode(), node);
    engine::Node* other = engine::Node::create();
    button->setExtranObj(other);
    // Replacing the object must release the old one. The new one is the node already held as the
    // extra node, so the two slots may share an object.
    button->setExtranObj(node);
    EXPECT_EQ(other->getReferenceCount(), 1u) << "the replaced object is let go";
    EXPECT_EQ(button->getExtranObj(), node);
}

TEST_F(GameSpareWidgetsTest, ARoleRunsRoundItsCentreFromItsStartAngle)
{
    engine::Scene* scene = runScene();
    Role* role = Role::create();
    scene->addChild(role);
    EXPECT_EQ(role->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
    AroundCircleInfo info;
    info.center = engine::Vec2(300, 300);
    info.radius = 100.0f;
    info.startRadian = 0.5f;
    info.correctAngel = 90.0f;
    role->startRunAroundCenter(info);
    EXPECT_NEAR(role->getPerimeter(), 2 * M_PI * 100.0, 1e-3);
    step();
    EXPECT_NEAR(role->getPosition().x, 300 + 100 * std::cos(0.5f), 1e-3f) << "speed 0 stays at the start angle";
    // The rotation is the negated sum of the angle in degrees and correctAngel: 0.5 radian is
    // about 28.65 degrees, which gives -118.65.
    EXPECT_NEAR(role->getRotation(), -(0.5f * 57.29578f + 90.0f), 1e-3f);

    role->setLineSpeed(100.0f);
    step(60);
    // The length counts from angle zero and so includes the start angle: 0.5 x 100 = 50, plus 100
    // px run in a second, is 150, or 1.5 radians.
    const float angle = role->getMoveCircleLength() / 100.0f;
    EXPECT_NEAR(angle, 1.5f, 1e-3f) << "100 px/s on radius 100 turns a radian a second, counter-clockwise";
    EXPECT_NEAR(role->getPosition().y, 300 + 100 * std::sin(1.5f), 1e-2f);

    // A restart sets the length to start angle times radius, here -100, and forgets the 150
    // reached before. The speed of 100 is kept, so a clockwise second takes the length down to
    // -200.
    info.startRadian = -1.0f;
    info.isClockwise = true;
    role->startRunAroundCenter(info);
    EXPECT_NEAR(role->getMoveCircleLength(), -100.0f, 1e-4f) << "a restart drops the distance run";
    step(60);
    EXPECT_NEAR(role->getMoveCircleLength(), -200.0f, 1e-2f);
}

} // namespace
