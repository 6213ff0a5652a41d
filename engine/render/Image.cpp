/*
 * Decodes pictures into an SDL surface, reads their pixels and writes them out as PNG. Loading
 * narrows step by step: a file becomes bytes, bytes become a decoded surface, and
 * initWithSurface() converts that to RGBA32 before keeping it. The pixel reader depends on that
 * layout. Saving encodes the whole PNG in memory before the target file is opened, so an encoding
 * failure leaves an existing file untouched.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace engine {

namespace {

// An SDL stream that appends to a byte vector, so that a PNG is encoded in memory.
size_t appendToVector(SDL_RWops* stream, const void* bytes, size_t size, size_t count)
{
    auto* out = static_cast<std::vector<uint8_t>*>(stream->hidden.unknown.data1);
    const auto* from = static_cast<const uint8_t*>(bytes);
    out->insert(out->end(), from, from + size * count);
    // SDL expects the number of objects written, not bytes; a smaller number would signal an
    // error.
    return count;
}

Sint64 vectorSize(SDL_RWops* stream)
{
    return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(stream->hidden.unknown.data1)->size());
}

// A position query is a seek by 0 from the current place, and since writes only append, that place
// equals the size. Other seeks fail with an SDL error.
Sint64 vectorSeek(SDL_RWops* stream, Sint64 offset, int whence)
{
    // Only telling where the end is: every write appends.
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END))
        return vectorSize(stream);
    return SDL_SetError("a PNG being encoded cannot be rewound");
}

// Frees only the stream object; the vector belongs to the caller of encodePNG() and holds the
// result.
int freeVectorStream(SDL_RWops* stream)
{
    SDL_FreeRW(stream);
    return 0;
}

bool encodePNG(SDL_Surface* surface, std::vector<uint8_t>& out)
{
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream)
        return false;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &out;
    stream->write = &appendToVector;
    stream->size = &vectorSize;
    stream->seek = &vectorSeek;
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->close = &freeVectorStream;
    // The final 1 makes SDL_image close the stream, which runs freeVectorStream(), so it must not
    // be freed again here.
    return IMG_SavePNG_RW(surface, stream, 1) == 0 && !out.empty();
}

} // namespace

Image::~Image()
{
    if (_surface)
        SDL_FreeSurface(_surface);
}

// Returns a new surface and leaves the argument alone, so the caller ends up responsible for both.
// Null means there was no input or the conversion failed.
SDL_Surface* Image::convertToRGBA32(SDL_Surface* surface)
{
    if (!surface)
        return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!converted)
        log::error("render", "cannot convert an image to RGBA: %s", SDL_GetError());
    return converted;
}

// Takes ownership of the surface in every outcome: it is kept, replaced by its converted copy, or
// freed on failure. Callers must not free it afterwards.
bool Image::initWithSurface(SDL_Surface* surface)
{
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        log::error("render", "image: the surface is null or empty");
        if (surface)
            SDL_FreeSurface(surface);
        return false;
    }
    SDL_Surface* rgba = surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = convertToRGBA32(surface);
        SDL_FreeSurface(surface);
        if (!rgba)
            return false;
    }
    // The old picture is dropped only once the new one is ready, so a failed load leaves the image
    // as it was.
    if (_surface)
        SDL_FreeSurface(_surface);
    _surface = rgba;
    return true;
}

bool Image::initWithImageData(const void* bytes, size_t size)
{
    if (!bytes || size == 0) {
        log::error("render", "image: no bytes to decode");
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    // The 1 hands the stream to SDL_image, which closes it whether or not decoding succeeds. The
    // caller's bytes need to last only for this call.
    SDL_Surface* decoded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!decoded) {
        log::error("render", "image: the data is not a PNG or JPG image (%s)", IMG_GetError());
        return false;
    }
    return initWithSurface(decoded);
}

bool Image::initWithImageFile(const std::string& path)
{
    std::vector<uint8_t> bytes = readFile(path);
    // A missing file and an empty one look the same here, and both fail before decoding.
    if (bytes.empty())
        return false;
    if (!initWithImageData(bytes.data(), bytes.size())) {
        log::error("render", "image: cannot decode '%s'", path.c_str());
        return false;
    }
    return true;
}

int Image::getWidth() const
{
    return _surface ? _surface->w : 0;
}

int Image::getHeight() const
{
    return _surface ? _surface->h : 0;
}

// Packs red into the highest byte and alpha into the lowest: bytes 255, 128, 0, 255 give
// 0xFF8000FF. Outside the picture, or without one, the result is 0, which can't be told from a
// fully transparent black pixel.
uint32_t Image::getPixelRGBA(int x, int y) const
{
    if (!_surface || x < 0 || y < 0 || x >= _surface->w || y >= _surface->h)
        return 0;
    // Rows are stepped by pitch, since SDL may pad them beyond width times 4 bytes.
    const uint8_t* p = static_cast<const uint8_t*>(_surface->pixels) + y * _surface->pitch + x * 4;
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// Hands the surface to the caller, who must free it. The image is then empty, with width and
// height 0, and its destructor has nothing left to free.
SDL_Surface* Image::releaseSurface()
{
    SDL_Surface* s = _surface;
    _surface = nullptr;
    return s;
}

bool Image::saveToPNG(const std::string& path) const
{
    return saveSurfaceToPNG(_surface, path);
}

bool Image::saveSurfaceToPNG(SDL_Surface* surface, const std::string& path)
{
    if (!surface) {
        log::error("render", "cannot save '%s': there are no pixels", path.c_str());
        return false;
    }
    std::vector<uint8_t> png;
    if (!encodePNG(surface, png)) {
        log::error("render", "cannot save '%s': %s", path.c_str(), IMG_GetError());
        return false;
    }
    // Written by hand rather than by SDL's file stream, which does not report a failed
    // flush or close: a full disk shows up only there.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        log::error("render", "cannot save '%s': %s", path.c_str(), std::strerror(errno));
        return false;
    }
    // The flush forces buffered bytes out now, so that a failure shows while its errno can still
    // be read.
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size() && std::fflush(file) == 0;
    // Saved before fclose(), which may overwrite errno. The message below uses this value if
    // writing failed, and the one from fclose() if only closing did.
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        log::error("render", "cannot save '%s': %s", path.c_str(), std::strerror(written ? errno : writeError));
        return false;
    }
    return true;
}

std::vector<uint8_t> Image::readFile(const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (path.empty()) {
        log::error("render", "cannot read an image: the file name is empty");
        return bytes;
    }
    // Through the file layer, so search paths and the decode hook apply (it logs a miss).
    Data data = FileUtils::getInstance()->getDataFromFile(path);
    if (data.isNull())
        return bytes;
    bytes.assign(data.getBytes(), data.getBytes() + data.getSize());
    return bytes;
}

} // namespace engine
