/*
 * Gives the fuzz targets a throwaway folder, with "res" for packaged files and "data" for writable
 * ones, and points the file layer at it. setUp has to run before the put functions, which build
 * their paths from g_folder.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/MessageBox.h"

namespace fuzz {

namespace {

// Empty until setUp names it; a write before that would land in a "res" or "data" folder under the
// current directory.
std::filesystem::path g_folder;

void removeFolder()
{
    // The error-code overload does not throw on a file error; an exception leaving an exit handler
    // would terminate the process.
    std::error_code ignored;
    std::filesystem::remove_all(g_folder, ignored);
}

void writeFile(const std::filesystem::path& path, const uint8_t* data, size_t size)
{
    std::filesystem::create_directories(path.parent_path());
    // Truncating keeps the tail of a longer earlier input out of a shorter one.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

} // namespace

void setUp()
{
    // The lambda initialises a static, so its body runs on the first call and later calls skip it.
    static const bool done = [] {
        engine::log::setMinimumLevel(engine::log::Level::Silent);
        engine::MessageBox::setPresenter([](const std::string&, const std::string&) {});
        const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = std::string(base) + "/lumbrastel-fuzz-XXXXXX";
        // mkdtemp overwrites the six X characters in place, so the string needs a writable buffer
        // and holds the real folder name afterwards.
        if (mkdtemp(&pattern[0]) == nullptr) {
            std::perror("fuzz: mkdtemp");
            std::abort();
        }
        g_folder = pattern;
        // Registered after g_folder was constructed, so at exit the handler runs before the path
        // is destroyed.
        std::atexit(removeFolder);
        std::filesystem::create_directories(g_folder / "res");
        std::filesystem::create_directories(g_folder / "data");
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot((g_folder / "res").string());
        files->setSearchPaths({""});
        files->setWritablePath((g_folder / "data").string());
        return true;
    }();
    (void)done;
}

void putResource(const std::string& name, const uint8_t* data, size_t size)
{
    writeFile(g_folder / "res" / name, data, size);
}

void removeResource(const std::string& name)
{
    std::error_code ignored;
    std::filesystem::remove(g_folder / "res" / name, ignored);
}

void putImage(const std::string& name)
{
    static const uint8_t kPixel[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
        0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00,
        0x00, 0x00, 0x0b, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0x0f, 0x04, 0x00, 0x09, 0xfb, 0x03,
        0xfd, 0xfb, 0x5e, 0x6b, 0x2b, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82,
    };
    putResource(name, kPixel, sizeof kPixel);
}

void putWritable(const std::string& name, const uint8_t* data, size_t size)
{
    writeFile(g_folder / "data" / name, data, size);
}

void drain()
{
    engine::AutoreleasePool::getInstance()->clear();
}

} // namespace fuzz
