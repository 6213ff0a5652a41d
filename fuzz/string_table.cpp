// Feeds arbitrary bytes to the string-table reader as "config/strMap.xml", then looks up a
// key and its own text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "common/CStrinCfg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    fuzz::putResource(CStrinCfg::kDefaultStringFile, data, size);
    CStrinCfg::releaseInstance();
    CStrinCfg::setStringFile(CStrinCfg::kDefaultStringFile);
    (void)getLocalString("game_over");
    (void)getLocalString(std::string(reinterpret_cast<const char*>(data), size < 16 ? size : 16));
    CStrinCfg::releaseInstance();
    return 0;
}
