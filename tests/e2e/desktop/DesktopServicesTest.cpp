// The desktop's stand-ins for the phone's services as a player meets them over the running
// game: the local leaderboard panel and the toasts of the settings rows. Screenshots go to
// lumbrastel-desktop-e2e in the system's temporary folder.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/CStrinCfg.h"
#include "desktop/toolkit/FunctionLibrary.h"
#include "desktop/toolkit/GameServiceLibrary.h"
#include "desktop/toolkit/SocialShareLibrary.h"
#include "desktop/toolkit/ToolkitOverlay.h"
#include "engine/nodes/Label.h"
#include "engine/scene/SceneManager.h"
#include "game/GameScene.h"
#include "menus/PersonLayer.h"
#include "menus/SettingItem.h"
#include "myad/CPlatformDelegate.h"
#include "myad/CSocialShareDelegate.h"
#include "myad/GameCenterPlatform.h"
#include "screens/over/GameOverScene.h"
#include "tests/support/AppTest.h"

using namespace engine;

namespace {

// The panel tests share this board. Its title is expected to be the name of challenge record 1.
const char* const kBoard = "lb_challenge_01";

// Each test calls a platform service as the game would, lets it run with settle(), then reads back
// what the player would see: the panel's labels, the last toast, or the addresses that reached the
// fake opener. No real browser or mail program is started, because the opener only records into
// opened and answers with openerWorks.
class DesktopServicesTest : public enginetest::AppTest {
protected:
    DesktopServicesTest()
        : AppTest(enginetest::AppOptions().withDesktopStandIns().shotsIn("lumbrastel-desktop-e2e"))
    {
    }
    void afterBoot() override
    {
        // The lambda reads openerWorks at each call, so a test can flip it halfway without
        // registering again. The contact variable is cleared here so that a value in the
        // developer's own environment cannot change the expected toasts.
        SocialShareLibrary::setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return openerWorks;
        });
        ::unsetenv(SocialShareLibrary::CONTACT_MAIL_SETTING);
    }
    void TearDown() override
    {
        // The opener is static and holds a pointer to this fixture, so it must go before the
        // fixture does. Environment variables belong to the whole process and would otherwise
        // reach the next test.
        SocialShareLibrary::setUrlOpener(nullptr);
        ::unsetenv(SocialShareLibrary::CONTACT_MAIL_SETTING);
        ::unsetenv(PersonLayer::kInviteLinkSetting);
        AppTest::TearDown();
    }
    // Alternates between waiting for the Java thread and stepping one frame, so work passed from
    // one side to the other gets through within a few rounds. A plain harness step would not wait
    // for that thread.
    void settle(int frames = 3)
    {
        for (int i = 0; i < frames; ++i) {
            JniHelper::waitForJavaThread();
            harness->step();
        }
    }
    // Null while no panel is up, which is how the tests tell open from closed.
    Node* board() const { return ToolkitOverlay::find(GameServiceLibrary::PANEL_NAME); }
    // The panel's texts from top to bottom, as a player reads them.
    std::vector<std::string> boardTexts() const
    {
        // The sort key puts higher labels first and, at the same height, the left one first.
        // Labels at (100, 500), (300, 500) and (100, 450) get -499900, -499700 and -449900, so
        // they come out in that order. One unit of height weighs as much as 1000 units of width,
        // so labels of one row must share the same y. Without a panel the list is empty.
        std::vector<std::pair<float, std::string>> placed;
        if (Node* card = board() ? board()->getChildByName("card") : nullptr)
            for (Node* child : card->getChildren())
                if (auto* label = dynamic_cast<Label*>(child))
                    placed.emplace_back(-label->getPositionY() * 1000 + label->getPositionX(), label->getString());
        std::sort(placed.begin(), placed.end());
        std::vector<std::string> texts;
        for (const auto& entry : placed)
            texts.push_back(entry.second);
        return texts;
    }
    void showBoard()
    {
        GameCenterPlatform::getInstance()->showLeaderboard(kBoard);
        settle();
        // A failed ASSERT in a helper returns only from the helper; the calling test carries on.
        ASSERT_NE(board(), nullptr);
    }
    void language(int which)
    {
        MultiLanguageManager::getInstance()->changeLanguage(which);
        settle(2);
    }

    std::vector<std::string> opened;
    bool openerWorks = true;
};

