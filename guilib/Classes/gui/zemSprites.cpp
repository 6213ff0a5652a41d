#include "gui/zemSprites.h"

#include "engine/base/RefPtr.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SceneManager.h"
#include "gui/zemUiGlobalData.h"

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

Sprite* zem_CreateFlipSprite(const std::string& name, bool horizontal)
{
    Sprite* first = zem_CreateSprite(name);
    Sprite* second = zem_CreateSprite(name);
    first->setTag(1);
    second->setTag(2);
    const Size size = first->getContentSize();
    Node* pair = Node::create();
    if (horizontal) {
        first->setAnchorPoint(Vec2(1.0f, 0.5f));
        second->setAnchorPoint(Vec2(0.0f, 0.5f));
        second->setFlippedX(true);
        pair->setContentSize(Size(size.width * 2, size.height));
    } else {
        first->setAnchorPoint(Vec2(0.5f, 0.0f));
        second->setAnchorPoint(Vec2(0.5f, 1.0f));
        second->setFlippedY(true);
        pair->setContentSize(Size(size.width, size.height * 2));
    }
    pair->addChild(first);
    pair->addChild(second);
    Sprite* wrapper = Sprite::create();
    wrapper->setContentSize(pair->getContentSize());
    wrapper->addChild(pair);
    return wrapper;
}

void zem_ToWinSize(Node* node)
{
    if (node == nullptr)
        return;
    const Size win = SceneManager::getInstance()->getWinSizeInPixels();
    const Size& size = node->getContentSize();
    // A node without area cannot be stretched to anything.
    if (size.width <= 0 || size.height <= 0)
        return;
    node->setScale(win.width / size.width, win.height / size.height);
}

void zem_RemoveTexture(const std::string& key, bool frameToo)
{
    if (frameToo)
        SpriteFrameCache::getInstance()->removeSpriteFrameByName(key);
    TextureCache* cache = TextureCache::getInstance();
    // Kept alive across the removal, since the cache may hold its last reference.
    RefPtr<Texture> keep(cache->getTextureForKey(key));
    cache->removeTextureForKey(key);
}

Label* zem_CreateLabel(const std::string& text)
{
    zemUiGlobalData* ui = zemUiGlobalData::getInstance();
    const std::string font = ui->getFontName();
    if (font.find(".fnt") != std::string::npos) {
        Label* label = Label::createWithBMFont(font, text, TextHAlignment::LEFT, 0);
        if (label == nullptr)
            return nullptr;
        // Nothing sets the default bitmap-font size; unset, the font shows at its own size.
        const float base = ui->getDefaultFntSize();
        label->setScale(base > 0.0f ? ui->getFontSize() / base : 1.0f);
        label->setColor(ui->getFontColor());
        return label;
    }
    Label* label = Label::createWithSystemFont(text, font, ui->getFontSize(), Size::ZERO, TextHAlignment::LEFT,
                                               TextVAlignment::TOP);
    if (label != nullptr)
        label->setTextColor(Color4B(ui->getFontColor(), 255));
    return label;
}
