/*
 * Exercises the language manager from its list file through to the stored choice: how folder names
 * and device locales map to a language, which list entries are offered, and what a change of
 * language touches. Most tests write a list with initWith and then read the manager, the store or
 * the sprite cache. The last test swaps the search paths for the packaged resources and checks
 * real data instead. Whenever a test wants init to decide the starting language afresh, it
 * destroys the manager first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "common/LanguageFontSource.h"
#include "engine/nodes/SpriteFrame.h"
#include "tests/Classes/language/LanguageFixture.h"

namespace {

using languagetest::LanguageFixture;
using MultiLanguageManagerTest = LanguageFixture;

TEST_F(MultiLanguageManagerTest, FolderNamesRoundTripAndOddTextsGiveEnglish)
{
    // Listed in enum order, so the index is the language's value. The texts are matched letter for
    // letter, norwegain and hungrian included, because they name folders.
    const char* const folders[] = {"english", "chinese", "chinese_tradition", "french", "italian", "german",
                                   "spanish", "dutch", "russian", "korean", "japanese", "hungrian",
                                   "portuguese", "arabic", "norwegain", "polish", "vietnamese"};
    for (int i = 0; i < LANGUAGE_COUNT; ++i) {
        EXPECT_STREQ(MultiLanguageManager::toString(i), folders[i]);
        EXPECT_EQ(MultiLanguageManager::parse(folders[i]), i);
    }
    // Matching is exact in case and spelling. These texts and null are not folder names, so each
    // takes the English fallback.
    for (const char* odd : {"English", "portuguess", "", "hungarian"})
        EXPECT_EQ(MultiLanguageManager::parse(odd), LANGUAGE_ENGLISH) << odd;
    EXPECT_EQ(MultiLanguageManager::parse(nullptr), LANGUAGE_ENGLISH);
    // 17 is one past the last index and -1 one before the first; both must stay out of the table.
    EXPECT_STREQ(MultiLanguageManager::toString(17), "english");
    EXPECT_STREQ(MultiLanguageManager::toString(-1), "english");
}

TEST_F(MultiLanguageManagerTest, StartingLanguageFollowsTheDeviceWithoutStoringIt)
{
    struct Case {
        const char* language;
        const char* country;
        LanguageType expected;
    };
    // Chinese is the one language here whose country decides: CN gives chinese, HK and TW give
    // chinese_tradition, and another or an empty country falls back to English. French is accepted
    // with no country at all.
    const Case cases[] = {
        {"zh", "CN", LANGUAGE_CHINESE}, {"zh", "HK", LANGUAGE_CHINESE_TRADITION}, {"zh", "TW", LANGUAGE_CHINESE_TRADITION},
        {"zh", "US", LANGUAGE_ENGLISH}, {"zh", "", LANGUAGE_ENGLISH},             {"ru", "RU", LANGUAGE_RUSSIAN},
        {"fr", "", LANGUAGE_FRENCH},    {"xx", "", LANGUAGE_ENGLISH},
        // Offered by the device but not by the list: English.
        {"ja", "JP", LANGUAGE_ENGLISH},
    };
    for (const Case& c : cases) {
        // Without this, getInstance would hand back the manager of the previous case, with its
        // language already chosen.
        MultiLanguageManager::destroyInstance();
        setDevice(c.language, c.country);
        MultiLanguageManager* manager = initWith(kFullList);
        EXPECT_EQ(manager->getCurLanguageType(), c.expected) << c.language << "_" << c.country;
        // The device's answer is not a choice made by the player. Storing it would make the next
        // start ignore a device whose language has changed.
        EXPECT_FALSE(store()->hasKey(MultiLanguageManager::KEY_GAME_LANG));
    }
}

TEST_F(MultiLanguageManagerTest, ListKeepsOfferedEntriesInOrderAndSkipsTheRest)
{
    // Stored before init, since that is when the starting language is settled.
    store()->setIntegerForKey(MultiLanguageManager::KEY_GAME_LANG, LANGUAGE_KOREAN);
    // Of the six entries three remain: english, portuguess and french. Korean is switched off by
    // its support flag, the entry with a number as its type is dropped, and 42 is not an object. A
    // missing support flag counts as offered.
    MultiLanguageManager* manager = initWith(
        "[{\"type\":\"english\",\"name\":\"English\"},"
        "{\"type\":\"korean\",\"name\":\"KO\",\"support\":false},"
        "{\"type\":\"portuguess\",\"name\":\"PT\"},"
        "{\"type\":7,\"name\":\"no type\"},"
        "{\"type\":\"french\",\"name\":\"Francais\",\"support\":true},"
        "42]");
    ASSERT_EQ(manager->getSupportLanguageCount(), 3);
    const LanguageDisplayName* names = manager->getDisplayNameList();
    EXPECT_EQ(names[0].type, LANGUAGE_ENGLISH);
    EXPECT_EQ(names[1].type, LANGUAGE_ENGLISH); // a misspelt folder is offered as English
    EXPECT_EQ(names[1].name, "PT");
    EXPECT_EQ(names[2].type, LANGUAGE_FRENCH);
    EXPECT_FALSE(manager->isSupport(LANGUAGE_KOREAN));
    EXPECT_EQ(manager->getCurLanguageType(), LANGUAGE_ENGLISH); // the stored Korean is not offered
}

TEST_F(MultiLanguageManagerTest, ListFileFaultsOfferNothing)
{
    std::string tooLong = "[";
    // Twenty valid entries, three more than there are languages, to show that the list is cut at
    // LANGUAGE_COUNT and does not run past its end.
    for (int i = 0; i < 20; ++i)
        tooLong += std::string(i ? "," : "") + "{\"type\":\"french\",\"name\":\"F\"}";
    tooLong += "]";
    struct Case {
        const char* json;
        int offered;
    };
    // Broken text, an object where an array is expected and an empty array offer nothing. The
    // c_str pointer stays good because tooLong is not changed after this.
    const Case cases[] = {{"not json", 0}, {"{\"type\":\"french\"}", 0}, {"[]", 0}, {tooLong.c_str(), LANGUAGE_COUNT}};
    for (const Case& c : cases) {
        MultiLanguageManager::destroyInstance();
        setDevice("fr", "FR");
        MultiLanguageManager* manager = initWith(c.json);
        EXPECT_EQ(manager->getSupportLanguageCount(), c.offered) << c.json;
        // The device asks for French each time, so English here means that nothing was offered.
        EXPECT_EQ(manager->getCurLanguageType(), c.offered ? LANGUAGE_FRENCH : LANGUAGE_ENGLISH);
    }
    MultiLanguageManager::destroyInstance();
    MultiLanguageManager* manager = MultiLanguageManager::getInstance();
    // A file that cannot be found ends like an empty list, with a count of zero.
    manager->init("data/no_such_list.json");
    EXPECT_EQ(manager->getSupportLanguageCount(), 0);
}

TEST_F(MultiLanguageManagerTest, ChangeSwitchesTextsSheetAndStoredChoiceThenNotifies)
{
    MultiLanguageManager* manager = initWith(kFullList);
    EXPECT_EQ(getLocalString("setting_sound"), "Sound");
    engine::SpriteFrame* english = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("title.png");
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(english->getOriginalSize().width, 8);

    int posts = 0;
    // Starts as English so that French can come only from the callback. It reads the manager
    // during the post, which proves that the language is switched before observers are told.
    LanguageType seen = LANGUAGE_ENGLISH;
    engine::NotificationCenter::getInstance()->addObserver(
        this, [&](engine::Ref*) { ++posts; seen = manager->getCurLanguageType(); }, MultiLanguageManager::NOTIFY_LANGUAGE);

    manager->changeLanguage(LANGUAGE_FRENCH);
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(seen, LANGUAGE_FRENCH);
    EXPECT_EQ(getLocalString("setting_sound"), "Son");
    engine::SpriteFrame* french = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("title.png");
    ASSERT_NE(french, nullptr);
    EXPECT_EQ(french->getOriginalSize().width, 16);
    // The default of -1 is no language, so a key that was never written cannot pass for one.
    EXPECT_EQ(store()->getIntegerForKey(MultiLanguageManager::KEY_GAME_LANG, -1), LANGUAGE_FRENCH);

    // The same language again still reloads, rewrites and posts.
    store()->deleteValueForKey(MultiLanguageManager::KEY_GAME_LANG);
    // The key was deleted just above, so finding it again proves a fresh write and not a leftover
    // from the first change.
    manager->changeLanguage(LANGUAGE_FRENCH);
    EXPECT_EQ(posts, 2);
    EXPECT_EQ(store()->getIntegerForKey(MultiLanguageManager::KEY_GAME_LANG, -1), LANGUAGE_FRENCH);

    // A language the list does not offer is stored as English.
    manager->changeLanguage(LANGUAGE_ARABIC);
    EXPECT_EQ(manager->getCurLanguageType(), LANGUAGE_ENGLISH);
    EXPECT_EQ(store()->getIntegerForKey(MultiLanguageManager::KEY_GAME_LANG, -1), LANGUAGE_ENGLISH);
    // The observer refers to locals of this test and must be gone before they are.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

TEST_F(MultiLanguageManagerTest, FontsAreSharedByEveryLanguageAndReachTheBackButton)
{
    MultiLanguageManager* manager = initWith(kFullList);
    manager->changeLanguage(LANGUAGE_FRENCH);
    EXPECT_STREQ(manager->getLanguageFont(), "fonts/arial.ttf");
    EXPECT_STREQ(manager->getLanguageFont(LANGUAGE_FRENCH), "fonts/arial.ttf");
    // 99 is outside the language range and gets the default font instead of a read past the table.
    EXPECT_STREQ(manager->getLanguageFont(99), "fonts/arial.ttf");
    EXPECT_EQ(manager->getLanguageBoldFont(), "fonts/fradm.ttf");
    EXPECT_EQ(LanguageFontSource::boldFont(), "fonts/fradm.ttf");
    // The manager is itself the installed font source, so code that asks LanguageFontSource gets
    // the manager's fonts without depending on the manager's type.
    EXPECT_EQ(LanguageFontSource::getInstance(), manager);

    manager->bindLanguageFont(LANGUAGE_FRENCH, "fonts/other.ttf");
    // 40 is out of range and must be ignored. The checks below show that the French binding took
    // and the English font was left alone.
    manager->bindLanguageFont(40, "fonts/ignored.ttf");
    EXPECT_STREQ(manager->getLanguageFont(), "fonts/other.ttf");
    EXPECT_STREQ(manager->getLanguageFont(LANGUAGE_ENGLISH), "fonts/arial.ttf");
}

TEST_F(MultiLanguageManagerTest, DisplayNameMoveLeavesTheSourceEmpty)
{
    LanguageDisplayName from(LANGUAGE_GERMAN, "Deutsch");
    LanguageDisplayName to;
    to = std::move(from);
    EXPECT_EQ(to.type, LANGUAGE_GERMAN);
    EXPECT_EQ(to.name, "Deutsch");
    EXPECT_TRUE(from.name.empty()); // NOLINT(bugprone-use-after-move): the move contract is under test
}

} // namespace

namespace {

// The packaged list and string tables, as the game reads them.
TEST_F(MultiLanguageManagerTest, PackagedListOffersEveryLanguageWithItsOwnTexts)
{
    // Replaces the whole search list, so the fixture folders are out of the way and the same
    // relative list name now finds the packaged file.
    engine::FileUtils::getInstance()->setSearchPaths({(std::filesystem::current_path() / "Resources/").string()});
    MultiLanguageManager* manager = MultiLanguageManager::getInstance();
    manager->init(kListFile);
    ASSERT_EQ(manager->getSupportLanguageCount(), LANGUAGE_COUNT);
    std::set<std::string> texts;
    for (int i = 0; i < LANGUAGE_COUNT; ++i) {
        const LanguageDisplayName& row = manager->getDisplayNameList()[i];
        EXPECT_FALSE(row.name.empty());
        manager->changeLanguage(row.type);
        EXPECT_EQ(manager->getCurLanguageType(), row.type);
        const std::string text = getLocalString("rate_dialog_desc");
        // A key with no entry comes back as itself, so equality with the key means that the text
        // is missing.
        EXPECT_NE(text, "rate_dialog_desc") << manager->getCurLanguageString();
        // Catches a table copied from another language, and also a misspelt type in the list: that
        // would be offered as English and load the English text a second time.
        EXPECT_EQ(texts.count(text), 0u) << manager->getCurLanguageString() << ": " << text;
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), static_cast<size_t>(LANGUAGE_COUNT)); // each language has its own
}

} // namespace
