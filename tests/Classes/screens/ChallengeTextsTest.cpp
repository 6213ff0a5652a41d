/*
 * Checks the share of players beaten and the texts that the home cards make from a challenge's
 * records. Both work on plain values: the rate function takes numbers, and the text functions take
 * a model built by a small helper, so no scene is shown.
 */
#include <gtest/gtest.h>

#include <string>

#include "challenge/ChallengeModel.h"
#include "common/CStrinCfg.h"
#include "screens/home/GameTopItem.h"
#include "screens/home/HomeChallengeItem.h"
#include "screens/over/BeatUserRate.h"
#include "tests/support/EngineTest.h"

namespace {

// Compares the curve with values worked out by hand. The logarithm ratio is squared where higher
// is better and cubed where lower is better; a missing record or result gives 0.
TEST(BeatUserRateTest, FollowsTheLogCurveBelowTheRecordAndCapsAtTheRecord)
{
    const struct {
        int world, player;
        bool lowerIsBetter;
        double expected;
    } cases[] = {
        {1000, 100, false, 4.0 / 9.0},  // (ln 100 / ln 1000)^2
        {20000, 40000, true, 0.8163},   // (ln 20000 / ln 40000)^3
        {1000, 1000, false, 0.9999},    // at the record
        {1000, 5000, false, 0.9999},    // above it
        {20000, 15000, true, 0.9999},   // faster than the record
        {0, 500, false, 0.0},           // no world record yet
        {1000, 0, false, 0.0},          // no result
        {1000, -3, true, 0.0},
        {1, 1, false, 0.9999},          // a record of 1 has a zero logarithm: never divided by
    };
    for (const auto& c : cases)
        EXPECT_NEAR(beatUserRate(c.world, c.player, c.lowerIsBetter), c.expected, 1e-4)
            << c.world << " vs " << c.player << (c.lowerIsBetter ? " lower" : " higher");
}

// Builds a model holding just a kind and two records. It is autoreleased, so a caller must not
// keep it beyond the pool's next drain.
ChallengeModel* challenge(eGameMode mode, int best, int world)
{
    auto* model = new ChallengeModel();
    model->autorelease();
    model->setChallengeMode(mode);
    model->setBestScore(best);
    model->setWorldBestRecord(world);
    return model;
}

// The models are autoreleased: a fresh engine drains them at the end.
class ChallengeTextsTest : public enginetest::EngineTest {};

// Race records are milliseconds shown with two decimals, so 9870 becomes 9.87. The slash and the
// dash at the end belong to the expected text.
TEST_F(ChallengeTextsTest, RaceTimesShowAsSecondsAndOtherKindsAsIntegers)
{
    ChallengeModel* race = challenge(static_cast<eGameMode>(2), 9870, 0);
    EXPECT_EQ(GameTopItem::bestText(race), "9.87/");
    EXPECT_EQ(GameTopItem::worldText(race), "0.00/");
    EXPECT_EQ(GameTopItem::rateText(race), "0.00-");

    ChallengeModel* endless = challenge(static_cast<eGameMode>(1), 100, 1000);
    EXPECT_EQ(GameTopItem::bestText(endless), "100");
    EXPECT_EQ(GameTopItem::worldText(endless), "1000");
    // The share is printed as a percentage: 4/9 gives 44.44.
    EXPECT_EQ(GameTopItem::rateText(endless), "44.44-");

    // Looked up and not spelled out, so the check holds in whichever language is active.
    const std::string caption = getLocalString("best_score");
    EXPECT_EQ(HomeChallengeItem::bestScoreText(challenge(static_cast<eGameMode>(2), 12500, 0)), caption + " 12.50\"");
    EXPECT_EQ(HomeChallengeItem::bestScoreText(challenge(static_cast<eGameMode>(3), 0, 0)), caption + " 0");
}

} // namespace
