#include "engine/platform/Settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace engine {

namespace {
const char* const kTag = "settings";

enum class FileProblem { None, NotRegular, Unreadable, TooLarge };

// The file is read on every lookup: a problem is logged once, and again only after it has changed.
void report(FileProblem problem, const std::string& path)
{
    static std::mutex mutex;
    static FileProblem lastProblem = FileProblem::None;
    static std::string lastPath;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (problem == lastProblem && path == lastPath)
            return;
        lastProblem = problem;
        lastPath = path;
    }
    switch (problem) {
    case FileProblem::None: break;
    case FileProblem::NotRegular:
        log::warn(kTag, "%s is not a regular file; it is not read", path.c_str());
        break;
    case FileProblem::Unreadable:
        log::warn(kTag, "%s cannot be read; it is ignored", path.c_str());
        break;
    case FileProblem::TooLarge:
        log::warn(kTag, "%s is larger than %zu bytes; only its first %zu bytes are read", path.c_str(),
                  Settings::MAX_FILE_BYTES, Settings::MAX_FILE_BYTES);
        break;
    }
}

bool isRegular(const struct stat& info) { return S_ISREG(info.st_mode); }

// The settings file's text, or empty when there is none to read. Only a regular file (or a link to
// one) is opened, and without blocking, so a FIFO or a device put there cannot stall the boot; and
// only so much of it is read that a huge file cannot use up the memory.
std::string readFile()
{
    const std::string path = FileUtils::getInstance()->getWritablePath() + Settings::FILE_NAME;
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) {
        report(errno == ENOENT || errno == ENOTDIR ? FileProblem::None : FileProblem::Unreadable, path);
        return std::string();
    }
    if (!isRegular(info)) {
        report(FileProblem::NotRegular, path);
        return std::string();
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        report(FileProblem::Unreadable, path);
        return std::string();
    }
    // It may have been swapped between the two looks.
    if (::fstat(fd, &info) != 0 || !isRegular(info)) {
        ::close(fd);
        report(FileProblem::NotRegular, path);
        return std::string();
    }
    std::string text;
    char chunk[64 * 1024];
    while (text.size() <= Settings::MAX_FILE_BYTES) {
        const size_t wanted = std::min(sizeof chunk, Settings::MAX_FILE_BYTES + 1 - text.size());
        const ssize_t got = ::read(fd, chunk, wanted);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        text.append(chunk, static_cast<size_t>(got));
    }
    ::close(fd);
    if (text.size() > Settings::MAX_FILE_BYTES) {
        // A line cut at the limit would give a value cut short: it goes with the rest.
        text.resize(Settings::MAX_FILE_BYTES);
        const size_t lastLineEnd = text.rfind('\n');
        text.resize(lastLineEnd == std::string::npos ? 0 : lastLineEnd + 1);
        report(FileProblem::TooLarge, path);
    } else {
        report(FileProblem::None, path);
    }
    return text;
}

std::string trim(const std::string& text)
{
    size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
        return std::string();
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

// Read on every call: settings are asked for rarely, and an edit then needs no restart.
bool lookUp(const std::string& name, std::string& value)
{
    if (name.empty())
        return false;
    if (const char* fromEnv = std::getenv(name.c_str())) {
        value = fromEnv;
        return true;
    }
    const std::string file = readFile();
    for (size_t start = 0; start < file.size();) {
        size_t end = file.find('\n', start);
        if (end == std::string::npos)
            end = file.size();
        const std::string text = trim(file.substr(start, end - start));
        start = end + 1;
        if (text.empty() || text[0] == '#')
            continue;
        size_t equals = text.find('=');
        if (equals == std::string::npos || trim(text.substr(0, equals)) != name)
            continue;
        value = trim(text.substr(equals + 1));
        return true;
    }
    return false;
}
} // namespace

std::string Settings::get(const std::string& name, const std::string& fallback)
{
    std::string value;
    return lookUp(name, value) ? value : fallback;
}

bool Settings::has(const std::string& name)
{
    std::string value;
    return lookUp(name, value);
}

} // namespace engine
