/*
 * Holds the description of one picture in a texture and keeps that texture retained for the
 * frame's lifetime. The create functions all reach initWithTexture, which refuses a null texture,
 * and they return an autoreleased frame or null.
 */
#include "engine/nodes/SpriteFrame.h"

#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& file, const Rect& rect)
{
    Texture* texture = TextureCache::getInstance()->addImage(file);
    if (!texture)
        return nullptr;
    return createWithTexture(texture, rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect)
{
    // An untrimmed picture: no offset, and the untrimmed size equals the rectangle's size.
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize)
{
    SpriteFrame* frame = new SpriteFrame();
    if (!frame->initWithTexture(texture, rect, rotated, offset, originalSize)) {
        delete frame;
        return nullptr;
    }
    frame->autorelease();
    return frame;
}

bool SpriteFrame::initWithTexture(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                  const Size& originalSize)
{
    if (!texture) {
        log::error("sprite", "sprite frame: the texture is null");
        return false;
    }
    setTexture(texture);
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    _originalSize = originalSize;
    return true;
}

SpriteFrame::~SpriteFrame()
{
    if (_texture)
        _texture->release();
}

void SpriteFrame::setTexture(Texture* texture)
{
    // Retaining first matters when the same texture is set again: releasing first could destroy
    // it.
    if (texture)
        texture->retain();
    if (_texture)
        _texture->release();
    _texture = texture;
}

// The copy shares the texture and duplicates the rest. A frame whose texture was set to null gives
// null here.
SpriteFrame* SpriteFrame::clone() const
{
    return createWithTexture(_texture, _rect, _rotated, _offset, _originalSize);
}

} // namespace engine
