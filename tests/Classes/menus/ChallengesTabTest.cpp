/*
 * Drives the challenges page of the home screen with simulated touches and checks its grid, its
 * all and liked tabs and its like buttons. A test opens the tab, taps or drags at world points,
 * steps the harness so the input takes effect, and then reads the page or the challenge records.
 * Rebuilding the list replaces its tiles, so they are fetched again with tiles() after a tab tap
 * or a restart instead of being kept.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "challenge/ChallengeModel.h"
#include "challenge/ChallengesManager.h"
#include "common/CStrinCfg.h"
#include "data/GameData.h"
#include "desktop/toolkit/FunctionLibrary.h"
#include "engine/nodes/Label.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/ScrollView.h"
#include "menus/ChallengeItem.h"
#include "menus/ChallengeLayer.h"
#include "menus/LikeButton.h"
#include "menus/TabRankControl.h"
#include "tests/Classes/menus/MenusFixture.h"

using namespace engine;

namespace {

class ChallengesTabTest : public menustest::MenusTest {
protected:
    ChallengeLayer* page() const { return home()->getChallengeLayer(); }
    // Returns the tiles in the container's child order, which the grid test relies on to match
    // them with the records. The cast leaves out children of other kinds.
    std::vector<ChallengeItem*> tiles() const
    {
        std::vector<ChallengeItem*> result;
        for (Node* child : page()->getContainer()->getChildren())
            if (auto* tile = dynamic_cast<ChallengeItem*>(child))
                result.push_back(tile);
        return result;
    }
    // Gives a world point at half the height of the tabs and the given fraction of their width.
    // 0.25 lands in the middle of the all side and 0.75 in the middle of the liked side.
    Vec2 tabPoint(float fraction) const
    {
        TabRankControl* tabs = page()->getRankTabs();
        return tabs->convertToWorldSpace(Vec2(tabs->getContentSize().width * fraction, tabs->getContentSize().height / 2));
    }
};

TEST_F(ChallengesTabTest, AllListsTheCatalogueInOrderThreeToARowFromTheTop)
{
    openTab(HomeScene::kTabChallenges);
    ChallengesManager* manager = ChallengesManager::getInstance();
    // The page lists no more than kMaxChallenges, so a longer catalogue is compared up to that
    // limit.
    const int n = std::min(manager->getRecordCount(), ChallengeLayer::kMaxChallenges);
    // More than three are needed, or there would be no second row to check.
    ASSERT_GT(n, 3);
    ASSERT_EQ(page()->getItemCount(), n);
    const std::vector<ChallengeItem*> grid = tiles();
    ASSERT_EQ(int(grid.size()), n);
    // Rounds up, so a part-filled row counts in full: 4 tiles give (4 + 2) / 3 = 2 rows, and a
    // content height of 2 * 251 + 168 = 670.
    const int rows = (n + 2) / 3;
    EXPECT_FLOAT_EQ(page()->getContentHeight(), rows * 251.0f + 168.0f);
    const float W = SceneManager::getInstance()->getVisibleSize().width;
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(grid[i]->getChallengeModel(), manager->getRecords()[i]);
        // The column term is -1, 0 or 1, which puts the middle tile at the centre of the screen
        // and its neighbours 0.305 of the width to either side.
        EXPECT_NEAR(grid[i]->getPositionX(), W / 2 + (i % 3 - 1) * W * 0.305f, 0.01f);
        // Y grows upwards, so rows are counted down from the content height, and 125.5 is half a
        // row. With a height of 670, tile 0 sits at 544.5 and tile 3, the first of the next row,
        // at 293.5.
        EXPECT_NEAR(grid[i]->getPositionY(), page()->getContentHeight() - 125.5f - 251.0f * (i / 3), 0.01f);
        EXPECT_EQ(grid[i]->getNewBadge()->isVisible(), manager->getRecords()[i]->getIsNew());
        EXPECT_EQ(grid[i]->getNameLabel()->getString(), manager->getRecords()[i]->getName());
    }
    // Offset plus content height comes to 0.89 of the visible height, so the list opens with its
    // top edge there, showing the first row.
    EXPECT_NEAR(page()->getScrollView()->getContentOffset().y,
                SceneManager::getInstance()->getVisibleSize().height * 0.89f - page()->getContentHeight(), 0.01f);
    harness->saveScreenshot("build/menus-challenges-en.png");
}

TEST_F(ChallengesTabTest, TheLikedListWithNothingLikedIsEmptyAndAlertsOnEveryTap)
{
    openTab(HomeScene::kTabChallenges);
    // Clears the last alert, so the one read below must come from this tap.
    FunctionLibrary::reset();
    harness->tap(tabPoint(0.75f));
    harness->step(3);
    EXPECT_EQ(page()->getItemCount(), 0);
    EXPECT_TRUE(tiles().empty());
    EXPECT_EQ(FunctionLibrary::getLastAlert(), getLocalString("no_challenge_marked"));
    EXPECT_TRUE(page()->getRankTabs()->getLikedMark()->isVisible());
    EXPECT_FALSE(page()->getRankTabs()->getAllMark()->isVisible());

    FunctionLibrary::reset();
    harness->tap(tabPoint(0.75f));  // the side already selected rebuilds and alerts again
    harness->step(3);
    EXPECT_EQ(FunctionLibrary::getLastAlert(), getLocalString("no_challenge_marked"));
}

TEST_F(ChallengesTabTest, ALikeIsKeptAcrossARestartAndTheLikedListComesBackChosen)
{
    openTab(HomeScene::kTabChallenges);
    ChallengeItem* second = tiles().at(1);
    // The id is what survives the restart below; the tile and the button belong to the page as it
    // is now.
    const int id = second->getChallengeModel()->getID();
    LikeButton* like = second->getLikeButton();
    ASSERT_FALSE(like->getIsLike());
    harness->tap(centreOf(like));
    harness->step(3);
    EXPECT_TRUE(like->getIsLike());
    EXPECT_TRUE(ChallengesManager::getInstance()->getRecord(id)->getIsLiked());
    EXPECT_EQ(page()->getItemCount(), ChallengesManager::getInstance()->getRecordCount()) << "no rebuild on a like";

    // 0.75, the liked side. The list is rebuilt here, so the like made above now shows in it.
    harness->tap(tabPoint(0.25f + 0.5f));
    harness->step(3);
    ASSERT_EQ(page()->getItemCount(), 1);
    EXPECT_EQ(page()->getListedChallenge(0)->getID(), id);

    // Starts the game again, so what follows has to come from saved data: both the like itself and
    // the tab that was chosen, where rank type 1 is the liked side.
    boot();
    EXPECT_TRUE(ChallengesManager::getInstance()->getRecord(id)->getIsLiked());
    EXPECT_EQ(page()->getRankTabs()->getRankType(), 1);
    EXPECT_TRUE(page()->getRankTabs()->getLikedMark()->isVisible());
    ASSERT_EQ(page()->getItemCount(), 1);
    EXPECT_EQ(page()->getListedChallenge(0)->getID(), id);

    // Unliking in the liked list saves at once; the tile stays until the tabs are tapped.
    openTab(HomeScene::kTabChallenges);
    harness->tap(centreOf(tiles().at(0)->getLikeButton()));
    harness->step(3);
    EXPECT_FALSE(ChallengesManager::getInstance()->getRecord(id)->getIsLiked());
    EXPECT_EQ(tiles().size(), 1u);
    // Going to the all side rebuilds the page, and the unliked challenge is still in the full
    // catalogue.
    harness->tap(tabPoint(0.25f));
    harness->step(3);
    EXPECT_EQ(page()->getItemCount(), ChallengesManager::getInstance()->getRecordCount());
}

TEST_F(ChallengesTabTest, AbandonedTouchesOnTilesLikesAndTabsDoNothing)
{
    openTab(HomeScene::kTabChallenges);
    ChallengeItem* tile = tiles().at(0);
    int starts = 0;
    // Counts selections in place of the tile's usual reaction, so a tap does not leave the page.
    tile->setChallengeSelectCallback([&starts](Ref*, ChallengeModel*) { ++starts; });
    const Vec2 centre = centreOf(tile);
    harness->touchBegan(0, centre);
    harness->step();
    // 8 points is past the limit of 5, so the touch stops being a tap although it ends on the same
    // tile.
    harness->touchMoved(0, centre + Vec2(0, 8));
    harness->touchEnded(0, centre + Vec2(0, 8));
    harness->step(5);
    EXPECT_EQ(starts, 0) << "a drag of more than 5 points scrolls instead";
    harness->tap(centre + Vec2(0, -40));
    harness->step(5);
    // The plain tap counts once, so the abandoned drag neither counted late nor left the tile deaf
    // to the next touch.
    EXPECT_EQ(starts, 1);

    // Off the like button and back again before the release: no change.
    LikeButton* like = tile->getLikeButton();
    const Vec2 heart = centreOf(like);
    harness->touchBegan(0, heart);
    harness->step();
    // Once the finger has left the heart the touch is given up for good, and coming back before
    // the release does not revive it.
    harness->touchMoved(0, heart + Vec2(200, 0));
    harness->touchMoved(0, heart);
    harness->touchEnded(0, heart);
    harness->step(3);
    EXPECT_FALSE(like->getIsLike());

    // A touch on the tabs that crosses the middle is abandoned.
    int selects = 0;
    page()->getRankTabs()->setTabRankSelectCallback([&selects](Ref*, SONG_RANK_TYPE) { ++selects; });
    harness->touchBegan(0, tabPoint(0.4f));
    harness->step();
    // 0.4 is on the all side and 0.6 on the liked side. Crossing over cancels the touch, so
    // returning to 0.4 selects neither.
    harness->touchMoved(0, tabPoint(0.6f));
    harness->touchMoved(0, tabPoint(0.4f));
    harness->touchEnded(0, tabPoint(0.4f));
    harness->step(3);
    EXPECT_EQ(selects, 0);
    EXPECT_EQ(page()->getRankTabs()->getRankType(), 0);
    // The side already selected still reports.
    harness->tap(tabPoint(0.25f));
    harness->step(3);
    EXPECT_EQ(selects, 1);
}

TEST_F(ChallengesTabTest, AHiddenLikeButtonLetsTouchesThroughAndTabsCreatedLikedShowTheLikedMark)
{
    // Type 1 starts on the liked side. These tabs are not added to a scene, so they are checked at
    // once, before further frames run.
    TabRankControl* tabs = TabRankControl::create(1, true);
    ASSERT_NE(tabs, nullptr);
    EXPECT_TRUE(tabs->getLikedMark()->isVisible());
    EXPECT_FALSE(tabs->getAllMark()->isVisible());

    openTab(HomeScene::kTabChallenges);
    ChallengeItem* tile = tiles().at(0);
    int starts = 0;
    tile->setChallengeSelectCallback([&starts](Ref*, ChallengeModel*) { ++starts; });
    // The hidden button keeps its place in the tile, so its centre can still be worked out and
    // tapped.
    tile->getLikeButton()->setVisible(false);
    harness->tap(centreOf(tile->getLikeButton()));
    harness->step(5);
    EXPECT_FALSE(tile->getLikeButton()->getIsLike());
    EXPECT_EQ(starts, 1) << "the tile under the hidden heart took the tap";
}

} // namespace
