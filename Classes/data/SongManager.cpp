/*
 * Holds the song catalogue, loads songs and steps through their notes for game play, previews and
 * challenges. The constructor reads the saved choices, the song list and the instrument list;
 * loadSong then makes one song current, parsing its file the first time and rewinding it
 * afterwards. The position lives in the models themselves as chapter, period and note indexes,
 * which nextTile and next move on through collectSecondNotes and advanceCursor. Previews run on a
 * scheduler timer that calls playSound, and each note goes either to the Java note player or to
 * the MIDI driver, depending on the instrument.
 */
#include "data/SongManager.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "common/Base64.h"
#include "data/AppJavaPackage.h"
#include "data/GameData.h"
#include "data/LocalTime.h"
#include "data/SongRecordManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/files/FileUtils.h"
#include "engine/jni/JniHelper.h"
#include "engine/platform/Clock.h"
#include "engine/scene/SceneManager.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/storage/KeyValueStore.h"
#include "midi/MIDIChanSingle.h"
#include "midi/MIDIDriver.h"
#include "model/ChapterTiming.h"
#include "model/NoteNameTable.h"
#include "model/SongChapterModel.h"
#include "model/SongModel.h"
#include "model/SongName.h"
#include "model/SongNoteModel.h"
#include "model/SongPeriodModel.h"

