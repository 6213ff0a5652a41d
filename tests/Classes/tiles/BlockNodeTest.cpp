/*
 * Tests single tiles of the playing field: their size, touch area, sounds, holds and special
 * states. Notes are built by hand and kept in a shared list, a tile is placed at a fixed spot in
 * the scene, and fingers are simulated while frames are stepped. Reading the played notes also
 * empties their list, so each check sees only what has sounded since the last one. One test builds
 * whole song and lightning fields instead, to check long tiles at full scrolling speed.
 */
#include <functional>

#include "arcade/LightningModeBlocksLayer.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "model/SongNoteModel.h"
#include "tests/Classes/tiles/TilesFixture.h"

namespace {

using engine::Vec2;


// Notes that live as long as the test, as the catalogue's do in the game.
engine::RefVector<SongNoteModel*> g_notes;

// The tile length and the beats are set here and not taken from the token, so a test that needs
// other beats must set them on the returned note. The list takes its own reference before the
// creator's is released; in the other order the note could be destroyed in between. The caller
// gets a pointer it doesn't own, valid until TearDown.
SongNoteModel* noteOf(const std::string& token, float tileLength)
{
    SongNoteModel* note = SongNoteModel::create(token);
    note->setTileLength(tileLength);
    note->setNoteBeats(SongNoteModel::getDurationByChar("K"));
    g_notes.pushBack(note);
    note->release();
    return note;
}

class BlockNodeTest : public tilestest::TilesFixture {
protected:
    void TearDown() override
    {
        // The base fixture goes first, so the notes outlive everything it tears down.
        TilesFixture::TearDown();
        g_notes.clear();
    }
};

// A tile with its touches enabled, its bottom-left corner at (0, 320), counting its callbacks.
struct PlacedTile {
    BlockNode* block = nullptr;
    int starts = 0;
    int ends = 0;
};

// With the bottom-left corner as anchor, a point in the tile is its height plus 320: a one-row
// tile covers y 320 to 640. The listener is added only once the tile is in the scene. The scene
// keeps the tile, so callers remove it before placing the next at the same spot.
PlacedTile place(engine::Scene* scene, BlockNode* block)
{
    PlacedTile placed;
    placed.block = block;
    block->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    block->setPosition(Vec2(0, 320));
    scene->addChild(block);
    block->addListener();
    return placed;
}

TEST_F(BlockNodeTest, TileCountFollowsTheNotesTileLength)
{
    // The length is rounded up to whole rows: 1.01 gives 2 and 2.5 gives 3, while 0.5 still fills
    // one. A tile is long as soon as it has more than one row.
    struct Case {
        BLOCK_TYPE type;
        float tileLength;
        int count;
        bool isLong;
    } cases[] = {
        {BLOCK_TYPE_NOTE, 1.0f, 1, false},
        {BLOCK_TYPE_NOTE, 1.01f, 2, true},
        {BLOCK_TYPE_NOTE, 0.5f, 1, false},
        {BLOCK_TYPE_NOTE, 2.5f, 3, true},
        {BLOCK_TYPE_ARCADE, 2.0f, 1, false}, // arcade tiles are always one row
    };
    for (const Case& c : cases) {
        BlockNode* block = BlockNode::create(noteOf("c1[K]", c.tileLength), {}, c.type);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->getTilesCount(), c.count) << c.tileLength;
        EXPECT_EQ(block->getIsLongTile(), c.isLong) << c.tileLength;
        // The height follows the rounded count, so 2.5 rows are drawn as 3, or 960 points, and not
        // as 800.
        EXPECT_FLOAT_EQ(block->getContentSize().height, kUnitH * c.count) << c.tileLength;
        EXPECT_FLOAT_EQ(block->getContentSize().width, kUnitW);
    }
    BlockNode* red = BlockNode::create(BLOCK_TYPE_RED);
    EXPECT_EQ(red->getMainNote(), nullptr);
    EXPECT_FALSE(red->hasListener());
    EXPECT_TRUE(BlockNode::create(BLOCK_TYPE_START)->hasListener()); // start tiles listen at once
}

