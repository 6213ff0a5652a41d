/*
 * Puts a stretchable background behind an item's content; when the sprite frame is missing, the
 * item simply goes without one.
 */
#include "screens/home/HomeItemBackground.h"

#include "engine/nodes/Scale9Sprite.h"
#include "engine/scene/Node.h"

using namespace engine;

void addHomeItemBackground(Node* item, float width, float height)
{
    Scale9Sprite* background = Scale9Sprite::createWithSpriteFrameName("item_bg.png", Rect(20, 60, 133, 93));
    if (background == nullptr)
        return;
    background->setAnchorPoint(Vec2(0.5f, 1.0f));
    // An item 100 high gets a background 136 high, from y 100 down to -36.
    background->setPosition(Vec2(width / 2, height));
    background->setPreferredSize(Size(width, height + 36));
    item->addChild(background, -1);
}
