// The colour choice and the colour-row mode, which nothing in a run opens: their first look,
// the choices and their stored traces, and the mode's rule that an untouched row ends it.
#include <gtest/gtest.h>

#include "LittleGames/CGameBlockColorConfig.h"
#include "LittleGames/LittleGames_GameData.h"
#include "LittleGames/colorrow/CColorMoveView.h"
#include "LittleGames/colorrow/CColorRow.h"
#include "LittleGames/colorrow/CColorSelectView.h"
#include "LittleGames/colorrow/CGameBaseMode.h"
#include "LittleGames/colorrow/CGameDataMgr.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "gui/zemUILabel.h"
#include "gui/zemUISpriteEx.h"
#include "gui/zemUITableView.h"
#include "gui/zemUiGlobalData.h"
#include "tests/Classes/LittleGames/GameSceneFixture.h"

using namespace engine;

namespace {

// Drives the colour views through their real scene and checks the results in three places: the
// view itself, the shared skin in CGameDataMgr and the stored settings.
class ColorChoiceTest : public minitest::GameSceneFixture {
protected:
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        // The skin is one shared object that outlives a view. Releasing it on both sides of a test
        // keeps a target image or tint chosen in one test out of the next.
        CGameDataMgr::releaseInstance();
    }
    void TearDown() override
    {
        // Released before the base tears down, the reverse of the order in the set-up.
        CGameDataMgr::releaseInstance();
        GameSceneFixture::TearDown();
    }
    static void touchCell(zemUITableView* list, int index)
    {
        // Calls the list's touch handler directly, with no simulated finger. A failed ASSERT
        // leaves just this helper, so the calling test goes on and its own checks run as well.
        TableViewCell* cell = list->getTableView()->cellAtIndex(index);
        ASSERT_NE(cell, nullptr);
        list->tableCellTouched(list->getTableView(), cell);
    }
    static bool marked(zemUITableView* list, int index)
    {
        // A cell the table does not currently hold counts as unmarked.
        TableViewCell* cell = list->getTableView()->cellAtIndex(index);
        return cell != nullptr && cell->getChildByName(CColorSelectView::kMarkerName)->isVisible();
    }
    Color3B storedColour()
    {
        // Reads the store itself, not the view, to prove that a choice was written. While a
        // channel is missing the read gives 42.
        return Color3B(static_cast<uint8_t>(store()->getIntegerForKey("gameColorR", 42)),
                       static_cast<uint8_t>(store()->getIntegerForKey("gameColorG", 42)),
                       static_cast<uint8_t>(store()->getIntegerForKey("gameColorB", 42)));
    }
    LittleGames_GameData* settings() { return LittleGames_GameData::getInstance(); }
    static Vec2 centreOf(Node* node)
    {
        // The conversion starts from the node's own space, so the position and scale of its
        // parents are taken into account.
        const Size size = node->getContentSize();
        return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    }
};

TEST_F(ColorChoiceTest, TheFirstOpeningMarksThePlainLookAndStoresTheFirstTopColour)
{
    CColorSelectView* view = show(CColorSelectView::create());
    // No cell is touched in this test: opening the view is enough to select and store this colour.
    const Color3B first = CSingleton<CGameBlockColorConfig>::getInstance()->getTopColors().at(0);
    // Ids tell the lists apart: 1000 is entry 0 of the top list, and 2003 in the next test is
    // entry 3 of the bottom one.
    EXPECT_EQ(view->getSelectedId(), 1000);
    EXPECT_TRUE(marked(view->getTopList(), 0));
    EXPECT_FALSE(marked(view->getTopList(), 1));
    EXPECT_FALSE(marked(view->getBottomList(), 0));
    EXPECT_EQ(storedColour(), first);
    // The first top entry stands for the plain look, so the target keeps its own black image and
    // is not tinted.
    EXPECT_FALSE(CGameDataMgr::getInstance()->getIsChangeBlockColor());
    EXPECT_EQ(CGameDataMgr::getInstance()->getTargetBlockImage(), "main_black.png");
    EXPECT_FALSE(settings()->getColorSuiji());
    EXPECT_EQ(view->getPreview()->getCurrentColor(), first);
    EXPECT_EQ(view->getTopList()->getNumberOfCells(), CSingleton<CGameBlockColorConfig>::getInstance()->getTopColors().size());
}

TEST_F(ColorChoiceTest, APaletteColourTintsTheTargetsAndIsStored)
{
    CColorSelectView* view = show(CColorSelectView::create());
    const Color3B third = CSingleton<CGameBlockColorConfig>::getInstance()->getBottomColors().at(3);
    touchCell(view->getBottomList(), 3);
    EXPECT_EQ(storedColour(), third);
    EXPECT_TRUE(CGameDataMgr::getInstance()->getIsChangeBlockColor());
    // The tint needs a white image under it, so choosing a palette colour switches both the image
    // and the flag.
    EXPECT_EQ(CGameDataMgr::getInstance()->getTargetBlockImage(), "whiteBlock.png");
    EXPECT_EQ(settings()->getSelColorIndex(), 2003);
    EXPECT_EQ(view->getSelectedId(), 2003);
    EXPECT_TRUE(marked(view->getBottomList(), 3));
    EXPECT_EQ(view->getPreview()->getCurrentColor(), third);
    play(2);
    EXPECT_EQ(view->getPreview()->getCurrentColor(), third) << "a chosen colour stays through the ticks";
}

