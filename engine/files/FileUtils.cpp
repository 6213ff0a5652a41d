/*
 * Finds files through the search paths, reads them whole, and confines changes to one folder. A
 * read goes through resolve() for the path and readWhole() for the bytes, where isPackaged()
 * decides whether decodeIfEnabled() gets a turn; the property-list getters parse the resulting
 * text. Writes and removals first pass their path through writablePathFor() and stop when it comes
 * back empty. `_mutex` guards the fields and is not recursive, so code holding it must not call a
 * method that locks it.
 */
#include "engine/files/FileUtils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/files/PlistReader.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
const char* const kTag = "files";

std::mutex g_instanceMutex;
FileUtils* g_instance = nullptr;

// An empty path stays empty rather than becoming "/", the root of the file system.
std::string withSlash(std::string path)
{
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

// An unset variable and one set to nothing look the same to the callers, which then try their next
// choice.
std::string envOrEmpty(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// On Linux this link names the running program. When it cannot be read, the empty result makes
// defaultResourceRoot() skip the folder near the executable.
std::string executableDir()
{
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

// Tries the environment, then a Resources folder next to the executable's own folder, then the
// source folder fixed at build time. A program in /opt/app/bin looks at /opt/app/bin/../Resources,
// which becomes "/opt/app/Resources/". The last choice is not checked for existence.
std::string defaultResourceRoot()
{
    std::string fromEnv = envOrEmpty("LUMBRASTEL_RESOURCES");
    if (!fromEnv.empty())
        return withSlash(fromEnv);
    std::string exeDir = executableDir();
    if (!exeDir.empty()) {
        std::error_code ec;
        fs::path beside = fs::path(exeDir) / ".." / "Resources";
        if (fs::is_directory(beside, ec))
            return withSlash(fs::weakly_canonical(beside, ec).string());
    }
    return withSlash(std::string(LUMBRASTEL_SOURCE_DIR) + "/Resources");
}

// The first variable that is set wins, and the first one is used as it stands, with no subfolder
// added. With none of the three set, the path is relative to the current directory.
std::string defaultWritablePath()
{
    std::string dir = envOrEmpty("LUMBRASTEL_DATA_DIR");
    if (dir.empty()) {
        std::string xdg = envOrEmpty("XDG_DATA_HOME");
        if (!xdg.empty())
            dir = xdg + "/lumbrastel";
    }
    if (dir.empty()) {
        std::string home = envOrEmpty("HOME");
        dir = (home.empty() ? std::string(".") : home) + "/.local/share/lumbrastel";
    }
    return withSlash(dir);
}

// stat follows symbolic links, so a link to a regular file counts as one. Any failure, such as a
// missing file or a folder that may not be entered, gives false.
bool isRegularFile(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isDirectory(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
} // namespace

FileUtils* FileUtils::getInstance()
{
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_instance)
        g_instance = new FileUtils();
    return g_instance;
}

void FileUtils::destroyInstance()
{
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    delete g_instance;
    g_instance = nullptr;
}

FileUtils::FileUtils() : _resourceRoot(defaultResourceRoot()) { _searchPaths.push_back(_resourceRoot); }

// Reads _resourceRoot without locking, so the caller must hold `_mutex`. With the root
// "/opt/app/Resources/", "hd" becomes "/opt/app/Resources/hd/", "/data/hd" becomes "/data/hd/",
// and an empty path gives the root itself.
std::string FileUtils::rootedSearchPath(const std::string& path) const
{
    if (isAbsolutePath(path))
        return withSlash(path);
    return withSlash(_resourceRoot + path);
}

void FileUtils::addSearchPath(const std::string& path, bool front)
{
    std::lock_guard<std::mutex> lock(_mutex);
    std::string full = rootedSearchPath(path);
    // A folder already listed keeps its present place, whatever `front` says. The comparison is on
    // text, so two spellings of one folder count as two.
    for (const std::string& existing : _searchPaths)
        if (existing == full)
            return;
    if (front)
        _searchPaths.insert(_searchPaths.begin(), full);
    else
        _searchPaths.push_back(full);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // The resource root goes too unless `paths` brings it back, for which an empty string is
    // enough. Duplicates keep their first, highest place.
    _searchPaths.clear();
    for (const std::string& path : paths) {
        std::string full = rootedSearchPath(path);
        bool known = false;
        for (const std::string& existing : _searchPaths)
            known = known || existing == full;
        if (!known)
            _searchPaths.push_back(full);
    }
}

std::vector<std::string> FileUtils::getSearchPaths() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _searchPaths;
}

std::string FileUtils::getResourceRoot() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _resourceRoot;
}

void FileUtils::setResourceRoot(const std::string& path)
{
    std::lock_guard<std::mutex> lock(_mutex);
    std::string root = withSlash(path);
    // Must run before _resourceRoot changes, since it looks for the old value. The root keeps its
    // place in the search order; other entries, even those below the old root, stay as they are.
    for (std::string& existing : _searchPaths)
        if (existing == _resourceRoot)
            existing = root;
    _resourceRoot = root;
}

std::string FileUtils::resolve(const std::string& filename, bool wantDirectory) const
{
    if (filename.empty())
        return std::string();
    // Both helpers have the same signature, so one search loop serves files and folders.
    auto exists = wantDirectory ? isDirectory : isRegularFile;
    if (isAbsolutePath(filename))
        return exists(filename) ? filename : std::string();
    // getSearchPaths() locks and returns a copy, so the disk is checked without the lock and the
    // caller must not hold it.
    for (const std::string& dir : getSearchPaths()) {
        std::string candidate = dir + filename;
        if (exists(candidate))
            return candidate;
    }
    return std::string();
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const { return resolve(filename, false); }

bool FileUtils::isFileExist(const std::string& filename) const { return !resolve(filename, false).empty(); }

bool FileUtils::isDirectoryExist(const std::string& dirPath) const { return !resolve(dirPath, true).empty(); }

std::string FileUtils::getWritablePath() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    // The path is stored before the folder is made, so a failure is logged once and not tried
    // again by later calls, which return the same path.
    if (_writablePath.empty()) {
        _writablePath = defaultWritablePath();
        std::error_code ec;
        fs::create_directories(_writablePath, ec);
        if (ec)
            log::error(kTag, "Cannot make the writable folder %s: %s", _writablePath.c_str(), ec.message().c_str());
    }
    return _writablePath;
}

void FileUtils::setWritablePath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _writablePath = withSlash(path);
    std::error_code ec;
    fs::create_directories(_writablePath, ec);
}

