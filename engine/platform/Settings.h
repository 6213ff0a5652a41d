#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Values a deployment provides (record-server host, request-signing key, SoundFont path).
// A setting is read from the environment variable of its name first, then from the file
// "settings.conf" in the writable folder (lines "NAME=value"; '#' starts a comment line).
// They never come from the source tree, and values are never logged: some are secrets.
// The file is read only when it is a regular file (a link to one will do), and only its first
// MAX_FILE_BYTES: a FIFO or a device put there must not stall the boot or fill the memory.
class Settings {
public:
    static constexpr const char* RECORD_SERVER_HOST = "LUMBRASTEL_RECORD_HOST";
    static constexpr const char* SIGNING_KEY = "LUMBRASTEL_SIGNING_KEY";
    static constexpr const char* SOUNDFONT_PATH = "LUMBRASTEL_SOUNDFONT";
    // The trusted roots for HTTPS: a PEM bundle used instead of the system's store.
    static constexpr const char* CA_BUNDLE = "LUMBRASTEL_CA_BUNDLE";
    static constexpr const char* FILE_NAME = "settings.conf";
    static constexpr size_t MAX_FILE_BYTES = 1024 * 1024;

    // The value, or the fallback when neither the environment nor the file has the name.
    static std::string get(const std::string& name, const std::string& fallback = std::string());
    static bool has(const std::string& name);
};

} // namespace engine
