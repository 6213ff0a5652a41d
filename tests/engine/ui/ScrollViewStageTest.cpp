// The scroll view on the stage: real touch dispatch and real drawing.
#include <memory>

#include "engine/app/InputRouter.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/render/PixelReader.h"
#include "tests/support/EngineTest.h"

using engine::Node;
using engine::ScrollView;
using engine::Size;
using engine::Vec2;

namespace {

// A node that fills its content rectangle with one colour.
class Block : public Node {
public:
    static Block* create(const Size& size)
    {
        auto* block = engine::createAutoreleased<Block>();
        block->setContentSize(size);
        return block;
    }
    void draw(engine::Renderer* renderer, const engine::AffineTransform& t) override
    {
        using engine::Vertex;
        const Size& s = getContentSize();
        engine::Color4B c = engine::Color4B::RED;
        Vertex quad[4] = {{t.apply(Vec2(0, 0)), c, {}}, {t.apply(Vec2(s.width, 0)), c, {}},
                          {t.apply(Vec2(0, s.height)), c, {}}, {t.apply(Vec2(s.width, s.height)), c, {}}};
        renderer->drawQuad(nullptr, quad, engine::BlendMode::Normal);
    }
};

class ScrollViewStageTest : public enginetest::EngineTest {
protected:
    engine::EventDispatcher* dispatcher() { return manager()->getEventDispatcher(); }
};

TEST_F(ScrollViewStageTest, RowsInsideAndTheViewShareATouch)
{
    engine::Scene* scene = runScene();
    ScrollView* view = ScrollView::create(Size(100, 100));
    view->setDirection(ScrollView::Direction::VERTICAL);
    view->setPosition(50, 50);
    view->setContentSize(Size(100, 300));
    view->setContentOffset(Vec2(0, -200));
    scene->addChild(view);

    // A row that sits below the container's content, as lists with rows at negative y do.
    Node* row = Node::create();
    row->setContentSize(Size(100, 40));
    row->setPosition(0, -40);
    view->getContainer()->addChild(row);
    view->setContentOffset(Vec2(0, 50));
    int rowBegan = 0, rowMoved = 0, rowEnded = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [&](engine::Touch* touch, engine::Event*) {
        Vec2 p = row->convertToNodeSpace(touch->getLocation());
        bool inside = engine::Rect(Vec2::ZERO, row->getContentSize()).containsPoint(p);
        rowBegan += inside;
        return inside;
    };
    listener->onTouchMoved = [&](engine::Touch*, engine::Event*) { ++rowMoved; };
    listener->onTouchEnded = [&](engine::Touch*, engine::Event*) { ++rowEnded; };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, row);

    // The row covers world y 60..100 now.
    dispatcher()->handleTouchBegan(0, Vec2(80, 70));
    EXPECT_EQ(rowBegan, 1);
    EXPECT_TRUE(view->isDragging()) << "the view beneath hears the row's touch";
    dispatcher()->handleTouchMoved(0, Vec2(80, 60));
    dispatcher()->handleTouchMoved(0, Vec2(80, 55));
    EXPECT_EQ(rowMoved, 2);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 45));
    dispatcher()->handleTouchEnded(0, Vec2(80, 55));
    EXPECT_EQ(rowEnded, 1);
    EXPECT_FALSE(view->isDragging());

    dispatcher()->handleTouchBegan(1, Vec2(20, 70));
    EXPECT_FALSE(view->isDragging()) << "outside the view";
    dispatcher()->handleTouchEnded(1, Vec2(20, 70));

    view->setTouchEnabled(false);
    dispatcher()->handleTouchBegan(2, Vec2(80, 120));
    EXPECT_FALSE(view->isDragging());
    dispatcher()->handleTouchEnded(2, Vec2(80, 120));
}

