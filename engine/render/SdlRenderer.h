#pragma once

#include <unordered_set>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

// The renderer on SDL_Renderer: every batch is one SDL_RenderGeometry call.
class SdlRenderer : public Renderer {
public:
    // A renderer for the window, accelerated with vsync where the system has it, else
    // SDL's software renderer. Null with a log line on failure.
    static SdlRenderer* createForWindow(SDL_Window* window, bool vsync);
    // SDL's software renderer drawing into its own RGBA32 surface of `width` × `height`
    // pixels: the same code path as the window, with pixels that tests and benchmarks read.
    static SdlRenderer* createSoftware(int width, int height);

    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    Size getOutputSize() const override;
    void clear(const Color4B& color) override;
    void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, BlendMode blend) override;
    void flush() override;
    void pushClipRect(const Rect& pixels) override;
    void popClipRect() override;
    Rect getClipRect() const override;
    bool pushRenderTarget(Texture* target) override;
    void popRenderTarget() override;
    Texture* createRenderTarget(int width, int height) override;
    SDL_Surface* readPixels() override;
    void present() override;

    SDL_Renderer* getSdlRenderer() const { return _renderer; }
    // The software renderer's own surface (null for a window renderer).
    SDL_Surface* getSurface() const { return _surface; }
    // Whether the device can blend premultiplied colours; without it they blend as straight.
    bool supportsPremultipliedBlending() const { return _premultipliedMode != 0; }

    // Called by a texture that has a device copy on this renderer when it dies.
    void textureDestroyed(Texture* texture);

private:
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface);

    SDL_Texture* deviceTexture(Texture* texture);
    void appendClipped(const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                       const Rect& clip);
    Texture* whiteTexture();
    void emitTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
    void snapTexCoords(size_t first, int width, int height);
    // The vertices with every upright rectangle among the triangles moved onto whole pixels
    // (a copy when any moves, else the vertices themselves).
    const Vertex* snapUprightRectangles(const Vertex* vertices, int vertexCount, const int* indices, int indexCount);

    struct TargetFrame {
        Texture* target = nullptr;   // retained; null for the window
        std::vector<Rect> clips;     // intersected rectangles, innermost last
    };

    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _surface = nullptr;  // owned, software renderer only
    Texture* _white = nullptr;        // retained, the texel of plain triangles
    bool _software = false;           // SDL's software rasterizer, with its quirks
    int _premultipliedMode = 0;       // an SDL_BlendMode, 0 when unsupported

    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
    std::vector<int> _remap;          // scratch of appendClipped: input vertex -> batch vertex
    std::vector<Vertex> _snapped;     // scratch of drawTriangles: upright rectangles on whole pixels
    SDL_Texture* _batchTexture = nullptr;
    int _batchBlend = 0;              // SDL_BlendMode of the pending batch

    std::vector<TargetFrame> _targets;   // the window's frame first
    std::unordered_set<Texture*> _uploaded;
};

} // namespace engine