TEST_F(BlockNodeTest, NoteTilesTakeTouchesHalfARowBeyondTheirEdges)
{
    // A row is 320 points high, so half a row adds 160 at either end and a note tile answers from
    // y 160 to 800. The cases at 170 and 790 lie just inside, the one at 150 just outside.
    struct Case {
        BLOCK_TYPE type;
        Vec2 at;
        bool taken;
    } cases[] = {
        {BLOCK_TYPE_NOTE, {90, 480}, true},         // inside
        {BLOCK_TYPE_NOTE, {90, 320 - 150}, true},   // within half a row below
        {BLOCK_TYPE_NOTE, {90, 640 + 150}, true},   // within half a row above
        {BLOCK_TYPE_NOTE, {90, 320 - 170}, false},  // beyond it
        {BLOCK_TYPE_NOTE, {200, 480}, false},       // the next column
        {BLOCK_TYPE_START, {90, 480}, true},
        {BLOCK_TYPE_START, {90, 320 - 150}, false}, // start tiles have no widened box
    };
    for (const Case& c : cases) {
        // Only the note type gets a note; a start tile is created without one.
        PlacedTile tile = place(scene, BlockNode::create(c.type == BLOCK_TYPE_NOTE ? noteOf("c1[K]", 1) : nullptr, {}, c.type));
        int started = 0;
        tile.block->setTouchStartCallback([&started](BlockNode*) { ++started; });
        tap(c.at);
        EXPECT_EQ(tile.block->getIsPlayed(), c.taken) << c.type << " at " << c.at.x << "," << c.at.y;
        EXPECT_EQ(started, c.taken ? 1 : 0);
        // Every case uses the same spot, so a tile left here could take the next case's tap.
        tile.block->removeFromParent();
    }
}

TEST_F(BlockNodeTest, ATapSoundsTheNoteAtOnceAndTheFirstSecondNoteInTheNextFrame)
{
    std::vector<SongNoteModel*> seconds{noteOf("e1[L]", 0.5f), noteOf("f1[L]", 0.5f)};
    PlacedTile tile = place(scene, BlockNode::create(noteOf("c1[K]", 1), seconds, BLOCK_TYPE_NOTE));
    tap(Vec2(90, 480));
    EXPECT_EQ(playedNotes(), std::vector<std::string>{"music/c1.mp3"});
    EXPECT_EQ(tile.block->getScore(), 1);
    // The second note is not due within the tap itself, which the check above confirms, so some
    // frames must pass before it is heard.
    step(3);
    // A one-row tile sounds only its first second note.
    EXPECT_EQ(playedNotes(), std::vector<std::string>{"music/e1.mp3"});
    EXPECT_FALSE(tile.block->hasListener()); // a played tile never takes another touch
}

TEST_F(BlockNodeTest, ATileThatTheFieldRefusesOrASecondFingerSwallowsTheTouch)
{
    int below = 0;
    // Counts the touches that get past the tile. Since it would accept any touch, a count of zero
    // means that the tile swallowed them.
    auto* under = engine::EventListenerTouchOneByOne::create();
    under->onTouchBegan = [&below](engine::Touch*, engine::Event*) { ++below; return true; };
    input()->addEventListenerWithFixedPriority(under, 1);

    PlacedTile refused = place(scene, BlockNode::create(noteOf("c1[K]", 1), {}, BLOCK_TYPE_NOTE));
    // The refusal must stop the tile from being played without letting the touch through to what
    // lies below.
    refused.block->setTouchCheckCallback([](BlockNode*) { return false; });
    tap(Vec2(90, 480));
    EXPECT_FALSE(refused.block->getIsPlayed());
    EXPECT_EQ(below, 0);
    refused.block->removeFromParent();

    PlacedTile held = place(scene, BlockNode::create(noteOf("c1[J]", 2), {}, BLOCK_TYPE_NOTE));
    // Two fingers with different IDs on the same two-row tile: the first starts the hold, and the
    // second may neither score, sound a note nor pass through.
    press(Vec2(90, 400), 1);
    press(Vec2(90, 420), 2);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(held.block->getScore(), 1);
    EXPECT_EQ(playedNotes().size(), 1u);
}