TEST_F(DesktopServicesTest, TheLeaderboardNamesItsChallengeAndListsThePlayersBestAndTheKeptScores)
{
    // Submitted out of order, so the descending list below can only come from the board's own
    // sorting.
    for (int score : {30, 120, 75})
        GameCenterPlatform::getInstance()->submitScore(kBoard, score);
    showBoard();
    const std::string name = ChallengesManager::getInstance()->getRecord(1)->getName();
    EXPECT_EQ(name, "Endless");
    EXPECT_EQ(boardTexts(), (std::vector<std::string>{name, "My best", "120", "Rank", "Score", "1", "120", "2", "75",
                                                       "3", "30"}));
    shot("leaderboard-english");
    // These rounds only take screenshots; the translated texts are not compared.
    for (auto [which, tag] : {std::make_pair(LANGUAGE_ARABIC, "arabic"), std::make_pair(LANGUAGE_JAPANESE, "japanese")}) {
        language(which);
        showBoard();
        shot(std::string("leaderboard-") + tag);
    }
}

TEST_F(DesktopServicesTest, ARaceBoardListsTheFastestTimesFirstInSeconds)
{
    ChallengeModel* race = ChallengesManager::getInstance()->getRecord(GM_JingDian);
    ASSERT_NE(race, nullptr);
    // 0 is a race without a result, and a best submitted again is the same row.
    for (int milliseconds : {12500, 9800, 0, 30040, 9800})
        GameCenterPlatform::getInstance()->submitScore(race->getLeaderboardID(), milliseconds);
    GameCenterPlatform::getInstance()->showLeaderboard(race->getLeaderboardID());
    settle();
    const std::vector<std::string> texts = boardTexts();
    // Five texts precede the rows: the title, two for the best score and two column heads. Three
    // rows of rank and time add six, which makes 11. The check also protects the begin() + 5
    // below.
    ASSERT_EQ(texts.size(), 11u);
    EXPECT_EQ(texts[0], race->getName());
    // Times are submitted in milliseconds and shown in seconds with two decimals, so 9800 reads
    // 9.80". Five submissions leave three rows.
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 5, texts.end()),
              (std::vector<std::string>{"1", "9.80\"", "2", "12.50\"", "3", "30.04\""}));
}

TEST_F(DesktopServicesTest, AnEmptyBoardSaysSo)
{
    showBoard();
    const std::vector<std::string> texts = boardTexts();
    ASSERT_FALSE(texts.empty());
    // The last text in reading order is the lowest one, where the rows would otherwise stand.
    EXPECT_EQ(texts.back(), "No scores yet");
    EXPECT_EQ(texts[1], "My best");
    EXPECT_EQ(texts[2], "-");
}

TEST_F(DesktopServicesTest, TheBackKeyClosesTheLeaderboardAndGoesNoFurther)
{
    showBoard();
    harness->pressBack();
    settle();
    EXPECT_EQ(board(), nullptr);
    EXPECT_FALSE(SceneManager::getInstance()->isEnded()) << "the back key reached the home screen behind the panel";
    ASSERT_NE(home(), nullptr);
    // With the panel gone the back key is the home screen's again, which leaves the game.
    harness->pressBack();
    settle();
    EXPECT_TRUE(SceneManager::getInstance()->isEnded());
}

