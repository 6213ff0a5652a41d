/*
 * Exercises the home scene and its pages in the booted application, mostly through simulated
 * touches. Taps go through the tab bar, the daily gift and the entries, and the checks read node
 * positions, visibility, labels and the singletons that hold gold and records. Animations advance
 * only by stepping the harness, so the step counts decide which moment a check sees. Platform
 * calls are answered by registered lambdas.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "challenge/ChallengeModel.h"
#include "challenge/ChallengesManager.h"
#include "data/GameData.h"
#include "data/SongManager.h"
#include "data/SongRecordManager.h"
#include "engine/app/Harness.h"
#include "engine/events/NotificationCenter.h"
#include "engine/files/FileUtils.h"
#include "engine/jni/JniHelper.h"
#include "common/MySprite.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "language/MultiLanguageManager.h"
#include "screens/LoadingScene.h"
#include "screens/challenges/ChallengeLayer.h"
#include "screens/home/DailyGiftItem.h"
#include "screens/home/GameTopItem.h"
#include "screens/home/HomePageLayer.h"
#include "screens/home/HomeScene.h"
#include "screens/home/HomeSelectItem.h"
#include "screens/home/TabUiControl.h"
#include "menus/PersonLayer.h"
#include "myad/GameCenterPlatform.h"
#include "screens/top/TopLayer.h"
#include "signin/SignInManager.h"
#include "tests/support/AppTest.h"

using namespace engine;

namespace {

// The real application booted headless on the shipped resources, with a fresh writable folder.
class HomeScreensTest : public enginetest::AppTest {
protected:
    // Confirms that the game texture and one of its sprite frames are loaded, so missing resources
    // are reported here and not as odd failures in each test.
    void afterBoot() override
    {
        ASSERT_NE(TextureCache::getInstance()->getTextureForKey(HomeScene::kGameTexture), nullptr);
        EXPECT_NE(SpriteFrameCache::getInstance()->getSpriteFrameByName("block_black.png"), nullptr);
    }
};

TEST_F(HomeScreensTest, StartsOnTheHomeTabWithTheOtherPagesOutOfTheWindow)
{
    const float W = SceneManager::getInstance()->getVisibleSize().width;
    TabUiControl* bar = home()->getTabBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getActiveIndex(), HomeScene::kTabHome);
    EXPECT_TRUE(home()->getHomePageLayer()->isVisible());
    EXPECT_EQ(home()->getHomePageLayer()->getPosition(), Vec2(0, 0));
    // Hidden pages are parked three window widths to the right as well as made invisible.
    for (Node* page : {static_cast<Node*>(home()->getChallengeLayer()), static_cast<Node*>(home()->getPersonLayer())}) {
        EXPECT_FALSE(page->isVisible());
        EXPECT_FLOAT_EQ(page->getPositionX(), 3 * W);
    }
    // The bar covers the bottom tenth; the highlight sits under the first button.
    EXPECT_FLOAT_EQ(bar->getContentSize().height, SceneManager::getInstance()->getVisibleSize().height * 0.1f);
    // The centre of the first tab lies half a tab width from the left.
    EXPECT_FLOAT_EQ(bar->getTabHighlight()->getPositionX(), bar->getTabWidth() * 0.5f);
    harness->saveScreenshot("build/screens-home-en.png");
}

TEST_F(HomeScreensTest, TappingATabShowsItsPageAndMovesTheHighlight)
{
    // Touch points are derived from the bar itself: the centres of the second and third tabs lie
    // at 1.5 and 2.5 tab widths, halfway up the bar.
    TabUiControl* bar = home()->getTabBar();
    const float y = bar->getContentSize().height / 2;
    harness->tap(Vec2(bar->getTabWidth() * 1.5f, y));
    harness->step(3);
    EXPECT_EQ(bar->getActiveIndex(), HomeScene::kTabChallenges);
    EXPECT_TRUE(home()->getChallengeLayer()->isVisible());
    EXPECT_FALSE(home()->getHomePageLayer()->isVisible());
    EXPECT_FLOAT_EQ(bar->getTabHighlight()->getPositionX(), bar->getTabWidth() * 1.5f);

    harness->tap(Vec2(bar->getTabWidth() * 2.5f, y));
    harness->step(3);
    EXPECT_EQ(bar->getActiveIndex(), HomeScene::kTabSettings);
    EXPECT_TRUE(home()->getPersonLayer()->isVisible());

    // An index outside the bar is stored and changes nothing else.
    bar->ActiveTab(7, false);
    EXPECT_EQ(bar->getActiveIndex(), 7);
    EXPECT_TRUE(home()->getPersonLayer()->isVisible());
    EXPECT_FLOAT_EQ(bar->getTabHighlight()->getPositionX(), bar->getTabWidth() * 2.5f);
    bar->ActiveTab(-1, false);
    EXPECT_TRUE(home()->getPersonLayer()->isVisible());
}

// Feeds replies straight into the handler, without any network. A failed reply must change nothing
// even though it carries a record; a good one stores what it can, marks the records as synced and
// posts "sync" once.
TEST_F(HomeScreensTest, WorldRecordReplyStoresPositiveRecordsOfKnownChallengesAndPostsSync)
{
    ChallengesManager* challenges = ChallengesManager::getInstance();
    // Two catalogue entries are needed: one to receive a positive record and one to receive zero.
    ASSERT_GE(challenges->getRecordCount(), 2);
    ChallengeModel* first = challenges->getRecords()[0];
    ChallengeModel* second = challenges->getRecords()[1];
    int syncs = 0;
    // The counter's address serves as the observer's key, and the same address removes it at the
    // end. The observer must go before the counter does, as the lambda holds a reference to it.
    NotificationCenter::getInstance()->addObserver(&syncs, [&syncs](Ref*) { ++syncs; }, "sync");

    LoadingScene::onWorldBestRecordsListed(false, {{first->getID(), 999}});
    EXPECT_EQ(syncs, 0);
    EXPECT_FALSE(GameData::getInstance()->getIsWorldBestRecordSynced());
    EXPECT_EQ(first->getWorldBestRecord(), 0);

    // One entry per case: a positive record is stored, a zero leaves the second challenge as it
    // was, and an id that isn't in the catalogue is skipped.
    LoadingScene::onWorldBestRecordsListed(true, {{first->getID(), 1234}, {second->getID(), 0}, {987654, 55}});
    EXPECT_EQ(syncs, 1);
    EXPECT_TRUE(GameData::getInstance()->getIsWorldBestRecordSynced());
    EXPECT_EQ(first->getWorldBestRecord(), 1234);
    EXPECT_EQ(second->getWorldBestRecord(), 0);
    NotificationCenter::getInstance()->removeAllObservers(&syncs);
}

// Claims the gift by touch and follows its effects: the signed-in state, the gold, the label at
// the top, and the entries moving into the freed space.
TEST_F(HomeScreensTest, ClaimingTheDailyGiftPaysHidesItAndSlidesTheEntriesUp)
{
    HomePageLayer* page = home()->getHomePageLayer();
    DailyGiftItem* gift = page->getDailyGift();
    ASSERT_NE(gift, nullptr) << "a fresh player has not signed in today";
    // The position and the list height are taken before the claim, since the slide starts from it.
    const float before = page->getSongsEntry()->getPositionY();
    const float listHeight = page->getListHeight();
    const int gold = GameData::getInstance()->getGoldNum();

    harness->tap(centreOf(gift->getClaimButton()));
    harness->step(3);
    EXPECT_TRUE(SignInManager::getInstance()->hasSignInToday());
    EXPECT_EQ(GameData::getInstance()->getGoldNum(), gold + SignInManager::BASE_GOLDS);
    EXPECT_FALSE(gift->isVisible());
    EXPECT_EQ(home()->getTopLayer()->getGoldLabel()->getString(),
              std::to_string(GameData::getInstance()->getGoldNum()));

    harness->step(30);  // the 0.3 s slide and the gain label's first half second
    // The gift's height is 14% of the window's; together with one gap that is how far the entries
    // move up. The list height itself stays the same.
    const float entry = SceneManager::getInstance()->getVisibleSize().height * 0.14f;
    EXPECT_NEAR(page->getSongsEntry()->getPositionY(), before + entry + HomePageLayer::kItemGap, 0.01f);
    EXPECT_FLOAT_EQ(page->getListHeight(), listHeight);
    harness->saveScreenshot("build/screens-home-claimed.png");

    // A second tap on the hidden, disabled gift pays nothing more.
    harness->tap(centreOf(gift->getClaimButton()));
    harness->step(3);
    EXPECT_EQ(GameData::getInstance()->getGoldNum(), gold + SignInManager::BASE_GOLDS);
}

// Starts two gain labels 20 steps apart and counts the panel's children, so each must be timed
// from its own start and not from the latest one.
TEST_F(HomeScreensTest, GoldGainLabelsRemoveThemselvesAfterOneAndAHalfSeconds)
{
    TopLayer* top = home()->getTopLayer();
    Node* panel = top->getGoldLabel()->getParent();
    // The count includes the panel's permanent children, so the checks compare with it and not
    // with zero.
    const size_t children = panel->getChildrenCount();
    top->addGoldAni(50);
    harness->step(20);
    top->addGoldAni(7);
    EXPECT_EQ(panel->getChildrenCount(), children + 2);
    harness->step(80);  // the first has gone after 1.5 s, the second not yet
    EXPECT_EQ(panel->getChildrenCount(), children + 1);
    harness->step(30);
    EXPECT_EQ(panel->getChildrenCount(), children);
    // The gold label must be back at its normal scale once the gains are over, even though the
    // second gain began while the first was still running.
    EXPECT_FLOAT_EQ(top->getGoldLabel()->getScale(), TopLayer::kGoldLabelScale);
}

// A touch that moves 12 units before lifting counts as a drag and must not open the entry,
// although it starts and ends near the entry's centre. A tap without movement opens it once.
TEST_F(HomeScreensTest, ADragAcrossAnEntryDoesNotOpenItButATapDoes)
{
    HomeSelectItem* songs = home()->getHomePageLayer()->getSongsEntry();
    int opened = 0;
    // Replaces the entry's own action with a counter, so a tap opens no page that would cover the
    // one under test.
    songs->setCallback([&opened](Ref*) { ++opened; });
    const Vec2 centre = centreOf(songs);
    harness->touchBegan(0, centre);
    harness->step();
    harness->touchMoved(0, centre + Vec2(0, 12));
    harness->step();
    harness->touchEnded(0, centre + Vec2(0, 12));
    harness->step(10);
    EXPECT_EQ(opened, 0);

    // The centre is computed again, as the drag may have scrolled the page.
    harness->tap(centreOf(songs));
    harness->step(10);
    EXPECT_EQ(opened, 1);
}

TEST_F(HomeScreensTest, TheCardSubmitsOnlyAPositiveBestWhenTheGameServiceConnects)
{
    std::vector<std::string> submitted;
    // Reports the service as away, so a click on the rank button leaves a callback waiting and
    // submits nothing yet.
    JniHelper::registerStaticMethod(GameCenterPlatform::kClassName, "isConnected", "()Z", [] { return false; });
    JniHelper::registerStaticMethod(GameCenterPlatform::kClassName, "showLeaderboard", "(Ljava/lang/String;)V",
                                    [](const std::string&) {});
    JniHelper::registerStaticMethod(GameCenterPlatform::kClassName, "submitScore", "(Ljava/lang/String;I)V",
                                    [&submitted](const std::string& board, int score) {
                                        submitted.push_back(board + " " + std::to_string(score));
                                    });
    GameTopItem* card = home()->getHomePageLayer()->getFeaturedCard();
    ASSERT_NE(card, nullptr);
    ChallengeModel* challenge = card->getChallenge();
    ASSERT_NE(challenge, nullptr);
    const struct {
        int best;
        bool submitted;
    } cases[] = {{0, false}, {-40, false}, {1, true}, {2500, true}};
    // Each round goes through click, connection and submission. The best score is set before the
    // click, and the callback must be gone afterwards, so that a later connection doesn't submit
    // again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.best);
        submitted.clear();
        challenge->setBestScore(c.best);
        // The rank button, tapped while the service is away, submits once it connects.
        card->onRankClicked(nullptr);
        // Plays the Java side announcing the connection; this runs the waiting callback without a
        // real environment or class.
        Java_cn_quendrix_toolkit_GameServiceLibrary_onGameServiceConnected(nullptr, nullptr);
        harness->step(2);
        EXPECT_FALSE(GameCenterPlatform::getInstance()->m_connectedCallback);
        if (c.submitted)
            EXPECT_EQ(submitted, std::vector<std::string>{challenge->getLeaderboardID() + " " + std::to_string(c.best)});
        else
            EXPECT_TRUE(submitted.empty());
    }
    // The fakes write into the local vector, so they are taken down before it goes out of scope.
    JniHelper::unregisterAll();
}

// The home scene is the bottom of the stack: back has nothing to return to and ends the
// application.
TEST_F(HomeScreensTest, BackKeyOnHomeEndsTheProgram)
{
    harness->pressBack();
    harness->step(2);
    EXPECT_TRUE(harness->isEnded());
}

TEST_F(HomeScreensTest, HomeShowsInAnotherScript)
{
    // Switches the language while the home scene is showing, and gives it a few steps to refresh
    // before the picture is taken. Index 0 is set again afterwards.
    MultiLanguageManager::getInstance()->changeLanguage(13);
    harness->step(3);
    harness->saveScreenshot("build/screens-home-ar.png");
    MultiLanguageManager::getInstance()->changeLanguage(0);
}

} // namespace
