#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "challenge/MiniGameSettings.h"
#include "engine/platform/Random.h"
#include "engine/scene/Scene.h"
#include "tests/Classes/challenge/ChallengeFixture.h"

namespace {

// Notes the settings in the log that the creators and the banner also use, so their order relative
// to the scene's creation can be checked.
class MiniGameRecorder : public MiniGameSettings {
public:
    explicit MiniGameRecorder(std::vector<std::string>& log) : _log(log) {}
    void setColorSuijiTo(bool random) override { _log.push_back(random ? "random colour" : "fixed colour"); }
    void setPopMenuNumber(int number) override { _log.push_back("pop menu " + std::to_string(number)); }

private:
    // A reference to the fixture's log, which must outlive the recorder; the test that uses one
    // makes it a local variable.
    std::vector<std::string>& _log;
};

class ChallengeLauncherTest : public challengetest::ChallengeFixture {
protected:
    void SetUp() override
    {
        ChallengeFixture::SetUp();
        // The banner, noted in the launcher's log with the number of scenes then on the stack.
        engine::JniHelper::registerStaticMethod(
            "cn/quendrix/toolkit/FunctionLibrary", "setBannerVisible", "(Z)V", [this](bool visible) {
                // runScene() puts one scene on the stack. A count of 1 here means that the
                // launcher has not pushed yet, and 2 that it has.
                log.push_back(std::string(visible ? "banner" : "no banner") + " with " +
                              std::to_string(engine::SceneManager::getInstance()->getSceneCount()) + " scenes");
            });
        runScene();
        writeCatalogue({entry(0, "GM_Vellico"), entry(1, "GM_Endless"), entry(4, "GM_JinGuBang"),
                        entry(5, "GM_FLYSKY"), entry(6, "GM_PinIt"), entry(10, "GM_JieTi"), entry(13, "GM_Merge")});
    }
    void TearDown() override
    {
        // A test's recorder is a local variable and no longer exists at this point, so the pointer
        // to it has to be cleared.
        MiniGameSettings::setInstance(nullptr);
        ChallengeFixture::TearDown();
    }

    // A stand-in for a kind's scene that notes when it is made and what is current then.
    void standIn(eGameMode kind, bool fails = false)
    {
        // The kind and the failure flag are captured by value because the creator runs long after
        // this function has returned.
        ChallengeSceneTable::setCreator(kind, [this, kind, fails]() -> engine::Scene* {
            // Asked at the moment of creation, this shows that the launcher sets the current
            // challenge before it makes the scene.
            ChallengeModel* current = manager()->getCurrentChallenge();
            log.push_back("create " + std::to_string(kind) + " current " +
                          (current ? std::to_string(current->getID()) : std::string("none")));
            return fails ? nullptr : engine::Scene::create();
        });
    }
    // The launcher's log, with each analytics event in its place.
    std::vector<std::string> timeline()
    {
        // Events are collected in a list of their own and appended after the whole log. An
        // expected list therefore has them at its end, and their order relative to the banner is
        // not visible here.
        std::vector<std::string> all = log;
        for (const std::string& event : events())
            all.push_back("event " + event);
        return all;
    }

