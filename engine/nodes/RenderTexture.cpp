/*
 * Wraps a renderer's target texture in a node, so that other nodes can be drawn into it and the
 * result shown through a child sprite. begin pushes the texture as the renderer's target and end
 * pops it, with _depth counting the pushes still open. renderNode needs such an open push, while
 * newImage and saveToFile make and undo their own to read the pixels back.
 */
#include "engine/nodes/RenderTexture.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height)
{
    RenderTexture* rt = new RenderTexture();
    if (rt->initWithWidthAndHeight(width, height)) {
        rt->autorelease();
        return rt;
    }
    delete rt;
    return nullptr;
}

bool RenderTexture::initWithWidthAndHeight(int width, int height)
{
    _renderer = Renderer::getCurrent();
    if (!_renderer) {
        log::error("render", "cannot make a %d x %d render texture: there is no renderer", width, height);
        return false;
    }
    // The failure paths leave _texture null and _depth zero, which the destructor accepts, so
    // create can simply delete the object.
    _texture = _renderer->createRenderTarget(width, height);
    if (!_texture)
        return false;
    _texture->retain();
    _sprite = Sprite::createWithTexture(_texture);
    // With its anchor at the bottom left, the sprite at position zero covers exactly this node's
    // content box.
    _sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    addChild(_sprite);
    setContentSize(_texture->getContentSize());
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

RenderTexture::~RenderTexture()
{
    if (_depth > 0)
        log::warn("render", "a render texture died between begin and end");
    // Targets still open are popped before the texture is released, so the renderer is not left
    // drawing into it.
    while (_depth > 0 && _renderer) {
        _renderer->popRenderTarget();
        --_depth;
    }
    if (_texture)
        _texture->release();
}

void RenderTexture::begin()
{
    if (!_renderer || !_texture)
        return;
    // Only a push that succeeded is counted, which keeps the pops in end and the destructor
    // matched to real pushes.
    if (_renderer->pushRenderTarget(_texture))
        ++_depth;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a)
{
    begin();
    if (_depth > 0)
        _renderer->clear(Color4B(Color4F(r, g, b, a)));
}

void RenderTexture::end()
{
    if (_depth <= 0) {
        log::error("render", "RenderTexture::end without begin");
        return;
    }
    _renderer->popRenderTarget();
    --_depth;
}

void RenderTexture::clear(float r, float g, float b, float a)
{
    beginWithClear(r, g, b, a);
    if (_depth > 0)
        end();
}

AffineTransform RenderTexture::getVisitTransform() const
{
    float h = _texture ? static_cast<float>(_texture->getPixelsHigh()) : 0.0f;
    // Flips y, so a point at y = 10 in a texture 100 pixels high lands on row 90.
    return AffineTransform(1, 0, 0, -1, 0, h);
}

void RenderTexture::renderNode(Node* node)
{
    if (!node || !_renderer)
        return;
    if (_depth <= 0) {
        log::error("render", "RenderTexture::renderNode outside begin/end");
        return;
    }
    node->visit(_renderer, getVisitTransform(), true);
}

Image* RenderTexture::newImage() const
{
    // This push bypasses _depth, so the image can be read inside or outside begin and end. The pop
    // comes before the null check, so a failed read also restores the previous target.
    if (!_renderer || !_texture || !_renderer->pushRenderTarget(_texture))
        return nullptr;
    SDL_Surface* pixels = _renderer->readPixels();
    _renderer->popRenderTarget();
    if (!pixels)
        return nullptr;
    // Blending onto transparent black left the colours multiplied by alpha.
    for (int y = 0; y < pixels->h; ++y) {
        // Rows are stepped by pitch, since a surface may pad them beyond width times 4 bytes.
        uint8_t* p = static_cast<uint8_t*>(pixels->pixels) + y * pixels->pitch;
        for (int x = 0; x < pixels->w; ++x, p += 4) {
            // Alpha 0 would divide by zero, and alpha 255 needs no change.
            if (p[3] == 0 || p[3] == 255)
                continue;
            for (int k = 0; k < 3; ++k)
                p[k] = static_cast<uint8_t>(std::min(255, p[k] * 255 / p[3]));
        }
    }
    Image* image = new Image();
    image->initWithSurface(pixels);
    return image;
}

bool RenderTexture::saveToFile(const std::string& path, const SaveCallback& callback)
{
    Image* image = newImage();
    if (!image) {
        log::error("render", "cannot save '%s': the render texture's pixels cannot be read", path.c_str());
        return false;
    }
    // newImage hands over ownership, so the image is deleted here whether or not the write worked.
    // The callback runs before this method returns, and only after a successful write.
    bool saved = image->saveToPNG(path);
    delete image;
    if (saved && callback)
        callback(this, path);
    return saved;
}

} // namespace engine
