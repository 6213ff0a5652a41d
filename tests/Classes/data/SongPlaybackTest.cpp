/*
 * Checks which sounds the song manager asks for, and when, by comparing the calls logged on the
 * Java side with expected text such as "playSound music/c1.mp3". A test stores its settings and
 * song files first, because the manager reads them when it is created, then triggers a note, a
 * preview or the challenge tune. java.take() returns the log and empties it, so a list covers just
 * the calls since the previous take. Previews run on the nowMs clock, which runFor moves together
 * with the frames.
 */
#include <thread>

#include "engine/events/NotificationCenter.h"
#include "model/SongNoteModel.h"
#include "tests/Classes/data/SongFixture.h"

namespace {

using songstest::chapterJson;
using songstest::songJson;

class SongPlaybackTest : public songstest::SongFixture {
protected:
    void SetUp() override
    {
        SongFixture::SetUp();
        // The lambda reads the member at each call, so changing nowMs is enough to move the
        // preview's time without waiting.
        SongManager::setPreviewClock([this] { return nowMs; });
    }
    std::unique_ptr<SongNoteModel> note(const std::string& token)
    {
        return std::unique_ptr<SongNoteModel>(SongNoteModel::create(token));
    }
    // Steps frames of 10 ms, moving the preview clock with them, and keeps what the Java side
    // heard at which millisecond.
    std::vector<std::string> runFor(int64_t ms)
    {
        std::vector<std::string> heard;
        // The end is fixed before the loop, so 2500 gives 250 frames, and a rest of less than 10
        // ms is rounded up to a whole frame.
        for (int64_t end = nowMs + ms; nowMs < end;) {
            // The clock moves before the frame, so the first sounds of a preview started at 100000
            // are stamped 100010.
            nowMs += 10;
            step(1, 0.01f);
            for (const std::string& call : java.take())
                heard.push_back(std::to_string(nowMs) + " " + call);
        }
        return heard;
    }

    int64_t nowMs = 100000;
};

// With the piano a note's name becomes the file name unchanged, "#" included, and a chord gives
// one call per joined note, in written order.
TEST_F(SongPlaybackTest, PianoNotesGoToTheSamplePlayer)
{
    SongManager* manager = SongManager::getInstance();
    manager->playNote(note("(c1&e1)[K]").get(), false);
    manager->playNote(note("#c1[K]").get(), false);
    manager->playNote(note("empty[K]").get(), false);  // a name, asked for as a file
    manager->playNote(note("O[K]").get(), false);      // a rest sounds nothing
    manager->playNote(nullptr, false);
    EXPECT_EQ(java.take(), (std::vector<std::string>{"playSound music/c1.mp3", "playSound music/e1.mp3",
                                                     "playSound music/#c1.mp3", "playSound music/empty.mp3"}));
    manager->startPreloadingNotes();
    EXPECT_EQ(java.take(), (std::vector<std::string>{"startPreload"}));

    // Without the Java method nothing sounds and nothing breaks.
    engine::JniHelper::unregisterAll();
    manager->playNote(note("c1[K]").get(), false);
    manager->startPreloadingNotes();
    EXPECT_TRUE(java.take().empty());
}

// Choosing the guitar stores its program number 27 and sends it at once. Notes then go out as MIDI
// key and velocity: c1 becomes key 60 and A-2 key 21, both at 80. The names mute, empty and zz
// send nothing, though the piano would ask for a file for empty.
TEST_F(SongPlaybackTest, OtherInstrumentsGoToTheMidiBridge)
{
    SongManager* manager = SongManager::getInstance();
    manager->setInstrumentsType(MUSIC_INSTRUMENTS_GUITAR);
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getIntegerForKey("music_instrument"), 27);
    manager->playNote(note("(c1&A-2)[K]").get(), false);
    manager->playNote(note("mute[K]").get(), false);
    manager->playNote(note("empty[K]").get(), false);
    manager->playNote(note("zz[K]").get(), false);
    EXPECT_EQ(java.take(), (std::vector<std::string>{"program 0 27", "noteOn 0 60 80", "noteOn 0 21 80"}));
    EXPECT_EQ(MIDIDriver::getInstance()->getPendingNoteCount(), 2u);

