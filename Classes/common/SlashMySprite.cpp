/*
 * Puts a clickable picture and a moving streak behind a circular stencil. The factory hands out an
 * autoreleased node only if initWithSpriteFrameName succeeds. That method makes the button first,
 * because its content size sets the size of this node, the path of the streak and the circle.
 */
#include "common/SlashMySprite.h"

#include "engine/actions/Actions.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"

using namespace engine;

SlashMySprite* SlashMySprite::createWithSpriteFrameName(const std::string& frameName,
                                                        const MySprite::ClickCallback& callback)
{
    auto* sprite = new SlashMySprite();
    if (!sprite->initWithSpriteFrameName(frameName, callback)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool SlashMySprite::initWithSpriteFrameName(const std::string& frameName, const MySprite::ClickCallback& callback)
{
    if (!Sprite::init())
        return false;
    m_button = MySprite::createWithSpriteFrameName(frameName, callback, ClickEffectGray);
    if (m_button == nullptr)
        return false;
    const Size size = m_button->getContentSize();
    setContentSize(size);
    m_button->setPosition(size.width / 2, size.height / 2);

    Sprite* slash = Sprite::createWithSpriteFrameName(kSlashFrame);
    if (slash == nullptr)
        slash = Sprite::create(); // no streak picture: the button works without its shine
    slash->setScale(0.7f);
    slash->setOpacity(0);
    m_button->addChild(slash);
    const float w = size.width;
    const float h = size.height;
    // The jump back to the upper left happens while the streak is still transparent, so only the
    // sweep is seen.
    slash->runAction(RepeatForever::create(Sequence::create(MoveTo::create(0.01f, Vec2(0, h)), FadeIn::create(0.01f),
                                                            EaseInOut::create(MoveTo::create(0.4f, Vec2(w, 0)), 0.8f),
                                                            FadeOut::create(0.1f), DelayTime::create(2.0f))));

    DrawNode* circle = DrawNode::create();
    // The radius follows the width alone: a 100 by 80 picture gets radius 50 around (50, 40),
    // which cuts its corners.
    circle->drawSolidCircle(Vec2(w / 2, h / 2), w / 2, 360, 360, Color4F(0, 1, 0, 1));
    ClippingNode* clip = ClippingNode::create(circle);
    clip->addChild(m_button);
    addChild(clip);
    return true;
}