TEST_F(BlockNodeTest, ALongTileIsHeldFromWhereTheFingerLands)
{
    // 1280 points a second are four rows a second, or about 21 points a frame.
    GameData::getInstance()->setBlockMoveSpeed(1280);
    // Created only to read the cap's height, which the expected positions below depend on; it
    // never enters the scene.
    BlockNode* probe = BlockNode::create(noteOf("c1[JK]", 3), {}, BLOCK_TYPE_NOTE);
    const float cap = probe->getCapHeight();
    ASSERT_GT(cap, 0);
    const float tileH = 3 * kUnitH;
    // The cap starts 0.35 of its height below the finger, but never below the tile's bottom: a
    // press at 0.2 of the cap's height would give a negative position and ends up at 0. A press
    // 1.5 rows up is accepted, and one at 1.7 rows is refused although the tile is three rows
    // high.
    struct Case {
        float y;     // in the tile
        bool played;
        float capAt;
    } cases[] = {
        {1.7f * kUnitH, false, 0},                         // too high: nothing happens
        {1.5f * kUnitH, true, 1.5f * kUnitH - 0.35f * cap},
        {0.2f * cap, true, 0},                             // low enough to start at the bottom
    };
    for (const Case& c : cases) {
        PlacedTile tile = place(scene, BlockNode::create(noteOf("c1[JK]", 3), {}, BLOCK_TYPE_NOTE));
        press(Vec2(90, 320 + c.y));
        EXPECT_EQ(tile.block->getIsPlayed(), c.played) << c.y;
        if (c.played) {
            EXPECT_NEAR(tile.block->getCapPosition(), c.capAt, 0.01f) << c.y;
        }
        // Lifts the finger before the tile goes, so that no touch is still held when the next case
        // presses.
        release(Vec2(90, 320 + c.y));
        tile.block->removeFromParent();
    }
    (void)tileH;
}

TEST_F(BlockNodeTest, AHoldCompletesReleasesEarlyOrSlidesOff)
{
    GameData::getInstance()->setBlockMoveSpeed(1280);
    enum Finish { Release, SlideOff };
    // A completed hold pays one point per row plus one for the tap: 3 rows give 4 and 2 rows give
    // 3. An early release or a slide pays the tap's 1 only. At about 21 points a frame, 5 frames
    // cover some 107 of the tile's 960 points, while 60 frames cover 1280 and so pass its top.
    struct Case {
        const char* what;
        const char* token;
        int rows;
        float pressY;
        int frames;
        Finish finish;
        int score;
        bool label;
    } cases[] = {
        {"released early", "c1[JK]", 3, 10, 5, Release, 1, false},
        {"held to the top", "c1[JK]", 3, 10, 60, Release, 4, true},
        {"pressed at the top", "c1[J]", 2, 1.55f * kUnitH, 1, Release, 3, true},
        // Paid 1 when the finger left; the hold runs on and its label shows that 1.
        {"slid off", "c1[JK]", 3, 10, 60, SlideOff, 1, true},
    };
    for (const Case& c : cases) {
        PlacedTile tile = place(scene, BlockNode::create(noteOf(c.token, static_cast<float>(c.rows)), {}, BLOCK_TYPE_NOTE));
        // The cap's top lies 0.65 of its height above the finger. For the press at 1.55 rows to
        // complete at once, that must reach the tile's top at 2 rows, which takes a cap of about
        // 222 points or more.
        ASSERT_GE(1.55f * kUnitH, 2 * kUnitH - 0.65f * tile.block->getCapHeight()); // the sheet's cap is tall enough
        int ends = 0;
        // A value no score can have, so an end callback that never fires can't pass for a match.
        int scoreAtEnd = -1;
        tile.block->setTouchEndCallback([&](BlockNode* b) { ++ends; scoreAtEnd = b->getScore(); });
        press(Vec2(90, 320 + c.pressY));
        if (c.finish == SlideOff) {
            // x 400 lies outside the tile's column. The end is reported on this move, and the
            // count is checked again after the release to show that it isn't reported twice.
            moveTo(Vec2(400, 320 + c.pressY));
            EXPECT_EQ(ends, 1) << c.what; // reported at once
        }
        step(c.frames);
        release(Vec2(c.finish == SlideOff ? 400 : 90, 320 + c.pressY));
        EXPECT_EQ(ends, 1) << c.what;
        EXPECT_EQ(tile.block->getScore(), c.score) << c.what;
        EXPECT_EQ(tile.block->getIsHoldCompleted(), c.label) << c.what;
        ASSERT_NE(tile.block->getScoreLabel(), nullptr);
        EXPECT_EQ(tile.block->getScoreLabel()->isVisible(), c.label) << c.what;
        if (c.label) {
            // The label's text is a slash followed by the score, so a full hold of three rows
            // shows "/4".
            EXPECT_EQ(tile.block->getScoreLabel()->getString(), "/" + std::to_string(c.score)) << c.what;
        }
        if (c.finish == Release && c.label) {
            EXPECT_EQ(tile.block->getHoldBar()->getOpacity(), BlockNode::kReleasedBarOpacity) << c.what;
        }
        EXPECT_EQ(scoreAtEnd, c.score) << c.what << ": the score paid is the score shown";
        tile.block->removeFromParent();
    }
}