TEST_F(ColorChoiceTest, TheRandomModeStaysOnAcrossTicksAndStoresNoColourOfItsOwn)
{
    CColorSelectView* view = show(CColorSelectView::create());
    touchCell(view->getBottomList(), 0);
    // Taken after the touch and before the first tick, so the last check can show that the
    // changing preview colours are not written to the store.
    const Color3B stored = storedColour();
    // The extra 0.05 s moves the clock just past a tick, so each later wait of one tick contains
    // exactly one change and does not end on the boundary.
    play(CColorSelectView::kTick + 0.05f);
    EXPECT_EQ(view->getSelectedId(), CColorSelectView::kRandomId);
    int changes = 0;
    Color3B last = view->getPreview()->getCurrentColor();
    for (int tick = 0; tick < 8; ++tick) {
        play(CColorSelectView::kTick);
        EXPECT_TRUE(settings()->getColorSuiji());
        // The comparison adds 1 when the preview differs from the previous tick. Random draws may
        // repeat a colour, so six changes out of eight are enough.
        changes += view->getPreview()->getCurrentColor() != last;
        last = view->getPreview()->getCurrentColor();
    }
    EXPECT_GE(changes, 6);
    EXPECT_EQ(storedColour(), stored);
}

TEST_F(ColorChoiceTest, TheListsReopenWhereTheyWereAtTheLastTick)
{
    CColorSelectView* view = show(CColorSelectView::create());
    // The offset is set without animation, so the next tick already finds the final value. That
    // tick, not the closing of the view, writes it to the settings.
    view->getBottomList()->getTableView()->setContentOffset(Vec2(-240, 0), false);
    play(CColorSelectView::kTick + 0.05f);
    EXPECT_FLOAT_EQ(settings()->getSelColorM_colorList2x(), -240);
    // The first view is popped and given two frames before another opens, so the offset can reach
    // the second one through the settings alone.
    manager()->popScene();
    step(2);
    CColorSelectView* again = show(CColorSelectView::create());
    EXPECT_FLOAT_EQ(again->getBottomList()->getTableView()->getContentOffset().x, -240);
}

TEST_F(ColorChoiceTest, TheModeLeavesGreenLabelsAndStartsWithTheHintOverTheFirstTarget)
{
    CGameBaseMode* mode = show(CGameBaseMode::create());
    // The font colour and size live in a shared object, so the mode changes them for labels made
    // afterwards too.
    EXPECT_EQ(zemUiGlobalData::getInstance()->getFontColor(), Color3B(0, 255, 0));
    EXPECT_FLOAT_EQ(zemUiGlobalData::getInstance()->getFontSize(), 29.0f);
    EXPECT_TRUE(settings()->getColorSuijiTo());
    // Row 0 is the start row with index -1, so the first row to play is at position 1. A target at
    // block 2, for example, puts the hint at x = 300.
    const int p = mode->getMoveView()->getAllRows().at(1)->getTargetPos();
    EXPECT_FLOAT_EQ(mode->getStartHint()->getPositionX(), static_cast<float>(p) * 120 + 60);
    EXPECT_EQ(mode->getMoveView()->getAllRows().at(0)->getRowIndex(), -1);
    EXPECT_FALSE(mode->getResultPanel()->isVisible());
}

TEST_F(ColorChoiceTest, AnUntouchedRowEndsTheModeButATouchedOneAndTheStartRowDoNot)
{
    CGameBaseMode* mode = show(CGameBaseMode::create());
    CColorMoveView* rows = mode->getMoveView();
    // Any block of the first row to play will do, not only its target.
    CColorRow* first = rows->getAllRows().at(1);
    // Takes the block after the target and wraps from 3 to 0, so it is certain to be a different
    // one.
    tap(centreOf(first->getItemAtPos(static_cast<unsigned>((first->getTargetPos() + 1) % 4))));
    ASSERT_TRUE(first->getIsTouched());
    rows->starGame();
    play(1.2f); // the start row and the touched row have left
    EXPECT_FALSE(mode->getIsGameOver());
    // With two rows gone, the front of the list is the first row nobody touched. The pointer is
    // kept to follow it through the end of the game.
    CColorRow* missed = rows->getAllRows().at(0);
    play(0.5f);
    ASSERT_TRUE(mode->getIsGameOver());
    EXPECT_FALSE(rows->isStarted());
    EXPECT_EQ(rows->getAllRows().at(0), missed) << "the missed row is not recycled";
    play(0.4f);
    // The stack moves in whole frames and may stop slightly off the edge, hence the margin of 12.
    EXPECT_NEAR(missed->getPositionY(), -640.0f, 12.0f) << "it is back at the bottom";
    play(1.5f);
    EXPECT_TRUE(missed->getTargetNode()->isVisible()) << "the blink ends visible";
    // The score is already filled in at this point, although the panel that shows it is still
    // hidden.
    EXPECT_FALSE(mode->getResultPanel()->isVisible());
    ASSERT_FALSE(mode->getScoreDigits()->getGlyphs().empty());
    EXPECT_EQ(mode->getResultScoreLabel()->getString(), "0");
}

} // namespace
