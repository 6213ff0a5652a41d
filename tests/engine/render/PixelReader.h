#pragma once

#include <SDL.h>

#include <cstdint>
#include <ostream>

#include "engine/math/Color.h"
#include "engine/render/SdlRenderer.h"

namespace rendertest {

// A snapshot of a renderer's current target, read pixel by pixel in target coordinates
// (x right, y down) or in design coordinates of a window of the same size (y up).
class PixelReader {
public:
    explicit PixelReader(engine::Renderer* renderer) : _surface(renderer->readPixels()) {}
    ~PixelReader()
    {
        if (_surface)
            SDL_FreeSurface(_surface);
    }
    PixelReader(const PixelReader&) = delete;
    PixelReader& operator=(const PixelReader&) = delete;

    bool valid() const { return _surface != nullptr; }
    int width() const { return _surface ? _surface->w : 0; }
    int height() const { return _surface ? _surface->h : 0; }

    engine::Color4B at(int x, int y) const
    {
        if (!_surface || x < 0 || y < 0 || x >= _surface->w || y >= _surface->h)
            return engine::Color4B(0, 0, 0, 0);
        const uint8_t* p = static_cast<const uint8_t*>(_surface->pixels) + y * _surface->pitch + x * 4;
        return engine::Color4B(p[0], p[1], p[2], p[3]);
    }
    // y up from the bottom row, as nodes see it.
    engine::Color4B atUp(int x, int y) const { return at(x, height() - 1 - y); }

private:
    SDL_Surface* _surface;
};

inline bool near(const engine::Color4B& a, const engine::Color4B& b, int tolerance = 3)
{
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance &&
           d(a.a, b.a) <= tolerance;
}

} // namespace rendertest

namespace engine {
inline std::ostream& operator<<(std::ostream& os, const Color4B& c)
{
    return os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
} // namespace engine
