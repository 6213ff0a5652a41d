#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

struct SDL_Surface;

namespace engine {

class Texture;

// How a batch of triangles combines with what is already in the target.
enum class BlendMode : uint8_t {
    Normal,         // straight alpha: src * srcA + dst * (1 - srcA)
    Additive,       // src * srcA + dst
    Premultiplied,  // colours already multiplied by alpha: src + dst * (1 - srcA)
    Opaque,         // src replaces dst, alpha included
};

// One corner of a triangle. The layout matches SDL_Vertex, so a batch goes to the device
// without a copy.
struct Vertex {
    Vec2 position;   // in target pixels, x right, y down, (0, 0) the top-left corner
    Color4B color;   // tint and opacity, multiplied with the texture
    Vec2 texCoord;   // 0 to 1 across the texture; ignored without a texture
};

// Draws triangles into the window or into a render-target texture.
//
// Nodes never talk to the device: in `Node::draw` they turn their content into vertices with
// the transform they were handed (node space to target pixels) and append them here. Appended
// triangles are batched: consecutive calls with the same texture and blend mode become one
// device draw call, so a node tree that shares one atlas draws in one call. Anything that
// changes state (clip, target, readback, present) flushes the batch first.
class Renderer {
public:
    virtual ~Renderer();

    // The renderer that draws the current frame (null when none exists, for example in tests
    // that only tick the scene manager). Nodes that render off-screen use it.
    static Renderer* getCurrent();
    static void setCurrent(Renderer* renderer);

    // Size of the current target (the window's drawable, or the pushed render texture).
    virtual Size getOutputSize() const = 0;

    // Fills the current target (inside the current clip rectangle) with `color`.
    virtual void clear(const Color4B& color) = 0;

    // Appends an indexed triangle list. `texture` may be null for plain coloured triangles.
    // `indices` may be null, then every three vertices make one triangle.
    virtual void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount, BlendMode blend) = 0;
    // Appends one quad given as its four corners: bottom-left, bottom-right, top-left, top-right
    // (in node terms; any winding works).
    void drawQuad(Texture* texture, const Vertex quad[4], BlendMode blend);

    // Sends the pending batch to the device.
    virtual void flush() = 0;

    // Restricts drawing to an axis-aligned rectangle in target pixels (x right, y down).
    // Nested rectangles intersect. Each push needs its pop.
    virtual void pushClipRect(const Rect& pixels) = 0;
    virtual void popClipRect() = 0;
    // The clip rectangle in force, or the whole target when none is.
    virtual Rect getClipRect() const = 0;

    // Redirects drawing into a texture made with `Texture::createRenderTarget` on this
    // renderer; false (with a log line) for any other texture. Each push needs its pop. Clip
    // rectangles belong to the target they were pushed on.
    virtual bool pushRenderTarget(Texture* target) = 0;
    // A new render-target texture of `width` × `height` pixels on this renderer (autoreleased,
    // cleared to transparent), or null with a log line.
    virtual Texture* createRenderTarget(int width, int height) = 0;
    virtual void popRenderTarget() = 0;

    // A copy of the current target's pixels as a new RGBA32 surface (the caller frees it with
    // SDL_FreeSurface), or null with a log line.
    virtual SDL_Surface* readPixels() = 0;

    // Shows the frame (window renderers); a software renderer keeps its surface.
    virtual void present() = 0;

    // Device draw calls since the last reset: the measure of batching.
    int getDrawCallCount() const { return _drawCalls; }
    void resetDrawCallCount() { _drawCalls = 0; }

protected:
    Renderer() = default;
    int _drawCalls = 0;
};

} // namespace engine
