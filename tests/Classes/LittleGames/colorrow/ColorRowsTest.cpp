// The block skin settings and the colour rows: the stored tint switch and the pacing step,
// targets and their looks, touches, the scrolling stack with its start row and its recycling.
#include <gtest/gtest.h>

#include <set>

#include "LittleGames/CGameBlockColorConfig.h"
#include "LittleGames/LittleGames_GameData.h"
#include "LittleGames/colorrow/CColorMoveView.h"
#include "LittleGames/colorrow/CColorRow.h"
#include "LittleGames/colorrow/CGameDataMgr.h"
#include "engine/actions/CallFunc.h"
#include "engine/jni/JniHelper.h"
#include "gui/zemSprites.h"
#include "gui/zemUISpriteEx.h"
#include "myad/CPlatformDelegate.h"
#include "tests/Classes/LittleGames/GameSceneFixture.h"

using namespace engine;

namespace {

// Runs rows and stacks in a scene with the skin released around each test, and counts the requests
// for an interstitial instead of showing one.
class ColorRowsTest : public minitest::GameSceneFixture {
protected:
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        CGameDataMgr::releaseInstance();
        // Stands in for the Java method that would show the advert. The signature means one
        // boolean argument and no result, and it has to match the call made through JNI.
        JniHelper::registerStaticMethod(CPlatformDelegate::kClassName, "doShowFullAd", "(Z)V",
                                        [this](bool) { ++interstitials; });
    }
    void TearDown() override
    {
        CGameDataMgr::releaseInstance();
        GameSceneFixture::TearDown();
    }
    // Compares the frame on display, so a block whose stored name changed without a redraw does
    // not pass.
    static bool shows(zemUISpriteEx* block, const char* name) { return block->isFrameDisplayed(zem_GetSpriteFrame(name)); }
    CColorRow* addRow(int count = 4)
    {
        // A row 720 wide and 320 high, so its default four blocks are 180 wide each. The scene's
        // base node becomes its parent.
        CColorRow* row = CColorRow::create(720, 320, count, ColorDirection_Horizontal);
        base->addChild(row);
        return row;
    }
    static Vec2 centreOf(Node* block)
    {
        const Size size = block->getContentSize();
        return block->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    }
    // Reset by hand where one test counts more than once.
    int interstitials = 0;
};

TEST_F(ColorRowsTest, TheSkinKeepsOnlyItsTintSwitchAndPacesAnInterstitialEveryFifthStep)
{
    CGameDataMgr* skin = CGameDataMgr::getInstance();
    EXPECT_EQ(skin->getNormalBlockImage(), "whiteBlock.png");
    EXPECT_EQ(skin->getTargetBlockImage(), "main_black.png");
    EXPECT_FALSE(skin->getIsChangeBlockColor());
    // Both values are changed and the object is thrown away. The tint switch comes back from the
    // store, while the image name falls back to its default.
    skin->setIsChangeBlockColor(true);
    skin->setNormalBlockImage("gameBlock_white.png");
    CGameDataMgr::releaseInstance();
    EXPECT_TRUE(CGameDataMgr::getInstance()->getIsChangeBlockColor());
    EXPECT_EQ(CGameDataMgr::getInstance()->getNormalBlockImage(), "whiteBlock.png");

    // The step is counted first and then tested: a stored 4 becomes 5 and asks for an advert, a
    // stored 5 becomes 6 and does not.
    for (auto [stored, requests] : {std::pair<int, int>{4, 1}, {5, 0}}) {
        LittleGames_GameData::getInstance()->setCountNumber(stored);
        interstitials = 0;
        CGameDataMgr::getInstance()->doUpdateFullAdCount();
        EXPECT_EQ(store()->getIntegerForKey("countNumber"), stored + 1);
        EXPECT_EQ(interstitials, requests) << stored;
    }
}

TEST_F(ColorRowsTest, ANewTargetNeverRepeatsAndNeverStartsAtTheFirstBlock)
{
    // Twenty fresh rows make it very unlikely that a first target drawn from all four blocks would
    // slip through.
    for (int i = 0; i < 20; ++i)
        EXPECT_NE(addRow()->getTargetPos(), 0);
    CColorRow* row = addRow();
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) {
        const int before = row->getTargetPos();
        // Alternates between animated and plain draws, since both must avoid the current target.
        row->randTarget(i % 2 == 0);
        EXPECT_NE(row->getTargetPos(), before);
        seen.insert(row->getTargetPos());
    }
    // Block 0 is barred for a new row's first target but is allowed in later draws, so all four
    // positions turn up.
    EXPECT_EQ(seen.size(), 4u);
    step(30); // the ghosts of the animated draws finish and go
    // After half a second just the blocks may remain as children; a leftover ghost fails the cast.
    for (Node* child : row->getChildren())
        EXPECT_NE(dynamic_cast<zemUISpriteEx*>(child), nullptr) << "a ghost was left behind";
}