TEST_F(DesktopServicesTest, ATapBesideTheLeaderboardClosesItAndATapOnItDoesNot)
{
    showBoard();
    Node* card = board()->getChildByName("card");
    ASSERT_NE(card, nullptr);
    // The tap on the card has to come first, since the tap beside it ends the panel.
    harness->tap(centreOf(card));
    settle();
    EXPECT_NE(board(), nullptr);
    harness->tap(Vec2(20.0f, 20.0f));
    settle();
    EXPECT_EQ(board(), nullptr);
}

// The settings rows' toasts, in the languages of three scripts.
TEST_F(DesktopServicesTest, TheSettingsRowsToastsAreTranslated)
{
    struct Case {
        int language;
        const char* tag;
        const char* thanks;
        const char* noAddress;
        const char* copied;
        const char* noLink;
    };
    const Case cases[] = {
        {LANGUAGE_ENGLISH, "english", "Thank you for rating us!", "No contact address has been set up",
         "Invitation copied to the clipboard", "There is nothing to invite friends to yet"},
        {LANGUAGE_ARABIC, "arabic", "شكرًا لتقييمك!", "لم يتم إعداد عنوان للتواصل", "تم نسخ الدعوة إلى الحافظة",
         "لا يوجد بعد ما تدعو إليه أصدقاءك"},
        {LANGUAGE_JAPANESE, "japanese", "評価してくれてありがとう！", "連絡先のアドレスが設定されていません",
         "招待をクリップボードにコピーしました", "まだ友達を招待できるものがありません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        language(c.language);
        // Neighbouring toasts in this sequence differ, so a call that showed nothing would leave
        // the previous text in place and fail its check.
        CPlatformDelegate::getInstance()->doRate();
        settle();
        EXPECT_EQ(FunctionLibrary::getLastAlert(), c.thanks);
        shot(std::string("toast-rate-") + c.tag);
        CSocialShareDelegate::getInstance()->doFeedback();
        settle();
        EXPECT_EQ(FunctionLibrary::getLastAlert(), c.noAddress);
        shot(std::string("toast-contact-") + c.tag);
        // Here the link is passed in directly, so the copy succeeds. The row's click handler
        // further down takes its link from the environment variable instead and has none to copy.
        CSocialShareDelegate::getInstance()->inviteFriend("https://example.org/join", "");
        settle();
        EXPECT_EQ(FunctionLibrary::getLastAlert(), c.copied);
        shot(std::string("toast-invite-") + c.tag);
        home()->getPersonLayer()->onInviteClick(nullptr);  // no invitation link is set
        settle();
        EXPECT_EQ(FunctionLibrary::getLastAlert(), c.noLink);
        shot(std::string("toast-invite-unset-") + c.tag);
    }
    EXPECT_TRUE(opened.empty()) << "nothing opens without a contact address";
}

TEST_F(DesktopServicesTest, TheSettingsRowsAnswerTheirClicksWithToasts)
{
    ::setenv(PersonLayer::kInviteLinkSetting, "https://example.org/join", 1);
    openTab(2);
    // Finds a row by the exact text of a label inside it, so the titles below must match the
    // English strings. The result is null when no row carries the title.
    auto row = [this](const std::string& title) -> Node* {
        return find<SettingItem>(home(), [&](SettingItem* item) {
            return find<Label>(item, [&](Label* label) { return label->getString() == title; }) != nullptr;
        });
    };
    const std::pair<const char*, const char*> rows[] = {
        {"Rate us", "Thank you for rating us!"},
        {"Contact us", "No contact address has been set up"},
        {"Invite friends", "Invitation copied to the clipboard"},
    };
    for (const auto& [title, toast] : rows) {
        Node* item = row(title);
        ASSERT_NE(item, nullptr) << title;
        harness->tap(centreOf(item));
        settle();
        EXPECT_EQ(FunctionLibrary::getLastAlert(), toast) << title;
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(DesktopServicesTest, AnInvitationIsCopiedWithItsLink)
{
    CSocialShareDelegate::getInstance()->inviteFriend("https://example.org/join", "https://example.org/preview.png");
    settle();
    // SDL hands over an allocated string that the caller must release with SDL_free, so it is
    // copied into text first.
    char* clipboard = SDL_GetClipboardText();
    ASSERT_NE(clipboard, nullptr);
    const std::string text = clipboard;
    SDL_free(clipboard);
    // Exact equality also shows that the preview image's address stays out of the copied text.
    EXPECT_EQ(text, getLocalString("toolkit_invite_text") + "\nhttps://example.org/join");
    EXPECT_TRUE(opened.empty());
}

TEST_F(DesktopServicesTest, ContactUsOpensTheMailProgramOnTheSetAddress)
{
    ::setenv(SocialShareLibrary::CONTACT_MAIL_SETTING, "help@example.org", 1);
    CSocialShareDelegate::getInstance()->doFeedback();
    settle();
    EXPECT_EQ(opened, (std::vector<std::string>{"mailto:help@example.org"}));
    // When the mail program opens, no toast appears; only a failing opener brings one.
    EXPECT_EQ(FunctionLibrary::getLastAlert(), "");
    openerWorks = false;
    CSocialShareDelegate::getInstance()->doFeedback();
    settle();
    EXPECT_EQ(FunctionLibrary::getLastAlert(), "Your mail program could not be opened");
}

// The interstitial due at the end of a song run shows over the results it gives way to.
TEST_F(DesktopServicesTest, AnInterstitialAtTheEndOfASongShowsOverItsResults)
{
    ASSERT_TRUE(launch(static_cast<eGameMode>(0)));
    GameScene* game = waitFor<GameScene>(30);
    ASSERT_NE(game, nullptr);
    // Waits out the loading time at 60 frames a second, plus five spare frames. The ad has to be
    // loaded before the run ends.
    settle(int(FunctionLibrary::kAdLoadSeconds * 60) + 5);
    ASSERT_TRUE(FunctionLibrary::isFullAdLoaded());
    // One short of the turn, so the game over that follows is the one that brings the interstitial
    // up.
    GameData::getInstance()->setFullAdsShowTimes(GameData::INTERSTITIAL_TURN - 1);
    game->gameOver();
    settle(10);
    auto* results = running<GameOverScene>();
    ASSERT_NE(results, nullptr);
    // The panel is looked up among the children of the results scene, so one left on the game
    // scene would not count.
    EXPECT_NE(results->getChildByName(FunctionLibrary::INTERSTITIAL_PANEL), nullptr);
    shot("interstitial-over-results");
    // The panel goes by itself within these 60 frames, without a tap.
    settle(60);
    EXPECT_EQ(results->getChildByName(FunctionLibrary::INTERSTITIAL_PANEL), nullptr);
}

// Needs no running app, hence the plain TEST. An address is accepted with or without the mailto:
// prefix and comes out with exactly one. An empty string is the answer to anything else: a missing
// or second @, nothing on one side of it, a space, another scheme, or ? and &, which in a mailto
// link introduce further fields such as a subject or copy recipient.
TEST(ContactUrlTest, OnlyAPlainMailAddressBecomesAMailtoLink)
{
    const std::pair<const char*, const char*> cases[] = {
        {"help@example.org", "mailto:help@example.org"},
        {"mailto:first.last+game@mail.example.org", "mailto:first.last+game@mail.example.org"},
        {"", ""},
        {"help", ""},
        {"@example.org", ""},
        {"help@", ""},
        {"a@b@example.org", ""},
        {"help@example.org?subject=hi", ""},
        {"help@example.org&cc=x@y.z", ""},
        {"help me@example.org", ""},
        {"https://example.org", ""},
    };
    for (const auto& [setting, url] : cases)
        EXPECT_EQ(SocialShareLibrary::contactUrl(setting), url) << setting;
}

} // namespace
