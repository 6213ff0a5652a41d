// Feeds arbitrary bytes to the reader of damaged saves as the store's file and its "-wal" log,
// then opens the key-value store on them: that is where the rows the reader saves are carried
// into a new file.
//
// The input is split in two: its first two bytes, big-endian, give the length N of the file;
// the N bytes after them are the file and the rest is the log. When fewer than N bytes follow,
// all of them are the file and there is no log. An input shorter than two bytes is the file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "engine/files/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/StoreFileReader.h"

namespace {

// What the last run left behind: the new file, its log and index, and the damaged copies
// moved aside, of which only so many may be made in a second.
void clearWritable(const std::string& folder)
{
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        std::filesystem::remove_all(entry.path(), ec);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    const std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    clearWritable(folder);

    size_t fileSize = size;
    const uint8_t* file = data;
    if (size >= 2) {
        file = data + 2;
        fileSize = std::min<size_t>(static_cast<size_t>(data[0] << 8 | data[1]), size - 2);
    }
    const std::string name = engine::KeyValueStore::FILE_NAME;
    fuzz::putWritable(name, file, fileSize);
    if (file + fileSize < data + size)
        fuzz::putWritable(name + "-wal", file + fileSize, static_cast<size_t>(data + size - (file + fileSize)));

    const engine::StoreFileReader::Result read = engine::StoreFileReader::read(folder + name);
    if (!read.found || read.lostEntries < 0 || read.lostPages < 0)
        __builtin_trap();

    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    (void)store->getIntegerForKey("golds");
    (void)store->getStringForKey("song_list");
    (void)store->getDoubleForKey("precise");
    (void)store->getBoolForKey("voice");
    // Whatever became of the file, a value set is held for the session.
    store->setIntegerForKey("golds", static_cast<int>(size));
    if (store->getIntegerForKey("golds", -1) != static_cast<int>(size))
        __builtin_trap();
    engine::KeyValueStore::destroyInstance();
    fuzz::drain();
    return 0;
}