    std::vector<std::string> log;
};

TEST_F(ChallengeLauncherTest, SongModeIsPushedBeforeTheBannerAndReportedLast)
{
    standIn(GM_Vellico);
    // The year counts from 1900 and the month from 0, so this is 27 December 2026 at 10:00:05. The
    // clock must be fixed before the start, which reads it.
    engine::Clock::setFixedLocalTime(126, 11, 27, 10, 0, 5);
    manager()->startChallengeGame(0);
    const std::vector<std::string> expected = {"create 0 current 0", "banner with 2 scenes",
                                               "event challenge_00_clicks"};
    EXPECT_EQ(timeline(), expected);
    EXPECT_EQ(manager()->getCurrentChallenge()->getID(), 0);
    // The start is kept as seconds of the day: 10 * 3600 + 5 = 36005.
    EXPECT_EQ(manager()->getChallengeStartTimeSeconds(), 36005);
    EXPECT_EQ(GameData::getInstance()->getIsHomeOpenFromOver(), 1);
    // No recorder is installed in this test, so the colour setting is read back from the store
    // instead of the log.
    EXPECT_TRUE(store()->getBoolForKey(MiniGameSettings::KEY_COLOR_SUIJI_TO, false));
    // The stack changed at once; the new scene takes the stage in the next frame.
    EXPECT_EQ(engine::SceneManager::getInstance()->getSceneCount(), 2u);
}

TEST_F(ChallengeLauncherTest, MiniGamesArePushedAfterTheBannerWithTheirSettings)
{
    MiniGameRecorder settings(log);
    MiniGameSettings::setInstance(&settings);
    standIn(GM_JinGuBang);
    manager()->startChallengeGame(4);
    // The colour is set before the scene is made and the pop menu number after it. The banner
    // still counts one scene, so the push comes last, and the stack holds two scenes once the
    // start has returned.
    const std::vector<std::string> expected = {"random colour", "create 4 current 4", "pop menu 2",
                                               "banner with 1 scenes", "event challenge_04_clicks"};
    EXPECT_EQ(timeline(), expected);
    EXPECT_EQ(engine::SceneManager::getInstance()->getSceneCount(), 2u);
}

TEST_F(ChallengeLauncherTest, PinShooterAndStairClimberWriteTheirModesBeforeThePush)
{
    for (eGameMode kind : {GM_PinIt, GM_JieTi}) {
        // These creators note the stored modes instead of the current challenge, which shows what
        // a scene could read while it is being made.
        ChallengeSceneTable::setCreator(kind, [this]() -> engine::Scene* {
            log.push_back("chuji " + std::to_string(store()->getIntegerForKey("chuji", 0)) + " jietiMoshi " +
                          std::to_string(store()->getIntegerForKey("jietiMoshi", 0)));
            return engine::Scene::create();
        });
    }
    manager()->startChallengeGame(6);
    EXPECT_EQ(store()->getIntegerForKey("chuji", 0), 2);
    EXPECT_EQ(store()->getIntegerForKey("jietiMoshi", 0), 0);
    manager()->startChallengeGame(10);
    EXPECT_EQ(store()->getIntegerForKey("jietiMoshi", 0), 1);
    // Both are pushed at once, before the banner. The pin shooter reads "chuji" while it is
    // created, so it is written before; "jietiMoshi" is read by nothing and follows the create.
    const std::vector<std::string> expected = {"chuji 2 jietiMoshi 0", "banner with 2 scenes",
                                               "chuji 2 jietiMoshi 0", "banner with 3 scenes"};
    // Compares the log alone, so the click events of the two starts play no part here.
    EXPECT_EQ(log, expected);
}

TEST_F(ChallengeLauncherTest, FailedSceneIsNotPushedButTheStartGoesOn)
{
    standIn(GM_FLYSKY, true);
    manager()->startChallengeGame(5);
    // The creator returns null, so the banner still counts one scene. The click is reported all
    // the same, and 5 stays the current challenge.
    const std::vector<std::string> expected = {"create 5 current 5", "banner with 1 scenes",
                                               "event challenge_05_clicks"};
    EXPECT_EQ(timeline(), expected);
    EXPECT_EQ(manager()->getCurrentChallenge()->getID(), 5);
}

TEST_F(ChallengeLauncherTest, UnknownIdsAndGamesNotBuiltStartNothing)
{
    ChallengeSceneTable::setCreator(GM_Merge, nullptr); // as a build without the merge puzzle
    // Id 33 is not in the catalogue, while 13 is there but has no creator. Both must stop before
    // anything is changed: no log line, no event, no current challenge and no push.
    manager()->startChallengeGame(33);
    manager()->startChallengeGame(13);
    EXPECT_TRUE(timeline().empty());
    EXPECT_EQ(manager()->getCurrentChallenge(), nullptr);
    EXPECT_EQ(engine::SceneManager::getInstance()->getSceneCount(), 1u);
}

TEST_F(ChallengeLauncherTest, RandomStartDrawsAmongTheKindsInTheCatalogue)
{
    std::set<int> started;
    for (eGameMode kind : {GM_Vellico, GM_Endless, GM_JinGuBang, GM_FLYSKY, GM_PinIt, GM_JieTi, GM_Merge})
        ChallengeSceneTable::setCreator(kind, [] { return engine::Scene::create(); });
    engine::Random::seed(3);
    // Sixty draws over seven kinds, with a fixed seed, are enough for each kind to come up and
    // give the same sequence in every run.
    for (int draw = 0; draw < 60; ++draw) {
        // Cleared each time so that exactly one event proves that this draw started something.
        events().clear();
        manager()->startChallengeGameRandomly();
        ASSERT_EQ(events().size(), 1u) << "draw " << draw; // every draw starts a challenge
        started.insert(manager()->getCurrentChallenge()->getID());
    }
    EXPECT_EQ(started, (std::set<int>{0, 1, 4, 5, 6, 10, 13}));
}

TEST_F(ChallengeLauncherTest, RandomStartTakesTheFirstChallengeOfAKind)
{
    // Both entries are of the same kind and the higher id comes first. A result of 8 shows that
    // the order in the file decides, not the lower id.
    writeCatalogue({entry(8, "GM_Relay"), entry(2, "GM_Relay")});
    ChallengeSceneTable::setCreator(GM_Relay, [] { return engine::Scene::create(); });
    ChallengesManager* challenges = reload();
    for (int draw = 0; draw < 5; ++draw) {
        challenges->startChallengeGameRandomly();
        EXPECT_EQ(challenges->getCurrentChallenge()->getID(), 8);
    }
}

TEST_F(ChallengeLauncherTest, FinishReportsTheRunTimeAcrossMidnight)
{
    manager()->finishChallengeGame(); // nothing current: nothing sent
    EXPECT_TRUE(events().empty());
    standIn(GM_Vellico);
    engine::Clock::setFixedLocalTime(126, 11, 31, 23, 59, 50);
    manager()->startChallengeGame(0);
    engine::Clock::setFixedLocalTime(127, 0, 1, 0, 0, 20);
    manager()->finishChallengeGame();
    // The run lasts 10 seconds before midnight and 20 after it. The seconds of the day fall from
    // 86390 to 20, so a plain difference would be -86370; a day of 86400 has to be added to get
    // 30.
    EXPECT_EQ(events().back(), "challenge_00_time=30");
    engine::Clock::setFixedLocalTime(127, 0, 1, 0, 2, 0);
    manager()->finishChallengeGame(); // nothing is cleared: measured from the same start
    EXPECT_EQ(events().back(), "challenge_00_time=130");
}

TEST_F(ChallengeLauncherTest, GoldRewardsByKind)
{
    struct Case {
        eGameMode kind;
        int score;
        bool timed;
        int golds;
    };
    // A timed GM_JingDian run pays by bracket, and a lower result pays more: 50 below 10000, 30
    // below 15000, 20 below 20000 and 10 from there on. Untimed it pays a tenth, so 1234 gives
    // 123. GM_Vellico also pays a tenth and GM_BlockTen a hundredth, both rounded down: 259 gives
    // 25 and so does 2599. GM_FLYSKY pays the score itself.
    const Case cases[] = {
        {GM_JingDian, 9999, true, 50},  {GM_JingDian, 10000, true, 30}, {GM_JingDian, 14999, true, 30},
        {GM_JingDian, 15000, true, 20}, {GM_JingDian, 19999, true, 20}, {GM_JingDian, 20000, true, 10},
        {GM_JingDian, 1234, false, 123}, {GM_Vellico, 259, false, 25},  {GM_Endless, 19, true, 1},
        {GM_Relay, 100, false, 10},     {GM_JieTi, 99, false, 9},       {GM_Candle, 1000, false, 100},
        {GM_BlockTen, 2599, false, 25}, {GM_Merge, 2599, true, 25},     {GM_DaYueLiang, 99, false, 0},
        {GM_FLYSKY, 17, false, 17},     {GM_Timed, 17, true, 17},       {GM_Swing, 0, false, 0},
        // A run below zero pays nothing, whatever its kind.
        {GM_Orbits, -12, false, 0},     {GM_Relay, -15, false, 0},      {GM_Merge, -250, true, 0},
        {GM_JingDian, -5000, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(manager()->getRewardedGolds(c.kind, c.score, c.timed), c.golds)
            << c.kind << " " << c.score << (c.timed ? " timed" : "");
}

} // namespace
