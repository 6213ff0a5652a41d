#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"

namespace engine {

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "Vertex must match SDL_Vertex");
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color), "Vertex must match SDL_Vertex");
static_assert(offsetof(Vertex, texCoord) == offsetof(SDL_Vertex, tex_coord), "Vertex must match SDL_Vertex");

namespace {

Renderer* g_current = nullptr;
bool g_toldStraightOnly = false;  // said once a process, not once a renderer

int premultipliedBlendMode()
{
    return static_cast<int>(SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
}

SDL_Rect toSdlRect(const Rect& r)
{
    int x0 = static_cast<int>(std::floor(r.getMinX() + 0.5f));
    int y0 = static_cast<int>(std::floor(r.getMinY() + 0.5f));
    int x1 = static_cast<int>(std::floor(r.getMaxX() + 0.5f));
    int y1 = static_cast<int>(std::floor(r.getMaxY() + 0.5f));
    return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Rect intersect(const Rect& a, const Rect& b)
{
    float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// Two triangles (a, b, c) and (b, d, c), the corners of a quad as quads are drawn, whose sides
// run along the axes.
bool isUprightQuad(const Vertex* vertices, const int* indices)
{
    const int a = indices[0], b = indices[1], c = indices[2], d = indices[4];
    if (indices[3] != b || indices[5] != c)
        return false;
    const Vec2 &pa = vertices[a].position, &pb = vertices[b].position, &pc = vertices[c].position,
               &pd = vertices[d].position;
    return (pa.x == pc.x && pb.x == pd.x && pa.y == pb.y && pc.y == pd.y) ||
           (pa.y == pc.y && pb.y == pd.y && pa.x == pb.x && pc.x == pd.x);
}

} // namespace

// ---- Renderer ----

Renderer::~Renderer()
{
    if (g_current == this)
        g_current = nullptr;
}

Renderer* Renderer::getCurrent()
{
    return g_current;
}

void Renderer::setCurrent(Renderer* renderer)
{
    g_current = renderer;
}

void Renderer::drawQuad(Texture* texture, const Vertex quad[4], BlendMode blend)
{
    static const int kQuadIndices[6] = {0, 1, 2, 1, 3, 2};
    drawTriangles(texture, quad, 4, kQuadIndices, 6, blend);
}

// ---- SdlRenderer ----

SdlRenderer* SdlRenderer::createForWindow(SDL_Window* window, bool vsync)
{
    if (!window) {
        log::error("render", "cannot make a renderer: there is no window");
        return nullptr;
    }
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (!renderer) {
        log::info("render", "no accelerated renderer (%s); drawing in software", SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer) {
        log::error("render", "cannot make a renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    return new SdlRenderer(renderer, nullptr);
}

SdlRenderer* SdlRenderer::createSoftware(int width, int height)
{
    if (width <= 0 || height <= 0) {
        log::error("render", "software renderer: bad size %d x %d", width, height);
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log::error("render", "software renderer: %s", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        log::error("render", "software renderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return new SdlRenderer(renderer, surface);
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface) : _renderer(renderer), _surface(surface)
{
    _targets.emplace_back();
    int custom = premultipliedBlendMode();
    if (SDL_SetRenderDrawBlendMode(_renderer, static_cast<SDL_BlendMode>(custom)) == 0)
        _premultipliedMode = custom;
    else if (!g_toldStraightOnly) {
        g_toldStraightOnly = true;
        log::debug("render", "the device cannot blend premultiplied colours; they blend as straight alpha");
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    _software = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    _vertices.reserve(4096);
    _indices.reserve(6144);
}

SdlRenderer::~SdlRenderer()
{
    for (size_t i = 1; i < _targets.size(); ++i)
        _targets[i].target->release();
    _targets.clear();
    if (_white) {
        _white->release();
        _white = nullptr;
    }
    for (Texture* texture : _uploaded)
        texture->forgetDeviceTexture();
    _uploaded.clear();
    if (_cover.picture != nullptr)
        SDL_DestroyTexture(_cover.picture);
    for (const ScaledPicture& scaled : _scaled)
        SDL_DestroyTexture(scaled.picture);
    SDL_DestroyRenderer(_renderer);
    if (_surface)
        SDL_FreeSurface(_surface);
}

Size SdlRenderer::getOutputSize() const
{
    const TargetFrame& frame = _targets.back();
    if (frame.target)
        return frame.target->getContentSize();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return Size(static_cast<float>(w), static_cast<float>(h));
}

void SdlRenderer::clear(const Color4B& color)
{
    if (_culling && _targets.back().clips.empty()) {
        // Whatever waits to be drawn is hidden under the clear; the clear itself waits, as the
        // next draw may hide it in turn (see drawOpaqueCover).
        _vertices.clear();
        _indices.clear();
        _pendingClear = true;
        _clearColor = color;
        return;
    }
    flush();
    fillTarget(color, !_targets.back().clips.empty());
}

void SdlRenderer::fillTarget(const Color4B& color, bool clipped)
{
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    const TargetFrame& frame = _targets.back();
    if (_recording) {
        DeviceCall call;
        call.kind = DeviceCall::Kind::Clear;
        call.color = color;
        call.clipped = clipped;
        if (clipped)
            call.clip = frame.clips.back();
        _recording->push_back(std::move(call));
    }
    if (!clipped) {
        SDL_RenderClear(_renderer);
    } else {
        // SDL_RenderClear ignores the clip rectangle; a filled rectangle honours it.
        SDL_Rect r = toSdlRect(frame.clips.back());
        SDL_RenderFillRect(_renderer, &r);
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

SDL_Texture* SdlRenderer::deviceTexture(Texture* texture)
{
    if (texture->_device && texture->_deviceOwner == this)
        return texture->_device;
    if (!texture->_surface)
        return nullptr;  // a render target of another renderer, or one whose renderer is gone
    if (texture->_deviceOwner)
        texture->_deviceOwner->textureDestroyed(texture);
    SDL_Surface* surface = texture->_surface;
    SDL_Texture* device = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                            surface->w, surface->h);
    if (!device) {
        log::error("render", "cannot upload texture '%s' (%d x %d): %s", texture->_name.c_str(), surface->w,
                   surface->h, SDL_GetError());
        return nullptr;
    }
    if (texture->_premultipliedAlpha && _premultipliedMode == 0) {
        // The device blends straight alpha only: give it straight colours.
        std::vector<uint8_t> straight(size_t(surface->w) * surface->h * 4);
        for (int y = 0; y < surface->h; ++y) {
            const uint8_t* src = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
            uint8_t* dst = straight.data() + size_t(y) * surface->w * 4;
            for (int x = 0; x < surface->w * 4; x += 4) {
                uint8_t a = src[x + 3];
                for (int k = 0; k < 3; ++k)
                    dst[x + k] = a == 0 ? 0 : static_cast<uint8_t>(std::min(255, src[x + k] * 255 / a));
                dst[x + 3] = a;
            }
        }
        SDL_UpdateTexture(device, nullptr, straight.data(), surface->w * 4);
    } else {
        SDL_UpdateTexture(device, nullptr, surface->pixels, surface->pitch);
    }
    SDL_SetTextureScaleMode(device, texture->_filter == Texture::Filter::Nearest ? SDL_ScaleModeNearest
                                                                                 : SDL_ScaleModeLinear);
    texture->_device = device;
    texture->_deviceOwner = this;
    _uploaded.insert(texture);
    return device;
}

Texture* SdlRenderer::whiteTexture()
{
    if (!_white) {
        const uint8_t white[4] = {255, 255, 255, 255};
        _white = Texture::createWithPixels(white, 1, 1);
        _white->retain();
        _white->setName("white texel");
    }
    return _white;
}

void SdlRenderer::textureDestroyed(Texture* texture)
{
    if (texture->_device) {
        if (_batchTexture == texture->_device)
            flush();
        SDL_DestroyTexture(texture->_device);
    }
    if (texture->_device != nullptr && _cover.source == texture->_device)
        _cover.source = nullptr;
    for (size_t i = _scaled.size(); i-- > 0;) {
        if (texture->_device != nullptr && _scaled[i].source == texture->_device) {
            SDL_DestroyTexture(_scaled[i].picture);
            _scaled.erase(_scaled.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    _opaque.erase(texture);
    _uploaded.erase(texture);
    texture->forgetDeviceTexture();
}

void SdlRenderer::drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                int indexCount, BlendMode blend)
{
    if (!vertices || vertexCount <= 0)
        return;
    if (indices) {
        for (int i = 0; i < indexCount; ++i) {
            if (indices[i] < 0 || indices[i] >= vertexCount) {
                log::error("render", "drawTriangles: index %d is outside the %d vertices", indices[i], vertexCount);
                return;
            }
        }
    }
    // Plain triangles sample a white texel: SDL's software rasterizer ignores the blend mode
    // of untextured geometry, and one path keeps every mode equal on every device.
    if (!texture)
        texture = whiteTexture();
    SDL_Texture* device = deviceTexture(texture);
    if (!device)
        return;
    if (blend == BlendMode::Normal && texture->hasPremultipliedAlpha())
        blend = BlendMode::Premultiplied;
    int mode = SDL_BLENDMODE_BLEND;
    bool premultiplyColours = false;
    switch (blend) {
    case BlendMode::Normal: mode = SDL_BLENDMODE_BLEND; break;
    case BlendMode::Additive: mode = SDL_BLENDMODE_ADD; break;
    case BlendMode::Opaque: mode = SDL_BLENDMODE_NONE; break;
    case BlendMode::Premultiplied:
        premultiplyColours = _premultipliedMode != 0;
        mode = premultiplyColours ? _premultipliedMode : SDL_BLENDMODE_BLEND;
        break;
    }
    // A triangle whose corners are all fully transparent changes no pixel but in the mode
    // that replaces what is below.
    if (_culling && mode != SDL_BLENDMODE_NONE &&
        std::all_of(vertices, vertices + vertexCount, [](const Vertex& v) { return v.color.a == 0; }))
        return;
    if (_culling && isOpaqueCover(texture, mode, vertices, vertexCount, indices, indexCount) &&
        drawOpaqueCover(texture, device, mode, vertices, indices))
        return;
    if (device != _batchTexture || mode != _batchBlend) {
        // A clear still waiting may yet be hidden: only triangles make it real.
        sendBatch();
        _batchTexture = device;
        _batchBlend = mode;
    }
    appendTriangles(texture, vertices, vertexCount, indices, indexCount, premultiplyColours);
}

void SdlRenderer::appendTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                  int indexCount, bool premultiplyColours)
{
    if (_software && indices)
        vertices = snapUprightRectangles(vertices, vertexCount, indices, indexCount);
    _texturePixels = Size(float(texture->getPixelsWide()), float(texture->getPixelsHigh()));
    size_t first = _vertices.size();
    const TargetFrame& frame = _targets.back();
    if (!frame.clips.empty()) {
        appendClipped(vertices, vertexCount, indices, indexCount, frame.clips.back());
    } else if (_software) {
        // SDL 2.26's software rasterizer drops a textured triangle that crosses the target's
        // edge, so off-target parts are cut here.
        appendClipped(vertices, vertexCount, indices, indexCount, Rect(Vec2::ZERO, getOutputSize()));
    } else {
        int base = static_cast<int>(first);
        _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
        if (indices) {
            for (int i = 0; i < indexCount; ++i)
                _indices.push_back(base + indices[i]);
        } else {
            for (int i = 0; i + 2 < vertexCount; i += 3) {
                _indices.push_back(base + i);
                _indices.push_back(base + i + 1);
                _indices.push_back(base + i + 2);
            }
        }
    }
    if (_software && texture != _white)
        snapTexCoords(first, texture->getPixelsWide(), texture->getPixelsHigh());
    if (premultiplyColours) {
        for (size_t i = first; i < _vertices.size(); ++i) {
            Color4B& c = _vertices[i].color;
            c.r = static_cast<uint8_t>(c.r * c.a / 255);
            c.g = static_cast<uint8_t>(c.g * c.a / 255);
            c.b = static_cast<uint8_t>(c.b * c.a / 255);
        }
    }
}

bool SdlRenderer::skipsClearTriangles() const { return _culling && _batchBlend != SDL_BLENDMODE_NONE; }

bool SdlRenderer::isOpaqueTexture(Texture* texture)
{
    auto known = _opaque.find(texture);
    if (known != _opaque.end())
        return known->second;
    bool opaque = false;
    if (SDL_Surface* surface = texture->_surface) {
        opaque = true;
        for (int y = 0; y < surface->h && opaque; ++y) {
            const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
            for (int x = 0; x < surface->w; ++x) {
                if (row[x * 4 + 3] != 255) {
                    opaque = false;
                    break;
                }
            }
        }
    }
    _opaque[texture] = opaque;
    return opaque;
}

// An opaque picture over the whole window, as a full-screen background is: one upright quad
// in opaque colours from a texture without a transparent texel, covering every pixel.
bool SdlRenderer::isOpaqueCover(Texture* texture, int mode, const Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount)
{
    if (!_software || _targets.size() != 1 || !_targets.back().clips.empty() || vertexCount != 4 || !indices ||
        indexCount != 6 || (mode != SDL_BLENDMODE_BLEND && mode != SDL_BLENDMODE_NONE))
        return false;
    if (!isUprightQuad(vertices, indices))
        return false;
    const Vec2 &pa = vertices[indices[0]].position, &pd = vertices[indices[4]].position;
    const Size size = getOutputSize();
    const float minX = std::min(pa.x, pd.x), maxX = std::max(pa.x, pd.x);
    const float minY = std::min(pa.y, pd.y), maxY = std::max(pa.y, pd.y);
    if (minX > 0 || minY > 0 || maxX < size.width || maxY < size.height)
        return false;
    for (int k = 0; k < 4; ++k) {
        if (vertices[k].color.a != 255)
            return false;
    }
    return texture != _white && isOpaqueTexture(texture);
}

// Whatever the frame drew before an opaque cover is hidden under it, so it is dropped. The
// cover is drawn once into a picture of the window's size, exactly as it would be drawn on
// the window, and from then on that picture is copied pixel for pixel while the same cover
// comes again (SDL's software path scales and samples a full-screen picture slowly).
bool SdlRenderer::drawOpaqueCover(Texture* texture, SDL_Texture* device, int mode, const Vertex* vertices,
                                  const int* indices)
{
    // Hidden under the cover whatever happens below.
    _pendingClear = false;
    _vertices.clear();
    _indices.clear();
    const Size size = getOutputSize();
    const int width = static_cast<int>(size.width), height = static_cast<int>(size.height);
    auto same = [&](const CoverCache& cache) {
        return cache.source == device && cache.blend == mode && cache.width == width && cache.height == height &&
               std::memcmp(cache.corners, vertices, sizeof cache.corners) == 0 &&
               std::memcmp(cache.indices, indices, sizeof cache.indices) == 0;
    };
    if (!same(_cover)) {
        if (_cover.picture == nullptr || _cover.width != width || _cover.height != height) {
            if (_cover.picture != nullptr)
                SDL_DestroyTexture(_cover.picture);
            _cover.picture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
            if (_cover.picture == nullptr) {
                log::error("render", "cover picture: %s", SDL_GetError());
                _cover = CoverCache();
                return false;
            }
            SDL_SetTextureScaleMode(_cover.picture, SDL_ScaleModeNearest);
        }
        _cover.source = nullptr;
        // Drawn on the picture with the very triangles the window would get.
        std::vector<DeviceCall>* recording = _recording;
        _recording = nullptr;
        if (SDL_SetRenderTarget(_renderer, _cover.picture) != 0) {
            log::error("render", "cover picture: %s", SDL_GetError());
            _recording = recording;
            return false;
        }
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
        SDL_RenderClear(_renderer);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        _batchTexture = device;
        _batchBlend = mode;
        appendTriangles(texture, vertices, 4, indices, 6, false);
        flush();
        SDL_SetRenderTarget(_renderer, nullptr);
        _recording = recording;
        _cover.source = device;
        _cover.blend = mode;
        _cover.width = width;
        _cover.height = height;
        std::memcpy(_cover.corners, vertices, sizeof _cover.corners);
        std::memcpy(_cover.indices, indices, sizeof _cover.indices);
    }
    // One pixel-for-pixel copy, replacing what is below (SDL's copy, not its triangles, which
    // would sample every pixel).
    SDL_SetTextureBlendMode(_cover.picture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(_renderer, _cover.picture, nullptr, nullptr);
    ++_drawCalls;
    if (_recording) {
        DeviceCall call;
        call.kind = DeviceCall::Kind::Copy;
        call.texture = _cover.picture;
        _recording->push_back(std::move(call));
    }
    return true;
}

// SDL 2.26's software renderer draws an upright textured rectangle as a copy to a whole-pixel
// rectangle whose corner and size it truncates apart, so two slices meeting at x = 20.3 leave
// column 19 empty. Put on whole pixels first, slices that share an edge still share it.
const Vertex* SdlRenderer::snapUprightRectangles(const Vertex* vertices, int vertexCount, const int* indices,
                                                 int indexCount)
{
    bool any = false;
    for (int t = 0; t + 5 < indexCount; t += 6) {
        if (!isUprightQuad(vertices, indices + t))
            continue;
        const int a = indices[t], b = indices[t + 1], c = indices[t + 2], d = indices[t + 4];
        if (!any) {
            _snapped.assign(vertices, vertices + vertexCount);
            any = true;
        }
        for (int k : {a, b, c, d}) {
            Vec2& p = _snapped[static_cast<size_t>(k)].position;
            p.x = std::round(p.x);
            p.y = std::round(p.y);
        }
    }
    return any ? _snapped.data() : vertices;
}

namespace {

Vertex lerpVertex(const Vertex& a, const Vertex& b, float t)
{
    auto mix = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(x + (y - x) * t + 0.5f); };
    Vertex v;
    v.position = a.position.lerp(b.position, t);
    v.texCoord = a.texCoord.lerp(b.texCoord, t);
    v.color = Color4B(mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
                      mix(a.color.a, b.color.a));
    return v;
}

// Keeps the part of a convex polygon on the inside of one edge of the clip rectangle.
// `axis` 0 is x, 1 is y; `keepAbove` keeps coordinates >= limit, else <= limit.
int clipPolygon(const Vertex* in, int count, Vertex* out, int axis, float limit, bool keepAbove)
{
    auto inside = [&](const Vertex& v) {
        float c = axis == 0 ? v.position.x : v.position.y;
        return keepAbove ? c >= limit : c <= limit;
    };
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const Vertex& a = in[i];
        const Vertex& b = in[(i + 1) % count];
        bool ia = inside(a), ib = inside(b);
        if (ia)
            out[n++] = a;
        if (ia != ib) {
            float ca = axis == 0 ? a.position.x : a.position.y;
            float cb = axis == 0 ? b.position.x : b.position.y;
            Vertex cut = lerpVertex(a, b, (limit - ca) / (cb - ca));
            // Exactly on the edge: a hair inside it (959.9999 for 960) tilts the cut edge, and
            // SDL's rasterizer then leaves pixels of the last row or column out.
            (axis == 0 ? cut.position.x : cut.position.y) = limit;
            out[n++] = cut;
        }
    }
    return n;
}

} // namespace

namespace {

// A coordinate a hair below a texel edge moves onto it.
float snapToTexel(float coordinate, int size)
{
    float t = coordinate * size;
    float edge = std::round(t);
    if (t >= edge || edge - t > 1e-3f)
        return coordinate;
    if (edge >= size)
        return 1.0f;
    float snapped = (edge + 1e-4f) / size;
    return snapped;
}

} // namespace

// SDL 2.26's software renderer draws upright textured rectangles by cutting a source rectangle
// with truncated texel coordinates, so 8/12 as a float (7.9999995 texels) starts a row early.
void SdlRenderer::snapTexCoords(size_t first, int width, int height)
{
    for (size_t i = first; i < _vertices.size(); ++i) {
        Vec2& t = _vertices[i].texCoord;
        t.x = snapToTexel(t.x, width);
        t.y = snapToTexel(t.y, height);
    }
}

namespace {

// Whether the texture runs across the triangle turned a quarter: u follows the screen's y and
// v its x, as in a picture stored turned in an atlas or a sprite turned 90°.
bool isTransposed(const Vertex& a, const Vertex& b, const Vertex& c)
{
    Vec2 p1 = b.position - a.position, p2 = c.position - a.position;
    Vec2 t1 = b.texCoord - a.texCoord, t2 = c.texCoord - a.texCoord;
    float det = p1.x * p2.y - p2.x * p1.y;
    if (std::fabs(det) < 1e-6f)
        return false;
    // The screen-to-texture Jacobian, up to the common factor 1 / det.
    float dudx = t1.x * p2.y - t2.x * p1.y, dudy = t2.x * p1.x - t1.x * p2.x;
    float dvdx = t1.y * p2.y - t2.y * p1.y, dvdy = t2.y * p1.x - t1.y * p2.x;
    float straight = std::fabs(dudx) + std::fabs(dvdy), turned = std::fabs(dudy) + std::fabs(dvdx);
    return turned > 0 && straight < turned * 1e-3f;
}

// Whether two sides of the triangle run along the axes: half of an upright rectangle, which
// SDL copies instead of mapping when the other half shares its corners.
bool isUprightCorner(const Vertex& a, const Vertex& b, const Vertex& c)
{
    int upright = 0;
    for (const auto& [p, q] : {std::pair(&a, &b), std::pair(&b, &c), std::pair(&c, &a)})
        upright += p->position.x == q->position.x || p->position.y == q->position.y;
    return upright >= 2;
}

} // namespace

// SDL 2.26's software rasterizer maps texels in 32-bit integers: once four times the doubled
// area in pixels times the largest texel coordinate passes 2^31, it reads outside the texture
// and crashes (a letterboxed background clipped to the viewport is enough). Such triangles are
// split into four, with a margin, until they fit. Upright rectangles are copied, not mapped.
bool SdlRenderer::overflowsSoftwareRasterizer(const Vertex& a, const Vertex& b, const Vertex& c) const
{
    constexpr double kLimit = double(1 << 27);
    const Vec2 p1 = b.position - a.position, p2 = c.position - a.position;
    const double doubledArea = std::fabs(double(p1.x) * p2.y - double(p2.x) * p1.y);
    double texel = 0;
    for (const Vertex* v : {&a, &b, &c})
        texel = std::max({texel, std::fabs(double(v->texCoord.x) * _texturePixels.width),
                          std::fabs(double(v->texCoord.y) * _texturePixels.height)});
    return doubledArea * texel >= kLimit;
}

void SdlRenderer::emitTriangle(const Vertex& a, const Vertex& b, const Vertex& c)
{
    if (_software && overflowsSoftwareRasterizer(a, b, c)) {
        const Vertex ab = lerpVertex(a, b, 0.5f), bc = lerpVertex(b, c, 0.5f), ca = lerpVertex(c, a, 0.5f);
        emitTriangle(a, ab, ca);
        emitTriangle(ab, b, bc);
        emitTriangle(ca, bc, c);
        emitTriangle(ab, bc, ca);
        return;
    }
    int base = static_cast<int>(_vertices.size());
    if (_software && isTransposed(a, b, c)) {
        // SDL 2.26's software renderer takes two such triangles forming an upright rectangle
        // for a mirrored copy of it. Split around the centre so no pair looks like one.
        Vertex m = lerpVertex(lerpVertex(a, b, 0.5f), c, 1.0f / 3.0f);
        _vertices.push_back(m);
        _vertices.push_back(a);
        _vertices.push_back(b);
        _vertices.push_back(c);
        for (int k = 0; k < 3; ++k) {
            _indices.push_back(base);
            _indices.push_back(base + 1 + k);
            _indices.push_back(base + 1 + (k + 1) % 3);
        }
        return;
    }
    _vertices.push_back(a);
    _vertices.push_back(b);
    _vertices.push_back(c);
    _indices.push_back(base);
    _indices.push_back(base + 1);
    _indices.push_back(base + 2);
}

// SDL 2.26's software rasterizer draws nothing for a textured triangle that crosses the clip
// rectangle, so clipping is done here, on the geometry, for every device alike.
void SdlRenderer::appendClipped(const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                                const Rect& clip)
{
    int triangles = indices ? indexCount / 3 : vertexCount / 3;
    _remap.assign(static_cast<size_t>(vertexCount), -1);
    float x0 = clip.getMinX(), x1 = clip.getMaxX(), y0 = clip.getMinY(), y1 = clip.getMaxY();
    for (int t = 0; t < triangles; ++t) {
        const Vertex* tri[3];
        for (int k = 0; k < 3; ++k)
            tri[k] = &vertices[indices ? indices[t * 3 + k] : t * 3 + k];
        float minX = std::min({tri[0]->position.x, tri[1]->position.x, tri[2]->position.x});
        float maxX = std::max({tri[0]->position.x, tri[1]->position.x, tri[2]->position.x});
        float minY = std::min({tri[0]->position.y, tri[1]->position.y, tri[2]->position.y});
        float maxY = std::max({tri[0]->position.y, tri[1]->position.y, tri[2]->position.y});
        if (maxX <= x0 || minX >= x1 || maxY <= y0 || minY >= y1)
            continue;
        if (skipsClearTriangles() && tri[0]->color.a == 0 && tri[1]->color.a == 0 && tri[2]->color.a == 0)
            continue;
        if (minX >= x0 && maxX <= x1 && minY >= y0 && maxY <= y1) {
            if (_software && (isTransposed(*tri[0], *tri[1], *tri[2]) ||
                              (!isUprightCorner(*tri[0], *tri[1], *tri[2]) &&
                               overflowsSoftwareRasterizer(*tri[0], *tri[1], *tri[2])))) {
                emitTriangle(*tri[0], *tri[1], *tri[2]);
                continue;
            }
            // Whole triangles keep sharing their corners: SDL recognises an upright textured
            // rectangle by its shared indices and then draws it exactly.
            for (int k = 0; k < 3; ++k) {
                int source = indices ? indices[t * 3 + k] : t * 3 + k;
                int& target = _remap[source];
                if (target < 0) {
                    target = static_cast<int>(_vertices.size());
                    _vertices.push_back(*tri[k]);
                }
                _indices.push_back(target);
            }
            continue;
        }
        // A triangle clipped by four edges has at most seven corners.
        Vertex a[8] = {*tri[0], *tri[1], *tri[2]}, b[8];
        int n = 3;
        n = clipPolygon(a, n, b, 0, x0, true);
        n = clipPolygon(b, n, a, 0, x1, false);
        n = clipPolygon(a, n, b, 1, y0, true);
        n = clipPolygon(b, n, a, 1, y1, false);
        for (int k = 1; k + 1 < n; ++k)
            emitTriangle(a[0], a[k], a[k + 1]);
    }
}

void SdlRenderer::flush()
{
    commitPendingClear();
    sendBatch();
}

void SdlRenderer::commitPendingClear()
{
    if (_pendingClear) {
        _pendingClear = false;
        fillTarget(_clearColor, false);
    }
}

void SdlRenderer::sendBatch()
{
    if (_indices.empty()) {
        _vertices.clear();
        return;
    }
    commitPendingClear();
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    if (_software && _culling && _batchTexture && _targets.size() == 1 && _batchBlend != SDL_BLENDMODE_NONE &&
        SDL_GetTextureScaleMode(_batchTexture, &scale) == 0 && scale == SDL_ScaleModeLinear)
        sendWithScaledPictures();
    else
        sendGeometry(_batchTexture, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                     static_cast<int>(_indices.size()));
    ++_drawCalls;
    _vertices.clear();
    _indices.clear();
}

void SdlRenderer::sendGeometry(SDL_Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount)
{
    if (indexCount <= 0)
        return;
    SDL_BlendMode mode = static_cast<SDL_BlendMode>(_batchBlend);
    if (texture)
        SDL_SetTextureBlendMode(texture, mode);
    else
        SDL_SetRenderDrawBlendMode(_renderer, mode);
    SDL_RenderGeometry(_renderer, texture, reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount, indices,
                       indexCount);
    if (_recording) {
        DeviceCall call;
        call.texture = texture;
        call.blend = _batchBlend;
        call.vertices.assign(vertices, vertices + vertexCount);
        call.indices.assign(indices, indices + indexCount);
        _recording->push_back(std::move(call));
    }
    if (!texture)
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

namespace {

// Two triangles that SDL 2.26's software renderer takes for one upright rectangle: it pairs
// each triangle with the one before when they share two corners.
int sharedCorners(const int* a, const int* b)
{
    int shared = 0;
    for (int i = 0; i < 3; ++i)
        shared += a[i] == b[0] || a[i] == b[1] || a[i] == b[2];
    return shared;
}

} // namespace

// SDL's software renderer draws an upright rectangle of one colour as a scaled copy, which it
// makes by scaling the texels into a new picture of the drawn size and then blending that.
// The scaled picture depends on the texels and the sizes only, so it is made once and then
// blended unscaled, which is the very second half of SDL's own work.
void SdlRenderer::sendWithScaledPictures()
{
    int textureWidth = 0, textureHeight = 0;
    SDL_QueryTexture(_batchTexture, nullptr, nullptr, &textureWidth, &textureHeight);
    const Size output = getOutputSize();
    _run.clear();
    const int* prev = nullptr;
    const size_t count = _indices.size() - _indices.size() % 3;
    for (size_t t = 0; t < count; t += 3) {
        const int* tri = &_indices[t];
        if (prev && sharedCorners(prev, tri) == 2) {
            int corners[4], n = 0;
            for (const int* k : {prev, tri}) {
                for (int i = 0; i < 3; ++i) {
                    if (std::find(corners, corners + n, k[i]) == corners + n)
                        corners[n++] = k[i];
                }
            }
            float minX = _vertices[corners[0]].position.x, maxX = minX;
            float minY = _vertices[corners[0]].position.y, maxY = minY;
            for (int c : corners) {
                minX = std::min(minX, _vertices[c].position.x);
                maxX = std::max(maxX, _vertices[c].position.x);
                minY = std::min(minY, _vertices[c].position.y);
                maxY = std::max(maxY, _vertices[c].position.y);
            }
            // Four corners, one at each corner of their bounds.
            bool rectangle = n == 4 && minX < maxX && minY < maxY;
            int seen = 0;
            for (int i = 0; rectangle && i < 4; ++i) {
                const Vec2& p = _vertices[corners[i]].position;
                rectangle = (p.x == minX || p.x == maxX) && (p.y == minY || p.y == maxY);
                seen |= 1 << ((p.x == maxX ? 1 : 0) + (p.y == maxY ? 2 : 0));
            }
            if (rectangle && seen == 0xf) {
                // After a rectangle SDL pairs the next triangle afresh; so does this walk.
                const int* first = prev;
                prev = nullptr;
                Vertex quad[4];
                if (SDL_Texture* picture =
                        scaledQuad(corners, minX, maxX, minY, maxY, textureWidth, textureHeight, output, quad)) {
                    _run.resize(_run.size() - 3);
                    sendGeometry(_batchTexture, _vertices.data(), static_cast<int>(_vertices.size()), _run.data(),
                                 static_cast<int>(_run.size()));
                    _run.clear();
                    int local[6];
                    for (int i = 0; i < 6; ++i) {
                        const int k = i < 3 ? first[i] : tri[i - 3];
                        local[i] = static_cast<int>(std::find(corners, corners + 4, k) - corners);
                    }
                    sendGeometry(picture, quad, 4, local, 6);
                } else {
                    _run.insert(_run.end(), tri, tri + 3);
                }
                continue;
            }
        }
        _run.insert(_run.end(), tri, tri + 3);
        prev = tri;
    }
    sendGeometry(_batchTexture, _vertices.data(), static_cast<int>(_vertices.size()), _run.data(),
                 static_cast<int>(_run.size()));
}

// The scaled picture of the rectangle when it is one SDL copies scaled from the batch texture:
// one colour, texture coordinates growing with the screen's, inside the window; else null.
// Then `quad` is its corners on that picture, which SDL copies pixel for pixel.
SDL_Texture* SdlRenderer::scaledQuad(const int* corners, float minX, float maxX, float minY, float maxY,
                                     int textureWidth, int textureHeight, const Size& output, Vertex* quad)
{
    const Vertex& first = _vertices[corners[0]];
    float left = 0, right = 0, top = 0, bottom = 0;
    for (int i = 0; i < 4; ++i) {
        const Vertex& v = _vertices[corners[i]];
        if (v.color.r != first.color.r || v.color.g != first.color.g || v.color.b != first.color.b ||
            v.color.a != first.color.a)
            return nullptr;
        (v.position.x == minX ? left : right) = v.texCoord.x;
        (v.position.y == minY ? top : bottom) = v.texCoord.y;
    }
    for (int i = 0; i < 4; ++i) {
        const Vertex& v = _vertices[corners[i]];
        if (v.texCoord.x != (v.position.x == minX ? left : right) ||
            v.texCoord.y != (v.position.y == minY ? top : bottom))
            return nullptr;
    }
    if (!(left < right && top < bottom) || minX < 0 || minY < 0 || maxX > output.width || maxY > output.height)
        return nullptr;
    // As SDL cuts the source and the destination rectangles.
    const float tw = static_cast<float>(textureWidth), th = static_cast<float>(textureHeight);
    SDL_Rect from;
    from.x = static_cast<int>(left * tw);
    from.y = static_cast<int>(top * th);
    from.w = static_cast<int>(right * tw - static_cast<float>(from.x));
    from.h = static_cast<int>(bottom * th - static_cast<float>(from.y));
    const int width = static_cast<int>(maxX - minX), height = static_cast<int>(maxY - minY);
    if (from.w <= 0 || from.h <= 0 || from.x < 0 || from.y < 0 || from.x + from.w > textureWidth ||
        from.y + from.h > textureHeight || width <= 0 || height <= 0 || (from.w == width && from.h == height))
        return nullptr;
    // Small ones (particles, which change size every frame) cost little and would only churn.
    if (width * height < kScaledPictureArea)
        return nullptr;
    SDL_Texture* picture = scaledPicture(from, width, height);
    if (!picture)
        return nullptr;
    for (int i = 0; i < 4; ++i) {
        quad[i] = _vertices[corners[i]];
        quad[i].texCoord = Vec2(quad[i].position.x == minX ? 0.0f : 1.0f, quad[i].position.y == minY ? 0.0f : 1.0f);
    }
    return picture;
}

SDL_Texture* SdlRenderer::scaledPicture(const SDL_Rect& from, int width, int height)
{
    ++_scaledUses;
    for (ScaledPicture& scaled : _scaled) {
        if (scaled.source == _batchTexture && scaled.width == width && scaled.height == height &&
            scaled.from.x == from.x && scaled.from.y == from.y && scaled.from.w == from.w && scaled.from.h == from.h) {
            scaled.lastUse = _scaledUses;
            return scaled.picture;
        }
    }
    const int64_t area = int64_t(width) * height;
    if (area > kScaledPixels)
        return nullptr;
    int64_t kept = area;
    for (const ScaledPicture& scaled : _scaled)
        kept += int64_t(scaled.width) * scaled.height;
    while (!_scaled.empty() && (_scaled.size() >= kScaledPictures || kept > kScaledPixels)) {
        auto older = [](const ScaledPicture& a, const ScaledPicture& b) { return a.lastUse < b.lastUse; };
        auto oldest = std::min_element(_scaled.begin(), _scaled.end(), older);
        kept -= int64_t(oldest->width) * oldest->height;
        SDL_DestroyTexture(oldest->picture);
        _scaled.erase(oldest);
    }
    SDL_Texture* picture =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!picture)
        return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    if (SDL_SetRenderTarget(_renderer, picture) != 0) {
        SDL_DestroyTexture(picture);
        return nullptr;
    }
    // The first half of SDL's scaled copy: the texels scaled, nothing blended or tinted.
    SDL_SetTextureBlendMode(_batchTexture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(_batchTexture, 255, 255, 255);
    SDL_SetTextureAlphaMod(_batchTexture, 255);
    SDL_RenderCopy(_renderer, _batchTexture, &from, nullptr);
    SDL_SetRenderTarget(_renderer, previous);
    _scaled.push_back({_batchTexture, from, width, height, picture, _scaledUses});
    return picture;
}

void SdlRenderer::pushClipRect(const Rect& pixels)
{
    flush();
    TargetFrame& frame = _targets.back();
    // Whole pixels, so that clipped edges fall where the rasterizer's pixel centres expect.
    SDL_Rect r = toSdlRect(pixels);
    Rect whole(float(r.x), float(r.y), float(r.w), float(r.h));
    Rect clip = frame.clips.empty() ? whole : intersect(frame.clips.back(), whole);
    frame.clips.push_back(clip);
}

void SdlRenderer::popClipRect()
{
    TargetFrame& frame = _targets.back();
    if (frame.clips.empty()) {
        log::error("render", "popClipRect without a matching push");
        return;
    }
    flush();
    frame.clips.pop_back();
}

Rect SdlRenderer::getClipRect() const
{
    const TargetFrame& frame = _targets.back();
    if (!frame.clips.empty())
        return frame.clips.back();
    return Rect(Vec2::ZERO, getOutputSize());
}

Texture* SdlRenderer::createRenderTarget(int width, int height)
{
    if (width <= 0 || height <= 0) {
        log::error("render", "render target: bad size %d x %d", width, height);
        return nullptr;
    }
    SDL_Texture* device = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!device) {
        log::error("render", "render target %d x %d: %s", width, height, SDL_GetError());
        return nullptr;
    }
    Texture* texture = new Texture();
    texture->autorelease();
    texture->_width = width;
    texture->_height = height;
    texture->_renderTarget = true;
    texture->_premultipliedAlpha = true;
    texture->_device = device;
    texture->_deviceOwner = this;
    _uploaded.insert(texture);
    if (pushRenderTarget(texture)) {
        clear(Color4B::TRANSPARENT_BLACK);
        popRenderTarget();
    }
    return texture;
}

bool SdlRenderer::pushRenderTarget(Texture* target)
{
    if (!target || !target->_renderTarget || target->_deviceOwner != this || !target->_device) {
        log::error("render", "pushRenderTarget: the texture is not a render target of this renderer");
        return false;
    }
    flush();
    recordOther();
    if (SDL_SetRenderTarget(_renderer, target->_device) != 0) {
        log::error("render", "pushRenderTarget: %s", SDL_GetError());
        return false;
    }
    target->retain();
    TargetFrame frame;
    frame.target = target;
    _targets.push_back(frame);
    return true;
}

void SdlRenderer::popRenderTarget()
{
    if (_targets.size() <= 1) {
        log::error("render", "popRenderTarget without a matching push");
        return;
    }
    flush();
    recordOther();
    Texture* old = _targets.back().target;
    _targets.pop_back();
    Texture* now = _targets.back().target;
    SDL_SetRenderTarget(_renderer, now ? now->_device : nullptr);
    old->release();
}

void SdlRenderer::recordOther()
{
    if (_recording) {
        DeviceCall call;
        call.kind = DeviceCall::Kind::Other;
        _recording->push_back(std::move(call));
    }
}

SDL_Surface* SdlRenderer::readPixels()
{
    flush();
    recordOther();
    Size size = getOutputSize();
    int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log::error("render", "readPixels: %s", SDL_GetError());
        return nullptr;
    }
    SDL_Rect all{0, 0, w, h};
    int result = SDL_RenderReadPixels(_renderer, &all, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch);
    if (result != 0) {
        log::error("render", "readPixels: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

void SdlRenderer::present()
{
    flush();
    SDL_RenderPresent(_renderer);
}

} // namespace engine