namespace {

const char* const kTag = "SongManager";

const char* const KEY_CHALLENGE_SONG_ID = "challenge_song_id";
const char* const KEY_CHALLENGE_SONG_RANDOM = "challenge_song_radmon";
const char* const KEY_MUSIC_INSTRUMENT = "music_instrument";

const char* const kClickTune[SongManager::CLICK_TUNE_LENGTH] = {
    "e2", "e2", "g2", "a2", "c3", "c3", "a2", "g2", "g2", "a2", "g2",
};

// Kept outside the object, so it can be set before the first getInstance and survives
// destroyInstance. While it is empty the monotonic clock serves, which does not jump when the time
// of day is changed.
SongManager::MillisecondClock g_previewClock;

int64_t previewNow()
{
    return g_previewClock ? g_previewClock() : engine::Clock::monotonicMilliseconds();
}

engine::Scheduler* scheduler()
{
    return engine::SceneManager::getInstance()->getScheduler();
}

// Beat counters of a period never leave the int range, however long a voice is or however
// often the song is replayed (the counters survive a reset).
int addBeats(int total, int beats)
{
    const int64_t sum = static_cast<int64_t>(total) + beats;
    return sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}

// ---- JSON members, checked for presence and type before use ----

const rapidjson::Value* member(const rapidjson::Value& object, const char* name)
{
    // FindMember may only be used on an object; a list entry that is a number or a text counts as
    // having no members.
    if (!object.IsObject())
        return nullptr;
    auto it = object.FindMember(name);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

bool readInt(const rapidjson::Value& object, const char* name, int& out)
{
    const rapidjson::Value* value = member(object, name);
    // A number written as 3.0 is not an int to rapidjson and is refused. On failure out keeps its
    // value, so a default set by the caller stands.
    if (value == nullptr || !value->IsInt())
        return false;
    out = value->GetInt();
    return true;
}

bool readString(const rapidjson::Value& object, const char* name, std::string& out)
{
    const rapidjson::Value* value = member(object, name);
    if (value == nullptr || !value->IsString())
        return false;
    out.assign(value->GetString(), value->GetStringLength());
    return true;
}

bool readBool(const rapidjson::Value& object, const char* name, bool& out)
{
    const rapidjson::Value* value = member(object, name);
    if (value == nullptr || !value->IsBool())
        return false;
    out = value->GetBool();
    return true;
}

bool readFloat(const rapidjson::Value& object, const char* name, float& out)
{
    const rapidjson::Value* value = member(object, name);
    if (value == nullptr || !value->IsNumber())
        return false;
    out = static_cast<float>(value->GetDouble());
    return true;
}

// What a song file held beyond the model's tables, told once per song rather than per note.
struct SongFileLimits {
    const SongModel* song;
    bool chaptersFull = false;
    bool periodsFull = false;
    bool notesFull = false;

    void refuse(bool& told, const char* what)
    {
        if (!told)
            engine::log::warn(kTag, "song \"%s\": %s beyond the room of the song model are ignored",
                              song->getFileName().c_str(), what);
        told = true;
    }
};

// Cuts a voice at "," as split does, skipping empty pieces; the period reads the tokens and
// times each note as it is made. A voice member that is missing or not a string gives no notes.
void readVoice(SongPeriodModel* period, ChapterTiming& timing, const rapidjson::Value* voice, bool mainVoice,
               SongFileLimits& limits)
{
    if (voice == nullptr || !voice->IsString())
        return;
    const char* text = voice->GetString();
    const size_t length = voice->GetStringLength();
    const bool whole = mainVoice ? period->readMainVoice(text, length, &timing)
                                 : period->readSecondVoice(text, length, &timing);
    if (!whole)
        limits.refuse(limits.notesFull, "notes");
}

void readPeriods(SongChapterModel* chapter, const rapidjson::Value& periods, SongFileLimits& limits)
{
    // One timing object serves all periods and both voices of the chapter. It is built from the
    // chapter, whose tempo and base beat are set before this function is called.
    ChapterTiming timing(chapter);
    for (const rapidjson::Value& value : periods.GetArray()) {
        if (!value.IsObject())
            continue;
        if (chapter->getPeriodLength() >= SongChapterModel::MAX_PERIODS) {
            limits.refuse(limits.periodsFull, "periods");
            return;
        }
        // The period is linked to its chapter before its voices are read; releaseSongContent later
        // frees it through the chapter's table.
        SongPeriodModel* period = new SongPeriodModel();
        chapter->addPeriod(period);
        period->setChapterModel(chapter);
        readVoice(period, timing, member(value, "main"), true, limits);
        readVoice(period, timing, member(value, "second"), false, limits);
    }
}

} // namespace

SongManager* SongManager::_instance = nullptr;

SongManager* SongManager::getInstance()
{
    // The pointer is set only after the constructor has read the lists, so nothing called from the
    // constructor may use getInstance: it would build a second manager.
    if (_instance == nullptr)
        _instance = new SongManager();
    return _instance;
}

void SongManager::destroyInstance()
{
    if (_instance == nullptr)
        return;
    // The preview timers hold this object as their target and would call into freed memory after
    // the delete.
    scheduler()->unscheduleAllForTarget(_instance);
    delete _instance;
    _instance = nullptr;
}

void SongManager::setPreviewClock(MillisecondClock clock)
{
    g_previewClock = std::move(clock);
}

SongManager::SongManager()
{
    for (int i = 0; i < NoteNameTable::COUNT; ++i) {
        const char* name = NoteNameTable::nameAt(i);
        m_noteIndexTable[name] = i;
        m_noteMidiTable[name] = NoteNameTable::midiNumberAt(i);
    }
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    m_challengeSongId = store->getIntegerForKey(KEY_CHALLENGE_SONG_ID, -1);
    m_IsRandomChallengeSong = store->getBoolForKey(KEY_CHALLENGE_SONG_RANDOM, true);
    // Only remembered here. It becomes the instrument in keepListedInstrument, once the list is
    // known, so it has to be read before init.
    m_savedInstrument = store->getIntegerForKey(KEY_MUSIC_INSTRUMENT, 0);
    init();
}

SongManager::~SongManager()
{
    for (SongModel*& song : m_songs) {
        if (song == nullptr)
            continue;
        // Chapters and periods go first, while the song still points to them. The names object
        // made in readSongList is released separately.
        releaseSongContent(song);
        if (song->getSongLanguage() != nullptr)
            song->getSongLanguage()->release();
        song->release();
        song = nullptr;
    }
    for (MusicInstrumentModel* instrument : m_instruments)
        instrument->release();
}

void SongManager::init()
{
    m_notePlayerClass = AppJavaPackage::SOUND_NOTE_PLAYER;
    readSongList();
}

void SongManager::setSoundNotePlayerJavaClassName(std::string className)
{
    m_notePlayerClass = std::move(className);
}

void SongManager::readSongList()
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (files->isFileExist(SONG_LIST_FILE)) {
        // The song list is stored encoded and passes through peloParseData, while the instrument
        // list is plain JSON.
        const std::string json = peloParseData(files->getStringFromFile(SONG_LIST_FILE));
        rapidjson::Document document;
        document.Parse(json.data(), json.size());
        const rapidjson::Value* list = document.HasParseError() ? nullptr : member(document, "song_list");
        if (list == nullptr || !list->IsArray()) {
            // Nothing of the catalogue is read then, not even the instruments.
            engine::log::error(kTag, "\"%s\" is not a song list (no JSON object with a \"song_list\" array)",
                               SONG_LIST_FILE);
            keepListedInstrument();
            return;
        }
        int version = 0;
        if (readInt(document, "version", version))
            setVersion(version);
        for (const rapidjson::Value& entry : list->GetArray()) {
            if (m_SongCount >= MAX_SONGS) {
                engine::log::warn(kTag, "\"%s\" lists more than %d songs; the rest are ignored", SONG_LIST_FILE,
                                  MAX_SONGS);
                break;
            }
            int index = 0, id = 0, lockType = 0, unlockVal = 0;
            std::string name, nameEN, nameCN, nameTW, nameAR, nameRU;
            if (!readInt(entry, "index", index) || !readInt(entry, "id", id) || !readString(entry, "name", name) ||
                !readString(entry, "nameEN", nameEN) || !readString(entry, "nameCN", nameCN) ||
                !readString(entry, "nameTW", nameTW) || !readString(entry, "nameAR", nameAR) ||
                !readString(entry, "nameRU", nameRU) || !readInt(entry, "lock_type", lockType) ||
                !readInt(entry, "unlock_val", unlockVal)) {
                // Every one of these is required; a song without them is left out rather than
                // guessed at.
                engine::log::warn(kTag, "a song of \"%s\" lacks a required member or has one of the wrong type; "
                                  "it is left out", SONG_LIST_FILE);
                continue;
            }
            if (lockType < SONG_UNLOCK_FREE || lockType > SONG_UNLOCK_LEVEL) {
                engine::log::warn(kTag, "a song of \"%s\" has \"lock_type\" %d, not 0, 1 or 2; it is left out",
                                  SONG_LIST_FILE, lockType);
                continue;
            }
            SongModel* song = new SongModel();
            song->setIndex(index);
            song->setID(id);
            song->setFileName(name);
            song->setUnlockType(static_cast<SONG_UNLOCK_TYPE>(lockType));
            song->setUnlockVal(unlockVal);
            int score = 0, tiles = 0;
            bool isNew = false;
            if (readInt(entry, "score", score))
                song->setMaxScore(score);
            if (readInt(entry, "tiles", tiles))
                song->setMaxTiles(tiles);
            if (readBool(entry, "new", isNew))
                song->setIsNew(isNew);
            SongName* names = new SongName();
            names->setTID(name);
            names->setNameEN(nameEN);
            names->setNameCN(nameCN);
            names->setNameTW(nameTW);
            names->setNameAR(nameAR);
            names->setNameRU(nameRU);
            song->setSongLanguage(names);
            // m_SongCount is the next free slot: the slot is filled first and then counted, so an
            // index below the count finds a song.
            m_songs[m_SongCount] = song;
            setSongCount(m_SongCount + 1);
        }
    }
    // Also reached when the song list file does not exist; only a malformed list skips the
    // instruments.
    readInstrumentList();
}

