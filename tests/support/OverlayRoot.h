#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/engine/files/TempFolder.h"

namespace enginetest {

// A folder searched ahead of the shipped resources, holding only the files a test damages or
// replaces. A fixture takes it as its first base, so that the folder exists before the app
// boots with it as a search path.
struct OverlayRoot {
    TempFolder overlay;

    // The bytes of a shipped resource.
    static std::string shipped(const std::string& name)
    {
        std::ifstream in(std::filesystem::current_path() / "Resources" / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

} // namespace enginetest
