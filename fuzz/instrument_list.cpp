// Feeds arbitrary bytes to the instrument-list reader as "data/instrument.json".
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "data/SongManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    fuzz::putResource(SongManager::INSTRUMENT_LIST_FILE, data, size);
    // Dropping the manager makes getInstance start from the file just written, not from the
    // instruments of the previous input. It is dropped again below, before the pool is drained.
    SongManager::destroyInstance();
    for (MusicInstrumentModel* instrument : SongManager::getInstance()->getSupportInstruments())
        (void)instrument->getIcon();
    SongManager::destroyInstance();
    fuzz::drain();
    return 0;
}