void SongManager::readInstrumentList()
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (files->isFileExist(INSTRUMENT_LIST_FILE)) {
        const std::string json = files->getStringFromFile(INSTRUMENT_LIST_FILE);
        rapidjson::Document document;
        document.Parse(json.data(), json.size());
        if (document.HasParseError() || !document.IsArray()) {
            engine::log::error(kTag, "\"%s\" is not a JSON array of instruments", INSTRUMENT_LIST_FILE);
        } else {
            for (const rapidjson::Value& entry : document.GetArray()) {
                std::string type;
                int level = 0;
                if (!readString(entry, "type", type) || !readInt(entry, "level", level)) {
                    engine::log::warn(kTag, "an instrument of \"%s\" lacks \"type\" or \"level\"; it is left out",
                                      INSTRUMENT_LIST_FILE);
                    continue;
                }
                MusicInstrumentModel* instrument = new MusicInstrumentModel();
                instrument->setType(parseMusicInstrument(type.c_str()));
                instrument->setLevel(level);
                instrument->setIcon("instruments/" + type + ".png");
                const rapidjson::Value* color = member(entry, "color");
                // The colour is optional, and one without three whole numbers at its start is
                // ignored. Channels are clamped, so [300, -5, 128] gives 255, 0, 128.
                if (color != nullptr && color->IsArray() && color->Size() >= 3 && (*color)[0].IsInt() &&
                    (*color)[1].IsInt() && (*color)[2].IsInt()) {
                    auto channel = [](int v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
                    instrument->setColor(engine::Color3B(channel((*color)[0].GetInt()), channel((*color)[1].GetInt()),
                                                         channel((*color)[2].GetInt())));
                }
                m_instruments.push_back(instrument);
            }
        }
    }
    keepListedInstrument();
    // The piano plays from sound files, so a MIDI program is sent only for the other instruments.
    if (m_InstrumentsType != MUSIC_INSTRUMENTS_PIANO)
        sendProgramChange(m_InstrumentsType);
}

void SongManager::keepListedInstrument()
{
    // A damaged save may hold any number, or one the list does not offer: the piano plays then.
    m_InstrumentsType = MUSIC_INSTRUMENTS_PIANO;
    for (const MusicInstrumentModel* instrument : m_instruments) {
        if (static_cast<int>(instrument->getType()) == m_savedInstrument) {
            m_InstrumentsType = instrument->getType();
            return;
        }
    }
    if (m_savedInstrument != MUSIC_INSTRUMENTS_PIANO)
        engine::log::warn(kTag, "the saved instrument %d is not in the instrument list; the piano plays",
                          m_savedInstrument);
}

