#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Size.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Image;
class Renderer;
class SdlRenderer;

// An image that nodes draw from. Reference counted: a texture that a sprite still uses
// survives its removal from the texture cache.
//
// Most textures keep their pixels on the CPU (an RGBA32 surface, byte order R, G, B, A) and
// are uploaded to the device lazily, by the renderer that first draws them. So a texture can
// be made on any thread and before any window exists, a grey copy or a readback needs no
// device, and a texture survives a change of renderer (tests make one per case).
// Render targets live on the device of the renderer that made them.
class Texture : public Ref {
public:
    enum class Filter : uint8_t { Linear, Nearest };

    // Copies the surface's pixels (any format) into a new texture; the caller keeps the
    // surface. Null with a log line when the surface is null or empty.
    static Texture* createWithSurface(SDL_Surface* surface);
    // Takes ownership of a surface already in RGBA32 (as Image and readbacks produce).
    static Texture* createWithOwnedSurface(SDL_Surface* surface);
    // Decodes PNG or JPG bytes (already passed through the file layer).
    static Texture* createWithData(const void* bytes, size_t size);
    static Texture* createWithImage(const Image* image);
    // Tightly packed RGBA32 pixels, `width` × `height`.
    static Texture* createWithPixels(const uint8_t* rgba, int width, int height);
    // A texture that `renderer` can draw into (see Renderer::pushRenderTarget), cleared to
    // transparent. With a null renderer, the current one.
    static Texture* createRenderTarget(int width, int height, Renderer* renderer = nullptr);

    ~Texture() override;

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    // In points; one point is one pixel for textures.
    Size getContentSize() const { return Size(static_cast<float>(_width), static_cast<float>(_height)); }

    // Whether the colours are already multiplied by alpha (render targets are: blending onto
    // transparent black leaves them so). Drawing picks the matching blend mode.
    bool hasPremultipliedAlpha() const { return _premultipliedAlpha; }
    void setPremultipliedAlpha(bool premultiplied) { _premultipliedAlpha = premultiplied; }

    // Smooth (default) or pixel-exact sampling when scaled.
    void setFilter(Filter filter);
    Filter getFilter() const { return _filter; }
    void setAntiAliasTexParameters() { setFilter(Filter::Linear); }
    void setAliasTexParameters() { setFilter(Filter::Nearest); }

    bool isRenderTarget() const { return _renderTarget; }
    // The CPU pixels (RGBA32), or null for a render target.
    SDL_Surface* getSurface() const { return _surface; }

    // A new texture with each pixel's colour replaced by its grey value
    // 0.299 R + 0.587 G + 0.114 B, alpha kept. Null for a render target.
    Texture* createGreyCopy() const;

    // The name the texture was loaded under, for log lines; empty when made from memory.
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }

    // Public for the create functions; prefer them.
    Texture() = default;

private:
    friend class SdlRenderer;

    bool initWithOwnedSurface(SDL_Surface* surface);
    // Called by the renderer that holds the device copy when that renderer goes away.
    void forgetDeviceTexture();

    int _width = 0;
    int _height = 0;
    bool _premultipliedAlpha = false;
    bool _renderTarget = false;
    Filter _filter = Filter::Linear;
    std::string _name;
    SDL_Surface* _surface = nullptr;   // owned; null for a render target

    SDL_Texture* _device = nullptr;    // owned by `_deviceOwner`
    SdlRenderer* _deviceOwner = nullptr;
};

} // namespace engine
