#pragma once

#include <string>

namespace engine {

// Values a deployment provides (record-server host, request-signing key, SoundFont path).
// A setting is read from the environment variable of its name first, then from the file
// "settings.conf" in the writable folder (lines "NAME=value"; '#' starts a comment line).
// They never come from the source tree, and values are never logged: some are secrets.
class Settings {
public:
    static constexpr const char* RECORD_SERVER_HOST = "LUMBRASTEL_RECORD_HOST";
    static constexpr const char* SIGNING_KEY = "LUMBRASTEL_SIGNING_KEY";
    static constexpr const char* SOUNDFONT_PATH = "LUMBRASTEL_SOUNDFONT";
    // The trusted roots for HTTPS: a PEM bundle used instead of the system's store.
    static constexpr const char* CA_BUNDLE = "LUMBRASTEL_CA_BUNDLE";
    static constexpr const char* FILE_NAME = "settings.conf";

    // The value, or the fallback when neither the environment nor the file has the name.
    static std::string get(const std::string& name, const std::string& fallback = std::string());
    static bool has(const std::string& name);
};

} // namespace engine