// Appends the chapters of an encoded song file to the song. False means that the song was null or
// the text as a whole unusable; refused chapters, full tables or a missing "chapters" array still
// give true, with whatever fitted in the song.
bool SongManager::readSongText(SongModel* song, const std::string& fileText)
{
    if (song == nullptr)
        return false;
    // The decoded text is ours and outlives the document, so the parse keeps its strings in
    // place rather than copying every voice; both stop at a 0 byte alike.
    std::string json = peloParseData(fileText);
    rapidjson::Document document;
    // Parsing in place needs a writable text that ends in a 0 byte. For an empty text &json[0] is
    // that byte, and the parse reports an error.
    document.ParseInsitu(&json[0]);
    if (document.HasParseError() || !document.IsObject()) {
        engine::log::error(kTag, "the file of song \"%s\" is not Base64 of a JSON object",
                           song->getFileName().c_str());
        return false;
    }
    const rapidjson::Value* chapters = member(document, "chapters");
    if (chapters == nullptr || !chapters->IsArray())
        return true;
    SongFileLimits limits{song};
    int position = 0;
    for (const rapidjson::Value& value : chapters->GetArray()) {
        // Counts from 1 and includes refused chapters, so the log names the chapter's place in the
        // file.
        ++position;
        int bpm = 0;
        float baseBeats = 0.0f;
        // The results are not looked at: a missing or mistyped member leaves 0, which the check
        // below refuses.
        readInt(value, "bpm", bpm);
        readFloat(value, "baseBeats", baseBeats);
        // Timing divides by both; a chapter without a positive tempo and base beat would give
        // endless or undefined notes, so it is refused whole.
        if (bpm <= 0 || !(baseBeats > 0.0f) || !std::isfinite(baseBeats)) {
            engine::log::error(kTag, "song \"%s\": chapter %d is refused, its \"bpm\" and \"baseBeats\" must be "
                               "positive numbers", song->getFileName().c_str(), position);
            continue;
        }
        if (song->getChapterLength() >= SongModel::MAX_CHAPTERS) {
            limits.refuse(limits.chaptersFull, "chapters");
            break;
        }
        // Tempo and base beat are set before readPeriods, because the timing of the notes is taken
        // from the chapter.
        SongChapterModel* chapter = new SongChapterModel();
        song->addChapter(chapter);
        chapter->setSong(song);
        chapter->setBPM(bpm);
        chapter->setBaseBeats(baseBeats);
        const rapidjson::Value* periods = member(value, "periods");
        if (periods != nullptr && periods->IsArray())
            readPeriods(chapter, *periods, limits);
    }
    return true;
}

// Empties a song but keeps its entry in the catalogue. With the length at 0 and the loaded flag
// off, the next loadSong reads the file again.
void SongManager::releaseSongContent(SongModel* song)
{
    if (song == nullptr)
        return;
    for (int c = 0; c < SongModel::MAX_CHAPTERS; ++c) {
        SongChapterModel* chapter = song->m_chapters[c];
        if (chapter == nullptr)
            continue;
        // A period holds the notes it read and frees them with itself.
        for (int p = 0; p < SongChapterModel::MAX_PERIODS; ++p) {
            if (chapter->m_periods[p] != nullptr)
                chapter->m_periods[p]->release();
        }
        chapter->release();
        song->m_chapters[c] = nullptr;
    }
    song->setChapterLength(0);
    song->setCurChapterIndex(0);
    song->setIsSongLoaded(false);
}

// Makes the song with this id current, or none if the id is unknown. A song read before is only
// rewound; otherwise its file is read and the loaded flag is set last, so a failed read is tried
// again on the next call.
void SongManager::loadSong(int id)
{
    m_Song = getSongByID(id);
    if (m_InstrumentsType != MUSIC_INSTRUMENTS_PIANO)
        sendProgramChange(m_InstrumentsType);
    if (m_Song == nullptr)
        return;
    if (m_Song->getIsSongLoaded()) {
        reset();
        return;
    }
    const std::string path = "song/" + m_Song->getFileName();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(path)) {
        engine::log::error(kTag, "song %d has no file \"%s\"", id, path.c_str());
        return;
    }
    if (!readSongText(m_Song, files->getStringFromFile(path)))
        return;
    resetPreviewTiming();
    // The flag may still be set from the previous song and would stop next and nextTile at once.
    m_IsSongFinished = false;
    m_Song->setIsSongLoaded(true);
}

SongModel* SongManager::getSongByID(int id) const
{
    // If two songs share an id, the first in list order is found.
    for (int i = 0; i < m_SongCount && i < MAX_SONGS; ++i) {
        if (m_songs[i] != nullptr && m_songs[i]->getID() == id)
            return m_songs[i];
    }
    return nullptr;
}

int SongManager::getCurSongID() const
{
    return m_Song != nullptr ? m_Song->getID() : 0;
}

std::vector<MusicInstrumentModel*> SongManager::getSupportInstruments() const
{
    return m_instruments;
}

int SongManager::getNoteIndex(std::string name)
{
    return m_noteIndexTable[name];
}