bool FileUtils::isPackaged(const std::string& fullPath) const
{
    std::string writable;
    std::vector<std::string> packageFolders;
    {
        // Only a question: reading a packaged file must not make the writable folder.
        std::lock_guard<std::mutex> lock(_mutex);
        writable = _writablePath.empty() ? defaultWritablePath() : _writablePath;
        packageFolders = _searchPaths;
        packageFolders.push_back(_resourceRoot);
    }
    std::error_code ec;
    const std::string path = fs::weakly_canonical(fullPath, ec).string();
    if (ec)
        return false;
    auto isUnder = [&path](const std::string& folder) {
        std::error_code folderError;
        // The closing slash keeps a neighbour out: "/app/Resources2/a.png" does not start with
        // "/app/Resources/". Both sides are made canonical first, so links and ".." do not upset
        // the comparison.
        std::string root = withSlash(fs::weakly_canonical(folder, folderError).string());
        return !folderError && path.compare(0, root.size(), root) == 0;
    };
    // The writable folder wins even when a search path leads into it.
    if (isUnder(writable))
        return false;
    for (const std::string& folder : packageFolders)
        if (isUnder(folder))
            return true;
    return false;
}

// With the root /d/save, "a/b.txt" gives /d/save/a/b.txt, while "../x" becomes /d/x and is
// refused. `allowRoot` accepts the folder itself, which createDirectory() may be given but
// removals and writes may not.
std::string FileUtils::writablePathFor(const std::string& path, bool allowRoot) const
{
    if (path.empty())
        return std::string();
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(getWritablePath(), ec);
    const fs::path given = isAbsolutePath(path) ? fs::path(path) : root / path;
    // weakly_canonical follows symbolic links of the part that exists, so a link inside the
    // folder that points out of it is caught too.
    fs::path full = fs::weakly_canonical(given, ec);
    std::string fullText = full.string();
    // The part of a path that does not exist yet can keep a closing slash. Without this, "saves/"
    // would turn into "saves/.part" in writeBytes(), a file inside the folder instead of beside
    // it.
    while (fullText.size() > 1 && fullText.back() == '/')
        fullText.pop_back();
    const std::string rootText = root.string();
    const bool isRoot = fullText == rootText;
    // Comparing one character more than the root makes the "/" count, so /d/save2 is not taken for
    // a part of /d/save.
    const bool inside = fullText.compare(0, rootText.size() + 1, rootText + "/") == 0;
    if (ec || !(inside || (allowRoot && isRoot))) {
        log::error(kTag, "Refused %s: it is outside the writable folder %s", path.c_str(), rootText.c_str());
        return std::string();
    }
    return fullText;
}

