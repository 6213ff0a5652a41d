/*
 * Gives the song tests a catalogue they can write themselves. The free functions build the JSON
 * texts of a song list and of song files, and the fixture writes them encoded into a temporary
 * resource folder that the file layer searches. SongManager then reads them when it is created, so
 * a test writes its files first and asks for the manager afterwards. Calls meant for the Java side
 * end up as texts in a JavaCalls record. The singletons are destroyed before and after each test,
 * so no song, setting or registration passes from one to the next.
 */
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "common/Base64.h"
#include "data/AppJavaPackage.h"
#include "data/GameData.h"
#include "data/SongManager.h"
#include "data/SongRecordManager.h"
#include "engine/files/FileUtils.h"
#include "engine/jni/JniHelper.h"
#include "engine/platform/Clock.h"
#include "engine/storage/KeyValueStore.h"
#include "midi/MIDIDriver.h"
#include "tests/engine/files/TempFolder.h"
#include "tests/support/EngineTest.h"

namespace songstest {

// Encodes a text as the song list and song files are stored. The instrument list is written
// without it.
inline std::string base64(const std::string& text)
{
    return peloSaveData(reinterpret_cast<const unsigned char*>(text.data()), static_cast<unsigned int>(text.size()));
}

// A song list entry with every required member.
inline std::string songEntry(int index, int id, const std::string& name, int lockType = 0, int unlockVal = 0,
                             const std::string& extra = "")
{
    // The name goes in unescaped, so it must not hold a quote or a backslash. extra is put right
    // behind the last member and has to bring its own leading comma, as in ",\"new\":true".
    return "{\"index\":" + std::to_string(index) + ",\"id\":" + std::to_string(id) + ",\"name\":\"" + name +
           "\",\"nameEN\":\"" + name + " en\",\"nameCN\":\"" + name + " cn\",\"nameTW\":\"" + name +
           " tw\",\"nameAR\":\"" + name + " ar\",\"nameRU\":\"" + name + " ru\",\"lock_type\":" +
           std::to_string(lockType) + ",\"unlock_val\":" + std::to_string(unlockVal) + extra + "}";
}

// One chapter of a song file: periods given as {main, second} pairs.
inline std::string chapterJson(int bpm, double baseBeats, const std::vector<std::pair<std::string, std::string>>& periods)
{
    // std::to_string writes a double with six decimals, so 32 becomes 32.000000, which JSON reads
    // as the same number.
    std::string text = "{\"bpm\":" + std::to_string(bpm) + ",\"baseBeats\":" + std::to_string(baseBeats) + ",\"periods\":[";
    for (size_t i = 0; i < periods.size(); ++i) {
        if (i > 0)
            text += ",";
        text += "{\"main\":\"" + periods[i].first + "\",\"second\":\"" + periods[i].second + "\"}";
    }
    return text + "]}";
}

inline std::string songJson(const std::vector<std::string>& chapters)
{
    std::string text = "{\"chapters\":[";
    for (size_t i = 0; i < chapters.size(); ++i)
        text += (i > 0 ? "," : "") + chapters[i];
    return text + "]}";
}

// What the Java side was asked to do, in order.
struct JavaCalls {
    // Guards calls, since a note may be reported from another thread than the one running the
    // test. Reading calls directly goes around it; take does not.
    std::mutex mutex;
    std::vector<std::string> calls;

    void add(const std::string& call)
    {
        std::lock_guard<std::mutex> lock(mutex);
        calls.push_back(call);
    }
    std::vector<std::string> take()
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<std::string> taken;
        // The swap empties the record under the same lock, so a later take returns only what was
        // added since.
        taken.swap(calls);
        return taken;
    }
};

// A fresh engine, resource folder, writable folder and song catalogue for each test, with
// recording stand-ins for the note player and the MIDI library.
class SongFixture : public enginetest::EngineTest {
protected:
    // The reset comes before registerJavaSide because it also drops all Java methods. The folders
    // are set before a test first asks for SongManager, which looks for its lists there.
    void SetUp() override
    {
        EngineTest::SetUp();
        resetSingletons();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setWritablePath(_writable.path());
        files->setSearchPaths({_resources.path()});
        registerJavaSide();
    }
    void TearDown() override
    {
        // The registered lambdas point into this fixture, so they have to go before it is
        // destroyed.
        resetSingletons();
        engine::FileUtils::getInstance()->setSearchPaths({});
        // Neither clock belongs to the singletons destroyed above, so a clock set by one test
        // would otherwise still be in use in the next.
        SongManager::setPreviewClock(nullptr);
        engine::Clock::useSystemClock();
        EngineTest::TearDown();
    }