void SongManager::loadSongByIndex(int position)
{
    // Any position outside the list falls back to the first song; with an empty list nothing is
    // loaded.
    if (position < 0 || position >= m_SongCount)
        position = 0;
    if (SongModel* song = getSongByPosition(position))
        loadSong(song->getID());
}

SongModel* SongManager::getSongByPosition(int position) const
{
    if (position < 0 || position >= m_SongCount || position >= MAX_SONGS)
        return nullptr;
    return m_songs[position];
}

// ---- tiles ----

void SongManager::collectSecondNotes(SongPeriodModel* period, int beats, std::vector<SongNoteModel*>& seconds)
{
    // A second note belongs to the tile during whose beats it starts. The cursor is read once
    // and written back once: this runs for every tile of every song.
    const int64_t end = static_cast<int64_t>(period->getMainBeatsIndex()) + beats;
    const int length = period->getSecondLength();
    int position = period->getCurSecondIndex();
    int taken = period->getSecondBeatsIndex();
    const int first = position;
    // Example: the main counter stands at 4 and the tile lasts 4 beats, so end is 8. With the
    // second counter at 4 and second notes of 2, 4 and 2 beats, the notes starting at 4 and 6 are
    // taken; the counter moves to 10 and the third note waits for the next tile.
    while (position < length && taken < end) {
        SongNoteModel* second = period->getSecondNote(position);
        if (second == nullptr)
            break;
        seconds.push_back(second);
        ++position;
        taken = addBeats(taken, second->getNoteBeats());
    }
    if (position == first)
        return;
    period->setCurSecondIndex(position);
    period->setSecondBeatsIndex(taken);
}

// Moves on one main note and carries over like an odometer: past the last note to the next period,
// past the last period to the next chapter, past the last chapter to the finished flag. The beat
// counters are left alone; only the positions return to 0.
void SongManager::advanceCursor(SongModel* song, SongChapterModel* chapter, SongPeriodModel* period)
{
    period->setCurMainIndex(period->getCurMainIndex() + 1);
    if (period->getCurMainIndex() < period->getMainLength())
        return;
    // Second notes of the period that were not taken are skipped.
    period->setCurMainIndex(0);
    period->setCurSecondIndex(0);
    chapter->setCurPeriodIndex(chapter->getCurPeriodIndex() + 1);
    if (chapter->getCurPeriodIndex() < chapter->getPeriodLength())
        return;
    chapter->setCurPeriodIndex(0);
    // At the end of the song the chapter index stays at the chapter length until reset sets it to
    // 0.
    song->setCurChapterIndex(song->getCurChapterIndex() + 1);
    if (song->getCurChapterIndex() >= song->getChapterLength())
        setIsSongFinished(true);
}

// Gives the main note of the next row, or null at the end of the song or where a chapter, period
// or note is missing. halfTile is written only when two short notes are paired, so the caller
// passes a fresh one and can tell from its beats whether it was filled.
SongNoteModel* SongManager::nextTile(std::vector<SongNoteModel*>& seconds, SongNoteModel& halfTile)
{
    if (m_IsSongFinished || m_Song == nullptr)
        return nullptr;
    seconds.clear();
    SongChapterModel* chapter = m_Song->getChapter(m_Song->getCurChapterIndex());
    if (chapter == nullptr)
        return nullptr;
    SongPeriodModel* period = chapter->getPeriod(chapter->getCurPeriodIndex());
    if (period == nullptr)
        return nullptr;
    SongNoteModel* main = period->getMainNote(period->getCurMainIndex());
    if (main == nullptr)
        return nullptr;
    int beats = main->getNoteBeats();
    // Two short notes of the same period share one row: the second becomes the half tile.
    if (main->getTileLength() < 1.0f && period->getCurMainIndex() < period->getMainLength() - 1) {
        // Example: two notes of 0.5 rows become one row that holds both, while 0.5 followed by 1
        // stays a single tile.
        SongNoteModel* following = period->getMainNote(period->getCurMainIndex() + 1);
        if (following != nullptr && following->getTileLength() < 1.0f) {
            beats = addBeats(beats, following->getNoteBeats());
            halfTile = *following;
            // Steps onto the paired note; advanceCursor below then steps past it.
            period->setCurMainIndex(period->getCurMainIndex() + 1);
        }
    }
    // Second notes are collected from the old main counter, so this comes before the counter is
    // raised.
    collectSecondNotes(period, beats, seconds);
    period->setMainBeatsIndex(addBeats(period->getMainBeatsIndex(), beats));
    advanceCursor(m_Song, chapter, period);
    return main;
}

