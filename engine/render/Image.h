#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

// Decoded pixels in RGBA32 (byte order R, G, B, A), independent of any renderer, so images
// can be decoded on a loader thread.
class Image {
public:
    Image() = default;
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // PNG or JPG bytes; false with a log line when they do not decode.
    bool initWithImageData(const void* bytes, size_t size);
    // Reads the file through the file layer, then decodes it.
    bool initWithImageFile(const std::string& path);
    // Takes ownership of a surface of any format (converted to RGBA32).
    bool initWithSurface(SDL_Surface* surface);

    bool isValid() const { return _surface != nullptr; }
    int getWidth() const;
    int getHeight() const;
    // The pixel at (x, y), y down from the top row; 0 outside.
    uint32_t getPixelRGBA(int x, int y) const;
    SDL_Surface* getSurface() const { return _surface; }
    // Hands the surface to the caller; the image becomes empty.
    SDL_Surface* releaseSurface();

    // Writes a PNG with alpha; false with a log line on failure.
    bool saveToPNG(const std::string& path) const;
    static bool saveSurfaceToPNG(SDL_Surface* surface, const std::string& path);

    // The whole content of a file through the file layer; empty with a log line when missing.
    static std::vector<uint8_t> readFile(const std::string& path);
    // Converts any surface into a new RGBA32 surface (null on failure); the input is kept.
    static SDL_Surface* convertToRGBA32(SDL_Surface* surface);

private:
    SDL_Surface* _surface = nullptr;  // owned, RGBA32
};

} // namespace engine