    manager->setInstrumentsType(MUSIC_INSTRUMENTS_PIANO);
    EXPECT_EQ(java.take(), (std::vector<std::string>{"program 0 0"}));
}

// The stored program goes out three times: when the manager is created and at both loads, even the
// one for id 2, which this catalogue does not have.
TEST_F(SongPlaybackTest, StoredInstrumentIsSelectedAtStartAndOnEveryLoad)
{
    writeResource(SongManager::INSTRUMENT_LIST_FILE, "[{\"type\":\"piano\",\"level\":1},{\"type\":\"bass\",\"level\":2}]");
    engine::KeyValueStore::getInstance()->setIntegerForKey("music_instrument", 33);
    SongManager* manager = catalogueOf({{1, "s", songJson({chapterJson(120, 16, {{"c1[K]", ""}})})}});
    EXPECT_EQ(manager->getInstrumentsType(), MUSIC_INSTRUMENTS_BASS);
    manager->loadSong(1);
    manager->loadSong(2);
    EXPECT_EQ(java.take(), (std::vector<std::string>{"program 0 33", "program 0 33", "program 0 33"}));

    // Choosing the piano sends a program change itself, so the log is emptied before the load,
    // which sends none for the piano.
    manager->setInstrumentsType(MUSIC_INSTRUMENTS_PIANO);
    java.take();
    manager->loadSong(1);
    EXPECT_TRUE(java.take().empty());
}