TEST_F(BlockNodeTest, LightSpotsSoundTheSecondNotesAsTheCapPassesThem)
{
    GameData::getInstance()->setBlockMoveSpeed(1280);
    // Two rows of 32 beats; second notes at beats 0, 16, 20 (a rest) and 24.
    std::vector<SongNoteModel*> seconds{noteOf("e1[K]", 1), noteOf("f1[M]", 0.25f), noteOf("O[M]", 0.25f),
                                        noteOf("g1[L]", 0.5f)};
    // Replaces the beats set by noteOf. With the first note's 16 the four add up to 16 + 4 + 4 + 8
    // = 32, the length of the main note.
    seconds[1]->setNoteBeats(4);
    seconds[2]->setNoteBeats(4);
    seconds[3]->setNoteBeats(8);
    SongNoteModel* main = noteOf("c1[J]", 2);
    main->setNoteBeats(32);
    PlacedTile tile = place(scene, BlockNode::create(main, seconds, BLOCK_TYPE_NOTE));
    // The first second note sounds with the tap and needs no spot. Of the other three, only those
    // at beats 16 and 24 sound, which puts spots at 320 and 480 of the tile's 640 points.
    ASSERT_EQ(tile.block->getLightSpots().size(), 2u); // the rest gets no spot
    press(Vec2(90, 330));
    EXPECT_EQ(playedNotes(), std::vector<std::string>{"music/c1.mp3"});
    // 60 frames move the cap 1280 points, twice the tile's height, so it has passed both spots and
    // the hold is over.
    step(60);
    release(Vec2(90, 330));
    // The first second note with the tap, then the next sounding note per spot the cap
    // passes: the rest between them is passed over, so the last note sounds too.
    EXPECT_EQ(playedNotes(), (std::vector<std::string>{"music/e1.mp3", "music/f1.mp3", "music/g1.mp3"}));
    EXPECT_TRUE(tile.block->getIsHoldCompleted());
    for (engine::Sprite* spot : tile.block->getLightSpots())
        EXPECT_FALSE(spot->isVisible());
}

