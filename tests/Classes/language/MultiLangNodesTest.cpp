/*
 * Checks that labels and sprites follow a language change while they are alive and stop doing so
 * once they are released. Each test starts the manager in English, builds a node through its
 * create function, then calls changeLanguage and reads the node back; the node itself is not told
 * anything by the test. The fixture images differ in width from language to language, so a width
 * tells which language's image a sprite is showing.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/RefPtr.h"
#include "language/MultiLangLabelTTF.h"
#include "language/MultiLangSprite.h"
#include "tests/Classes/language/LanguageFixture.h"

namespace {

using MultiLangNodesTest = languagetest::LanguageFixture;

TEST_F(MultiLangNodesTest, LabelFollowsTheLanguageAndKeepsItsOwnKey)
{
    MultiLanguageManager* manager = initWith(kFullList);
    std::string key = "setting_sound";
    MultiLangLabelTTF* label = MultiLangLabelTTF::create(key.c_str(), 30, engine::Color3B(1, 2, 3));
    ASSERT_NE(label, nullptr);
    // The label must hold its own copy of the key. This assignment overwrites or abandons the
    // characters that create was given, so a label that had kept the bare pointer would fail the
    // key check below and look up the wrong text on its next refresh.
    key.assign("something else entirely, long enough to leave the small-string buffer");
    EXPECT_EQ(label->getString(), "Sound");
    EXPECT_STREQ(label->getLocalStringKey(), "setting_sound");
    EXPECT_EQ(label->getTTFConfig().fontFilePath, "fonts/arial.ttf");
    EXPECT_EQ(label->getTTFConfig().fontSize, 30);
    EXPECT_EQ(label->getColor(), engine::Color3B(1, 2, 3));
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::LEFT);
    EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::TOP);

    // Bound before the change, because the label picks up its font during the refresh that the
    // change sets off.
    manager->bindLanguageFont(LANGUAGE_FRENCH, "fonts/french.ttf");
    manager->changeLanguage(LANGUAGE_FRENCH);
    EXPECT_EQ(label->getString(), "Son");
    EXPECT_EQ(label->getTTFConfig().fontFilePath, "fonts/french.ttf");
    EXPECT_EQ(label->getTTFConfig().fontSize, 30); // a refresh keeps the size

    // updateView swaps the key as well as the text, here while French is current. A key with no
    // entry is shown as it stands, as the second call checks.
    label->updateView("setting_ads_waiting");
    EXPECT_EQ(label->getString(), "Chargement de la vidéo");
    label->updateView("no_such_key");
    EXPECT_EQ(label->getString(), "no_such_key");
}

TEST_F(MultiLangNodesTest, RemovedNodesStopListening)
{
    MultiLanguageManager* manager = initWith(kFullList);
    {
        // The RefPtr adds its own reference to the one held by the release pool. The closing brace
        // gives back the first and the step after it the second, so both are needed before the
        // label is really gone.
        engine::RefPtr<MultiLangLabelTTF> label(MultiLangLabelTTF::create(
            "setting_sound", 20, engine::Size(100, 40), engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER));
        ASSERT_NE(label.get(), nullptr);
        EXPECT_EQ(label->getDimensions(), engine::Size(100, 40));
        EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
    }
    step(); // the release pool lets the label go
    manager->changeLanguage(LANGUAGE_FRENCH); // would reach a freed label if it still observed
    // There is no value left to compare: reaching this point without a crash is the result.
    SUCCEED();
}

TEST_F(MultiLangNodesTest, FrameSpriteTakesTheNewSheetsFrame)
{
    MultiLanguageManager* manager = initWith(kFullList);
    MultiLangSprite* sprite = MultiLangSprite::createWithSpriteFrameName("title.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->getIsUsingSpriteCache());
    // title.png is 8 wide in the English sheet and 16 in the French one.
    EXPECT_EQ(sprite->getContentSize().width, 8);
    manager->changeLanguage(LANGUAGE_FRENCH);
    EXPECT_EQ(sprite->getContentSize().width, 16);
    // German has no sheet: the frame is gone from the cache and the image stays.
    manager->changeLanguage(LANGUAGE_GERMAN);
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("title.png"), nullptr);
    // The sprite goes on showing the French frame although the cache no longer knows the name, so
    // a missing sheet does not blank a node already on screen.
    EXPECT_EQ(sprite->getContentSize().width, 16);
    EXPECT_EQ(MultiLangSprite::createWithSpriteFrameName("no_such.png"), nullptr);
}

TEST_F(MultiLangNodesTest, FileSpriteKeepsItsImageWhenTheNewLanguageLacksIt)
{
    MultiLanguageManager* manager = initWith(kFullList);
    // The %s stands for the language's folder name, so English loads language/english/flag.png,
    // which is 32 wide, and German loads one that is 4 wide.
    MultiLangSprite* sprite = MultiLangSprite::createWithFileNameFormat("language/%s/flag.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->getIsUsingSpriteCache());
    EXPECT_EQ(sprite->getContentSize().width, 32);
    manager->changeLanguage(LANGUAGE_FRENCH); // no flag in French
    EXPECT_EQ(sprite->getContentSize().width, 32);
    // The failed French load must not have lost the format string: the sprite still finds the
    // German file from it.
    manager->changeLanguage(LANGUAGE_GERMAN);
    EXPECT_EQ(sprite->getContentSize().width, 4);
    // With no file for the current language at creation there is no older image to keep, so the
    // result is null.
    EXPECT_EQ(MultiLangSprite::createWithFileNameFormat("language/%s/none.png"), nullptr);
}

} // namespace