    // The song and game data go first, while the store and the Java methods are still there for
    // anything they save or call on their way out.
    void resetSingletons()
    {
        SongRecordManager::destroyInstance();
        SongManager::destroyInstance();
        MIDIDriver::releaseInstance();
        GameData::destroyInstance();
        engine::KeyValueStore::destroyInstance();
        engine::JniHelper::unregisterAll();
    }

    void registerJavaSide()
    {
        using engine::JniHelper;
        // A method is found by class, name and signature together, so these strings have to match
        // what the code under test asks for.
        const std::string player = AppJavaPackage::SOUND_NOTE_PLAYER;
        const std::string midi = AppJavaPackage::MIDI_DRIVE_LIBRARY;
        JniHelper::registerStaticMethod(player, "playSound", "(Ljava/lang/String;)V",
                                        [this](const std::string& path) { java.add("playSound " + path); });
        JniHelper::registerStaticMethod(player, "startPreload", "()V", [this]() { java.add("startPreload"); });
        // Makes a recorder for a method with three numbers, so sendNoteOn with 0, 60 and 100 is
        // kept as "noteOn 0 60 100". Only the pointer to the name is copied, so the name has to be
        // a string literal.
        auto three = [this](const char* name) {
            return [this, name](int a, int b, int c) {
                java.add(std::string(name) + " " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
            };
        };
        JniHelper::registerStaticMethod(midi, "sendNoteOn", "(III)V", three("noteOn"));
        JniHelper::registerStaticMethod(midi, "sendNoteOff", "(III)V", three("noteOff"));
        JniHelper::registerStaticMethod(midi, "sendPolyphonicKeyPressure", "(III)V", three("keyPressure"));
        JniHelper::registerStaticMethod(midi, "sendControlChange", "(III)V", three("control"));
        JniHelper::registerStaticMethod(midi, "sendPitchBend", "(III)V", three("pitchBend"));
        JniHelper::registerStaticMethod(midi, "sendProgramChange", "(II)V", [this](int channel, int program) {
            java.add("program " + std::to_string(channel) + " " + std::to_string(program));
        });
        JniHelper::registerStaticMethod(midi, "sendChannelPressure", "(II)V", [this](int channel, int pressure) {
            java.add("pressure " + std::to_string(channel) + " " + std::to_string(pressure));
        });
    }

    // The instance keeps the list it has read, so a test that writes a second list must destroy
    // the manager first.
    void writeSongList(const std::string& json) { _resources.write(SongManager::SONG_LIST_FILE, base64(json)); }
    void writeSongFile(const std::string& name, const std::string& json) { _resources.write("song/" + name, base64(json)); }
    void writeResource(const std::string& path, const std::string& bytes) { _resources.write(path, bytes); }
    // The path is joined without a separator, so the folder's path has to end with one. The result
    // is ignored: a file that is not there is no error.
    void removeResource(const std::string& path) { std::remove((_resources.path() + path).c_str()); }
    const std::string& writablePath() const { return _writable.path(); }

    // A catalogue of the songs given as (id, file name, song file JSON), loaded.
    SongManager* catalogueOf(const std::vector<std::tuple<int, std::string, std::string>>& songs)
    {
        // Each song gets its place in the vector as its index, from 0, while its id is free. The
        // name serves both as the title and as the name of the file under song/.
        std::string list = "{\"version\":3,\"song_list\":[";
        int index = 0;
        for (const auto& [id, name, json] : songs) {
            list += (index > 0 ? "," : "") + songEntry(index, id, name);
            writeSongFile(name, json);
            ++index;
        }
        // The list is written last and the manager asked for after that, so the list and all song
        // files are in place when it reads them.
        writeSongList(list + "]}");
        return SongManager::getInstance();
    }

    JavaCalls java;

private:
    // Members are destroyed after TearDown has run, so both folders still exist while the
    // singletons are shut down.
    enginetest::TempFolder _resources;
    enginetest::TempFolder _writable;
};

} // namespace songstest