// A damaged save may hold any number: only an instrument of the list is kept.
TEST_F(SongPlaybackTest, AStoredInstrumentTheListDoesNotOfferFallsBackToThePiano)
{
    // A rejected number leaves the log empty: falling back to the piano sends no program change,
    // unlike choosing it through setInstrumentsType, which sends program 0.
    const struct {
        int stored;
        MUSIC_INSTRUMENTS_TYPE kept;
        std::vector<std::string> sent;
    } cases[] = {
        {33, MUSIC_INSTRUMENTS_BASS, {"program 0 33"}},
        {27, MUSIC_INSTRUMENTS_PIANO, {}}, // a real program, but not offered by this list
        {-1, MUSIC_INSTRUMENTS_PIANO, {}},
        {9999, MUSIC_INSTRUMENTS_PIANO, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The manager of the previous case must go, or it would keep the instrument it already
        // picked.
        SongManager::destroyInstance();
        writeResource(SongManager::INSTRUMENT_LIST_FILE, "[{\"type\":\"piano\",\"level\":1},{\"type\":\"bass\",\"level\":2}]");
        engine::KeyValueStore::getInstance()->setIntegerForKey("music_instrument", c.stored);
        SongManager* manager = catalogueOf({{1, "s", songJson({chapterJson(120, 16, {{"c1[K]", ""}})})}});
        EXPECT_EQ(manager->getInstrumentsType(), c.kept);
        EXPECT_EQ(java.take(), c.sent);
    }
    // A song list that cannot be read reads no instrument list either: the piano plays.
    SongManager::destroyInstance();
    engine::KeyValueStore::getInstance()->setIntegerForKey("music_instrument", 33);
    writeSongList("not a song list");
    EXPECT_EQ(SongManager::getInstance()->getInstrumentsType(), MUSIC_INSTRUMENTS_PIANO);
}

TEST_F(SongPlaybackTest, SoundSwitchMutesEverythingButTheProgramChange)
{
    SongManager* manager = catalogueOf({{1, "s", songJson({chapterJson(120, 16, {{"c1[K]", ""}})})}});
    GameData::getInstance()->setIsVoiceEnable(false);
    manager->playNote(note("c1[K]").get(), false);
    manager->playClickEffect();
    manager->playErrorEffect();
    // Selecting and loading a song gives playChallengeSound something to sound, so the silence is
    // due to the switch.
    manager->setChallengeSong(1);
    manager->loadSong(1);
    manager->playChallengeSound();
    EXPECT_TRUE(java.take().empty());
    manager->setInstrumentsType(MUSIC_INSTRUMENTS_TAIKO);
    EXPECT_EQ(java.take(), (std::vector<std::string>{"program 0 116"}));
}

// The twelfth click sounds e2 like the first, which shows the tune starting over after g2.
TEST_F(SongPlaybackTest, ClickTuneLoops)
{
    SongManager* manager = SongManager::getInstance();
    for (int i = 0; i < 12; ++i)
        manager->playClickEffect();
    const std::vector<std::string> heard = java.take();
    ASSERT_EQ(heard.size(), 12u);
    EXPECT_EQ(heard[0], "playSound music/e2.mp3");
    EXPECT_EQ(heard[4], "playSound music/c3.mp3");
    EXPECT_EQ(heard[10], "playSound music/g2.mp3");
    EXPECT_EQ(heard[11], "playSound music/e2.mp3");
}

// A second note sounds its own length after the one before it, whatever the main note lasts. From
// the first frame at 100010, f1[M] follows e1 by 250 ms at 100260, g1[L] follows f1 by 500 ms at
// 100760, and d1 waits for c1[J] until 102010.
TEST_F(SongPlaybackTest, PreviewPlaysSecondNotesOnTheirOwnTimes)
{
    // bpm 60, base beat 16: "M" lasts 0.25 s, "L" 0.5 s, "J" 2 s.
    SongManager* manager = catalogueOf({{1, "s", songJson({chapterJson(60, 16, {{"c1[J],d1[M]", "e1[M],f1[M],g1[L]"}})})}});
    manager->playSong(1);
    EXPECT_EQ(runFor(2500), (std::vector<std::string>{"100010 playSound music/c1.mp3", "100010 playSound music/e1.mp3",
                                                      "100260 playSound music/f1.mp3", "100760 playSound music/g1.mp3",
                                                      "102010 playSound music/d1.mp3"}));
    // The song is over: the preview has stopped by itself.
    EXPECT_TRUE(runFor(1000).empty());
    EXPECT_TRUE(manager->getIsSongFinished());
}

// Stopping at 100100 cancels the next step but not the second notes of the step in progress: f1
// and g1 still come 250 and 500 ms after e1, while d1, due at 101010, is not heard.
TEST_F(SongPlaybackTest, StopLetsTheStepsSecondNotesPlayOut)
{
    SongManager* manager = catalogueOf({{1, "s", songJson({chapterJson(60, 16, {{"c1[K],d1[K]", "e1[M],f1[M],g1[M]"}})})}});
    manager->playSong(1);
    runFor(100);
    manager->stopPlaySong();
    EXPECT_EQ(runFor(2000), (std::vector<std::string>{"100260 playSound music/f1.mp3", "100510 playSound music/g1.mp3"}));
}

// The local time wraps to a new day while nowMs moves just 20 ms. d1 still comes 250 ms after c1,
// at 100260, so the wait is measured on the preview clock.
TEST_F(SongPlaybackTest, PreviewTimingIgnoresTheTimeOfDay)
{
    // A preview that starts just before midnight goes on after it.
    engine::Clock::setFixedLocalTime(126, 0, 1, 23, 59, 59, 900000);
    SongManager* manager = catalogueOf({{1, "s", songJson({chapterJson(60, 16, {{"c1[M],d1[M]", ""}})})}});
    manager->playSong(1);
    runFor(20);
    engine::Clock::setFixedLocalTime(126, 0, 2, 0, 0, 0, 100000);
    EXPECT_EQ(runFor(400), (std::vector<std::string>{"100260 playSound music/d1.mp3"}));
}

// The song has 21 notes of 1 s, so played in full it would not be back at d1 within 16 s. Hearing
// d1 twice means the audition cut the song short and started again.
TEST_F(SongPlaybackTest, AuditionRepeatsTheStart)
{
    std::string main;
    for (int i = 0; i < 20; ++i)
        main += (i > 0 ? "," : "") + std::string("c1[K]");  // 20 notes of 1 s
    SongManager* manager = catalogueOf({{1, "s", songJson({chapterJson(60, 16, {{"d1[K]," + main, ""}})})}});
    manager->playSongAudition(1);
    EXPECT_TRUE(manager->getIsAuditionMode());
    int firstNotes = 0;
    for (const std::string& call : runFor(16000))
        firstNotes += call.find("d1") != std::string::npos ? 1 : 0;
    EXPECT_EQ(firstNotes, 2);
    manager->stopPlaySong();
    EXPECT_FALSE(manager->getIsAuditionMode());
}

// A call sounds one main note with the second notes of its step: c1 with e1, then d1 alone, then
// c1 with e1 again, so three calls make five sounds.
TEST_F(SongPlaybackTest, ChallengeSoundStartsOverAfterTheLastNote)
{
    engine::KeyValueStore::getInstance()->setBoolForKey("challenge_song_radmon", false);
    engine::KeyValueStore::getInstance()->setIntegerForKey("challenge_song_id", 2);
    SongManager* manager = catalogueOf({{1, "a", songJson({chapterJson(60, 16, {{"g1[K]", ""}})})},
                                        {2, "b", songJson({chapterJson(60, 16, {{"c1[K],d1[K]", "e1[K]"}})})}});
    manager->initChallenge();
    EXPECT_EQ(manager->getChallengeSongID(), 2);
    EXPECT_EQ(manager->getCurSongID(), 2);
    for (int i = 0; i < 3; ++i)
        manager->playChallengeSound();
    EXPECT_EQ(java.take(), (std::vector<std::string>{"playSound music/c1.mp3", "playSound music/e1.mp3",
                                                     "playSound music/d1.mp3", "playSound music/c1.mp3",
                                                     "playSound music/e1.mp3"}));

    // An id of no song makes the challenge song null and keeps the stored choice.
    manager->setChallengeSong(77);
    EXPECT_EQ(manager->getChallengeSong(), nullptr);
    EXPECT_EQ(manager->getChallengeSongID(), 0);
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getIntegerForKey("challenge_song_id"), 2);

    // At random, among the songs that cost nothing.
    manager->setIsRandomChallengeSong(true);
    EXPECT_TRUE(engine::KeyValueStore::getInstance()->getBoolForKey("challenge_song_radmon"));
    manager->initChallenge();
    EXPECT_NE(manager->getChallengeSong(), nullptr);
}

TEST_F(SongPlaybackTest, PreloadCallbackArrivesOnTheEngineThread)
{
    SongManager* manager = SongManager::getInstance();
    // The observer copies the manager's flag instead of setting true, so the check on it also
    // proves that the flag was set before the notification went out.
    bool notified = false;
    engine::NotificationCenter::getInstance()->addObserver(
        this, [&](engine::Ref*) { notified = manager->getIsNotesPreloaded(); }, SongManager::NOTIFY_PRELOAD);
    std::thread javaThread([] { Java_cn_quendrix_lumbrastel_SoundNotePlayer_onPreloadCompleted(nullptr, nullptr); });
    // Joining first makes sure the callback has fully run, so a flag still false means the work is
    // waiting for a frame, not that the thread was late.
    javaThread.join();
    EXPECT_FALSE(manager->getIsNotesPreloaded());  // nothing happens off the engine thread
    step();
    EXPECT_TRUE(manager->getIsNotesPreloaded());
    EXPECT_TRUE(notified);
    // The observer refers to locals of this test, so it must be gone before they are.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

} // namespace
