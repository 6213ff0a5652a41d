// Feeds arbitrary bytes to the promotion-catalogue reader through the four reply callbacks of
// the catalogue's HTTP server (the first byte picks one). No promotion server is set, so no
// icon is fetched.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "myad/CMyGamesManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    if (size == 0)
        return 0;
    const std::string reply(reinterpret_cast<const char*>(data) + 1, size - 1);
    CMyGamesManager* catalogue = CMyGamesManager::getInstance();
    switch (data[0] % 4) {
    case 0: catalogue->onTypeLeftTopFinished(reply); break;
    case 1: catalogue->onFullScreenFinished(reply); break;
    case 2: catalogue->onExitFinished(reply); break;
    default: catalogue->onMoreFinished(reply); break;
    }
    CMyGamesManager::releaseInstance();
    fuzz::drain();
    return 0;
}
