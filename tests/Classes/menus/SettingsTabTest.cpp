/*
 * Runs the settings tab of the home screen through taps, stepped frames and direct calls, then
 * reads back row positions, titles, gold, the stored voice flag and sent invitations. The helpers
 * reach the rows through the home scene's person layer, and tests that measure or tap a row open
 * the tab first. Time is counted in frames, sixty to a second, so the ad, slide and alert checks
 * depend on how many steps come before them. The invitation tests add a recorder for the Java call
 * and write the settings file that the row reads.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/CStrinCfg.h"
#include "data/GameData.h"
#include "desktop/toolkit/FunctionLibrary.h"
#include "desktop/toolkit/RewardedAdsLibrary.h"
#include "desktop/toolkit/ToolkitOverlay.h"
#include "engine/files/FileUtils.h"
#include "engine/jni/JniHelper.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Settings.h"
#include "engine/ui/ScrollView.h"
#include "engine/scene/SceneManager.h"
#include "language/MultiLangLabelTTF.h"
#include "menus/PersonLayer.h"
#include "menus/SettingItem.h"
#include "menus/Switcher.h"
#include "myad/CAdsDelegate.h"
#include "screens/top/TopLayer.h"
#include "tests/Classes/menus/MenusFixture.h"

using namespace engine;

namespace {

class SettingsTabTest : public menustest::MenusTest {
protected:
    PersonLayer* page() const { return home()->getPersonLayer(); }
    // Looks by type among the direct children only, so a switch wrapped in another node would not
    // be found and the result would be null.
    Switcher* soundSwitch() const
    {
        for (Node* child : page()->getSoundItem()->getChildren())
            if (auto* s = dynamic_cast<Switcher*>(child))
                return s;
        return nullptr;
    }
    // Counts direct children with the name. A lookup by name returns one node and so could not
    // show a duplicate left by a second refresh.
    int countNamed(Node* parent, const char* name) const
    {
        int n = 0;
        for (Node* child : parent->getChildren())
            n += child->getName() == name ? 1 : 0;
        return n;
    }
    // Compares the string key rather than the shown text, so the checks don't depend on the
    // language. The cast is unchecked: the row's title must be a MultiLangLabelTTF.
    std::string titleKey(SettingItem* item) const
    {
        return static_cast<MultiLangLabelTTF*>(item->getTitleTTF())->getLocalStringKey();
    }
};

TEST_F(SettingsTabTest, RowsHangFromTheTopInTheirOrderWithTheListPinned)
{
    openTab(HomeScene::kTabSettings);
    // The list's top edge lies at 95.7% of the visible height, and the expected row positions are
    // measured down from it.
    const float V = SceneManager::getInstance()->getVisibleSize().height * 0.957f;
    // The array order is the expected order on screen, since the index k enters the position
    // below.
    SettingItem* fromTop[] = {page()->getVideoItem(),  page()->getSoundItem(),    page()->getInviteItem(),
                              page()->getRatingItem(), page()->getLanguageItem(), page()->getFeedbackItem()};
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        // The row's centre goes through world space into the scroll view's space, so the list's
        // own scroll offset counts too, not just the row's place inside its container.
        const Vec2 inView = page()->getScrollView()->convertToNodeSpace(fromTop[k]->convertToWorldSpace(
            Vec2(fromTop[k]->getContentSize().width / 2, fromTop[k]->getContentSize().height / 2)));
        // The first centre is 82.5 below the top and rows are 115 apart: the invite row, k = 2, is
        // expected at V - 312.5.
        EXPECT_NEAR(inView.y, V - 82.5f - 115.0f * k, 0.5f);
    }
    EXPECT_TRUE(page()->getLanguageItem()->getHasArraw());
    EXPECT_FALSE(page()->getVideoItem()->getHasArraw());
    harness->saveScreenshot("build/menus-settings-en.png");
}

TEST_F(SettingsTabTest, VideoRowFollowsTheAdStateAndKeepsOneDescription)
{
    // The stand-in has no video until a short while after start.
    ASSERT_FALSE(CAdsDelegate::getInstance()->isRewardedAdLoaded());
    // The refresh is called directly, so the row takes up the state asserted above without the tab
    // being opened.
    page()->updatePersonInfo(0);
    SettingItem* video = page()->getVideoItem();
    EXPECT_FALSE(video->isEnabled());
    EXPECT_EQ(titleKey(video), PersonLayer::kKeyAdsWaiting);
    EXPECT_EQ(video->getChildByName(PersonLayer::kVideoDesc), nullptr);

    // Ten frames beyond the load time absorb the cut to a whole number of frames.
    harness->step(int(RewardedAdsLibrary::kLoadSeconds * 60) + 10);
    ASSERT_TRUE(CAdsDelegate::getInstance()->isRewardedAdLoaded());
    openTab(HomeScene::kTabSettings);
    page()->updatePersonInfo(0);
    EXPECT_TRUE(video->isEnabled());
    EXPECT_EQ(titleKey(video), PersonLayer::kKeyVideoAds);
    // Exactly one of each: a refresh that added labels on top of earlier ones would give 2.
    EXPECT_EQ(countNamed(video, PersonLayer::kVideoDesc), 1);
    EXPECT_EQ(countNamed(video, PersonLayer::kVideoDesc2), 1);
    // Null means either that no such child exists or that it is not a Label; the assertion stops
    // the test before it is used.
    auto* amount = dynamic_cast<Label*>(video->getChildByName(PersonLayer::kVideoDesc2));
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->getString(), "/50");
}

TEST_F(SettingsTabTest, TapOnAWaitingVideoRowDoesNothing)
{
    // A boot on a busy machine takes more frames (it waits for the sheets' loader), and then the
    // first video may already be in: it is shown and closed early, so that the next one loads.
    if (CAdsDelegate::getInstance()->isRewardedAdLoaded()) {
        CAdsDelegate::getInstance()->showReardedAd();
        harness->step();
        ASSERT_TRUE(RewardedAdsLibrary::isShowing());
        RewardedAdsLibrary::dismiss();
        harness->step();
    }
    // Holds on both paths: after an early dismissal the next video must still be loading, or the
    // tap below would meet an enabled row.
    ASSERT_FALSE(CAdsDelegate::getInstance()->isRewardedAdLoaded());
    openTab(HomeScene::kTabSettings);
    const int gold = GameData::getInstance()->getGoldNum();
    harness->tap(centreOf(page()->getVideoItem()));
    // Two seconds is longer than the roughly one second a video takes to pay in the next test, so
    // a wrongly started one would show up in the gold even if it had already closed.
    harness->step(120);
    EXPECT_EQ(GameData::getInstance()->getGoldNum(), gold);
    EXPECT_FALSE(RewardedAdsLibrary::isShowing());
}

TEST_F(SettingsTabTest, AWatchedVideoPaysFiftyOnceAndAnimatesTheTopBarASecondLater)
{
    harness->step(int(RewardedAdsLibrary::kLoadSeconds * 60) + 10);
    openTab(HomeScene::kTabSettings);
    const int gold = GameData::getInstance()->getGoldNum();
    harness->tap(centreOf(page()->getVideoItem()));
    harness->step(10);
    ASSERT_TRUE(RewardedAdsLibrary::isShowing());
    // Watched to the end after about a second.
    int frames = 0;
    // Stepping one frame at a time stops on the frame that pays, which is the zero point for the
    // one-second delay checked below. The bound of 200 turns a missing reward into a failed check
    // instead of an endless loop.
    while (GameData::getInstance()->getGoldNum() == gold && frames++ < 200)
        harness->step();
    EXPECT_EQ(GameData::getInstance()->getGoldNum(), gold + PersonLayer::kVideoRewardGolds);
    // The callback must be gone once it has paid; that is what leaves a repeated report with
    // nothing to call.
    EXPECT_FALSE(CAdsDelegate::getInstance()->m_viewedCallback);

    Node* goldPanel = home()->getTopLayer()->getGoldLabel()->getParent();
    const size_t before = goldPanel->getChildrenCount();
    // 50 frames are about 0.83 s after the payment, still before the label; the next 20 make 70
    // frames, about 1.17 s, when it must be there.
    harness->step(50);
    EXPECT_EQ(goldPanel->getChildrenCount(), before) << "the gain label shows only after 1 s";
    harness->step(20);
    EXPECT_GT(goldPanel->getChildrenCount(), before);

    // A second report of the same video pays nothing.
    CAdsDelegate::getInstance()->onRewardedAdViewed();
    EXPECT_EQ(GameData::getInstance()->getGoldNum(), gold + PersonLayer::kVideoRewardGolds);
}

TEST_F(SettingsTabTest, SoundSwitchSlidesThenStoresTheVoiceAndIgnoresTapsMidSlide)
{
    openTab(HomeScene::kTabSettings);
    Switcher* sw = soundSwitch();
    ASSERT_NE(sw, nullptr);
    // Read rather than assumed, so the test works from either stored state.
    const bool initially = GameData::getInstance()->getIsVoiceEnable();
    EXPECT_EQ(sw->getStatus(), initially ? 1 : 0);
    const float w = sw->getContentSize().width;
    // The dot rests at three quarters of the width when on and at one quarter when off.
    EXPECT_FLOAT_EQ(sw->getDot()->getPositionX(), initially ? 0.75f * w : 0.25f * w);

    harness->tap(centreOf(sw));
    harness->step(3);
    EXPECT_TRUE(sw->isSwitching());
    EXPECT_EQ(GameData::getInstance()->getIsVoiceEnable(), initially) << "nothing changes before the slide ends";
    harness->tap(centreOf(sw));  // ignored: mid-slide
    // Long enough for the slide to end. Had the second tap counted, the voice flag would not be
    // left at the opposite of its first value.
    harness->step(20);
    EXPECT_FALSE(sw->isSwitching());
    EXPECT_EQ(GameData::getInstance()->getIsVoiceEnable(), !initially);
    EXPECT_EQ(sw->getStatus(), initially ? 0 : 1);
    // The background must match the new state, so a switch that began on now shows the disabled
    // frame.
    EXPECT_TRUE(sw->isFrameDisplayed(
        SpriteFrameCache::getInstance()->getSpriteFrameByName(initially ? Switcher::kBgDisable : Switcher::kBgEnable)));

    // A touch released outside the switch does not switch.
    harness->touchBegan(0, centreOf(sw));
    harness->step();
    // The press began on the switch, so it is the place of the release that cancels it.
    harness->touchMoved(0, centreOf(sw) + Vec2(0, 200));
    harness->touchEnded(0, centreOf(sw) + Vec2(0, 200));
    harness->step(20);
    EXPECT_EQ(GameData::getInstance()->getIsVoiceEnable(), !initially);

    // A further tap works after the cancelled touch and also puts the voice flag back where the
    // test found it.
    harness->tap(centreOf(sw));
    harness->step(20);
    EXPECT_EQ(GameData::getInstance()->getIsVoiceEnable(), initially);
}

TEST_F(SettingsTabTest, ARowWithoutATitlePlacesItsDescriptionAtHalfItsWidth)
{
    SettingItem* item = SettingItem::create(nullptr, nullptr, nullptr, false, Color3B{0, 0, 0});
    Sprite* desc = Sprite::create();
    item->addDescription(desc);
    EXPECT_FLOAT_EQ(desc->getPositionX(), item->getContentSize().width / 2);
    // A null description neither adds a child nor removes the earlier one, so the count stays at
    // 1.
    item->addDescription(nullptr);
    EXPECT_EQ(item->getChildrenCount(), 1u);
}

} // namespace

namespace {

class InviteRowTest : public SettingsTabTest {
protected:
    void SetUp() override
    {
        SettingsTabTest::SetUp();
        JniHelper::registerStaticMethod("cn/quendrix/toolkit/SocialShareLibrary", "inviteFriend",
                                        "(Ljava/lang/String;Ljava/lang/String;)V",
                                        [this](const std::string& link, const std::string& image) {
                                            // Both arguments are joined by a space, so an empty
                                            // banner address leaves a trailing space in the
                                            // record.
                                            invites.push_back(link + " " + image);
                                        });
    }
    // The settings go in the data folder's settings file, which is read at each ask: changing
    // the environment while the app's workers may read it (curl does) is not safe.
    static void writeSettings(const std::string& lines)
    {
        // Opening the stream replaces the whole file, and the temporary closes at the end of the
        // statement, so the text is on disk before the next ask reads it.
        std::ofstream(FileUtils::getInstance()->getWritablePath() + Settings::FILE_NAME) << lines;
    }
    std::vector<std::string> invites;
};

TEST_F(InviteRowTest, TheInvitationCarriesTheDeploymentsLinkAndThePromotionServersBanner)
{
    const std::string link = std::string(PersonLayer::kInviteLinkSetting) + " = https://invite.example.org/app\n";
    writeSettings(link + "LUMBRASTEL_PROMOTION_HOST = promo.example.org\n");
    page()->onInviteClick(nullptr);
    // The second write drops the promotion host, so the invitation keeps its link but carries an
    // empty banner address.
    writeSettings(link);
    page()->onInviteClick(nullptr);
    EXPECT_EQ(invites, (std::vector<std::string>{"https://invite.example.org/app https://promo.example.org/share_banner.png",
                                                 "https://invite.example.org/app "}));
}

TEST_F(InviteRowTest, WithoutAnInvitationLinkNothingIsSentAndTheStripSaysSo)
{
    openTab(HomeScene::kTabSettings);
    harness->tap(centreOf(page()->getInviteItem()));
    harness->step(20);
    EXPECT_TRUE(invites.empty());
    const std::string message = getLocalString(PersonLayer::kKeyInviteUnset);
    // Guards the next comparison: if the lookup merely handed back the key, an alert showing that
    // raw key would pass as well.
    EXPECT_NE(message, PersonLayer::kKeyInviteUnset) << "the string tables hold the message";
    EXPECT_EQ(FunctionLibrary::getLastAlert(), message);
    Node* strip = ToolkitOverlay::find("toolkit.alert");
    ASSERT_NE(strip, nullptr);
    harness->saveScreenshot("build/menus-settings-invite-unset.png");
    // Five frames past the strip's lifetime, so its removal does not hang on the exact last frame.
    harness->step(int(FunctionLibrary::kAlertSeconds * 60) + 5);
    EXPECT_EQ(ToolkitOverlay::find("toolkit.alert"), nullptr) << "the strip is timed";
}

} // namespace