// A held long tile of the song and the lightning fields sounds each of its second notes once,
// however high the finger lands and however close the notes lie, and leaves no spot lit.
TEST_F(BlockNodeTest, AHeldLongTileSoundsEverySecondNoteOnce)
{
    // Both fields scroll 2560 points a second: 42.7 points a frame, two beats and more.
    struct Field {
        const char* what;
        // Builds the field and adds it to the scene. It runs inside the loop, after the song is
        // loaded, because the field takes its rows from that song.
        std::function<engine::Node*()> make;
    };
    const Field fields[] = {
        {"song", [this]() -> engine::Node* { return addField(EGAME_MODE_SONG); }},
        {"lightning",
         [this]() -> engine::Node* {
             // 8 rows of 320 points a second make the same 2560 that the song field reaches from
             // its tempo, so both fields move equally far per frame.
             GameData::getInstance()->setArcadeTilesSpeed(8);
             GameData::getInstance()->setBlockMoveSpeed(8 * kUnitH);
             auto* field = LightningModeBlocksLayer::create(720, 1280);
             scene->addChild(field);
             return field;
         }},
    };
    struct Press {
        const char* what;
        const char* second; // the accompaniment of the two-row tile c1[J], 32 beats
        float y;            // where the finger lands in the tile
        std::vector<std::string> notes;
    };
    // Each accompaniment fills the main note's 32 beats. Four notes of 8 beats put spots at beats
    // 8, 16 and 24, or 160, 320 and 480 points. In the last case 18 + 1 + 13 beats put two spots
    // closer together than the 42.7 points of one frame, so a single step must sound both.
    const Press presses[] = {
        {"pressed low", "e1[L],f1[L],g1[L],a1[L]", 10, {"e1", "f1", "g1", "a1"}},
        // The shift that keeps the last spot on the tile leaves the first ones under the cap.
        {"pressed high", "e1[L],f1[L],g1[L],a1[L]", 1.5f * kUnitH, {"e1", "f1", "g1", "a1"}},
        // Spots at beats 18 and 19, 20 points apart.
        {"two spots in one step", "e1[KN],f1[O],g1[LMO]", 10, {"e1", "f1", "g1"}},
    };
    for (const Field& f : fields) {
        for (const Press& p : presses) {
            SCOPED_TRACE(std::string(f.what) + ", " + p.what);
            loadSong({{"c1[J],d1[K],d1[K],d1[K],d1[K]", p.second}}, 240);
            engine::Node* field = f.make();
            // The start tile's row is the field's first child, and tapping its tile sets the field
            // going.
            auto* start = dynamic_cast<BlockRow*>(field->getChildren().at(0));
            ASSERT_NE(start, nullptr);
            tap(centreOf(tilesOf(start).at(0)));
            // Row 1 comes right after the start row and holds the long tile c1.
            BlockNode* tile = nullptr;
            for (engine::Node* child : field->getChildren())
                if (auto* row = dynamic_cast<BlockRow*>(child))
                    if (row->getBlockRowIndex() == 1)
                        tile = tilesOf(row).at(0);
            ASSERT_NE(tile, nullptr);
            ASSERT_TRUE(tile->getIsLongTile());
            // One spot fewer than second notes, because the first of them sounds with the tap.
            ASSERT_EQ(tile->getLightSpots().size(), p.notes.size() - 1);
            EXPECT_FLOAT_EQ(GameData::getInstance()->getBlockMoveSpeed(), 2560);
            // Throws away whatever sounded up to now, so that the final list holds this tile's
            // notes only.
            playedNotes();
            // Taken from the tile's place right before the press, as the field may already have
            // scrolled. The finger then stays still on the screen.
            const Vec2 finger = tile->convertToWorldSpace(Vec2(kUnitW / 2, p.y));
            press(finger);
            ASSERT_TRUE(tile->getIsPlayed());
            // The 640 points of the tile take about 15 frames at this speed; the limit of 60 ends
            // the loop if the hold never completes.
            for (int frame = 0; frame < 60 && !tile->getIsHoldCompleted(); ++frame)
                step();
            step(2); // the last notes' timers
            release(finger);
            EXPECT_TRUE(tile->getIsHoldCompleted());
            std::vector<std::string> expected{"music/c1.mp3"};
            for (const std::string& note : p.notes)
                expected.push_back("music/" + note + ".mp3");
            EXPECT_EQ(playedNotes(), expected);
            for (engine::Sprite* spot : tile->getLightSpots())
                EXPECT_FALSE(spot->isVisible());
            // Removed so that the next round's field is alone in the scene when it is tapped.
            field->removeFromParent();
        }
    }
}

