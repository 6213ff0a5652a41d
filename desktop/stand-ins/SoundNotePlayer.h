#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

struct Mix_Chunk;

// The desktop side of the app's note-sample player: the 88 piano samples "music/<note>.mp3"
// are read through the engine's file layer and decoded on a worker thread, which then calls
// the system's preload callback from that thread; a sample then plays at once on a free
// channel of the engine's audio device.
class SoundNotePlayer {
public:
    static constexpr const char* CLASS_PATH = "cn/quendrix/lumbrastel/SoundNotePlayer";

    static SoundNotePlayer* getInstance();
    // Waits for the worker and frees the samples (tests, shutdown).
    static void destroyInstance();

    void registerMethods();

    // "startPreload" "()V": returns at once; a second call while loading does nothing.
    void startPreload();
    // "playSound" "(Ljava/lang/String;)V". False when nothing sounds: the path is not a note
    // sample path, the sample is missing, or there is no audio device.
    bool playSound(const std::string& path);

    // Blocks until the worker is done (tests).
    void waitForPreload();
    int getLoadedCount() const;
    // The last path asked for through "playSound", played or not (tests).
    std::string getLastRequest() const;
    bool isPreloaded() const { return m_preloaded; }

    // The sample path of a note name, or empty for a name that could leave the folder.
    static std::string samplePath(const std::string& path);

private:
    SoundNotePlayer() = default;
    ~SoundNotePlayer();
    void preload();

    mutable std::mutex m_mutex;
    std::map<std::string, Mix_Chunk*> m_samples;  // decoded samples by path; owned
    std::set<std::string> m_missing;               // told once each
    std::string m_lastRequest;                     // last path asked for
    std::thread m_worker;
    std::atomic<bool> m_loading{false};
    std::atomic<bool> m_preloaded{false};
};
