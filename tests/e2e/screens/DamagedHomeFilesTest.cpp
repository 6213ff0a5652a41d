// Boots the game from a resource root where one file the home screen is built from is
// garbage: the folder below is searched ahead of the game's own and holds only that file.
#include <gtest/gtest.h>

#include <string>

#include "challenge/ChallengesManager.h"
#include "engine/nodes/Label.h"
#include "engine/scene/SceneManager.h"
#include "menus/PersonLayer.h"
#include "screens/challenges/ChallengeLayer.h"
#include "screens/home/GameTopItem.h"
#include "screens/home/HomePageLayer.h"
#include "tests/support/AppTest.h"
#include "tests/support/OverlayRoot.h"

using namespace engine;

namespace {

class DamagedHomeFilesTest : protected enginetest::OverlayRoot, public enginetest::AppTest {
protected:
    explicit DamagedHomeFilesTest(const char* damaged)
        : AppTest(enginetest::AppOptions().size(540, 960).searchPath(overlay.path()).shotsIn("lumbrastel-screens-e2e"))
    {
        overlay.write(damaged, "this file is damaged\n");
    }
    // Each page with whether it is the one shown: the shown page at the origin, the others
    // hidden out of the window.
    void expectOnlyShown(Node* shown)
    {
        const float W = SceneManager::getInstance()->getVisibleSize().width;
        for (Node* page : {static_cast<Node*>(home()->getHomePageLayer()), static_cast<Node*>(home()->getChallengeLayer()),
                           static_cast<Node*>(home()->getPersonLayer())}) {
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->isVisible(), page == shown);
            EXPECT_FLOAT_EQ(page->getPositionX(), page == shown ? 0.0f : 3 * W);
        }
    }
};

class DamagedTabBackgroundTest : public DamagedHomeFilesTest {
protected:
    DamagedTabBackgroundTest() : DamagedHomeFilesTest("img/home/tab_bg.png") {}
};

class DamagedChallengeListTest : public DamagedHomeFilesTest {
protected:
    DamagedChallengeListTest() : DamagedHomeFilesTest(ChallengesManager::CHALLENGE_LIST_FILE) {}
};

TEST_F(DamagedTabBackgroundTest, TheTabsStillShowOnePageAtATime)
{
    TabUiControl* bar = home()->getTabBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getTabBg(), nullptr);
    harness->step(30);
    expectOnlyShown(home()->getHomePageLayer());
    shot("damaged-tab-bg-home");
    // The highlight spans one tab, under the active one.
    ASSERT_NE(bar->getTabHighlight(), nullptr);
    EXPECT_NEAR(bar->getTabHighlight()->getBoundingBox().size.width, bar->getTabWidth(), 0.5f);

    openTab(HomeScene::kTabChallenges);
    expectOnlyShown(home()->getChallengeLayer());
    EXPECT_FLOAT_EQ(bar->getTabHighlight()->getPositionX(), bar->getTabWidth() * 1.5f);
    openTab(HomeScene::kTabSettings);
    expectOnlyShown(home()->getPersonLayer());
    shot("damaged-tab-bg-settings");
}

TEST_F(DamagedChallengeListTest, TheFeaturedCardOffersNothingToPlay)
{
    EXPECT_EQ(ChallengesManager::getInstance()->getRecordCount(), 0);
    GameTopItem* card = home()->getHomePageLayer()->getFeaturedCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getChallenge(), nullptr);
    EXPECT_EQ(card->getNameLabel()->getString(), "");
    EXPECT_EQ(card->getPlayButton(), nullptr);
    harness->step(90);
    shot("damaged-challenge-list-home");
    // Where the button would be, a tap starts nothing.
    const Vec2 play = card->convertToWorldSpace(Vec2(card->getContentSize().width * 0.5f, card->getContentSize().height * 0.1336f));
    harness->tap(play);
    harness->step(30);
    EXPECT_NE(home(), nullptr);
    EXPECT_EQ(SceneManager::getInstance()->getSceneCount(), 1u);
}

} // namespace
