// Feeds arbitrary bytes to the online-parameter reply handler, as the HTTP client calls it.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "ServerReply.h"
#include "myad/COnlineParamsManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    engine::HttpResponse* reply = fuzz::serverReply(data, size);
    COnlineParamsManager::getInstance()->onHttpCompleted(nullptr, reply);
    reply->release();
    fuzz::drain();
    return 0;
}
