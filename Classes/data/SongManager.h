#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "model/MusicInstrumentModel.h"

class SongChapterModel;
class SongModel;
class SongNoteModel;
class SongPeriodModel;

// The one owner of the game's music: the song catalogue and instrument list, the current song
// and its tile cursor, note and effect playback, the preview player and the challenge song.
// The catalogue owns every song, name, instrument, chapter, period and note it makes, for the
// life of the process. Engine thread only.
class SongManager : public engine::Ref {
public:
    static constexpr int MAX_SONGS = 100;
    // Seconds of a song that the audition repeats.
    static constexpr float AUDITION_SECONDS = 15.0f;
    // Seconds between two checks of the preview's timing.
    static constexpr float PREVIEW_INTERVAL = 0.01f;
    // Every MIDI note of the game sounds on this channel with this velocity.
    static constexpr int NOTE_CHANNEL = 0;
    static constexpr int NOTE_VELOCITY = 80;
    static constexpr int CLICK_TUNE_LENGTH = 11;

    static constexpr const char* SONG_LIST_FILE = "data/song_list.data";
    static constexpr const char* INSTRUMENT_LIST_FILE = "data/instrument.json";
    static constexpr const char* ERROR_EFFECT = "audio/error_piano.mp3";
    static constexpr const char* NOTIFY_PRELOAD = "preload";

    static SongManager* getInstance();
    // Stops the preview and forgets the catalogue; the next getInstance reads it again (tests).
    static void destroyInstance();

    ~SongManager() override;
    void init();
    void setSoundNotePlayerJavaClassName(std::string className);

    // ---- catalogue and song files ----
    void loadSong(int id);
    SongModel* getSongByID(int id) const;
    int getCurSongID() const;
    std::vector<MusicInstrumentModel*> getSupportInstruments() const;
    // A name missing from the table is added to it with number 0.
    int getNoteIndex(std::string name);
    void loadSongByIndex(int position);
    // The catalogue song at a table position 0 to SongCount − 1; null outside.
    SongModel* getSongByPosition(int position) const;

    // Reads a song file's text (Base64 of JSON) into a song's chapters, periods and notes.
    // False, with the song untouched, when the text does not decode to a JSON object.
    // Chapters with no positive "bpm" or "baseBeats" are refused; what does not fit the
    // model's tables is ignored; every refusal is logged once per song.
    static bool readSongText(SongModel* song, const std::string& fileText);
    // Releases the chapters, periods and notes that readSongText gave a song.
    static void releaseSongContent(SongModel* song);

    // ---- tiles ----
    SongNoteModel* nextTile(std::vector<SongNoteModel*>& seconds, SongNoteModel& halfTile);
    SongNoteModel* next(std::vector<SongNoteModel*>& seconds);
    void reset();
    void calculateTilesScores();

    // ---- playback ----
    void playNote(SongNoteModel* note, bool flag);
    void playOneNote(const char* name, float, bool);
    void playClickEffect();
    void playErrorEffect();
    void playEffect(const char* path);
    void sendProgramChange(int program);
    void startPreloadingNotes();
    void playSong(int id);
    void playSongAudition(int id);
    void stopPlaySong();
    void onSoundPlaying(float dt);
    bool playSound(bool timed);
    void onSecondNotePlaying(float dt);
    void initChallenge();
    void setChallengeSong(int id);
    int getChallengeSongID() const;
    void playChallengeSound();

    // The preview's clock in milliseconds: monotonic, so a preview never stalls at midnight.
    // Tests may put a clock of their own in its place; null restores the monotonic one.
    using MillisecondClock = std::function<int64_t()>;
    static void setPreviewClock(MillisecondClock clock);

