/*
 * Opens the level-up dialog over a plain scene, and once through the real results screen, and
 * checks its contents, the timing of its rows, its touches and the gold. openAtLevel stores the
 * level before it creates the dialog, which takes its contents from there. Levels with or without
 * rewards are searched for in the catalogues rather than written down here. Many checks depend on
 * the number of frames stepped since the dialog was added, so a change to the animation times
 * means changing those steps too.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "challenge/ChallengeModel.h"
#include "challenge/ChallengesManager.h"
#include "common/CSceneEx.h"
#include "common/CStrinCfg.h"
#include "common/MySprite.h"
#include "data/GameData.h"
#include "data/SongManager.h"
#include "data/SongRecordManager.h"
#include "data/SongRecordModel.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "menus/InstrumentListItem.h"
#include "menus/InstrumentSetScene.h"
#include "menus/LevelUpDialog.h"
#include "menus/RewardedSongItem.h"
#include "model/MusicInstrumentModel.h"
#include "screens/over/GameOverScene.h"
#include "tests/Classes/menus/MenusFixture.h"

using namespace engine;

namespace {

class LevelUpDialogTest : public menustest::MenusTest {
protected:
    // A plain screen over the home scene stands for the results screen the dialog opens on.
    LevelUpDialog* openAtLevel(int level)
    {
        // Set first, because create() is given no level and has to find it in the game data.
        GameData::getInstance()->setLevel(level);
        results = engine::createAutoreleased<CSceneEx>();
        SceneManager::getInstance()->pushScene(results);
        // Lets the pushed scene start running before the dialog is added, so the frames the tests
        // step afterwards count from the dialog's own start.
        harness->step(2);
        LevelUpDialog* dialog = LevelUpDialog::create();
        results->addChild(dialog, 101);
        return dialog;
    }
    // Looks for an instrument whose level is exactly this one, not for those already unlocked
    // below it.
    static bool instrumentAt(int level)
    {
        for (MusicInstrumentModel* instrument : SongManager::getInstance()->getSupportInstruments())
            if (instrument->getLevel() == level)
                return true;
        return false;
    }
    // A level that unlocks an instrument and at least one song, from the shipped catalogues.
    static int richLevel()
    {
        // Tries the levels 2 to 59 and takes the lowest match; 0 means that there was none.
        for (int level = 2; level < 60; ++level)
            if (instrumentAt(level) && !SongRecordManager::getInstance()->getUnlockSongsForLevel(level).empty())
                return level;
        return 0;
    }
    // The counterpart of richLevel: neither an instrument nor a song may belong to the level. A
    // level with just one of the two fits neither search.
    static int bareLevel()
    {
        for (int level = 2; level < 60; ++level)
            if (!instrumentAt(level) && SongRecordManager::getInstance()->getUnlockSongsForLevel(level).empty())
                return level;
        return 0;
    }

    // The scene last pushed by openAtLevel, null before that. It is a plain pointer that the
    // fixture does not own, and tests compare it with the running scene.
    CSceneEx* results = nullptr;
};

TEST_F(LevelUpDialogTest, ALevelWithAnInstrumentAndSongsSlidesThemInUnderThePanelInTurn)
{
    const int level = richLevel();
    ASSERT_GT(level, 0) << "no level unlocks both an instrument and a song";
    LevelUpDialog* dialog = openAtLevel(level);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->getUnlockedInstrument(), nullptr);
    EXPECT_EQ(dialog->getUnlockedInstrument()->getLevel(), level);
    const auto songs = SongRecordManager::getInstance()->getUnlockSongsForLevel(level);
    // The number of rows is capped: if kMaxSongRows were 3, five songs would give 3 rows and two
    // songs 2.
    ASSERT_EQ(dialog->getSongRowCount(), int(std::min<size_t>(songs.size(), LevelUpDialog::kMaxSongRows)));
    EXPECT_EQ(dialog->getSongRow(0)->getSong(), songs[0]);
    EXPECT_EQ(dialog->getSongRow(0)->getTitle()->getString(), songs[0]->getTitle());
    EXPECT_FALSE(dialog->getInstrumentRow()->isVisible());

    Sprite* panel = dialog->getPanel();
    // The panel is placed by its centre, so half its height leads to the lower edge: at y 500 and
    // 300 high, the edge is at 350.
    const float panelBottom = panel->getPositionY() - panel->getContentSize().height / 2;
    harness->step(12);  // the panel's opening takes 0.25 s; the rows wait for it
    EXPECT_FALSE(dialog->getInstrumentRow()->isVisible());
    // Twelve frames fall short of the panel's opening time and eighteen are past it, so the two
    // checks enclose the moment at which the row appears.
    harness->step(6);
    EXPECT_TRUE(dialog->getInstrumentRow()->isVisible());
    // Already visible but still below its resting place, which shows that it slides in and does
    // not jump there.
    EXPECT_LT(dialog->getInstrumentRow()->getPositionY(), panelBottom);
    EXPECT_LT(dialog->getSongRow(0)->getPositionY(), 1.0f) << "the first song row waits for the instrument row";
    harness->step(14);  // 0.45 s and a frame or two: the instrument row has arrived
    EXPECT_NEAR(dialog->getInstrumentRow()->getPositionY(), panelBottom, 0.5f);
    // Ample time for the song rows, which come one after another behind the instrument row.
    harness->step(60);
    // The first song row's top hangs (121 - 40) + 10 points under the panel's lower edge.
    EXPECT_NEAR(dialog->getSongRow(0)->getPositionY(), panelBottom - 91.0f, 0.5f);
    // The level is only sure to unlock one song, so a second row may not exist.
    if (dialog->getSongRowCount() > 1) {
        // One row of 100 points and a gap of 10 further down than the first: 91 + 100 + 10 = 201
        // points under the panel's edge.
        EXPECT_NEAR(dialog->getSongRow(1)->getPositionY(), panelBottom - 91.0f - 100.0f - 10.0f, 0.5f);
    }
    harness->saveScreenshot("build/menus-levelup-en.png");
}

TEST_F(LevelUpDialogTest, ABareLevelShowsOnlyThePanelAndTheCloseButtonRemovesIt)
{
    const int level = bareLevel();
    ASSERT_GT(level, 0);
    LevelUpDialog* dialog = openAtLevel(level);
    // With nothing to show, the row is not created at all; at a rich level it exists from the
    // start and is merely hidden.
    EXPECT_EQ(dialog->getInstrumentRow(), nullptr);
    EXPECT_EQ(dialog->getSongRowCount(), 0);
    harness->step(30);
    // Closing takes the dialog off its parent, which may drop the last reference. The extra one
    // keeps the pointer valid for the getParent() check and is given back after it.
    dialog->retain();
    harness->tap(centreOf(dialog->getCloseButton()));
    harness->step(10);
    EXPECT_EQ(dialog->getParent(), nullptr);
    dialog->release();
}

// The results pay the level's gold; the dialog's plate only shows it, and so must not look like
// a button that would: its shade lies inside its top edge, where a button has its base under it.
TEST_F(LevelUpDialogTest, TheGoldPlateShowsTheRewardAsASunkenFigureAndATapOnItDoesNothing)
{
    LevelUpDialog* dialog = openAtLevel(bareLevel());
    harness->step(30);
    Node* plate = dialog->getPanel()->getChildByName(LevelUpDialog::kGoldPlateName);
    ASSERT_NE(plate, nullptr);
    Label* figure = nullptr;
    // Keeps the first label among the children and passes over whatever else the plate holds.
    for (Node* child : plate->getChildren())
        figure = figure != nullptr ? figure : dynamic_cast<Label*>(child);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->getString(), std::to_string(GameData::getInstance()->getLevelUpRewardGolds()));

    // The bands just inside the top and the bottom edge, right of the figure and clear of the
    // rounded ends.
    const Size size = plate->getContentSize();
    // Adds up red, green and blue of 16 pixels, four across and four deep, so a smaller sum means
    // a darker band. Heights count from the bottom: on a plate 60 high, an inset of 2 reads y = 58
    // at the top and y = 2 at the bottom.
    auto band = [&](bool top) {
        int sum = 0;
        for (float x : {0.55f, 0.62f, 0.69f, 0.76f})
            for (float inset : {2.0f, 3.0f, 4.0f, 5.0f}) {
                const float y = top ? size.height - inset : inset;
                const Color4B p = harness->pixelAt(plate->convertToWorldSpace(Vec2(x * size.width, y)));
                sum += p.r + p.g + p.b;
            }
        return sum;
    };
    EXPECT_LT(band(true), band(false)) << "shaded inside the top edge, no raised base under the face";

    // Read just before the tap, so that any payment made by the tap would show as a difference.
    const int gold = GameData::getInstance()->getGoldNum();
    harness->tap(centreOf(plate));
    harness->step(10);
    EXPECT_EQ(dialog->getParent(), results) << "only the close button closes the dialog";
    EXPECT_EQ(GameData::getInstance()->getGoldNum(), gold);
}

TEST_F(LevelUpDialogTest, OnlyATouchThatBeginsAndEndsOnTheInstrumentRowOpensTheInstruments)
{
    const int level = richLevel();
    ASSERT_GT(level, 0);
    LevelUpDialog* dialog = openAtLevel(level);
    // The row must have arrived before its centre is taken, or the touches below would aim at a
    // place it is only passing.
    harness->step(40);
    const Vec2 row = centreOf(dialog->getInstrumentRow());

    // Finger 0 starts on the row but lifts 400 points above it, while finger 1 starts and ends on
    // the row in between. Neither may open the instruments.
    harness->touchBegan(0, row);
    harness->step();
    harness->touchBegan(1, row + Vec2(0, 5));  // a second finger is not the dialog's
    harness->touchEnded(1, row + Vec2(0, 5));
    harness->touchMoved(0, row + Vec2(0, 400));
    harness->touchEnded(0, row + Vec2(0, 400));
    harness->step(3);
    EXPECT_EQ(harness->getRunningScene(), results);

    harness->tap(row);
    harness->step(3);
    EXPECT_NE(dynamic_cast<InstrumentSetScene*>(harness->getRunningScene()), nullptr);
    // One step back must reach home directly, because opening the instruments took the results
    // screen off the stack.
    harness->pressBack();
    harness->step(3);
    EXPECT_NE(home(), nullptr) << "the results screen under the dialog was popped";
}

TEST_F(LevelUpDialogTest, ASongsPlayButtonMakesItTheChallengeSongAndStartsTheSongMode)
{
    const int level = richLevel();
    ASSERT_GT(level, 0);
    LevelUpDialog* dialog = openAtLevel(level);
    // The song rows arrive last, so this wait is longer than the one for the instrument row.
    harness->step(90);
    RewardedSongItem* row = dialog->getSongRow(0);
    // Copied now, because the tap makes the results scene go and the dialog and its rows with it.
    const int id = row->getSong()->getID();
    // A null song changes nothing.
    dialog->onSongSelectCallabck(nullptr, nullptr);
    EXPECT_EQ(harness->getRunningScene(), results);
    harness->tap(centreOf(row->getPlayButton()));
    harness->step(5);
    EXPECT_EQ(SongManager::getInstance()->getChallengeSongID(), id);
    EXPECT_FALSE(SongManager::getInstance()->getIsRandomChallengeSong());
    // The results screen under the dialog goes; the launcher starts the song mode over home.
    EXPECT_NE(harness->getRunningScene(), results);
}

} // namespace

namespace {

TEST_F(LevelUpDialogTest, ATranslationWithAStrayPercentShowsAsWrittenWithItsLevel)
{
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs that go on at the same time from writing to one
    // file.
    const fs::path file = fs::temp_directory_path() / ("levelup-strings-" + std::to_string(::getpid()) + ".xml");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before loadString reads it.
    std::ofstream(file) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<string>\n"
                           "  <item key=\"level_up_title\" value=\"%s%n Level %d!\"/>\n"
                           "  <item key=\"level_unlock\" value=\"%s from %d\"/>\n</string>\n";
    // The path is static and outlives this test, so it is kept here to be put back at the end.
    const std::string shipped = CStrinCfg::getStringFile();
    CStrinCfg::setStringFile(file.string());
    CStrinCfg::getInstance()->loadString();

    // Created after the strings are loaded, as the title is built from them. Only %d is replaced,
    // so "%s%n Level %d!" becomes "%s%n Level 3!" at level 3.
    LevelUpDialog* dialog = openAtLevel(3);
    bool titled = false;
    for (Node* child : dialog->getPanel()->getChildren())
        if (auto* label = dynamic_cast<Label*>(child))
            titled = titled || label->getString() == "%s%n Level 3!";
    EXPECT_TRUE(titled) << "the title keeps the stray placeholders as text";
    MusicInstrumentModel* instrument = SongManager::getInstance()->getSupportInstruments().back();
    InstrumentListItem* row = InstrumentListItem::create(instrument, 600, 150);
    ASSERT_NE(row, nullptr);
    // The same rule in a second place: for an instrument of level 7 the label would read "%s from
    // 7".
    EXPECT_EQ(row->getLevelLabel()->getString(), "%s from " + std::to_string(instrument->getLevel()));

    // The path alone changes nothing that is already loaded; the second call reads the shipped
    // strings back in before the temporary file is removed.
    CStrinCfg::setStringFile(shipped);
    CStrinCfg::getInstance()->loadString();
    fs::remove(file);
}

TEST_F(LevelUpDialogTest, TheSongResultsOpenItHalfASecondAfterAPlayThatCompletesALevel)
{
    ChallengeModel* songMode = ChallengesManager::getInstance()->getRecord(static_cast<eGameMode>(0));
    ASSERT_NE(songMode, nullptr);
    // The results screen is given no mode of its own here, so the current challenge has to be set
    // before it is shown.
    ChallengesManager::getInstance()->setCurrentChallenge(songMode);
    GameData* data = GameData::getInstance();
    // If the level needs 3 plays, the loop below adds 2, neither of which may complete it; the
    // third is left to the results screen.
    const int level = data->getLevel();
    // Every play but the last one that the level needs.
    for (int i = 1; i < data->getLevelUpNeedTimes(); ++i)
        ASSERT_FALSE(data->addGamePlayed(songMode->getID()));

    GameOverScene* over = GameOverScene::create();
    over->setRecord(SongRecordManager::getInstance()->getRecords()[0]);
    over->setScore(10);
    over->setCrownNum(1);
    // A value that must not survive: the total expected below leaves no room for these 1000.
    over->setRewardGold(1000);
    // The balance before the scene is pushed, so it holds neither the score's gold nor the
    // level's.
    const int gold = data->getGoldNum();
    SceneManager::getInstance()->pushScene(over);
    harness->step(20);
    EXPECT_EQ(data->getLevel(), level + 1);
    // Read once the level has gone up, so it is the figure for the level just reached.
    const int levelGold = data->getLevelUpRewardGolds();
    EXPECT_EQ(over->getRewardGold(), 1 + levelGold) << "the score's tenth and the level's gold, nothing set before";
    // With a score of 10 and a level reward of 50, the balance has grown by 1 + 50 = 51 at this
    // point, while the label still reads "1".
    EXPECT_EQ(data->getGoldNum(), gold + 1 + levelGold);
    EXPECT_EQ(over->getGoldLabel()->getString(), "1") << "the level's gold shows with its dialog";
    // Searches the direct children afresh at each call, so the same lambda serves before and after
    // the dialog appears; null means it is not there yet.
    auto findDialog = [over]() -> LevelUpDialog* {
        for (Node* child : over->getChildren())
            if (auto* dialog = dynamic_cast<LevelUpDialog*>(child))
                return dialog;
        return nullptr;
    };
    EXPECT_EQ(findDialog(), nullptr) << "not before half a second";
    // Together with the 20 frames before, this goes past the half second after which the dialog
    // opens.
    harness->step(30);
    LevelUpDialog* dialog = findDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), 101);
    // Only the label catches up when the dialog opens, from "1" to the full sum; the balance was
    // settled earlier and must stay as it was.
    EXPECT_EQ(over->getGoldLabel()->getString(), std::to_string(1 + levelGold));
    EXPECT_EQ(data->getGoldNum(), gold + 1 + levelGold) << "the dialog pays nothing more";
}

} // namespace
