/*
 * Builds textures from CPU pixels and ties their lifetime to the renderer's device copy. The
 * factories that take pixels, encoded bytes or an image all end in createWithOwnedSurface, which
 * brings the surface to RGBA32 and returns an autoreleased texture, or null on failure. Render
 * targets instead come from a renderer. The device fields are independent of the CPU surface, and
 * the destructor deals with both.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

// Takes over the surface whatever the outcome, so a caller must not free it even when null comes
// back.
Texture* Texture::createWithOwnedSurface(SDL_Surface* surface)
{
    Texture* texture = new Texture();
    if (!texture->initWithOwnedSurface(surface)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture* Texture::createWithSurface(SDL_Surface* surface)
{
    if (!surface) {
        log::error("render", "texture: the surface is null");
        return nullptr;
    }
    // The caller keeps its own surface; only the converted one is handed on. A failed conversion
    // arrives as null and is rejected in initWithOwnedSurface.
    return createWithOwnedSurface(Image::convertToRGBA32(surface));
}

Texture* Texture::createWithData(const void* bytes, size_t size)
{
    Image image;
    if (!image.initWithImageData(bytes, size))
        return nullptr;
    return createWithOwnedSurface(image.releaseSurface());
}

Texture* Texture::createWithImage(const Image* image)
{
    if (!image || !image->isValid()) {
        log::error("render", "texture: the image is empty");
        return nullptr;
    }
    return createWithSurface(image->getSurface());
}

Texture* Texture::createWithPixels(const uint8_t* rgba, int width, int height)
{
    if (!rgba || width <= 0 || height <= 0) {
        log::error("render", "texture: no pixels (%d x %d)", width, height);
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log::error("render", "texture: cannot allocate %d x %d pixels: %s", width, height, SDL_GetError());
        return nullptr;
    }
    // Rows are copied one at a time because the surface's pitch may exceed width * 4, while the
    // input is tightly packed.
    for (int y = 0; y < height; ++y)
        SDL_memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, rgba + size_t(y) * width * 4,
                   size_t(width) * 4);
    return createWithOwnedSurface(surface);
}

Texture* Texture::createRenderTarget(int width, int height, Renderer* renderer)
{
    if (!renderer)
        renderer = Renderer::getCurrent();
    if (!renderer) {
        log::error("render", "render target: there is no renderer to make it on");
        return nullptr;
    }
    return renderer->createRenderTarget(width, height);
}

bool Texture::initWithOwnedSurface(SDL_Surface* surface)
{
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        log::error("render", "texture: the surface is null or empty");
        if (surface)
            SDL_FreeSurface(surface);
        return false;
    }
    // The pixel loops here assume four bytes per texel in R, G, B, A order, so other formats are
    // converted and the original is freed at once.
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* rgba = Image::convertToRGBA32(surface);
        SDL_FreeSurface(surface);
        if (!rgba)
            return false;
        surface = rgba;
    }
    _surface = surface;
    _width = surface->w;
    _height = surface->h;
    return true;
}

Texture::~Texture()
{
    // The renderer is told while this object and its surface still exist.
    if (_deviceOwner)
        _deviceOwner->textureDestroyed(this);
    if (_surface)
        SDL_FreeSurface(_surface);
}

// Only drops the pointers and destroys no SDL texture; afterwards the destructor no longer calls
// the renderer.
void Texture::forgetDeviceTexture()
{
    _device = nullptr;
    _deviceOwner = nullptr;
}

void Texture::setFilter(Filter filter)
{
    _filter = filter;
    // Without a device texture the choice is just stored.
    if (_device)
        SDL_SetTextureScaleMode(_device, filter == Filter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

Texture* Texture::createGreyCopy() const
{
    if (!_surface) {
        log::error("render", "grey copy: texture '%s' has no CPU pixels (a render target)", _name.c_str());
        return nullptr;
    }
    SDL_Surface* grey = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!grey) {
        log::error("render", "grey copy: %s", SDL_GetError());
        return nullptr;
    }
    for (int y = 0; y < _height; ++y) {
        const uint8_t* src = static_cast<const uint8_t*>(_surface->pixels) + y * _surface->pitch;
        uint8_t* dst = static_cast<uint8_t*>(grey->pixels) + y * grey->pitch;
        for (int x = 0; x < _width; ++x, src += 4, dst += 4) {
            // Pure green (0, 255, 0) gives 149.685, which rounds to 150. The weights are linear,
            // so premultiplied colours stay premultiplied, up to rounding, with alpha unchanged.
            float value = 0.299f * src[0] + 0.587f * src[1] + 0.114f * src[2];
            uint8_t g = static_cast<uint8_t>(value > 255.0f ? 255.0f : value + 0.5f);
            dst[0] = dst[1] = dst[2] = g;
            dst[3] = src[3];
        }
    }
    Texture* texture = createWithOwnedSurface(grey);
    if (texture) {
        texture->_premultipliedAlpha = _premultipliedAlpha;
        texture->_filter = _filter;
        texture->_name = _name;
    }
    return texture;
}

} // namespace engine
