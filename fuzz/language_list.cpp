// Feeds arbitrary bytes to the language-list reader, then loads each language it offers.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "language/MultiLanguageManager.h"

namespace {
const char* const kListFile = "data/language_support.json";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    fuzz::putResource(kListFile, data, size);
    // Starts each input with a fresh manager, so languages from the previous file do not carry
    // over.
    MultiLanguageManager::destroyInstance();
    MultiLanguageManager* languages = MultiLanguageManager::getInstance();
    languages->init(kListFile);
    // The count bounds the index into the display-name list, so the two must agree; a count of
    // zero skips the loop.
    for (int i = 0; i < languages->getSupportLanguageCount(); ++i)
        languages->loadLanguage(languages->getDisplayNameList()[i].type, false);
    MultiLanguageManager::destroyInstance();
    fuzz::drain();
    return 0;
}