// Steps one main note at a time for playback, without pairing short notes as nextTile does. A
// missing main note still moves the cursor on, whereas nextTile stays where it is.
SongNoteModel* SongManager::next(std::vector<SongNoteModel*>& seconds)
{
    if (m_Song == nullptr || m_IsSongFinished)
        return nullptr;
    seconds.clear();
    SongChapterModel* chapter = m_Song->getChapter(m_Song->getCurChapterIndex());
    if (chapter == nullptr)
        return nullptr;
    SongPeriodModel* period = chapter->getPeriod(chapter->getCurPeriodIndex());
    if (period == nullptr)
        return nullptr;
    SongNoteModel* main = period->getMainNote(period->getCurMainIndex());
    if (main != nullptr) {
        const int beats = main->getNoteBeats();
        collectSecondNotes(period, beats, seconds);
        period->setMainBeatsIndex(addBeats(period->getMainBeatsIndex(), beats));
    }
    advanceCursor(m_Song, chapter, period);
    return main;
}

// Rewinds the current song to its first note without reading the file again, and clears the
// finished flag even if no song is current.
void SongManager::reset()
{
    m_IsSongFinished = false;
    resetPreviewTiming();
    if (m_Song == nullptr)
        return;
    // The beat counters keep their values from the previous play.
    m_Song->setCurChapterIndex(0);
    for (int c = 0; c < m_Song->getChapterLength(); ++c) {
        SongChapterModel* chapter = m_Song->getChapter(c);
        if (chapter == nullptr)
            continue;
        chapter->setCurPeriodIndex(0);
        for (int p = 0; p < chapter->getPeriodLength(); ++p) {
            SongPeriodModel* period = chapter->getPeriod(p);
            if (period == nullptr)
                continue;
            // Periods left half played need this; those played to the end were already set back by
            // advanceCursor.
            period->setCurMainIndex(0);
            period->setCurSecondIndex(0);
        }
    }
}

void SongManager::resetPreviewTiming()
{
    // A start of -1 with a duration of 0 cannot hold back the next playSound, because the time
    // passed since then is not below 0.
    m_mainNoteStart = -1;
    m_secondNoteStart = -1;
    m_mainNoteDuration = 0;
    m_secondNoteDuration = 0;
}

// Runs every song through nextTile without sound to find its highest score and tile count, stores
// both in the song and writes them all to a report. This goes through loadSong, so the current
// song changes to the last one of the list.
void SongManager::calculateTilesScores()
{
    rapidjson::Document report(rapidjson::kObjectType);
    rapidjson::Document::AllocatorType& allocator = report.GetAllocator();
    rapidjson::Value infoList(rapidjson::kArrayType);
    for (int i = 0; i < m_SongCount; ++i) {
        SongModel* song = getSongByPosition(i);
        if (song == nullptr)
            continue;
        loadSong(song->getID());
        song->setMaxScore(0);
        song->setMaxTiles(0);
        float playTime = 0.0f;
        while (!m_IsSongFinished) {
            std::vector<SongNoteModel*> seconds;
            SongNoteModel halfTile;
            SongNoteModel* main = nextTile(seconds, halfTile);
            if (main == nullptr)
                break;
            // Added before the rest check, because silence takes time too.
            playTime += main->getPlayTime();
            bool allRests = main->getIsEmpty();
            for (const SongNoteModel* second : seconds)
                allRests = allRests && second->getIsEmpty();
            if (allRests)
                continue;
            const float rows = main->getTileLength();
            // A tile of up to one row scores 1; a longer one scores its rows rounded up plus 1, so
            // 2 rows give 3 and 2.5 rows give 4.
            int score = rows <= 1.0f ? 1 : static_cast<int>(std::ceil(rows)) + 1;
            int tiles = 1;
            // Beats and length tell a half tile that nextTile filled from an untouched one. Two
            // paired notes of 0.5 rows give a score of 2 and 2 tiles.
            if (rows < 1.0f && halfTile.getNoteBeats() > 0 && halfTile.getTileLength() > 0.0f &&
                halfTile.getTileLength() < 1.0f) {
                score += 1;
                tiles += 1;
            }
            song->setMaxScore(song->getMaxScore() + score);
            song->setMaxTiles(song->getMaxTiles() + tiles);
        }
        song->setPlayTime(playTime);
        engine::log::info(kTag, "Song[Index:%d, Name:%s] Max Score:%d,  Max Tiles:%d, PlayTime:%f", song->getIndex(),
                          song->getFileName().c_str(), song->getMaxScore(), song->getMaxTiles(),
                          static_cast<double>(song->getPlayTime()));
        rapidjson::Value info(rapidjson::kObjectType);
        info.AddMember("index", song->getIndex(), allocator);
        // The allocator makes the value copy the name; without it rapidjson would only keep a
        // pointer to the text.
        info.AddMember("name", rapidjson::Value(song->getFileName().c_str(), allocator), allocator);
        info.AddMember("score", song->getMaxScore(), allocator);
        info.AddMember("tiles", song->getMaxTiles(), allocator);
        infoList.PushBack(info, allocator);
    }
    report.AddMember("info_list", infoList, allocator);
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    report.Accept(writer);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isDirectoryExist(files->getWritablePath() + "output"))
        files->createDirectory("output");
    if (!files->writeStringToFile(buffer.GetString(), "output/song_info_print.txt"))
        engine::log::error(kTag, "the score report could not be written to output/song_info_print.txt");
}