TEST_F(BlockNodeTest, TheFirstOfAHalfPairToBeTappedSoundsTheEarlierNote)
{
    // Runs both tapping orders with the same expected result: c1 belongs to the earlier half and
    // must sound first, whichever half is touched first.
    for (bool partnerFirst : {true, false}) {
        BlockNode* first = BlockNode::create(noteOf("c1[L]", 0.5f), {}, BLOCK_TYPE_NOTE);
        BlockNode* second = BlockNode::create(noteOf("d1[L]", 0.5f), {}, BLOCK_TYPE_NOTE);
        first->setIsHalfBlock(true);
        second->setIsHalfBlock(true);
        // The link is set on the later half only and points back to the earlier one.
        second->setAssociateBlock(first);
        place(scene, first);
        place(scene, second);
        // place() puts both halves at x 0, so the second moves two columns to the right; a tap at
        // x 450 then hits its middle.
        second->setPositionX(360);
        tap(partnerFirst ? Vec2(450, 480) : Vec2(90, 480));
        tap(partnerFirst ? Vec2(90, 480) : Vec2(450, 480));
        EXPECT_EQ(playedNotes(), (std::vector<std::string>{"music/c1.mp3", "music/d1.mp3"})) << partnerFirst;
        first->removeFromParent();
        second->removeFromParent();
    }
}

TEST_F(BlockNodeTest, AFrozenTileTakesOneTapToBreakTheIce)
{
    PlacedTile tile = place(scene, BlockNode::create(noteOf("c1[K]", 1), {}, BLOCK_TYPE_NOTE));
    tile.block->addIceFrozen();
    EXPECT_NE(tile.block->getChildByName("ice"), nullptr);
    // The first tap is spent on the ice: the tile stays unplayed and silent, and the ice node is
    // gone without another frame. Only the second tap plays the note.
    tap(Vec2(90, 480));
    EXPECT_FALSE(tile.block->getIsPlayed());
    EXPECT_FALSE(tile.block->getHasIceFrozen());
    EXPECT_EQ(tile.block->getChildByName("ice"), nullptr);
    EXPECT_TRUE(playedNotes().empty());
    tap(Vec2(90, 480));
    EXPECT_TRUE(tile.block->getIsPlayed());
    EXPECT_EQ(playedNotes(), std::vector<std::string>{"music/c1.mp3"});
}

TEST_F(BlockNodeTest, AStartTileWaitsForTheNoteSamples)
{
    // Must be set before the tile is created, so that it starts out waiting, with a spinner in
    // place of its label.
    SongManager::getInstance()->setIsNotesPreloaded(false);
    PlacedTile tile = place(scene, BlockNode::create(BLOCK_TYPE_START));
    ASSERT_NE(tile.block->getSpinner(), nullptr);
    EXPECT_FALSE(tile.block->getStartLabel()->isVisible());
    tap(Vec2(90, 480));
    EXPECT_FALSE(tile.block->getIsPlayed());
    step(13); // the first turn after 0.2 s
    EXPECT_FLOAT_EQ(tile.block->getSpinner()->getRotation(), BlockNode::kSpinnerStep);

    // The message alone must not open the tile: it has to look at the loaded flag, which is still
    // false here. The second message, sent with the flag set, switches label and spinner.
    engine::NotificationCenter::getInstance()->postNotification(SongManager::NOTIFY_PRELOAD);
    EXPECT_FALSE(tile.block->getStartLabel()->isVisible()); // the samples are not ready yet
    SongManager::getInstance()->setIsNotesPreloaded(true);
    engine::NotificationCenter::getInstance()->postNotification(SongManager::NOTIFY_PRELOAD);
    EXPECT_TRUE(tile.block->getStartLabel()->isVisible());
    EXPECT_FALSE(tile.block->getSpinner()->isVisible());
    // Half a second would bring at least two more turns of 0.2 s each, so an unchanged rotation
    // shows that the spinner's timer has stopped and is not merely hidden.
    step(30);
    EXPECT_FLOAT_EQ(tile.block->getSpinner()->getRotation(), BlockNode::kSpinnerStep);
    tap(Vec2(90, 480));
    EXPECT_TRUE(tile.block->getIsPlayed());
    EXPECT_EQ(tile.block->getBackground()->getOpacity(), BlockNode::kStartPressedOpacity);
}

} // namespace
