/*
 * Decodes the piano samples into memory on a worker thread and plays them from there, so that a
 * note does not touch the disk. startPreload starts the worker, preload fills m_samples and then
 * reports through the native callback, and playSound looks a path up in that map. m_mutex guards
 * the map, because notes may be asked for while it is still filling.
 */
#include "desktop/stand-ins/SoundNotePlayer.h"

#include <SDL_mixer.h>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/jni/JniHelper.h"
#include "model/NoteNameTable.h"

// The system's exported native callback, bound by name as a Java VM binds native methods.
extern "C" void Java_cn_quendrix_lumbrastel_SoundNotePlayer_onPreloadCompleted(void* env, void* clazz);

namespace {

const char* const kTag = "SoundNotePlayer";
const char* const kFolder = "music/";
const char* const kExtension = ".mp3";

SoundNotePlayer* g_instance = nullptr;

} // namespace

SoundNotePlayer* SoundNotePlayer::getInstance()
{
    if (g_instance == nullptr)
        g_instance = new SoundNotePlayer();
    return g_instance;
}

void SoundNotePlayer::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

SoundNotePlayer::~SoundNotePlayer()
{
    // Joined first, since the worker may still be adding to m_samples; after that the map needs no
    // lock.
    waitForPreload();
    for (auto& entry : m_samples)
        Mix_FreeChunk(entry.second);
}

void SoundNotePlayer::registerMethods()
{
    using engine::JniHelper;
    JniHelper::registerStaticMethod(CLASS_PATH, "startPreload", "()V", [] { SoundNotePlayer::getInstance()->startPreload(); });
    JniHelper::registerStaticMethod(CLASS_PATH, "playSound", "(Ljava/lang/String;)V",
                                    [](const std::string& path) { SoundNotePlayer::getInstance()->playSound(path); });
}

std::string SoundNotePlayer::samplePath(const std::string& path)
{
    const std::string folder = kFolder;
    const std::string extension = kExtension;
    // The length test comes first, so the subtraction after it cannot wrap. It also refuses an
    // empty name: "music/.mp3" has exactly 10 characters and fails, "music/c4.mp3" has 12 and
    // passes.
    if (path.size() <= folder.size() + extension.size() || path.compare(0, folder.size(), folder) != 0 ||
        path.compare(path.size() - extension.size(), extension.size(), extension) != 0)
        return std::string();
    // Note names come from song files: one that could name a file outside the folder is refused.
    const std::string name = path.substr(folder.size(), path.size() - folder.size() - extension.size());
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos)
        return std::string();
    return path;
}

void SoundNotePlayer::startPreload()
{
    if (m_loading.exchange(true))
        return;
    // The device is opened here, on the engine thread, so that the worker decodes for its format.
    engine::AudioEngine::getInstance();
    // A finished thread still has to be joined before m_worker can be assigned again.
    if (m_worker.joinable())
        m_worker.join();
    m_worker = std::thread([this] { preload(); });
}

void SoundNotePlayer::preload()
{
    int open = 0;
    Uint16 format = 0;
    int channels = 0;
    // SDL_mixer converts a sample to the open device's format as it loads it, so without a device
    // the loop only counts missing files.
    const bool device = Mix_QuerySpec(&open, &format, &channels) != 0;
    int missing = 0;
    for (int i = 0; i < NoteNameTable::KEY_COUNT; ++i) {
        const std::string path = std::string(kFolder) + NoteNameTable::nameAt(i) + kExtension;
        {
            // Held only for the lookup here and the insertion below, so playSound does not wait
            // while a file is read or decoded.
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_samples.count(path) != 0)
                continue;
        }
        if (!engine::FileUtils::getInstance()->isFileExist(path)) {
            ++missing;
            continue;
        }
        engine::Data bytes = engine::FileUtils::getInstance()->getDataFromFile(path);
        if (bytes.isNull() || !device)
            continue;
        // The stream reads from bytes without copying, so bytes has to live until the chunk is
        // made. The 1 makes Mix_LoadWAV_RW close the stream, also on failure.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.getBytes(), static_cast<int>(bytes.getSize()));
        Mix_Chunk* chunk = rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (chunk == nullptr) {
            engine::log::warn(kTag, "cannot decode the sample \"%s\": %s", path.c_str(), Mix_GetError());
            continue;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        m_samples[path] = chunk;
    }
    if (!device)
        engine::log::warn(kTag, "no audio device: the piano notes stay silent");
    if (missing > 0)
        engine::log::warn(kTag, "%d of the %d piano samples under \"%s\" are missing; those notes stay silent", missing,
                          NoteNameTable::KEY_COUNT, kFolder);
    // Both flags change before the callback, so code it reaches already finds the preload
    // finished, even if no sample could be loaded.
    m_preloaded = true;
    m_loading = false;
    // As the Java class does: the callback comes from the loading thread.
    Java_cn_quendrix_lumbrastel_SoundNotePlayer_onPreloadCompleted(nullptr, nullptr);
}

bool SoundNotePlayer::playSound(const std::string& path)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lastRequest = path;
    }
    const std::string sample = samplePath(path);
    if (sample.empty()) {
        engine::log::warn(kTag, "\"%s\" is not a note sample path; it is not played", path.c_str());
        return false;
    }
    Mix_Chunk* chunk = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // insert reports true only the first time, so a missing sample is logged once. A note
        // asked for too early still plays later, once its sample is in.
        auto found = m_samples.find(sample);
        if (found != m_samples.end()) {
            chunk = found->second;
        } else if (m_missing.insert(sample).second) {
            engine::log::warn(kTag, "no sample \"%s\" is loaded; the note stays silent", sample.c_str());
        }
    }
    // The chunk is used after the lock is released; it stays valid because chunks are freed only
    // in the destructor.
    if (chunk == nullptr)
        return false;
    // A free channel of the engine's device; enough of them for fast chords.
    return Mix_PlayChannel(-1, chunk, 0) >= 0;
}

void SoundNotePlayer::waitForPreload()
{
    // The native callback runs on the worker, and a thread cannot join itself, so a call from
    // there returns at once.
    if (m_worker.joinable() && m_worker.get_id() != std::this_thread::get_id())
        m_worker.join();
}

std::string SoundNotePlayer::getLastRequest() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastRequest;
}

int SoundNotePlayer::getLoadedCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_samples.size());
}
