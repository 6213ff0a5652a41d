/*
 * Checks how challenge records are built from a catalogue file, joined with their saved marks and
 * scores, sorted, and offered as the featured challenge. Most tests write a small catalogue
 * through the fixture and then call manager(), which builds the records, so the file and any
 * stored values must be in place before that call. A catalogue written later is picked up only
 * through reload(), which drops the manager but leaves the key-value store, and this is also how a
 * restart is imitated. The last test reads the packaged catalogue instead of a written one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "challenge/eGameMode.h"
#include "common/Base64.h"
#include "engine/platform/Random.h"
#include "tests/Classes/challenge/ChallengeFixture.h"

namespace {

using ChallengeCatalogueTest = challengetest::ChallengeFixture;

TEST(eGameModeTest, ModeNamesMapToTheirKindsAndAnythingElseToTheSongMode)
{
    struct Case {
        const char* name;
        eGameMode kind;
    };
    const Case cases[] = {
        {"GM_Vellico", GM_Vellico},     {"GM_Endless", GM_Endless},     {"GM_JingDian", GM_JingDian},
        {"GM_Relay", GM_Relay},         {"GM_JinGuBang", GM_JinGuBang}, {"GM_FLYSKY", GM_FLYSKY},
        {"GM_PinIt", GM_PinIt},         {"GM_Orbits", GM_Orbits},       {"GM_Move", GM_Move},
        {"GM_DaYueLiang", GM_DaYueLiang}, {"GM_JieTi", GM_JieTi},       {"GM_Pyramid", GM_Pyramid},
        {"GM_Rotate", GM_Rotate},       {"GM_Candle", GM_Candle},       {"GM_BlockTen", GM_BlockTen},
        {"GM_Merge", GM_Merge},         {"GM_Timed", GM_Timed},         {"GM_Lightning", GM_Lightning},
        {"GM_CircleJump", GM_CircleJump}, {"CM_Crossing", CM_Crossing}, {"GM_Hidden", GM_Hidden},
        {"GM_Flap", GM_Flap},           {"GM_Frozen", GM_Frozen},       {"GM_Swing", GM_Swing},
        // Near misses and the unused number.
        {"GM_Crossing", GM_Vellico},    {"gm_endless", GM_Vellico},
        {"GM_FlySky", GM_Vellico},      {"GM_None", GM_Vellico},        {"13", GM_Vellico},
        {"", GM_Vellico},               {" GM_Relay", GM_Vellico},
    };
    // One flag for each kind that some name has produced. The near misses further down the table
    // all give GM_Vellico, which its own row has already marked, so they cannot hide a kind that
    // has lost its name.
    bool kinds[GM_COUNT] = {};
    for (const Case& c : cases) {
        EXPECT_EQ(StringToEnum(c.name), c.kind) << c.name;
        kinds[StringToEnum(c.name)] = true;
    }
    EXPECT_EQ(StringToEnum(nullptr), GM_Vellico);
    for (int kind = 0; kind < GM_COUNT; ++kind)
        EXPECT_EQ(kinds[kind], kind != GM_None) << kind; // every kind but 13 has a name
}

TEST_F(ChallengeCatalogueTest, EntriesBecomeChallengesWithTheirListsAndMarks)
{
    // The first mode is known and the second is not. The third entry carries a false mark and a
    // mark given as a string, to show that only a true boolean counts.
    writeCatalogue({entry(3, "GM_Relay", ",\"hot\":true,\"rec\":true"), entry(7, "GM_Unknown", ",\"new\":true"),
                    entry(5, "CM_Crossing", ",\"hot\":true,\"new\":false,\"rec\":\"yes\"")});
    ChallengesManager* challenges = manager();
    ASSERT_EQ(challenges->getRecordCount(), 3);
    ChallengeModel* relay = challenges->getRecords()[0];
    EXPECT_EQ(relay->getID(), 3);
    // The fixture writes the index as the id plus 100, so id 3 has index 103. Both icon paths must
    // come from the index; a path built from the id would end in 3.png.
    EXPECT_EQ(relay->getIcon(), "img/challenge_icon/103.png");
    EXPECT_EQ(relay->getHomeIcon(), "img/challenge_icon/home_103.png");
    EXPECT_EQ(relay->getNameEN(), "en3");
    EXPECT_EQ(relay->getNameCN(), "cn3");
    EXPECT_EQ(relay->getNameTW(), "tw3");
    EXPECT_EQ(relay->getGameMode(), "GM_Relay");
    EXPECT_EQ(relay->getChallengeMode(), GM_Relay);
    EXPECT_EQ(relay->getLeaderboardID(), "board3");
    EXPECT_TRUE(relay->getIsRecommend());
    EXPECT_EQ(challenges->getRecord(7)->getChallengeMode(), GM_Vellico);
    EXPECT_FALSE(challenges->getRecord(5)->getIsRecommend()); // a mark of another type is absent

    // Both lists keep the order of the file: 3 stands before 5 although 7 lies between them. Entry
    // 5 has "new" set to false and therefore stays out of the new list, which holds only 7.
    ASSERT_EQ(challenges->getHotCount(), 2);
    EXPECT_EQ(challenges->getHotChallenges()[0]->getID(), 3);
    EXPECT_EQ(challenges->getHotChallenges()[1]->getID(), 5);
    ASSERT_EQ(challenges->getNewCount(), 1);
    EXPECT_EQ(challenges->getNewChallenges()[0]->getID(), 7);

    // getRecord is overloaded: an eGameMode looks up by kind and a plain int by id. Both return
    // null when nothing matches, so callers have to check the result.
    EXPECT_EQ(challenges->getRecord(GM_Relay), relay);
    EXPECT_EQ(challenges->getRecord(3), relay);
    EXPECT_EQ(challenges->getRecord(GM_Swing), nullptr);
    EXPECT_EQ(challenges->getRecord(99), nullptr);
}

TEST_F(ChallengeCatalogueTest, IncompleteEntriesAndSurplusAreLeftOut)
{
    // Each of these six must be refused for its own reason: no nameTW, no android leaderboard, an
    // id given as a string, an id of 36 just above the accepted range, an id below zero, and an
    // element that is no object.
    std::vector<std::string> entries = {
        "{\"id\":1,\"index\":1,\"nameEN\":\"a\",\"nameCN\":\"b\",\"gameMode\":\"GM_Relay\",\"leaderboard\":{\"android\":\"x\"}}",
        "{\"id\":2,\"index\":2,\"nameEN\":\"a\",\"nameCN\":\"b\",\"nameTW\":\"c\",\"gameMode\":\"GM_Relay\",\"leaderboard\":{}}",
        "{\"id\":\"3\",\"index\":3,\"nameEN\":\"a\",\"nameCN\":\"b\",\"nameTW\":\"c\",\"gameMode\":\"GM_Relay\",\"leaderboard\":{\"android\":\"x\"}}",
        entry(36, "GM_Relay"), entry(-1, "GM_Relay"), "12",
    };
    // Forty valid entries follow. The remainder keeps each id within 0 to 35, so the 37th entry
    // gets id 0 again and the last one id 3.
    for (int id = 0; id < 40; ++id)
        entries.push_back(entry(id % 36, "GM_Timed"));
    writeCatalogue(entries);
    EXPECT_EQ(manager()->getRecordCount(), ChallengesManager::MAX_CHALLENGES);
    // The refused objects above are all GM_Relay and come first in the file. A first record of
    // kind GM_Timed therefore shows that none of them took a slot.
    EXPECT_EQ(manager()->getRecords()[0]->getChallengeMode(), GM_Timed);
}

TEST_F(ChallengeCatalogueTest, DamagedCatalogueFilesOfferNothing)
{
    // The texts fail at different depths: no JSON at all, a root that is a list, a challenge_list
    // that is an object, and a root without that key. The manager stays usable with zero records
    // each time.
    for (const char* text : {"", "not json", "[]", "{\"challenge_list\":{}}", "{\"other\":[]}"}) {
        writeCatalogueText(text);
        // The manager of the round before still holds its own result, so the new text is seen only
        // after a reload.
        ChallengesManager* challenges = reload();
        EXPECT_EQ(challenges->getRecordCount(), 0) << text;
        EXPECT_EQ(challenges->getHomeTop(), nullptr);
        // A random start has nothing to draw from here. It must return without choosing a current
        // challenge.
        challenges->startChallengeGameRandomly();
        EXPECT_EQ(challenges->getCurrentChallenge(), nullptr);
    }
}

TEST_F(ChallengeCatalogueTest, RecordsReadTheBase64KeyThenTheLegacyOne)
{
    struct Case {
        const char* base64Text; // stored Base64-wrapped under "cha_rd_sec_", or null
        const char* legacy;     // stored plain under "challenge_record_", or null
        bool liked;
        int best;
    };
    // The stored text is the liked mark, a semicolon and the best score. In "0;40;7" the third
    // field is ignored, and the legacy "1;999" beside it loses to the Base64 key. A lone "1" means
    // liked with a score of 0, while "2;x" gives neither a like nor a score.
    const Case cases[] = {
        {"1;250", nullptr, true, 250}, {"0;40;7", "1;999", false, 40}, {nullptr, "1;999", true, 999},
        {nullptr, nullptr, false, 0},  {"1", nullptr, true, 0},        {"2;x", nullptr, false, 0},
        {"", "0;12", false, 12},
    };
    for (const Case& c : cases) {
        // The record of the previous row must go, or getRecord(4) would answer with values already
        // read.
        resetManagers();
        writeCatalogue({entry(4, "GM_Relay")});
        // Both keys are removed because a null column means that nothing is stored, whatever the
        // row before it left behind.
        store()->deleteValueForKey("cha_rd_sec_4");
        store()->deleteValueForKey("challenge_record_4");
        if (c.base64Text != nullptr) {
            const std::string text = c.base64Text;
            store()->setStringForKey("cha_rd_sec_4",
                                     peloSaveData(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
        }
        if (c.legacy != nullptr)
            store()->setStringForKey("challenge_record_4", c.legacy);
        ChallengeModel* model = manager()->getRecord(4);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->getIsLiked(), c.liked) << (c.base64Text ? c.base64Text : "-") << " / " << (c.legacy ? c.legacy : "-");
        EXPECT_EQ(model->getBestScore(), c.best) << (c.base64Text ? c.base64Text : "-");
    }
}

TEST_F(ChallengeCatalogueTest, SavingMovesALegacyRecordToTheBase64Key)
{
    writeCatalogue({entry(4, "GM_Relay"), entry(9, "GM_Timed")});
    store()->setStringForKey("challenge_record_4", "1;300");
    // The legacy best of 300 was read into the record, so 301 beats it. The write covers the whole
    // record, which is why the like from the old key appears in "1;301" too.
    EXPECT_TRUE(manager()->saveBestScore(4, 301, false));
    EXPECT_EQ(storedRecord(4), "1;301");
    EXPECT_EQ(store()->getStringForKey("challenge_record_4", ""), "1;300"); // never written or removed
    // Changing the legacy value after the move shows which key wins: the reload must still give a
    // like and 301, not 0 and 5000.
    store()->setStringForKey("challenge_record_4", "0;5000");
    ChallengeModel* again = reload()->getRecord(4);
    EXPECT_TRUE(again->getIsLiked());
    EXPECT_EQ(again->getBestScore(), 301);

    // Challenge 9 had nothing stored, so its first save writes the like together with the default
    // score of 0.
    EXPECT_TRUE(manager()->saveIsLiked(9, true));
    EXPECT_EQ(storedRecord(9), "1;0");
    // Id 12 is not in the catalogue. The save reports failure and must not leave a key behind for
    // it.
    EXPECT_FALSE(manager()->saveIsLiked(12, true));
    EXPECT_FALSE(store()->hasKey("cha_rd_sec_12"));
    // A null record has to be tolerated; the test passes this line simply by getting through it.
    manager()->saveRecord(nullptr);
}

TEST_F(ChallengeCatalogueTest, BestScoreKeepsOnlyBetterResults)
{
    struct Case {
        int stored;
        int score;
        bool lowerIsBetter;
        bool accepted;
    };
    // An equal result is refused in both directions. When lower is better, a stored score of 0 or
    // less counts as no score yet, so 100000 is accepted over 0 and 50 over -3. Without that rule
    // no first run could ever beat the 0 of a new record.
    const Case cases[] = {
        {0, 5, false, true},     {10, 10, false, false}, {10, 9, false, false}, {10, 11, false, true},
        {0, 100000, true, true}, {-3, 50, true, true},   {100, 99, true, true}, {100, 100, true, false},
        {100, 101, true, false},
    };
    writeCatalogue({entry(2, "GM_JingDian")});
    for (const Case& c : cases) {
        // Sets the score on the model directly, so each row starts from its own value and not from
        // the result accepted in the row before.
        manager()->getRecord(2)->setBestScore(c.stored);
        EXPECT_EQ(manager()->saveBestScore(2, c.score, c.lowerIsBetter), c.accepted)
            << c.stored << " -> " << c.score << (c.lowerIsBetter ? " lower" : " higher");
        EXPECT_EQ(manager()->getRecord(2)->getBestScore(), c.accepted ? c.score : c.stored);
    }
    EXPECT_FALSE(manager()->saveBestScore(3, 1, false));
}

TEST_F(ChallengeCatalogueTest, FeaturedChallengeComesFromTheRecommendedForTenPicksAndNeverRepeats)
{
    writeCatalogue({entry(1, "GM_Relay", ",\"rec\":true"), entry(2, "GM_Timed", ",\"rec\":true"),
                    entry(3, "GM_Hidden"), entry(4, "GM_Frozen")});
    // A fixed seed makes the draws repeatable, so the check for an unrecommended pick cannot fail
    // by chance.
    engine::Random::seed(7);
    // No entry has the id -1, so the first pick is free.
    int last = -1;
    bool sawUnrecommended = false;
    // With only ids 1 and 2 recommended and no repeats, the first ten picks must alternate between
    // them. The thirty that follow may draw from all four entries.
    for (int pick = 0; pick < 40; ++pick) {
        ChallengeModel* featured = manager()->getHomeTop();
        ASSERT_NE(featured, nullptr);
        EXPECT_NE(featured->getID(), last) << "pick " << pick;
        if (pick < ChallengesManager::RECOMMEND_PICKS) {
            EXPECT_TRUE(featured->getIsRecommend()) << "pick " << pick;
        }
        sawUnrecommended = sawUnrecommended || !featured->getIsRecommend();
        last = featured->getID();
    }
    EXPECT_TRUE(sawUnrecommended);
    // Picks are still counted after the recommended phase has ended, so the counter reads 40 and
    // not 10.
    EXPECT_EQ(store()->getIntegerForKey("cha_recommends", 0), 40);
    // The counter survives a restart; the last pick does not.
    EXPECT_NE(reload()->getHomeTop(), nullptr);
    EXPECT_EQ(store()->getIntegerForKey("cha_recommends", 0), 41);
}

TEST_F(ChallengeCatalogueTest, FeaturedChallengeWithOneOrNoCandidate)
{
    writeCatalogue({entry(0, "GM_Vellico"), entry(6, "GM_PinIt", ",\"rec\":true")});
    // Only 6 is recommended. After it has been shown, the no-repeat rule leaves no candidate and 0
    // is offered; then 6 is no longer the last pick and may return.
    EXPECT_EQ(manager()->getHomeTop()->getID(), 6);
    EXPECT_EQ(manager()->getHomeTop()->getID(), 0); // the only candidate was picked last: id 0
    EXPECT_EQ(manager()->getHomeTop()->getID(), 6);

    writeCatalogue({entry(5, "GM_FLYSKY"), entry(8, "GM_Move")});
    ChallengesManager* challenges = reload();
    // Sets the picks back to the start of the recommended phase, where neither 5 nor 8 can be
    // drawn.
    store()->setIntegerForKey("cha_recommends", 0);
    EXPECT_EQ(challenges->getHomeTop(), nullptr); // no recommended challenge and none with id 0
}

TEST_F(ChallengeCatalogueTest, NameFollowsTheLanguage)
{
    writeCatalogue({entry(4, "GM_Relay")});
    ChallengeModel* model = manager()->getRecord(4);
    MultiLanguageManager* languages = MultiLanguageManager::getInstance();
    // French has no name of its own in an entry and falls back to the English one.
    const std::pair<LanguageType, const char*> cases[] = {
        {LANGUAGE_ENGLISH, "en4"}, {LANGUAGE_CHINESE, "cn4"}, {LANGUAGE_CHINESE_TRADITION, "tw4"}, {LANGUAGE_FRENCH, "en4"}};
    for (const auto& c : cases) {
        languages->setCurLanguageType(c.first);
        EXPECT_EQ(model->getName(), c.second) << c.first;
    }
}

TEST_F(ChallengeCatalogueTest, SortsByIdAndPutsLikedChallengesFirst)
{
    // Id 2 is given twice on purpose: a repeated id is kept, and sorting must leave both records
    // in the list.
    writeCatalogue({entry(9, "GM_Relay"), entry(2, "GM_Timed"), entry(30, "GM_Hidden"), entry(2, "GM_Frozen"),
                    entry(0, "GM_Swing"), entry(17, "GM_Flap")});
    ChallengesManager* challenges = manager();
    challenges->sortByID();
    std::string ids;
    for (int i = 0; i < challenges->getRecordCount(); ++i)
        ids += std::to_string(challenges->getRecords()[i]->getID()) + " ";
    EXPECT_EQ(ids, "0 2 2 9 17 30 ");

    for (int id : {9, 30})
        challenges->getRecord(id)->setIsLiked(true);
    // The liked records stand at positions 3 and 5 after the sort by id and must move to the
    // front. Only the marks are compared, so the order within each group is left open.
    challenges->sortByLike();
    std::string liked;
    for (int i = 0; i < challenges->getRecordCount(); ++i)
        liked += challenges->getRecords()[i]->getIsLiked() ? "L" : "-";
    EXPECT_EQ(liked, "LL----");
}

} // namespace

namespace {

// The packaged catalogue, as the game reads it: every entry loads and every mode name is known.
TEST_F(ChallengeCatalogueTest, PackagedCatalogueLoadsEveryEntry)
{
    // Replaces the whole search list, including the fixture's temporary folder. The path is taken
    // from the working directory, so the test has to be run from the folder that holds Resources.
    engine::FileUtils::getInstance()->setSearchPaths({(std::filesystem::current_path() / "Resources/").string()});
    ChallengesManager* challenges = manager();
    ASSERT_GT(challenges->getRecordCount(), 0);
    std::set<int> ids;
    for (int i = 0; i < challenges->getRecordCount(); ++i) {
        ChallengeModel* model = challenges->getRecords()[i];
        // An unknown mode name also becomes GM_Vellico. That kind is therefore accepted only when
        // the entry names it, which exposes a misspelt mode.
        EXPECT_TRUE(model->getChallengeMode() != GM_Vellico || model->getGameMode() == "GM_Vellico")
            << model->getGameMode();
        EXPECT_FALSE(model->getLeaderboardID().empty()) << model->getID();
        EXPECT_TRUE(ids.insert(model->getID()).second) << "id " << model->getID() << " twice";
    }
    EXPECT_GT(challenges->getHotCount(), 0);
    EXPECT_NE(challenges->getHomeTop(), nullptr);
}

} // namespace