TEST_F(ColorRowsTest, TheTargetIsMarkedByItsImageOrWithTheTintSwitchByTheChosenColour)
{
    // Stored before any row is built. The plain row must ignore it, and the tinted row must use it
    // for its target.
    setConfigColor(Color3B(200, 40, 90));
    CColorRow* plain = addRow();
    for (int i = 0; i < 4; ++i) {
        zemUISpriteEx* block = plain->getItemAtPos(static_cast<unsigned>(i));
        EXPECT_TRUE(shows(block, i == plain->getTargetPos() ? "main_black.png" : "whiteBlock.png")) << i;
        // The image is scaled to its share of the row whatever its own size: 720 / 4 = 180.
        EXPECT_FLOAT_EQ(block->getScaleX() * block->getContentSize().width, 180.0f);
    }
    EXPECT_EQ(plain->getTargetNode()->getLocalZOrder(), CColorRow::kTargetZ);

    CGameDataMgr::getInstance()->setIsChangeBlockColor(true);
    CGameDataMgr::getInstance()->setTargetBlockImage("whiteBlock.png");
    // Each look gets a new row made after the settings change, so the test checks how rows are
    // built and not how existing ones are repainted.
    CColorRow* tinted = addRow();
    for (int i = 0; i < 4; ++i) {
        zemUISpriteEx* block = tinted->getItemAtPos(static_cast<unsigned>(i));
        EXPECT_TRUE(shows(block, "whiteBlock.png"));
        EXPECT_EQ(block->getColor(), i == tinted->getTargetPos() ? Color3B(200, 40, 90) : Color3B::WHITE) << i;
    }

    // The four coloured target images, with the tint off.
    CGameDataMgr::getInstance()->setIsChangeBlockColor(false);
    LittleGames_GameData::getInstance()->setColorSuijiCaise(true);
    CColorRow* caise = addRow();
    // Building the row rewrote both image names in the shared skin. That is why the target's name
    // is read back here and not assumed.
    EXPECT_EQ(CGameDataMgr::getInstance()->getNormalBlockImage(), "gameBlock_white.png");
    const std::string target = CGameDataMgr::getInstance()->getTargetBlockImage();
    // One of several coloured images is picked, so only the shared start of the name can be
    // compared; the next check uses the full name.
    EXPECT_EQ(target.substr(0, 10), "main_caise");
    EXPECT_TRUE(shows(caise->getTargetNode(), target.c_str()));
}

TEST_F(ColorRowsTest, TouchingAnyBlockMarksTheRowAndRunsItsCall)
{
    CColorRow* row = addRow();
    step();
    CColorRow* reported = nullptr;
    // CallFuncN hands over the node it runs on, which lets the receiver tell which row was
    // touched.
    row->setBlockTouchCall(CallFuncN::create([&](Node* node) { reported = dynamic_cast<CColorRow*>(node); }));
    const int other = (row->getTargetPos() + 1) % 4;
    tap(centreOf(row->getItemAtPos(static_cast<unsigned>(other))));
    EXPECT_TRUE(row->getIsTouched());
    EXPECT_EQ(row->getTouchIndex(), other);
    EXPECT_EQ(reported, row);
    // A touched block fades only if it is the target; this one stays opaque although its row now
    // counts as touched.
    EXPECT_EQ(row->getItemAtPos(static_cast<unsigned>(other))->getOpacity(), 255);
    tap(centreOf(row->getTargetNode()));
    // Misses count as well as hits, so the two taps give two.
    EXPECT_EQ(row->getTouchCount(), 2);
    EXPECT_EQ(row->getTargetNode()->getOpacity(), CColorRow::kTouchedOpacity);
}

TEST_F(ColorRowsTest, TheStackScrollsRecyclesLeavingRowsAndTheStartRowTurnsWhite)
{
    CColorMoveView* view = CColorMoveView::create(720, 1280, 4, 4);
    // Four rows in 1280 make each 320 high, so at 640 per second one row passes every half second.
    view->setSpeed(640);
    base->addChild(view);
    // The start row with index -1 is followed by rows 0 to 4, which is why the first recycled row
    // gets index 5 below.
    ASSERT_EQ(view->getAllRows().size(), 6u);
    CColorRow* start = view->getAllRows().at(0);
    EXPECT_EQ(start->getRowIndex(), -1);
    EXPECT_TRUE(shows(start->getItemAtPos(0), "main_yellow.png"));
    std::vector<int> left;
    int finished = 0;
    // The index is read inside the call, before the row is renumbered. Read afterwards, it would
    // be 5 and not -1.
    view->setOnCycleCall(CallFunc::create([&] { left.push_back(view->getCycleTarget()->getRowIndex()); }));
    view->setOnCycleFinishedCall(CallFunc::create([&] { ++finished; }));
    view->starGame();
    play(0.9f);
    ASSERT_EQ(left.size(), 1u) << "the next row leaves a half second after the first";
    EXPECT_EQ(left[0], -1);
    EXPECT_EQ(finished, 1);
    // Recycling moves the same object from the front to the back of the list, directly above the
    // row that was last, and gives it the normal look in place of the yellow one.
    EXPECT_EQ(view->getAllRows().back(), start);
    EXPECT_EQ(start->getRowIndex(), 5);
    EXPECT_TRUE(shows(start->getItemAtPos(0), "whiteBlock.png"));
    EXPECT_NEAR(start->getPositionY(), view->getAllRows().at(view->getAllRows().size() - 2)->getPositionY() + 320, 0.5f);

    // With recycling stopped, a leaving row stays at the front and keeps its target; both
    // calls still run (a game stops the view in the first), and going back brings the row to
    // the bottom edge.
    view->setisStopMove(true);
    // Replaces the first call, since stopping the view from inside it is the case to check: the
    // finished call must still follow.
    view->setOnCycleCall(CallFunc::create([&] {
        left.push_back(view->getCycleTarget()->getRowIndex());
        view->stopGame();
    }));
    CColorRow* front = view->getAllRows().at(0);
    const int target = front->getTargetPos();
    // The second row leaves about 1.0 s after the start and this wait ends at 1.45 s, so exactly
    // one more departure is recorded.
    play(0.55f);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[1], front->getRowIndex());
    EXPECT_EQ(view->getAllRows().at(0), front);
    EXPECT_EQ(front->getTargetPos(), target);
    EXPECT_EQ(finished, 2);
    view->doBack();
    play(0.4f);
    // With the origin in the middle of a view 1280 high, the bottom edge is at -640.
    EXPECT_NEAR(front->getPositionY(), -640.0f, 12.0f);
}

} // namespace
