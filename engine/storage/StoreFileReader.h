#pragma once

#include <map>
#include <string>

#include "engine/storage/StoredValue.h"

namespace engine {

// Reads the key-value rows of a store's SQLite file straight from its bytes and those of its
// write-ahead log, page by page, without SQLite. It serves where SQLite cannot: a damaged file
// gives up every row that can still be decoded (a bad page or cell costs only its own rows),
// and a file in a folder that may not be written is read without the log and index files
// SQLite would have to make.
//
// Every index b-tree page is taken as a page of the store's table: its one table is stored
// without row ids and has no other index, so nothing else in the file has such pages.
class StoreFileReader {
public:
    struct Result {
        bool found = false;  // the file exists and could be read
        std::map<std::string, StoredValue> values;
        int lostEntries = 0;  // cells of the table that could not be decoded
        int lostPages = 0;    // pages in the file that are of no kind a sound file holds
    };

    static Result read(const std::string& path);
};

} // namespace engine