// ---- playback ----

void SongManager::callNotePlayer(const char* method, const char* signature, const std::string* path)
{
    // A note player without the method stays silent; nothing is logged per note.
    if (!engine::JniHelper::hasStaticMethod(m_notePlayerClass, method, signature))
        return;
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, m_notePlayerClass, method, signature))
        return;
    // The argument has to agree with the signature: a path goes with "(Ljava/lang/String;)V", no
    // path with "()V".
    if (path != nullptr)
        engine::JniHelper::callStaticVoidMethod(info, *path);
    else
        engine::JniHelper::callStaticVoidMethod(info);
}

// A note can hold several names, as a chord does, and all of them are started together. Rests are
// silent.
void SongManager::playNote(SongNoteModel* note, bool flag)
{
    if (note == nullptr || note->getIsEmpty())
        return;
    for (int i = 0; i < note->getNoteNameCount(); ++i)
        playOneNote(note->getNoteName(i).c_str(), 0.0f, flag);
}

void SongManager::playOneNote(const char* name, float, bool)
{
    if (name == nullptr || !GameData::getInstance()->getIsVoiceEnable())
        return;
    // The piano has a sound file per note, for example music/c3.mp3 for "c3"; the other
    // instruments go out as MIDI notes.
    if (m_InstrumentsType == MUSIC_INSTRUMENTS_PIANO) {
        const std::string path = std::string("music/") + name + ".mp3";
        callNotePlayer("playSound", "(Ljava/lang/String;)V", &path);
        return;
    }
    // Looking up an unknown name gives 0, which the check below keeps silent.
    const int number = m_noteMidiTable[name];
    if (number > 0)
        MIDIDriver::getInstance()->playOneNote(NOTE_CHANNEL, number, NOTE_VELOCITY);
}

void SongManager::playClickEffect()
{
    if (!GameData::getInstance()->getIsVoiceEnable())
        return;
    // Starts over after the last of the 11 notes. A click while the sound is off returns above and
    // does not move the tune on.
    if (m_clickPosition >= CLICK_TUNE_LENGTH || m_clickPosition < 0)
        m_clickPosition = 0;
    playOneNote(kClickTune[m_clickPosition], 0.0f, false);
    m_clickPosition += 1;
}

void SongManager::playErrorEffect()
{
    playEffect(ERROR_EFFECT);
}

void SongManager::playEffect(const char* path)
{
    if (path == nullptr || !GameData::getInstance()->getIsVoiceEnable())
        return;
    engine::AudioEngine::getInstance()->playEffect(path, false, 1.0f, 0.0f, 1.0f);
}

void SongManager::setInstrumentsType(MUSIC_INSTRUMENTS_TYPE type)
{
    m_InstrumentsType = type;
    engine::KeyValueStore::getInstance()->setIntegerForKey(KEY_MUSIC_INSTRUMENT, type);
    sendProgramChange(type);
}

void SongManager::sendProgramChange(int program)
{
    // Sent on the channel playOneNote uses, because a MIDI program change acts on its own channel
    // only.
    MIDIChanSingle change(NOTE_CHANNEL, MIDIEvent::PROGRAM_CHANGE, static_cast<unsigned char>(program));
    change.SendMSG(nullptr);
}

void SongManager::startPreloadingNotes()
{
    callNotePlayer("startPreload", "()V", nullptr);
}

void SongManager::playSong(int id)
{
    // Ends a running preview first, so the timer starts afresh for the new song. If the id is
    // unknown, the first tick gets no note and stops the timer again.
    scheduler()->unschedule(schedule_selector(SongManager::onSoundPlaying), this);
    loadSong(id);
    scheduler()->schedule(schedule_selector(SongManager::onSoundPlaying), this, PREVIEW_INTERVAL,
                          engine::Scheduler::REPEAT_FOREVER, 0.0f, false);
}

void SongManager::playSongAudition(int id)
{
    m_auditionCountdown = AUDITION_SECONDS;
    m_IsAuditionMode = true;
    playSong(id);
}

void SongManager::stopPlaySong()
{
    // The second notes of the current step play on to their end.
    m_IsAuditionMode = false;
    scheduler()->unschedule(schedule_selector(SongManager::onSoundPlaying), this);
}

void SongManager::onSoundPlaying(float dt)
{
    // An audition goes back to the start of the song each time AUDITION_SECONDS are used up. A
    // song that ends sooner stops the preview like any other.
    if (m_IsAuditionMode) {
        m_auditionCountdown -= dt;
        if (m_auditionCountdown <= 0.0f) {
            m_auditionCountdown = AUDITION_SECONDS;
            reset();
        }
    }
    if (!playSound(true))
        stopPlaySong();
}

