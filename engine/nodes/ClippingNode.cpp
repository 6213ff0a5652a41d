/*
 * Draws its children where a stencil node has drawn, or where it has not when inverted. visit
 * picks the way: a plain rectangle becomes a clip rectangle on the renderer, while other shapes
 * and inverted clips go through visitMasked, which renders children and stencil into two targets,
 * combines their pixels on the CPU and draws the result. The stencil is retained but is not a
 * child, so enter, exit and cleanup calls are passed on to it by hand. The two targets are kept
 * between visits.
 */
#include "engine/nodes/ClippingNode.h"

#include <SDL.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

ClippingNode* ClippingNode::create()
{
    return createAutoreleased<ClippingNode>();
}

ClippingNode* ClippingNode::create(Node* stencil)
{
    return createAutoreleased<ClippingNode>(stencil);
}

bool ClippingNode::init()
{
    return init(nullptr);
}

bool ClippingNode::init(Node* stencil)
{
    setStencil(stencil);
    return true;
}

ClippingNode::~ClippingNode()
{
    if (_stencil) {
        // A stencil still on the stage has to leave it before our reference goes.
        if (_stencil->isRunning())
            _stencil->onExit();
        _stencil->release();
    }
    if (_contentTarget)
        _contentTarget->release();
    if (_maskTarget)
        _maskTarget->release();
}

void ClippingNode::setStencil(Node* stencil)
{
    // Going on with the same stencil would make it exit and enter again for nothing.
    if (stencil == _stencil)
        return;
    if (stencil)
        stencil->retain();
    if (_stencil) {
        if (_stencil->isRunning())
            _stencil->onExit();
        _stencil->release();
    }
    _stencil = stencil;
    // A stencil set while we are on the stage has missed the enter calls, so it catches up here.
    if (_stencil && _running) {
        _stencil->onEnter();
        if (_transitionFinished)
            _stencil->onEnterTransitionDidFinish();
    }
}

