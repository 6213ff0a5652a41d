/*
 * Keeps one picture sprite under a colour layer and swaps what it shows. The first picture is
 * pinned by its top-right corner to the window's, and later ones go into that same sprite, so
 * position and anchor stay. Setting a picture also applies the configured background scale, which
 * replaces a scale set by hand before.
 */
#include "LittleGames/huan/BackgroundLayer.h"

#include "LittleGames/Tools.h"
#include "app/GameConfig.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SceneManager.h"

bool BackgroundLayer::init()
{
    return initWithColor(engine::Color4B(0, 0, 0, 0));
}

void BackgroundLayer::setColor4B(const engine::Color4B& color)
{
    setColor(engine::Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
}

void BackgroundLayer::hangFromTopRight(engine::Sprite* sprite)
{
    const engine::Size& win = engine::SceneManager::getInstance()->getWinSize();
    sprite->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
    sprite->setPosition(win.width, win.height);
    addChild(sprite, BG_SPRITE_Z_ORDER);
}

void BackgroundLayer::setBgSprite(const std::string& name)
{
    // With a sprite already up, the name is tried as an image first and as a cached frame second.
    // When neither is found the old picture stays and just the scale is set again.
    if (bgSprite == nullptr) {
        bgSprite = createSp(name);
        if (bgSprite == nullptr)
            return;
        hangFromTopRight(bgSprite);
    } else if (engine::Texture* texture = engine::TextureCache::getInstance()->addImage(name)) {
        const engine::Size size = bgSprite->getContentSize();
        bgSprite->setSpriteFrame(
            engine::SpriteFrame::createWithTexture(texture, engine::Rect(0.0f, 0.0f, size.width, size.height)));
    } else if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
        bgSprite->setSpriteFrame(frame);
    }
    bgSprite->setScale(GameConfig::getInstance()->getBgScale());
}

void BackgroundLayer::setBgSprite(engine::Sprite* sprite)
{
    if (sprite == nullptr)
        return;
    // The first sprite passed in becomes the child; a later one lends its frame and is not added.
    if (bgSprite == nullptr) {
        hangFromTopRight(sprite);
        bgSprite = sprite;
    } else if (engine::SpriteFrame* frame = sprite->getSpriteFrame()) {
        // The shown sprite stays and takes over the picture, so the child order is kept.
        bgSprite->setSpriteFrame(frame);
    }
    bgSprite->setScale(GameConfig::getInstance()->getBgScale());
}

void BackgroundLayer::setBgSpriteScale(float scale)
{
    if (bgSprite != nullptr)
        bgSprite->setScale(scale);
}

void BackgroundLayer::addSwallowTouches()
{
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch, and a touch has to be claimed before it can be swallowed.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void BackgroundLayer::removeSwallowTouches()
{
    // Drops every listener tied to this layer, not just the swallowing one.
    getEventDispatcher()->removeEventListenersForTarget(this);
}