// Plays the next main note with the second notes that belong to it. With timed set, the call plays
// nothing until the previous main note has run out, and still returns true; false means that there
// is no note to play.
bool SongManager::playSound(bool timed)
{
    if (m_IsSongFinished)
        return false;
    const int64_t now = previewNow();
    // Example: a note of 0.5 s started at 1000 ms holds timed calls back until 1500 ms.
    if (timed && now - m_mainNoteStart < m_mainNoteDuration)
        return true;
    // The timer reads m_previewSeconds, so it is stopped before the list is refilled. Second notes
    // not yet played are dropped.
    scheduler()->unschedule(schedule_selector(SongManager::onSecondNotePlaying), this);
    m_previewSeconds.clear();
    SongNoteModel* main = next(m_previewSeconds);
    if (main == nullptr)
        return false;
    m_nextSecondPosition = 0;
    playNote(main, false);
    m_mainNoteDuration = static_cast<int64_t>(main->getPlayTime() * 1000.0f);
    m_mainNoteStart = now;
    if (!m_previewSeconds.empty()) {
        playNote(m_previewSeconds[0], false);
        // The first second note sounds with the main note; the rest are left to the timer, which
        // starts at position 1.
        if (m_previewSeconds.size() >= 2) {
            m_nextSecondPosition = 1;
            m_secondNoteDuration = static_cast<int64_t>(m_previewSeconds[1]->getPlayTime() * 1000.0f);
            m_secondNoteStart = now;
            scheduler()->schedule(schedule_selector(SongManager::onSecondNotePlaying), this, PREVIEW_INTERVAL,
                                  engine::Scheduler::REPEAT_FOREVER, 0.0f, false);
        }
    }
    return true;
}

void SongManager::onSecondNotePlaying(float)
{
    if (m_nextSecondPosition < 0 || m_nextSecondPosition >= static_cast<int>(m_previewSeconds.size())) {
        scheduler()->unschedule(schedule_selector(SongManager::onSecondNotePlaying), this);
        return;
    }
    const int64_t now = previewNow();
    SongNoteModel* second = m_previewSeconds[m_nextSecondPosition];
    m_secondNoteDuration = static_cast<int64_t>(second->getPlayTime() * 1000.0f);
    if (now - m_secondNoteStart < m_secondNoteDuration)
        return;
    playNote(second, false);
    m_secondNoteStart = now;
    // After the last second note the timer removes itself.
    if (m_nextSecondPosition == static_cast<int>(m_previewSeconds.size()) - 1)
        scheduler()->unschedule(schedule_selector(SongManager::onSecondNotePlaying), this);
    m_nextSecondPosition += 1;
}

void SongManager::initChallenge()
{
    // A random pick becomes the challenge song too, so getChallengeSongID reports the song that is
    // loaded.
    const int id = m_IsRandomChallengeSong ? SongRecordManager::getInstance()->getRadomUnlockSong() : m_challengeSongId;
    setChallengeSong(id);
    loadSong(id);
}

void SongManager::setChallengeSong(int id)
{
    m_challengeSongId = id;
    m_ChallengeSong = getSongByID(id);
    // An unknown id clears the challenge song but is not saved, so the stored choice stays.
    if (m_ChallengeSong != nullptr)
        engine::KeyValueStore::getInstance()->setIntegerForKey(KEY_CHALLENGE_SONG_ID, id);
}

int SongManager::getChallengeSongID() const
{
    return m_ChallengeSong != nullptr ? m_ChallengeSong->getID() : 0;
}

void SongManager::setIsRandomChallengeSong(bool random)
{
    m_IsRandomChallengeSong = random;
    engine::KeyValueStore::getInstance()->setBoolForKey(KEY_CHALLENGE_SONG_RANDOM, random);
}

// Each call plays one step, whatever time has passed, so the caller sets the pace. At its end the
// song is rewound, and the next call begins it again.
void SongManager::playChallengeSound()
{
    if (!GameData::getInstance()->getIsVoiceEnable())
        return;
    playSound(false);
    if (m_IsSongFinished)
        reset();
}

// JNI finds this function by its name, which spells out the package, class and method; it has to
// change together with SOUND_NOTE_PLAYER if the Java class moves.
extern "C" void Java_cn_quendrix_lumbrastel_SoundNotePlayer_onPreloadCompleted(void*, void*)
{
    // Called on the note player's thread: only hand the work over.
    engine::SceneManager::getInstance()->getScheduler()->performFunctionInEngineThread([] {
        // The flag is set before the notification, so an observer that checks it finds it true.
        SongManager::getInstance()->setIsNotesPreloaded(true);
        engine::NotificationCenter::getInstance()->postNotification(SongManager::NOTIFY_PRELOAD);
    });
}
