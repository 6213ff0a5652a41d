#include "LittleGames/huan/BackgroundLayer.h"

#include "engine/nodes/Sprite.h"

bool BackgroundLayer::init()
{
    return initWithColor(engine::Color4B(0, 0, 0, 0));
}

void BackgroundLayer::setColor4B(const engine::Color4B& color)
{
    setColor(engine::Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
}

void BackgroundLayer::setBgSprite(const std::string&) {}

void BackgroundLayer::setBgSprite(engine::Sprite*) {}

void BackgroundLayer::setBgSpriteScale(float scale)
{
    if (bgSprite != nullptr)
        bgSprite->setScale(scale);
}

void BackgroundLayer::addSwallowTouches() {}

void BackgroundLayer::removeSwallowTouches() {}

void BackgroundLayer::hangFromTopRight(engine::Sprite*) {}