TEST_F(ScrollViewStageTest, ClipsItsContentToTheView)
{
    std::unique_ptr<engine::SdlRenderer> renderer(engine::SdlRenderer::createSoftware(64, 64));
    ASSERT_TRUE(renderer);
    engine::Scene* scene = runScene();
    ScrollView* view = ScrollView::create(Size(20, 20));
    view->setPosition(10, 10);
    view->getContainer()->addChild(Block::create(Size(64, 64)));
    view->setContentOffset(Vec2(-5, -5));
    scene->addChild(view);

    // Design space (y up) to target pixels (y down).
    engine::AffineTransform toPixels(1, 0, 0, -1, 0, 64);
    auto draw = [&] {
        renderer->clear(engine::Color4B::BLACK);
        scene->visit(renderer.get(), toPixels, true);
        renderer->flush();
    };
    draw();
    {
        rendertest::PixelReader px(renderer.get());
        EXPECT_EQ(px.atUp(10, 10), engine::Color4B::RED);
        EXPECT_EQ(px.atUp(29, 29), engine::Color4B::RED);
        EXPECT_EQ(px.atUp(9, 20), engine::Color4B::BLACK);
        EXPECT_EQ(px.atUp(31, 20), engine::Color4B::BLACK);
        EXPECT_EQ(px.atUp(20, 31), engine::Color4B::BLACK);
        EXPECT_EQ(renderer->getClipRect(), engine::Rect(0, 0, 64, 64)) << "the clip is popped";
    }
    view->setClippingToBounds(false);
    draw();
    rendertest::PixelReader px(renderer.get());
    EXPECT_EQ(px.atUp(40, 40), engine::Color4B::RED);
}

// Turns of the wheel go the engine's input path: queued, then delivered in the next frame.
TEST_F(ScrollViewStageTest, TheWheelOverAViewScrollsItAsADragWouldAndPassesOnWhatItCannotUse)
{
    engine::Scene* scene = runScene();
    auto makeView = [scene] {
        ScrollView* view = ScrollView::create(Size(100, 100));
        view->setDirection(ScrollView::Direction::VERTICAL);
        view->setPosition(50, 50);
        view->setContentSize(Size(100, 300));
        view->setContentOffset(Vec2(0, -200));  // the top of the content in view
        scene->addChild(view);
        return view;
    };
    ScrollView* below = makeView();
    ScrollView* view = makeView();
    auto turn = [this](const Vec2& at, const Vec2& notches, int frames = 1) {
        engine::InputRouter::wheel(at, notches);
        step(frames);
    };
    const float notch = 100 * ScrollView::WHEEL_STEP_SHARE;

    // A notch toward the user brings in what lies below; only the topmost view moves.
    turn(Vec2(100, 100), Vec2(0, -1));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -200 + notch));
    EXPECT_EQ(below->getContentOffset(), Vec2(0, -200));
    turn(Vec2(100, 100), Vec2(0, 0.5f));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -200 + notch / 2));
    // Outside the views, and along an axis the view does not scroll: nothing for it.
    turn(Vec2(20, 100), Vec2(0, -1));
    turn(Vec2(100, 100), Vec2(1, 0));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -200 + notch / 2));
    EXPECT_EQ(below->getContentOffset(), Vec2(0, -200));
    // A view that scrolls only sideways leaves an up-and-down turn to the view beneath.
    view->setDirection(ScrollView::Direction::HORIZONTAL);
    turn(Vec2(100, 100), Vec2(0, -1));
    EXPECT_EQ(below->getContentOffset(), Vec2(0, -200 + notch));
    view->setDirection(ScrollView::Direction::VERTICAL);

    // Past the top end: a bouncing view goes out and springs back, another stops at the end.
    view->setContentOffset(Vec2(0, -200));
    turn(Vec2(100, 100), Vec2(0, 2));
    EXPECT_LT(view->getContentOffset().y, -200);
    step(30);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -200));
    // Quick notches at the end push no further out than inertia may carry the content.
    turn(Vec2(100, 100), Vec2(0, 20));
    EXPECT_GE(view->getContentOffset().y, -200 - 100 * ScrollView::BOUNCE_INSET_FACTOR);
    step(30);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -200));
    view->setBounceable(false);
    turn(Vec2(100, 100), Vec2(0, 2));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -200));
    turn(Vec2(100, 100), Vec2(0, -100), 30);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0)) << "held at the bottom end";

    // A view that takes no touches takes no turns either; the one beneath does.
    view->setTouchEnabled(false);
    turn(Vec2(100, 100), Vec2(0, -1));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(below->getContentOffset(), Vec2(0, -200 + 2 * notch));
}

} // namespace