// The stencil is not a child, yet its actions and timers run while the clipping node is on
// the stage.
void ClippingNode::onEnter()
{
    Node::onEnter();
    if (_stencil)
        _stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish()
{
    Node::onEnterTransitionDidFinish();
    if (_stencil)
        _stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart()
{
    if (_stencil)
        _stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit()
{
    // Exit mirrors entry: the stencil goes first, then the base class.
    if (_stencil)
        _stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup()
{
    if (_stencil)
        _stencil->cleanup();
    Node::cleanup();
}

void ClippingNode::visitChildren(Renderer* renderer, const AffineTransform& transform, bool dirty)
{
    sortAllChildren();
    for (Node* child : _children)
        child->visit(renderer, transform, dirty);
}

bool ClippingNode::stencilRectangle(const AffineTransform& transform, Rect& pixels) const
{
    AffineTransform t = _stencil->getNodeToParentTransform().concat(transform);
    // b and c carry rotation and skew. A clip rectangle follows the axes, so a turned stencil
    // takes the mask path.
    if (std::fabs(t.b) > 1e-4f || std::fabs(t.c) > 1e-4f)
        return false;
    if (!_stencil->getChildren().empty())
        return false;
    Rect local;
    if (auto* layer = dynamic_cast<LayerColor*>(_stencil)) {
        // A fully transparent layer draws nothing, so its rectangle must not let the children
        // through.
        if (layer->getDisplayedOpacity() == 0)
            return false;
        local = Rect(Vec2::ZERO, layer->getContentSize());
    } else if (auto* draw = dynamic_cast<DrawNode*>(_stencil)) {
        const auto& vertices = draw->getVertices();
        // Two triangles, 6 vertices, are enough for a rectangle; shapes with more than 12 go to
        // the mask path unexamined.
        if (vertices.empty() || vertices.size() > 12)
            return false;
        float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
        for (const Vertex& v : vertices) {
            if (v.color.a == 0)
                return false;
            x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
        }
        // Every corner on the bounding box's corners and the triangles covering all of it.
        float area = 0;
        for (size_t i = 0; i + 2 < vertices.size(); i += 3) {
            Vec2 a = vertices[i].position, b = vertices[i + 1].position, c = vertices[i + 2].position;
            // A 10 by 4 rectangle made of two triangles sums to 20 + 20 = 40, the area of its box;
            // a single triangle gives 20 and is turned down below.
            area += std::fabs((b - a).cross(c - a)) * 0.5f;
        }
        for (const Vertex& v : vertices)
            if ((v.position.x != x0 && v.position.x != x1) || (v.position.y != y0 && v.position.y != y1))
                return false;
        // The margin of a thousandth absorbs float rounding, and a box without area is refused.
        float box = (x1 - x0) * (y1 - y0);
        if (box <= 0 || std::fabs(area - box) > box * 1e-3f)
            return false;
        local = Rect(x0, y0, x1 - x0, y1 - y0);
    } else {
        return false;
    }
    pixels = t.applyRect(local);
    return true;
}

Texture* ClippingNode::target(Texture*& slot, Renderer* renderer, const Size& size)
{
    // A target is reused while renderer and size stay the same. If creation fails, the slot is
    // left null and the next visit tries again.
    if (!slot || _targetOwner != renderer || slot->getContentSize() != size) {
        if (slot)
            slot->release();
        slot = renderer->createRenderTarget(static_cast<int>(size.width), static_cast<int>(size.height));
        if (slot)
            slot->retain();
    }
    return slot;
}

void ClippingNode::visitMasked(Renderer* renderer, const AffineTransform& transform, bool dirty)
{
    Size size = renderer->getOutputSize();
    if (_targetOwner != renderer && (_contentTarget || _maskTarget)) {
        // Targets of another renderer are useless here.
        if (_contentTarget)
            _contentTarget->release();
        if (_maskTarget)
            _maskTarget->release();
        _contentTarget = _maskTarget = nullptr;
    }
    Texture* content = target(_contentTarget, renderer, size);
    Texture* mask = target(_maskTarget, renderer, size);
    _targetOwner = renderer;
    if (!content || !mask)
        return;

    SDL_Surface* contentPixels = nullptr;
    SDL_Surface* maskPixels = nullptr;
    if (renderer->pushRenderTarget(content)) {
        // Starting from alpha 0 makes the alpha read back tell where something was drawn.
        renderer->clear(Color4B::TRANSPARENT_BLACK);
        visitChildren(renderer, transform, dirty);
        // Read before popping, while this target is still the current one. The surface is freed at
        // the end unless a texture takes it over.
        contentPixels = renderer->readPixels();
        renderer->popRenderTarget();
    }
    if (renderer->pushRenderTarget(mask)) {
        renderer->clear(Color4B::TRANSPARENT_BLACK);
        _stencil->visit(renderer, transform, dirty);
        maskPixels = renderer->readPixels();
        renderer->popRenderTarget();
    }
    if (contentPixels && maskPixels && contentPixels->w == maskPixels->w && contentPixels->h == maskPixels->h) {
        // 0.5 gives 127, so stencil alpha 128 and above passes; 1 or more gives 0, so any alpha
        // above 0 does.
        int threshold = _alphaThreshold >= 1.0f ? 0 : static_cast<int>(std::max(0.0f, _alphaThreshold) * 255.0f);
        for (int y = 0; y < contentPixels->h; ++y) {
            // Rows are stepped by pitch, as they may be padded. The inner loop relies on 4 bytes
            // per pixel with alpha in the fourth.
            uint8_t* c = static_cast<uint8_t*>(contentPixels->pixels) + y * contentPixels->pitch;
            const uint8_t* m = static_cast<const uint8_t*>(maskPixels->pixels) + y * maskPixels->pitch;
            for (int x = 0; x < contentPixels->w; ++x, c += 4, m += 4) {
                // The inequality acts as an exclusive or: _inverted turns the result of the
                // stencil test around.
                bool pass = (m[3] > threshold) != _inverted;
                // Blanking alpha 0 here also keeps the division below from a zero divisor. For a
                // half-transparent pixel, red 200 at alpha 128 was left at about 100, and 100 *
                // 255 / 128 gives back 199; otherwise the final blend would darken it a second
                // time.
                if (!pass || c[3] == 0) {
                    c[0] = c[1] = c[2] = c[3] = 0;
                } else if (c[3] < 255) {
                    // Blending onto transparent black left the colours premultiplied.
                    for (int k = 0; k < 3; ++k)
                        c[k] = static_cast<uint8_t>(std::min(255, c[k] * 255 / c[3]));
                }
            }
        }
        Texture* result = Texture::createWithOwnedSurface(contentPixels);
        // The texture has taken over the surface, so the free at the end must skip it.
        contentPixels = nullptr;
        if (result) {
            Color4B white = Color4B::WHITE;
            float w = size.width, h = size.height;
            // The quad covers the whole output at one texel per pixel, with the first row at y 0.
            Vertex quad[4] = {
                {Vec2(0, h), white, Vec2(0, 1)},
                {Vec2(w, h), white, Vec2(1, 1)},
                {Vec2(0, 0), white, Vec2(0, 0)},
                {Vec2(w, 0), white, Vec2(1, 0)},
            };
            result->setAliasTexParameters();
            renderer->drawQuad(result, quad, BlendMode::Normal);
        }
    }
    if (contentPixels)
        SDL_FreeSurface(contentPixels);
    if (maskPixels)
        SDL_FreeSurface(maskPixels);
}

void ClippingNode::visit(Renderer* renderer, const AffineTransform& parentTransform, bool parentDirty)
{
    if (!_visible || !renderer)
        return;
    bool dirty = parentDirty || _transformDirty;
    AffineTransform transform = getNodeToParentTransform().concat(parentTransform);
    // Cleared first, so that after the branches below it tells which path this visit took.
    _lastWasRectangle = false;
    if (!_stencil || !_stencil->isVisible()) {
        // Nothing masks: an inverted clip shows everything, a plain one nothing.
        if (_inverted)
            visitChildren(renderer, transform, dirty);
        return;
    }
    Rect pixels;
    // What lies outside a rectangle is not itself a rectangle, so an inverted clip needs the mask.
    // The clip rectangle spares the two targets and reading pixels back.
    if (!_inverted && stencilRectangle(transform, pixels)) {
        _lastWasRectangle = true;
        renderer->pushClipRect(pixels);
        visitChildren(renderer, transform, dirty);
        renderer->popClipRect();
        return;
    }
    visitMasked(renderer, transform, dirty);
}

} // namespace engine