bool FileUtils::createDirectory(const std::string& path) const
{
    std::string full = writablePathFor(path, true);
    if (full.empty())
        return false;
    std::error_code ec;
    fs::create_directories(full, ec);
    // create_directories reports no error for a folder that already exists, so making one twice
    // succeeds.
    if (ec || !isDirectory(full)) {
        log::error(kTag, "Cannot make the folder %s: %s", full.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

bool FileUtils::removeDirectory(const std::string& path) const
{
    std::string full = writablePathFor(path, false);
    if (full.empty())
        return false;
    if (!isDirectory(full)) {
        log::warn(kTag, "No folder to remove at %s", full.c_str());
        return false;
    }
    std::error_code ec;
    // Removes the folder with everything in it; the root was ruled out above by passing false for
    // `allowRoot`.
    fs::remove_all(full, ec);
    if (ec) {
        log::error(kTag, "Cannot remove the folder %s: %s", full.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

bool FileUtils::removeFile(const std::string& path) const
{
    std::string full = writablePathFor(path, false);
    if (full.empty())
        return false;
    // The type is checked first, so a folder is turned down before unlink is tried.
    if (!isRegularFile(full) || ::unlink(full.c_str()) != 0) {
        log::warn(kTag, "Cannot remove the file %s", full.c_str());
        return false;
    }
    return true;
}

// Makes no missing parent folders: the open fails unless createDirectory() or something else made
// them. A size of 0 writes an empty file, and `bytes` may then be null.
bool FileUtils::writeBytes(const unsigned char* bytes, size_t size, const std::string& path) const
{
    std::string full = writablePathFor(path, false);
    if (full.empty())
        return false;
    // Written beside the target and renamed over it, so a crash leaves the old file or the new
    // one, never half of one.
    const std::string temporary = full + ".part";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        log::error(kTag, "Cannot write %s", full.c_str());
        return false;
    }
    // Each call stands to the left of `&& ok`, so it runs even after an earlier failure and the
    // file is closed in every case. fflush hands the buffered bytes to the system and fsync asks
    // for them to reach the disk, both before the rename makes the new file visible.
    bool ok = (size == 0 || std::fwrite(bytes, 1, size, file) == size);
    ok = (std::fflush(file) == 0) && ok;
    ok = (::fsync(fileno(file)) == 0) && ok;
    ok = (std::fclose(file) == 0) && ok;
    if (!ok || std::rename(temporary.c_str(), full.c_str()) != 0) {
        std::remove(temporary.c_str());
        log::error(kTag, "Cannot write %s", full.c_str());
        return false;
    }
    return true;
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) const
{
    return writeBytes(reinterpret_cast<const unsigned char*>(text.data()), text.size(), path);
}

bool FileUtils::writeDataToFile(const Data& data, const std::string& path) const
{
    return writeBytes(data.getBytes(), data.isNull() ? 0 : static_cast<size_t>(data.getSize()), path);
}

// "img/Hero.PNG" gives ".png". In "pack.v2/readme" the last dot stands before the last slash, so
// it belongs to a folder and the result is empty.
std::string FileUtils::getFileExtension(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    std::string extension = path.substr(dot);
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

void FileUtils::setDataDecodeFun(DecodeFunction function)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _decode = std::move(function);
}

// The extension is stored as given, without a dot and in the case callers write it: "png" does not
// cover a file asked for as "a.PNG". Enabling it again replaces the key.
void FileUtils::setEnableDataCrypto(const std::string& extension, int key)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _cryptoKeys[extension] = key;
}

void FileUtils::setDisableDataCrypto(const std::string& extension)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _cryptoKeys.erase(extension);
}

void FileUtils::decodeIfEnabled(const std::string& name, unsigned char* bytes, int& size) const
{
    // The extension is what follows the last '.' of the name exactly as the caller wrote it.
    size_t dot = name.find_last_of('.');
    if (dot == std::string::npos)
        return;
    // The function and key are copied so that the decoding runs without the lock. A slow decode
    // then holds up no other thread, and the function may itself call methods that lock.
    DecodeFunction decode;
    int key = 0;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        auto found = _cryptoKeys.find(name.substr(dot + 1));
        if (found == _cryptoKeys.end() || !_decode)
            return;
        decode = _decode;
        key = found->second;
    }
    const int before = size;
    decode(name, bytes, &size, key);
    // Callers take `size` as the number of bytes to use, so a value above `before` would send them
    // past the content. Only the count is put back; the bytes stay as the function left them.
    if (size < 0 || size > before) {
        log::error(kTag, "The decode function gave %d bytes for %s (%d read); keeping %d", size, name.c_str(),
                   before, before);
        size = before;
    }
}

bool FileUtils::readWhole(const std::string& filename, bool text, std::vector<unsigned char>& buffer, int& size) const
{
    const std::string full = fullPathForFilename(filename);
    if (full.empty()) {
        log::warn(kTag, "File not found: %s", filename.c_str());
        return false;
    }
    FILE* file = std::fopen(full.c_str(), "rb");
    if (!file) {
        log::error(kTag, "Cannot open %s", full.c_str());
        return false;
    }
    struct stat info;
    // The limit leaves room for the extra byte of a text read: the largest length accepted,
    // 0x7ffffffe, plus 1 still fits an int.
    if (::fstat(fileno(file), &info) != 0 || info.st_size > 0x7fffffff - 1) {
        std::fclose(file);
        log::error(kTag, "Cannot read %s: too large or unreadable", full.c_str());
        return false;
    }
    const size_t length = static_cast<size_t>(info.st_size);
    // A text read keeps one more byte, a 0 after the content.
    buffer.assign(length + (text ? 1 : 0), 0);
    const size_t got = length ? std::fread(buffer.data(), 1, length, file) : 0;
    std::fclose(file);
    if (got != length) {
        log::error(kTag, "Short read of %s (%zu of %zu bytes)", full.c_str(), got, length);
        return false;
    }
    size = static_cast<int>(length);
    // The location is judged by the resolved path but the extension by the caller's name. The
    // decoder is given the content length without the extra 0, and may lower `size` while the
    // buffer keeps its length.
    if (isPackaged(full))
        decodeIfEnabled(filename, buffer.data(), size);
    return true;
}

Data FileUtils::getDataFromFile(const std::string& filename) const
{
    std::vector<unsigned char> buffer;
    int size = 0;
    Data data;
    // `size` is passed rather than the buffer's length because decoding may have shortened the
    // content. After a failed read, `data` is returned as constructed.
    if (readWhole(filename, false, buffer, size))
        data.copy(buffer.data(), size);
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const
{
    std::vector<unsigned char> buffer;
    int size = 0;
    if (!readWhole(filename, true, buffer, size))
        return std::string();
    // The length is given outright, so zero bytes within the content are kept and the added 0 is
    // left out.
    return std::string(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(size));
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const
{
    std::string text = getStringFromFile(filename);
    // A failed read and an empty file look alike here, and neither reaches the parser.
    if (text.empty())
        return ValueMap();
    return PlistReader::readMap(text.data(), text.size(), filename);
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) const
{
    std::string text = getStringFromFile(filename);
    if (text.empty())
        return ValueVector();
    return PlistReader::readVector(text.data(), text.size(), filename);
}

ValueMap FileUtils::getValueMapFromData(const char* bytes, int size) const
{
    // A negative size has to be stopped before the cast to size_t, which would turn -1 into a huge
    // length. These bytes do not pass through readWhole(), so no decoding is applied to them.
    if (!bytes || size <= 0) {
        log::warn(kTag, "No property-list bytes to read");
        return ValueMap();
    }
    return PlistReader::readMap(bytes, static_cast<size_t>(size), "(memory)");
}

} // namespace engine
