#include "gui/zemSprites.h"

#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"

using namespace engine;

Sprite* zem_CreateSprite(const std::string& name)
{
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
        Sprite* sprite = Sprite::createWithSpriteFrame(frame);
        sprite->setName(name);
        return sprite;
    }
    if (name.empty())
        return Sprite::create();
    if (Sprite* sprite = Sprite::create(name)) {
        sprite->setName(name);
        return sprite;
    }
    // A picture that does not load leaves an empty, unnamed sprite rather than a null.
    return Sprite::create();
}

SpriteFrame* zem_GetSpriteFrame(const std::string& name)
{
    if (!name.empty()) {
        if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
            return frame;
        if (Sprite* sprite = Sprite::create(name))
            if (SpriteFrame* frame = sprite->getSpriteFrame())
                return frame;
    }
    return zem_EmptySpriteFrame();
}

SpriteFrame* zem_EmptySpriteFrame()
{
    // A frame with no texture: a sprite showing it draws nothing and has no size. Kept for
    // the whole process, like the frame cache's own frames.
    static SpriteFrame* empty = new SpriteFrame();
    return empty;
}

Scale9Sprite* zem_CreateScale9Sprite(const std::string& name, const Size& size)
{
    Scale9Sprite* sprite = nullptr;
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
        sprite = Scale9Sprite::createWithSpriteFrame(frame);
    else if (!name.empty())
        sprite = Scale9Sprite::create(name);
    if (sprite == nullptr)
        sprite = Scale9Sprite::create(); // an empty one, as for an empty name
    if (size.width > 0 && size.height > 0)
        sprite->setPreferredSize(size);
    return sprite;
}
