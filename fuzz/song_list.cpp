// Feeds arbitrary bytes to the song-list reader as "data/song_list.data" (Base64 of JSON): the
// catalogue is made afresh from it, then every song it holds is looked up.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "data/SongManager.h"
#include "model/SongModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    fuzz::putResource(SongManager::SONG_LIST_FILE, data, size);
    SongManager::destroyInstance();
    SongManager* songs = SongManager::getInstance();
    for (int i = 0; i < songs->getSongCount(); ++i) {
        SongModel* song = songs->getSongByPosition(i);
        if (song == nullptr || songs->getSongByID(song->getID()) == nullptr)
            __builtin_trap();
    }
    SongManager::destroyInstance();
    fuzz::drain();
    return 0;
}
