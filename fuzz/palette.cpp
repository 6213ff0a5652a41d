// Feeds arbitrary bytes to the palette reader as both "colorTop.xml" and "colorBottom.xml".
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "LittleGames/CGameBlockColorConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    fuzz::putResource(CGameBlockColorConfig::TOP_FILE, data, size);
    fuzz::putResource(CGameBlockColorConfig::BOTTOM_FILE, data, size);
    // Releasing first makes getInstance start afresh on the two files just written.
    CGameBlockColorConfig::releaseInstance();
    CGameBlockColorConfig* palettes = CGameBlockColorConfig::getInstance();
    // Whatever the bytes, each palette must end up with at least two colours; with one or none the
    // trap stops the run as a crash.
    if (palettes->getTopColors().size() < 2 || palettes->getBottomColors().size() < 2)
        __builtin_trap();
    CGameBlockColorConfig::releaseInstance();
    return 0;
}
