// Feeds arbitrary bytes to the MIDI file reader, then plays and steps what it read. The MIDI
// bridge finds no Java side here, so nothing is sent anywhere.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/MessageBox.h"
#include "midi/MIDINote.h"
#include "midi/MIDISong.h"
#include "midi/Mapper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool quiet = [] {
        engine::log::setMinimumLevel(engine::log::Level::Silent);
        engine::MessageBox::setPresenter([](const std::string&, const std::string&) {});
        return true;
    }();
    (void)quiet;
    MIDISong* song = new MIDISong();
    if (song->Parse(data, size)) {
        song->Play();
        for (int i = 0; i < 64 && !song->PlayUpdate(0.25, true, true); ++i) {
        }
        song->StopAllTracks();
        unsigned char noteMap[128];
        for (int i = 0; i < 128; ++i)
            noteMap[i] = static_cast<unsigned char>(i % 3 == 0 ? 255 : i);
        std::vector<MIDINoteGame> notes;
        int count = 0;
        double endTime = 0;
        song->ExtractNotes(notes, count, noteMap, endTime);
        MIDINote on, off;
        float tileLength = 0;
        bool finished = false;
        for (int i = 0; i < 256 && song->nextVoilinNote(on, off, tileLength, finished) && !finished; ++i) {
        }
        song->Ready();
        std::vector<MIDIEvent*> others;
        for (int i = 0; i < 256 && song->nextNote(on, off, others); ++i) {
        }
    }
    song->release();
    return 0;
}
