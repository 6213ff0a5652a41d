// Boots the app headless and visits every screen and dialog of the menus in three scripts
// (Latin, Arabic, Japanese), saving one screenshot of each under build/tour/. Each stop checks
// that its screen is the one running and that it drew something other than its background.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "data/SongRecordModel.h"
#include "engine/scene/SceneManager.h"
#include "language/LanguageType.h"
#include "menus/InstrumentSetScene.h"
#include "menus/LanguageSetScene.h"
#include "menus/LevelUpDialog.h"
#include "rate/RateUsDialog.h"
#include "screens/over/GameOverScene.h"
#include "screens/picker/SongSelectScene.h"
#include "screens/picker/UnlockSongDialog.h"
#include "screens/picker/VideoRewardDialog.h"
#include "tests/support/AppTest.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class ScreenTourTest : public enginetest::AppTest {
protected:
    ScreenTourTest() : AppTest(enginetest::AppOptions().withDesktopStandIns()) {}
    void SetUp() override
    {
        fs::create_directories(kShots);
        AppTest::SetUp();
    }

    // Saves the frame and checks it holds more than one colour: a screen that failed to build
    // shows nothing but its clear colour.
    void shot(const std::string& language, const std::string& name)
    {
        const std::string path = (fs::path(kShots) / (language + "-" + name + ".png")).string();
        ASSERT_TRUE(harness->saveScreenshot(path)) << path;
        const Color4B first = harness->pixelAt(Vec2(360, 640));
        bool varied = false;
        for (int y = 40; y < 1280 && !varied; y += 97)
            for (int x = 20; x < 720 && !varied; x += 61) {
                const Color4B p = harness->pixelAt(Vec2(float(x), float(y)));
                varied = p.r != first.r || p.g != first.g || p.b != first.b;
            }
        EXPECT_TRUE(varied) << name << " in " << language << " drew a single colour";
    }

    template <class T>
    T* push(T* scene)
    {
        SceneManager::getInstance()->pushScene(scene);
        harness->step(45);
        EXPECT_EQ(harness->getRunningScene(), scene);
        return scene;
    }
    void popTo(Scene* below)
    {
        SceneManager::getInstance()->popScene();
        harness->step(2);
        EXPECT_EQ(harness->getRunningScene(), below);
    }

    SongRecordModel* songWhere(const std::function<bool(SongRecordModel*)>& match) const
    {
        SongRecordManager* records = SongRecordManager::getInstance();
        for (int i = 0; i < records->getRecordCount(); ++i)
            if (match(records->getRecords()[i]))
                return records->getRecords()[i];
        return nullptr;
    }

    void tour(int language, const std::string& name)
    {
        MultiLanguageManager::getInstance()->changeLanguage(language);
        harness->step(2);
        HomeScene* start = home();
        ASSERT_NE(start, nullptr);

        openTab(0);
        shot(name, "home");
        openTab(1);
        shot(name, "challenges");
        openTab(2);
        shot(name, "settings");
        openTab(0);

        SongSelectScene* picker = push(SongSelectScene::create());
        shot(name, "picker");
        SongRecordModel* locked = songWhere([](SongRecordModel* s) { return !s->getIsUnlcoked(); });
        ASSERT_NE(locked, nullptr);
        UnlockSongDialog* unlock = UnlockSongDialog::create(locked);
        ASSERT_NE(unlock, nullptr);
        picker->addChild(unlock, 100);
        harness->step(30);
        shot(name, "picker-unlock");
        unlock->removeFromParent();
        VideoRewardDialog* offer = VideoRewardDialog::create();
        ASSERT_NE(offer, nullptr);
        picker->addChild(offer, 100);
        harness->step(30);
        shot(name, "picker-gold-offer");
        popTo(start);

        ChallengesManager::getInstance()->setCurrentChallenge(
            ChallengesManager::getInstance()->getRecord(static_cast<eGameMode>(0)));
        GameOverScene* songResults = GameOverScene::create();
        songResults->setRecord(SongRecordManager::getInstance()->getRecords()[0]);
        songResults->setScore(128);
        songResults->setCrownNum(2);
        songResults->setRewardGold(12);
        push(songResults);
        harness->step(60);
        shot(name, "song-results");
        LevelUpDialog* levelUp = LevelUpDialog::create();
        ASSERT_NE(levelUp, nullptr);
        songResults->addChild(levelUp, 101);
        harness->step(120);
        shot(name, "level-up");
        levelUp->removeFromParent();
        RateUsDialog* rate = RateUsDialog::create();
        ASSERT_NE(rate, nullptr);
        songResults->addChild(rate, 101);
        harness->step(120);
        shot(name, "rate-us");
        popTo(start);

        ChallengesManager::getInstance()->setCurrentChallenge(
            ChallengesManager::getInstance()->getRecord(static_cast<eGameMode>(1)));
        ChallengeGameOverScene* challengeResults = ChallengeGameOverScene::create();
        challengeResults->setScore(57);
        push(challengeResults);
        harness->step(60);
        shot(name, "challenge-results");
        popTo(start);

        push(InstrumentSetScene::create());
        shot(name, "instruments");
        popTo(start);
        push(LanguageSetScene::create());
        shot(name, "languages");
        popTo(start);
    }

    const std::string kShots = "build/tour";
};

TEST_F(ScreenTourTest, EveryMenuScreenAndDialogDrawsInLatinArabicAndJapanese)
{
    // Level 3 unlocks the first shipped instrument, so the level-up dialog shows one.
    GameData::getInstance()->setLevel(3);
    tour(LANGUAGE_ENGLISH, "english");
    tour(LANGUAGE_ARABIC, "arabic");
    tour(LANGUAGE_JAPANESE, "japanese");
}

} // namespace
