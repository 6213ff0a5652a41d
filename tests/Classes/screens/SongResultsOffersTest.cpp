/*
 * Plays a rewarded video from the song results and checks what takes its place afterwards. A
 * shared helper loads a video, pushes the results, taps the video button and steps until the video
 * is over; each test then looks for the sibling banner and taps where it is or would be. Calls to
 * the Java side are caught and recorded in two lists, so a test can tell whether a store page was
 * opened. The store ID setting decides between the two outcomes and is written before the results
 * are created.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/CStrinCfg.h"
#include "common/MySprite.h"
#include "data/GameData.h"
#include "data/SongRecordManager.h"
#include "desktop/toolkit/RewardedAdsLibrary.h"
#include "engine/files/FileUtils.h"
#include "engine/jni/JniHelper.h"
#include "engine/nodes/Label.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneManager.h"
#include "myad/CAdsDelegate.h"
#include "myad/CPlatformDelegate.h"
#include "screens/over/GameOverScene.h"
#include "screens/over/SiblingBanner.h"
#include "tests/support/AppTest.h"

using namespace engine;

namespace {

// The song results with the desktop's video stand-in: a video shown from the results plays for
// about a second, and a second after it the sibling game's banner may take the video's place.
class SongResultsOffersTest : public enginetest::AppTest {
protected:
    SongResultsOffersTest() : AppTest(enginetest::AppOptions().withDesktopStandIns()) {}
    void afterBoot() override
    {
        GameData::getInstance()->setCurrentLevelPlayedTimes(0);  // no level-up dialog in the way
        // Both handlers append to this fixture's lists, which keep the calls in order for the
        // tests to compare.
        JniHelper::registerStaticMethod(CPlatformDelegate::kClassName, "doOpenStoreUrl", "(Ljava/lang/String;)V",
                                        [this](const std::string& id) { storePages.push_back(id); });
        JniHelper::registerStaticMethod(CPlatformDelegate::kClassName, "doEventByName", "(Ljava/lang/String;)V",
                                        [this](const std::string& name) { events.push_back(name); });
    }
    // Opening the stream truncates the file, so the given lines replace all earlier settings. The
    // temporary stream closes at the end of the statement, which puts the text on disk before the
    // caller goes on.
    static void writeSettings(const std::string& lines)
    {
        std::ofstream(FileUtils::getInstance()->getWritablePath() + Settings::FILE_NAME) << lines;
    }
    // The results of a song run, after the player has watched the offered video to its end.
    GameOverScene* resultsAfterAVideo()
    {
        harness->step(int(RewardedAdsLibrary::kLoadSeconds * 60) + 5);
        EXPECT_TRUE(CAdsDelegate::getInstance()->isRewardedAdLoaded());
        // The results are pushed without playing a song, so the current challenge has to be set by
        // hand first.
        ChallengesManager::getInstance()->setCurrentChallenge(
            ChallengesManager::getInstance()->getRecord(static_cast<eGameMode>(0)));
        GameOverScene* results = GameOverScene::create();
        results->setRecord(SongRecordManager::getInstance()->getRecords()[0]);
        results->setScore(250);
        SceneManager::getInstance()->pushScene(results);
        harness->step(30);
        // An ASSERT macro can't be used in a function that returns a value, so the failure is
        // recorded and the results are returned early; tapping a null button would crash.
        if (results->getVideoButton() == nullptr) {
            ADD_FAILURE() << "no video offered";
            return results;
        }
        harness->tap(centreOf(results->getVideoButton()));
        // Waits for the button to go, letting the Java thread catch up before each frame. The
        // limit of 200 frames keeps a video that never ends from hanging the test.
        for (int i = 0; i < 200 && results->getVideoButton() != nullptr; ++i) {
            JniHelper::waitForJavaThread();
            harness->step();
        }
        EXPECT_EQ(results->getVideoButton(), nullptr) << "the watched video's button goes";
        harness->step(90);  // the banner's first flash
        return results;
    }

    std::vector<std::string> storePages;
    std::vector<std::string> events;
};

TEST_F(SongResultsOffersTest, AfterAVideoTheSiblingBannerSaysWhatItOffersAndOpensTheSetStorePage)
{
    writeSettings(std::string(SiblingBanner::kStoreIdSetting) + " = org.example.sibling\n");
    GameOverScene* results = resultsAfterAVideo();
    auto* banner = dynamic_cast<MySprite*>(results->getChildByName("banner_ads"));
    ASSERT_NE(banner, nullptr);
    const std::string words = getLocalString(SiblingBanner::kKeyInvitation);
    // Guards the search below: words equal to their key would mean that no translation was found.
    EXPECT_NE(words, SiblingBanner::kKeyInvitation) << "the string tables hold the banner's words";
    Label* text = enginetest::AppTest::find<Label>(banner, [&](Label* l) { return l->getString() == words; });
    ASSERT_NE(text, nullptr) << "the banner carries its line of text";
    EXPECT_TRUE(text->isVisible());
    harness->saveScreenshot("build/screens-song-results-after-video.png");

    harness->tap(centreOf(banner));
    harness->step(10);
    // Comparing the whole list also proves that one tap opens the page only once.
    EXPECT_EQ(storePages, (std::vector<std::string>{"org.example.sibling"}));
    EXPECT_EQ(events.back(), "banner_go");
}

TEST_F(SongResultsOffersTest, WithoutASiblingGameTheVideoLeavesNoEmptyPanelBehind)
{
    // No store ID is written here, which is the only difference from the test above.
    GameOverScene* results = resultsAfterAVideo();
    EXPECT_EQ(results->getChildByName("banner_ads"), nullptr);
    harness->saveScreenshot("build/screens-song-results-after-video-no-promotion.png");
    // An invisible panel left behind would still catch this tap and open a store page.
    harness->tap(Vec2(results->getPanel()->getPositionX(), 340.0f));  // where a banner would be
    harness->step(10);
    EXPECT_TRUE(storePages.empty());
}

} // namespace
