// Feeds arbitrary bytes to the world-record list reply handler, as the HTTP client calls it.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "ServerReply.h"
#include "myad/CWorldBestRecordManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    engine::HttpResponse* reply = fuzz::serverReply(data, size);
    CWorldBestRecordManager::getInstance()->onListCompleted(nullptr, reply);
    reply->release();
    fuzz::drain();
    return 0;
}
