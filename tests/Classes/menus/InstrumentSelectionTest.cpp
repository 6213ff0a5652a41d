/*
 * Drives the instrument screen of the booted application with taps, drags and stepped frames, and
 * checks that the row marks, the instrument in use and the player a note reaches agree. Each test
 * that needs the screen opens it from the home page first, because the helpers search the node
 * tree of that scene for rows. The level in the game data decides which rows can be chosen, so
 * tests set it to 1 to get locked rows and to 99 to free them. Frames are stepped after each
 * input, before its result is read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/GameData.h"
#include "data/SongManager.h"
#include "desktop/stand-ins/SoundNotePlayer.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/scene/SceneManager.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "gui/zemUITableView.h"
#include "midi/MIDIDriver.h"
#include "menus/InstrumentListItem.h"
#include "menus/InstrumentSetScene.h"
#include "menus/MusicInstrumentKey.h"
#include "model/MusicInstrumentModel.h"
#include "model/SongNoteModel.h"
#include "screens/home/HomePageLayer.h"
#include "screens/home/HomeSelectItem.h"
#include "tests/Classes/menus/MenusFixture.h"

using namespace engine;

namespace {

class InstrumentSelectionTest : public menustest::MenusTest {
protected:
    // Ends in a dynamic_cast, so it returns null when the tap led to some other scene; callers
    // assert on that before using the result.
    InstrumentSetScene* openInstruments()
    {
        harness->tap(centreOf(home()->getHomePageLayer()->getInstrumentsEntry()));
        harness->step(10);
        return dynamic_cast<InstrumentSetScene*>(harness->getRunningScene());
    }
    // Walks depth first and visits a row before what lies under it. It reaches only rows that hang
    // in the tree at this moment, not every entry of the catalogue.
    static void forEachRow(Node* node, const std::function<void(InstrumentListItem*)>& visit)
    {
        for (Node* child : node->getChildren()) {
            if (auto* row = dynamic_cast<InstrumentListItem*>(child))
                visit(row);
            forEachRow(child, visit);
        }
    }
    // Returns null when no row of that type is in the tree, which can simply mean that the list
    // has not scrolled to it. With several matches the last one visited wins.
    InstrumentListItem* row(InstrumentSetScene* scene, MUSIC_INSTRUMENTS_TYPE type)
    {
        InstrumentListItem* found = nullptr;
        forEachRow(scene, [&](InstrumentListItem* r) {
            if (r->getInstrumentType()->getType() == type)
                found = r;
        });
        return found;
    }
    // A visible mark is not enough, since it may show another frame; the row counts as selected
    // only if the frame on display is the selected one.
    static bool showsSelected(InstrumentListItem* r)
    {
        return r->getUseMark()->isVisible() &&
               r->getUseMark()->isFrameDisplayed(
                   SpriteFrameCache::getInstance()->getSpriteFrameByName(InstrumentListItem::kSelected));
    }
    int selectedRows(InstrumentSetScene* scene)
    {
        int n = 0;
        forEachRow(scene, [&](InstrumentListItem* r) { n += showsSelected(r) ? 1 : 0; });
        return n;
    }
    // Asks for the pair of selector and target, so it tells whether the preview's timer is
    // registered for the SongManager, not whether a sound comes out.
    static bool previewPlaying()
    {
        return SceneManager::getInstance()->getScheduler()->isScheduled(
            schedule_selector(SongManager::onSoundPlaying), SongManager::getInstance());
    }
    // Sounds one note through the instrument in use; says which player it reached.
    static std::string soundOneNote()
    {
        // Overwrites the last request, so that a file name left by an earlier note cannot be taken
        // for the answer to this one.
        SoundNotePlayer::getInstance()->playSound("reset");
        const size_t midiBefore = MIDIDriver::getInstance()->getPendingNoteCount();
        SongNoteModel* note = SongNoteModel::create("c1[L]");  // ours to release
        SongManager::getInstance()->playNote(note, true);
        note->release();
        // A count that has grown since it was read above means the synthesizer got the note.
        // Otherwise the answer is the sound player's last request, which is still "reset" if
        // neither player was reached.
        if (MIDIDriver::getInstance()->getPendingNoteCount() > midiBefore)
            return "midi";
        return SoundNotePlayer::getInstance()->getLastRequest();
    }
};

TEST_F(InstrumentSelectionTest, KeysFollowTheProgramNumbersAndTheCatalogueWordsAndUnknownOnesAreThePiano)
{
    // The last two numbers, 5 and -1, have no key of their own and must fall back to "piano"
    // rather than to null or to a neighbour's key.
    const struct {
        int type;
        const char* key;
    } cases[] = {{0, "piano"},      {1, "piano_bright"}, {2, "piano_electric"}, {3, "piano_honky"},
                 {10, "musicbox"}, {27, "guitar"},      {33, "bass"},          {112, "tinklebel"},
                 {116, "taiko"},    {5, "piano"},        {-1, "piano"}};
    for (const auto& c : cases)
        EXPECT_STREQ(getMusicInstrumentKey(static_cast<MUSIC_INSTRUMENTS_TYPE>(c.type)), c.key) << c.type;
    // The name shown agrees with the icon the catalogue gives every instrument.
    for (MusicInstrumentModel* instrument : SongManager::getInstance()->getSupportInstruments())
        EXPECT_EQ(instrument->getIcon(), std::string("instruments/") + getMusicInstrumentKey(instrument->getType()) + ".png");
}

TEST_F(InstrumentSelectionTest, RowsShowInUseLockedAndFreeAndThePreviewRunsWhileShown)
{
    GameData::getInstance()->setLevel(1);
    InstrumentSetScene* scene = openInstruments();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(previewPlaying());
    EXPECT_EQ(selectedRows(scene), 1);
    InstrumentListItem* piano = row(scene, MUSIC_INSTRUMENTS_PIANO);
    ASSERT_NE(piano, nullptr);
    EXPECT_TRUE(showsSelected(piano));
    // Counted so that the checks inside the visitor cannot pass merely because no locked row was
    // met.
    int locked = 0;
    forEachRow(scene, [&](InstrumentListItem* r) {
        if (r->getInstrumentType()->getLevel() > 1) {
            ++locked;
            EXPECT_TRUE(r->getLevelLabel()->isVisible());
            EXPECT_FALSE(r->getUseMark()->isVisible());
        }
    });
    EXPECT_GT(locked, 0);
    harness->saveScreenshot("build/menus-instruments-en.png");

    harness->pressBack();
    harness->step(3);
    EXPECT_NE(home(), nullptr);
    // Leaving the screen has to take the timer off again, or the preview would go on over the home
    // page.
    EXPECT_FALSE(previewPlaying());
}

TEST_F(InstrumentSelectionTest, ChoosingAnUnlockedInstrumentRoutesNotesToTheSynthesizerAndIsKept)
{
    GameData::getInstance()->setIsVoiceEnable(true);
    GameData::getInstance()->setLevel(99);
    // The starting point for the "midi" answer below: before anything is chosen, the same note
    // asks the sound player for a file.
    EXPECT_EQ(soundOneNote(), "music/c1.mp3");

    InstrumentSetScene* scene = openInstruments();
    ASSERT_NE(scene, nullptr);
    // A row well inside the view, clear of the back bar.
    InstrumentListItem* electric = row(scene, MUSIC_INSTRUMENTS_PIANO_ELECTRIC);
    ASSERT_NE(electric, nullptr) << "the electric piano row is not in view";
    // The counter's address doubles as the key under which the observer is added and removed, and
    // the lambda writes to this local, so the observer must be gone before the test returns.
    int posts = 0;
    NotificationCenter::getInstance()->addObserver(&posts, [&posts](Ref*) { ++posts; },
                                                   InstrumentSetScene::NOTIFY_INSTRUMENT);
    harness->tap(centreOf(electric));
    harness->step(3);
    NotificationCenter::getInstance()->removeAllObservers(&posts);
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(SongManager::getInstance()->getInstrumentsType(), MUSIC_INSTRUMENTS_PIANO_ELECTRIC);
    EXPECT_EQ(selectedRows(scene), 1);
    EXPECT_TRUE(showsSelected(electric));
    EXPECT_TRUE(previewPlaying());
    EXPECT_EQ(soundOneNote(), "midi");

    // A second tap on the row in use posts nothing.
    harness->tap(centreOf(electric));
    harness->step(3);
    EXPECT_EQ(posts, 1);

    // Boots the application again, so the instrument read next has to come from what was saved.
    // The scene and row pointers from before are not used past this point.
    boot();
    EXPECT_EQ(SongManager::getInstance()->getInstrumentsType(), MUSIC_INSTRUMENTS_PIANO_ELECTRIC);
}

TEST_F(InstrumentSelectionTest, LockedRowsADragAndAReleaseOutsideChooseNothing)
{
    GameData::getInstance()->setLevel(1);
    InstrumentSetScene* scene = openInstruments();
    ASSERT_NE(scene, nullptr);
    InstrumentListItem* lockedRow = nullptr;
    forEachRow(scene, [&](InstrumentListItem* r) {
        // Takes the first locked row whose centre lies more than 300 points up, which keeps the
        // tap away from the bar at the bottom.
        if (lockedRow == nullptr && r->getInstrumentType()->getLevel() > 1 && centreOf(r).y > 300)
            lockedRow = r;
    });
    ASSERT_NE(lockedRow, nullptr);
    harness->tap(centreOf(lockedRow));
    harness->step(3);
    EXPECT_EQ(SongManager::getInstance()->getInstrumentsType(), MUSIC_INSTRUMENTS_PIANO);

    // Unlocked now, but the finger drags more than 5 points, or leaves the row.
    GameData::getInstance()->setLevel(99);
    // The level rose while the screen stayed open, so the row must judge its lock at the touch and
    // not when it was built.
    const Vec2 start = centreOf(lockedRow);
    // The first end breaks the distance limit, 8 points against 5; the second lands 1000 points to
    // the side, off the row.
    for (const Vec2& end : {start + Vec2(0, 8), start + Vec2(1000, 0)}) {
        harness->touchBegan(0, start);
        harness->step();
        harness->touchMoved(0, end);
        harness->touchEnded(0, end);
        harness->step(3);
        EXPECT_EQ(SongManager::getInstance()->getInstrumentsType(), MUSIC_INSTRUMENTS_PIANO);
    }
    // A wobble of 5 points or less still chooses.
    harness->touchBegan(0, start);
    harness->step();
    harness->touchMoved(0, start + Vec2(0, 4));
    harness->touchEnded(0, start + Vec2(0, 4));
    harness->step(3);
    // Compared with the row's own type, because the row was found by a search and not by name.
    EXPECT_EQ(SongManager::getInstance()->getInstrumentsType(), lockedRow->getInstrumentType()->getType());
}

TEST_F(InstrumentSelectionTest, TheLastInstrumentEndsAboveTheBackBar)
{
    InstrumentSetScene* scene = openInstruments();
    ASSERT_NE(scene, nullptr);
    dragToEnd(scene->getTableView());
    harness->saveScreenshot("build/menus-instruments-end.png");

    const std::vector<MusicInstrumentModel*> instruments = SongManager::getInstance()->getSupportInstruments();
    InstrumentListItem* last = row(scene, instruments.back()->getType());
    ASSERT_NE(last, nullptr);
    // Half a point is allowed for rounding in the scroll position.
    EXPECT_GE(bottomOf(last), backBarTop() - 0.5f);

    // Back at the top, the empty cell below the last row is reused for rows that show.
    dragToStart(scene->getTableView());
    TableView* table = scene->getTableView()->getTableView();
    // Rows have the indexes 0 to size - 1, so size is the empty cell after them. Null means that
    // the table has given it up after scrolling away.
    EXPECT_EQ(table->cellAtIndex(ssize_t(instruments.size())), nullptr);
    for (TableViewCell* cell : table->getCellsInUse()) {
        auto* shown = cell->getChildByName<InstrumentListItem*>("content");
        ASSERT_NE(shown, nullptr) << "cell " << cell->getIdx() << " is empty";
        // Catches a reused cell that still shows the instrument of its former index.
        EXPECT_EQ(shown->getInstrumentType(), instruments[size_t(cell->getIdx())]);
    }
}

} // namespace