    virtual SongModel* getSong() const { return m_Song; }
    virtual void setSong(SongModel* song) { m_Song = song; }
    virtual bool getIsSongFinished() const { return m_IsSongFinished; }
    virtual void setIsSongFinished(bool finished) { m_IsSongFinished = finished; }
    virtual bool getIsNotesPreloaded() const { return m_IsNotesPreloaded; }
    virtual void setIsNotesPreloaded(bool preloaded) { m_IsNotesPreloaded = preloaded; }
    virtual int getSongCount() const { return m_SongCount; }
    virtual void setSongCount(int count) { m_SongCount = count; }
    virtual int getVersion() const { return m_Version; }
    virtual void setVersion(int version) { m_Version = version; }
    virtual bool getIsAuditionMode() const { return m_IsAuditionMode; }
    virtual void setIsAuditionMode(bool audition) { m_IsAuditionMode = audition; }
    virtual MUSIC_INSTRUMENTS_TYPE getInstrumentsType() const { return m_InstrumentsType; }
    virtual void setInstrumentsType(MUSIC_INSTRUMENTS_TYPE type);
    virtual SongModel* getChallengeSong() const { return m_ChallengeSong; }
    virtual void setChallengeSong(SongModel* song) { m_ChallengeSong = song; }
    virtual bool getIsRandomChallengeSong() const { return m_IsRandomChallengeSong; }
    virtual void setIsRandomChallengeSong(bool random);

private:
    SongManager();
    void readSongList();
    void readInstrumentList();
    // The saved instrument when the list offers it, else the piano.
    void keepListedInstrument();
    void resetPreviewTiming();
    void advanceCursor(SongModel* song, SongChapterModel* chapter, SongPeriodModel* period);
    void collectSecondNotes(SongPeriodModel* period, int beats, std::vector<SongNoteModel*>& seconds);
    void callNotePlayer(const char* method, const char* signature, const std::string* path);

    static SongManager* _instance;

    SongModel* m_Song = nullptr;          // the current song, last loaded; may be null
    bool m_IsSongFinished = false;        // the tile cursor has passed the last note
    bool m_IsNotesPreloaded = false;      // the note-sample player has its samples
    int m_SongCount = 0;                  // catalogue songs, 0 to MAX_SONGS
    int m_Version = 0;                    // the song list's version
    bool m_IsAuditionMode = false;        // the preview repeats the first AUDITION_SECONDS
    SongModel* m_songs[MAX_SONGS] = {};   // catalogue songs in list order; owned
    MUSIC_INSTRUMENTS_TYPE m_InstrumentsType = MUSIC_INSTRUMENTS_PIANO; // instrument in use ("music_instrument")
    int m_savedInstrument = 0; // "music_instrument" as saved, kept only if the instrument list offers it
    std::map<std::string, int> m_noteIndexTable; // note name -> 0 to 89
    int m_clickPosition = 0;              // next note of the click tune, 0 to 10
    std::string m_notePlayerClass;        // JNI class path of the note-sample player

    // The preview player's timing, in milliseconds of the preview clock.
    float m_auditionCountdown = AUDITION_SECONDS;
    int64_t m_mainNoteDuration = 0;
    int64_t m_secondNoteDuration = 0;
    int64_t m_mainNoteStart = -1;
    int64_t m_secondNoteStart = -1;
    std::vector<SongNoteModel*> m_previewSeconds; // second notes of the current step; not owned
    int m_nextSecondPosition = 0;

    SongModel* m_ChallengeSong = nullptr; // the song that challenges play; may be null
    bool m_IsRandomChallengeSong = true;  // drawn at random ("challenge_song_radmon")
    int m_challengeSongId = -1;           // the player's choice ("challenge_song_id")
    std::vector<MusicInstrumentModel*> m_instruments; // from the instrument list, in file order; owned
    std::map<std::string, int> m_noteMidiTable; // note name -> MIDI note, 0 for "empty" and "mute"
};

// Called by the note-sample player, on its own thread, once its samples are loaded.
extern "C" void Java_cn_quendrix_lumbrastel_SoundNotePlayer_onPreloadCompleted(void* env, void* clazz);
