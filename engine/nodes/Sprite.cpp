/*
 * Shows a rectangle of a texture as one quad in node space. The create functions allocate a sprite
 * and run one init; on success the sprite is handed out autoreleased, on failure it is deleted and
 * null returned. Inits and setters end in setTexture and setTextureRect, which store the image
 * state and rebuild two derived values, _offsetPosition and _region. draw reads only those derived
 * values and the rectangle's size for its geometry, so a change to texture, rectangle, trim offset
 * or flip must refresh them. Both setters also drop the remembered frame, which is why
 * setSpriteFrame stores its frame last.
 */
#include "engine/nodes/Sprite.h"

#include "engine/base/Log.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite::Sprite()
{
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

Sprite::~Sprite()
{
    if (_texture)
        _texture->release();
    if (_spriteFrame)
        _spriteFrame->release();
}

Sprite* Sprite::create()
{
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& file)
{
    Sprite* sprite = new Sprite();
    if (sprite->initWithFile(file)) {
        sprite->autorelease();
        return sprite;
    }
    // autorelease is called only after the init succeeds, so a failed sprite can be deleted
    // directly. The creators below follow the same pattern.
    delete sprite;
    return nullptr;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect)
{
    Sprite* sprite = new Sprite();
    if (sprite->initWithFile(file, rect)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

Sprite* Sprite::createWithTexture(Texture* texture)
{
    Sprite* sprite = new Sprite();
    if (sprite->initWithTexture(texture)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect, bool rotated)
{
    Sprite* sprite = new Sprite();
    if (sprite->initWithTexture(texture, rect, rotated)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    Sprite* sprite = new Sprite();
    if (sprite->initWithSpriteFrame(frame)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    Sprite* sprite = new Sprite();
    if (sprite->initWithSpriteFrameName(name)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

bool Sprite::init()
{
    clearImage();
    return true;
}

void Sprite::clearImage()
{
    // Passing null also drops the sprite frame, so no reference to the old image stays behind.
    setTexture(nullptr);
    setTextureRect(Rect::ZERO);
}

bool Sprite::initWithFile(const std::string& file)
{
    // Cleared before loading, so both failure paths below leave the sprite empty even when it
    // showed an image before.
    clearImage();
    if (file.empty()) {
        log::error("sprite", "cannot make a sprite: the file name is empty");
        return false;
    }
    Texture* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log::error("sprite", "cannot make a sprite of '%s': the image does not load", file.c_str());
        return false;
    }
    return initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect)
{
    clearImage();
    // An empty name skips the texture cache and fails through the same branch as a file that does
    // not load.
    Texture* texture = file.empty() ? nullptr : TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log::error("sprite", "cannot make a sprite of '%s': the image does not load", file.c_str());
        return false;
    }
    return initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture* texture)
{
    // Tested here as well as in the overload below, because the texture's size is read before that
    // overload runs.
    if (!texture) {
        clearImage();
        log::error("sprite", "cannot make a sprite: the texture is null");
        return false;
    }
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect, bool rotated)
{
    if (!texture) {
        clearImage();
        log::error("sprite", "cannot make a sprite: the texture is null");
        return false;
    }
    // updateOffset, reached through setTextureRect, reads the trim offset, so one left from an
    // earlier frame must be gone by then.
    _unflippedOffset = Vec2::ZERO;
    setTexture(texture, false);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame) {
        clearImage();
        log::error("sprite", "cannot make a sprite: the sprite frame is null");
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        // The cache returns null without logging, so the message for a missing name is written
        // here.
        clearImage();
        log::error("sprite", "cannot make a sprite: no sprite frame named '%s'", name.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

void Sprite::setTexture(Texture* texture, bool resetRect)
{
    // A texture set by hand ends the frame shown: the sprite no longer shows that frame.
    setSpriteFrameRef(nullptr);
    // The new texture is retained before the old one is released, so it survives even if the old
    // one held the last other reference to it. Setting the same texture again leaves the counts
    // alone.
    if (texture != _texture) {
        if (texture)
            texture->retain();
        if (_texture)
            _texture->release();
        _texture = texture;
    }
    // With the rectangle kept, the region must still be rebuilt, since it holds fractions of the
    // texture's size: a left edge at pixel 64 is 0.25 on a texture 256 wide but 0.125 on one 512
    // wide.
    if (resetRect)
        setTextureRect(texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO);
    else
        _region = TextureRegion(_texture, _rect, _rectRotated, _flippedX, _flippedY);
}

void Sprite::setTexture(const std::string& file)
{
    Texture* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log::error("sprite", "setTexture: '%s' does not load; the sprite keeps its image", file.c_str());
        return;
    }
    setTexture(texture);
}

void Sprite::setTextureRect(const Rect& rect)
{
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    setSpriteFrameRef(nullptr);
    _rect = rect;
    _rectRotated = rotated;
    // The content size and rectangle must both be stored before updateOffset, which places the
    // quad from their difference.
    setContentSize(untrimmedSize);
    updateOffset();
}

// Centres the kept part in the content size, then shifts it by the trim offset, negated on each
// flipped axis. With content 100 x 80, rectangle 60 x 40 and offset (5, -10), the quad starts at
// (25, 10). Flipped in x it starts at 15, which is the margin that was on the right.
void Sprite::updateOffset()
{
    Vec2 relative = _unflippedOffset;
    if (_flippedX)
        relative.x = -relative.x;
    if (_flippedY)
        relative.y = -relative.y;
    _offsetPosition = Vec2(relative.x + (_contentSize.width - _rect.size.width) * 0.5f,
                           relative.y + (_contentSize.height - _rect.size.height) * 0.5f);
    _region = TextureRegion(_texture, _rect, _rectRotated, _flippedX, _flippedY);
}

// Swaps only the remembered frame and leaves texture and rectangle alone. Setting the same frame
// again returns early and keeps the counts unchanged.
void Sprite::setSpriteFrameRef(SpriteFrame* frame)
{
    if (frame == _spriteFrame)
        return;
    if (frame)
        frame->retain();
    if (_spriteFrame)
        _spriteFrame->release();
    _spriteFrame = frame;
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (!frame) {
        log::error("sprite", "setSpriteFrame: the frame is null; the sprite keeps its image");
        return;
    }
    // The frame may be held by this sprite alone: keep it while the setters drop the old one.
    frame->retain();
    _unflippedOffset = frame->getOffset();
    // False keeps setTexture from showing the whole texture; the next call sets the frame's own
    // rectangle.
    setTexture(frame->getTexture(), false);
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    // Must follow both setters, since each of them resets this reference to null.
    setSpriteFrameRef(frame);
    frame->release();
}

void Sprite::setSpriteFrame(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        log::error("sprite", "setSpriteFrame: no sprite frame named '%s'", name.c_str());
        return;
    }
    setSpriteFrame(frame);
}

// Without a remembered frame, each call builds a new autoreleased one from the current state, with
// the content size as its untrimmed size. It is not stored, so a caller that keeps it must retain
// it, and two calls give different pointers.
SpriteFrame* Sprite::getSpriteFrame() const
{
    if (_spriteFrame)
        return _spriteFrame;
    if (!_texture)
        return nullptr;
    return SpriteFrame::createWithTexture(_texture, _rect, _rectRotated, _unflippedOffset, _contentSize);
}

// Compares values rather than pointers, so another frame object with the same texture, rectangle,
// rotation and offset counts as displayed. The untrimmed size is not compared.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const
{
    return frame && frame->getTexture() == _texture && frame->getRect() == _rect &&
           frame->isRotated() == _rectRotated && frame->getOffset() == _unflippedOffset;
}

void Sprite::setFlippedX(bool flipped)
{
    if (_flippedX == flipped)
        return;
    _flippedX = flipped;
    // A flip mirrors the texture coordinates and also moves a trimmed quad within its content
    // size, so both are worked out again.
    updateOffset();
}

void Sprite::setFlippedY(bool flipped)
{
    if (_flippedY == flipped)
        return;
    _flippedY = flipped;
    updateOffset();
}

void Sprite::getQuadCorners(Vec2 corners[4]) const
{
    float x0 = _offsetPosition.x, y0 = _offsetPosition.y;
    float x1 = x0 + _rect.size.width, y1 = y0 + _rect.size.height;
    corners[0] = Vec2(x0, y0);
    corners[1] = Vec2(x1, y0);
    corners[2] = Vec2(x0, y1);
    corners[3] = Vec2(x1, y1);
}

void Sprite::draw(Renderer* renderer, const AffineTransform& transform)
{
    if (!_texture || !renderer || _rect.size.width <= 0 || _rect.size.height <= 0)
        return;
    Color4B color(_displayedColor, _displayedOpacity);
    float x0 = _offsetPosition.x, y0 = _offsetPosition.y;
    float x1 = x0 + _rect.size.width, y1 = y0 + _rect.size.height;
    // The corners go in the order of getQuadCorners, each paired with its fraction of the picture.
    // Flips and stored rotation are already in _region, so the positions here are the same for any
    // of them.
    Vertex quad[4] = {
        {transform.apply(Vec2(x0, y0)), color, _region.at(0, 0)},
        {transform.apply(Vec2(x1, y0)), color, _region.at(1, 0)},
        {transform.apply(Vec2(x0, y1)), color, _region.at(0, 1)},
        {transform.apply(Vec2(x1, y1)), color, _region.at(1, 1)},
    };
    renderer->drawQuad(_texture, quad, _blendMode);
}

} // namespace engine
