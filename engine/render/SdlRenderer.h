#pragma once

#include <SDL_rect.h>

#include <cstdint>
#include <unordered_map>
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

    // One call to the device as a recording keeps it, so that a benchmark can replay a real
    // frame with bare SDL calls on this renderer (the textures stay this renderer's).
    struct DeviceCall {
        // Copy: `texture` over the whole target, pixel for pixel, replacing what is there.
        enum class Kind : uint8_t { Clear, Geometry, Copy, Other };
        Kind kind = Kind::Geometry;
        Color4B color;                 // Clear: the colour
        bool clipped = false;          // Clear: only inside `clip`
        Rect clip;                     // Clear: in target pixels
        SDL_Texture* texture = nullptr;  // Geometry, Copy
        int blend = 0;                 // Geometry: an SDL_BlendMode
        std::vector<Vertex> vertices;  // Geometry
        std::vector<int> indices;      // Geometry
    };
    // Leaving out what nobody sees (on by default): a clear or earlier draws that an opaque
    // full-window picture hides, and that picture's slow scaled draw, which is made once and
    // then copied. What the frame shows is the same either way (tests compare both).
    void setCulling(bool culling) { _culling = culling; }
    bool getCulling() const { return _culling; }

    // While set, every device call is appended there too; render-target changes and
    // readbacks, which a replay does not reproduce, as Kind::Other. Null stops.
    void setRecording(std::vector<DeviceCall>* calls) { _recording = calls; }

private:
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface);

    SDL_Texture* deviceTexture(Texture* texture);
    void appendClipped(const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                       const Rect& clip);
    Texture* whiteTexture();
    void recordOther();
    void fillTarget(const Color4B& color, bool clipped);
    void commitPendingClear();
    // Sends the pending triangles, if any (and the clear before them).
    void sendBatch();
    void sendGeometry(SDL_Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount);
    void sendWithScaledPictures();
    SDL_Texture* scaledQuad(const int* corners, float minX, float maxX, float minY, float maxY, int textureWidth,
                            int textureHeight, const Size& output, Vertex* quad);
    // The batch texture's texels `from` scaled to `width` × `height`, made at the first need.
    SDL_Texture* scaledPicture(const SDL_Rect& from, int width, int height);
    void appendTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                         int indexCount, bool premultiplyColours);
    bool isOpaqueTexture(Texture* texture);
    // The batch being appended leaves out fully transparent triangles: they change no pixel but
    // in the mode that replaces what is below.
    bool skipsClearTriangles() const;
    bool isOpaqueCover(Texture* texture, int mode, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount);
    // False when the picture cannot be made: the cover is then drawn as any triangles.
    bool drawOpaqueCover(Texture* texture, SDL_Texture* device, int mode, const Vertex* vertices,
                         const int* indices);
    void emitTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
    bool overflowsSoftwareRasterizer(const Vertex& a, const Vertex& b, const Vertex& c) const;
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
    Size _texturePixels;              // of the texture whose triangles are being appended

    std::vector<DeviceCall>* _recording = nullptr;
    bool _culling = true;
    bool _pendingClear = false;       // an unclipped clear not yet sent, in _clearColor
    Color4B _clearColor;
    std::unordered_map<Texture*, bool> _opaque;  // textures known to have no transparent texel
    // The last opaque cover, drawn once into `picture` (the window's size).
    struct CoverCache {
        SDL_Texture* picture = nullptr;  // owned
        SDL_Texture* source = nullptr;   // the cover's texture; null when the picture is stale
        int blend = 0;
        int width = 0, height = 0;
        Vertex corners[4];
        int indices[6] = {};
    };
    CoverCache _cover;
    // Scaled pictures of upright rectangles (see sendWithScaledPictures); the least recently
    // used goes when there are more, or more pixels (4 MB), than a field of tiles needs.
    struct ScaledPicture {
        SDL_Texture* source = nullptr;
        SDL_Rect from{};
        int width = 0, height = 0;
        SDL_Texture* picture = nullptr;  // owned
        uint64_t lastUse = 0;
    };
    static constexpr size_t kScaledPictures = 32;
    static constexpr int kScaledPictureArea = 64 * 64;
    static constexpr int64_t kScaledPixels = 1 << 20;
    std::vector<ScaledPicture> _scaled;
    uint64_t _scaledUses = 0;
    std::vector<int> _run;                // scratch of sendWithScaledPictures: indices not yet sent
    std::vector<TargetFrame> _targets;   // the window's frame first
    std::unordered_set<Texture*> _uploaded;
};

} // namespace engine
