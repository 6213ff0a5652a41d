#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Data.h"
#include "engine/base/Value.h"

namespace engine {

// The file layer: packaged resources found through ordered search paths, and the writable
// folder where the game keeps what it saves.
//
// - Relative names resolve to the first search path that holds them. Search paths are kept as
//   full folder paths ending in '/'; a relative search path is rooted at the resource root.
// - Every whole-file read of a packaged file (one under the resource root or a search path)
//   passes the decode function when the extension of the name, as the caller gave it (after
//   its last '.', exact and case-sensitive), is enabled. Files of the writable folder never
//   do, nor do other files read by absolute path.
// - Writes and removals only ever touch the writable folder: a relative path is rooted there
//   and a path that leads out of it is refused.
// Every method is safe to call from any thread.
class FileUtils {
public:
    // Restores a file's bytes in place; it may lower *size. Must keep no state of its own,
    // since the texture loader calls it from its own thread.
    using DecodeFunction = std::function<void(const std::string& name, unsigned char* bytes, int* size, int key)>;

    static FileUtils* getInstance();
    // Forgets the search paths, the decode table and the folders (tests).
    static void destroyInstance();

    // The full path of the first match, or empty when no search path holds the file.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& dirPath) const;
    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

    // Whole-file reads; a missing or unreadable file gives a null Data / empty text and a log line.
    Data getDataFromFile(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;

    // XML property lists. A missing or malformed file gives an empty result and a log line.
    ValueMap getValueMapFromFile(const std::string& filename) const;
    ValueVector getValueVectorFromFile(const std::string& filename) const;
    ValueMap getValueMapFromData(const char* bytes, int size) const;

    // Ends with '/'; the folder is made on first use.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);
    // The folder that relative search paths are rooted at; ends with '/'.
    std::string getResourceRoot() const;
    void setResourceRoot(const std::string& path);

    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    std::vector<std::string> getSearchPaths() const;

    // Inside the writable folder only (relative paths are rooted there).
    bool createDirectory(const std::string& path) const;
    bool removeDirectory(const std::string& path) const;
    bool removeFile(const std::string& path) const;
    bool writeStringToFile(const std::string& text, const std::string& path) const;
    bool writeDataToFile(const Data& data, const std::string& path) const;

    // The extension with its dot, in lower case (".png"); empty when there is none.
    static std::string getFileExtension(const std::string& path);

    void setDataDecodeFun(DecodeFunction function);
    void setEnableDataCrypto(const std::string& extension, int key);
    void setDisableDataCrypto(const std::string& extension);

private:
    FileUtils();

    // A full path for reading: the name itself when absolute, else the first search-path match.
    std::string resolve(const std::string& filename, bool wantDirectory) const;
    // The lexically normal full path of a path inside the writable folder, or empty.
    std::string writablePathFor(const std::string& path, bool allowRoot) const;
    // Found under the resource root or a search path, and not in the writable folder.
    bool isPackaged(const std::string& fullPath) const;
    bool readWhole(const std::string& filename, bool text, std::vector<unsigned char>& buffer, int& size) const;
    void decodeIfEnabled(const std::string& name, unsigned char* bytes, int& size) const;
    bool writeBytes(const unsigned char* bytes, size_t size, const std::string& path) const;
    std::string rootedSearchPath(const std::string& path) const;

    mutable std::mutex _mutex;
    std::string _resourceRoot;
    mutable std::string _writablePath;  // made on first use
    std::vector<std::string> _searchPaths;
    DecodeFunction _decode;
    std::unordered_map<std::string, int> _cryptoKeys;  // extension without the dot -> key
};

} // namespace engine
