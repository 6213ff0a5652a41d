/*
 * Turns a sprite into a button by giving it a touch listener for as long as it is on the stage.
 * onPress decides whether to claim the touch and starts the press effect, onMove may cancel the
 * click, and onRelease undoes the effect and schedules activate, which runs the callback.
 * m_pressCancelled links these steps: once set, the rest of that touch is ignored. The factories
 * load the picture first and then set the callback and the effect.
 */
#include "common/MySprite.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/nodes/SpriteFrameCache.h"

using namespace engine;

const Color3B MySprite::kPressedGray{166, 166, 166};

MySprite* MySprite::create(const char* file, const ClickCallback& callback, EClickEffect effect)
{
    MySprite* button = new MySprite();
    if (!button->init(file)) {
        delete button;
        return nullptr;
    }
    // Autoreleased only after init succeeds; a button already in the pool would be deleted a
    // second time after the delete above.
    button->autorelease();
    button->initWithCallback(callback);
    button->setClickEffect(effect);
    return button;
}

MySprite* MySprite::createWithSpriteFrameName(const std::string& frameName, const ClickCallback& callback,
                                              EClickEffect effect)
{
    MySprite* button = new MySprite();
    if (!button->initFrameName(frameName)) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    button->initWithCallback(callback);
    button->setClickEffect(effect);
    return button;
}

MySprite::~MySprite() = default;

bool MySprite::init(const char* file)
{
    if (!Sprite::init())
        return false;
    // A file that does not load leaves a button without a picture and of zero size, which
    // no touch can hit.
    if (file != nullptr)
        initWithFile(file);
    m_audioShow = false;
    m_audioHide = false;
    m_swallowTouch = true;
    return true;
}

bool MySprite::initFrameName(const std::string& name)
{
    if (!Sprite::init())
        return false;
    // A missing frame leaves a button without a picture and of zero size, as a missing file does.
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
        setSpriteFrame(frame);
    else
        log::error("MySprite", "no sprite frame named '%s'; the button is empty", name.c_str());
    m_audioShow = false;
    m_audioHide = false;
    m_swallowTouch = true;
    return true;
}

// This is also what enables a new button: m_enabled starts false, and a button without this step
// would decline presses until enabled.
bool MySprite::initWithCallback(const ClickCallback& callback)
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
    m_callback = callback;
    m_enabled = true;
    m_selected = false;
    return true;
}

void MySprite::initListener()
{
    // Keeps a second call from registering another listener, which would handle the same touch
    // twice.
    if (m_touchListener)
        return;
    m_touchListener = EventListenerTouchOneByOne::create();
    m_touchListener->setSwallowTouches(m_swallowTouch);
    m_touchListener->onTouchBegan = [this](Touch* touch, Event*) { return onPress(touch); };
    m_touchListener->onTouchMoved = [this](Touch* touch, Event*) { onMove(touch); };
    m_touchListener->onTouchEnded = [this](Touch* touch, Event*) { onRelease(touch); };
    // A touch the system takes away must not leave the button looking pressed, nor click.
    m_touchListener->onTouchCancelled = [this](Touch*, Event*) {
        m_pressCancelled = true;
        restoreOrigin();
    };
    // Ties the listener's priority to the button's place in the drawing order, so a button drawn
    // on top is asked first.
    _eventDispatcher->addEventListenerWithSceneGraphPriority(m_touchListener.get(), this);
}

void MySprite::setVisible(bool visible)
{
    Sprite::setVisible(visible);
    setEnabled(visible);
}

void MySprite::onEnter()
{
    Sprite::onEnter();
    initListener();
}

void MySprite::onExit()
{
    // The listener's callbacks hold a bare pointer to this button, so it is removed here and a new
    // one is made at the next onEnter.
    if (m_touchListener) {
        _eventDispatcher->removeEventListener(m_touchListener.get());
        m_touchListener.reset();
    }
    Sprite::onExit();
}

void MySprite::setIsSwallowTouch(bool swallow)
{
    m_swallowTouch = swallow;
    // A live listener has its own copy of the setting, so it is updated too; otherwise the stored
    // value is applied when the listener is made.
    if (m_touchListener)
        m_touchListener->setSwallowTouches(swallow);
}

Rect MySprite::rect() const
{
    const Size& size = getContentSize();
    // A button 40 wide at x 100 with its anchor at 0.5 starts at 80. The size used is the content
    // size, before scaling.
    return Rect(getPositionX() - getAnchorPoint().x * size.width,
                getPositionY() - getAnchorPoint().y * size.height, size.width, size.height);
}

void MySprite::activate(float /*dt*/)
{
    // Checked again because the button may have been disabled or hidden during the delay since the
    // touch.
    if (!m_enabled || !m_callback)
        return;
    // The click may take the button away (a dialog closing); keep it to the end of the frame.
    retain();
    autorelease();
    m_callback(this);
}

void MySprite::restoreOrigin()
{
    switch (m_clickEffect) {
    case ClickEffectGray:
        // Grey feedback ends in white, whatever colour the button had before the press.
        setColor(Color3B::WHITE);
        break;
    case ClickEffectShrink:
    case ClickEffectGrow:
        // Stops a press effect still running, which would otherwise compete with the scaling back.
        // Other actions on the button stop as well.
        stopAllActions();
        runAction(ScaleTo::create(kEffectDuration, m_savedScale));
        break;
    default:
        break;
    }
}

// Takes a point in the button's own coordinates, where the box starts at 0,0 whatever the button's
// position, anchor or scale.
bool MySprite::containsLocal(const Vec2& point) const
{
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(point);
}

bool MySprite::onPress(Touch* touch)
{
    // Returning false leaves the touch unclaimed, so listeners further down can still take it.
    if (!m_enabled || !m_callback)
        return false;
    m_pressPosition = convertToNodeSpace(touch->getLocation());
    if (!containsLocal(m_pressPosition))
        return false;
    m_pressCancelled = false;
    if (m_touchOnCallback)
        m_touchOnCallback(touch->getLocation());
    switch (m_clickEffect) {
    case ClickEffectGray:
        setColor(kPressedGray);
        break;
    case ClickEffectShrink:
    case ClickEffectGrow:
        // The effect is relative to the current scale: a button at 2.0 shrinks to 1.9, and
        // restoreOrigin brings it back to 2.0.
        m_savedScale = getScale();
        runAction(ScaleTo::create(kEffectDuration,
                                  m_savedScale * (m_clickEffect == ClickEffectShrink ? kShrinkFactor : kGrowFactor)));
        break;
    default:
        break;
    }
    // The click is scheduled at the press here, and onRelease then skips its own, so one touch
    // clicks once.
    if (m_calledBegin)
        scheduleOnce(schedule_selector(MySprite::activate), kActivateDelay);
    return true;
}

void MySprite::onMove(Touch* touch)
{
    if (m_pressCancelled)
        return;
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    // Leaving the button is final for this touch: sliding back in does not revive the click.
    if (!containsLocal(point)) {
        m_pressCancelled = true;
        restoreOrigin();
        return;
    }
    // Without swallowing, the same touch can also drive something beneath, such as a scrolling
    // list. A press at y 20 is cancelled at 26 but not at 25.
    if (!m_swallowTouch && std::fabs(point.y - m_pressPosition.y) > kDragCancelDistance) {
        m_pressCancelled = true;
        restoreOrigin();
    }
}

void MySprite::onRelease(Touch* touch)
{
    // Whatever cancelled the press has already undone the effect.
    if (m_pressCancelled)
        return;
    restoreOrigin();
    if (containsLocal(convertToNodeSpace(touch->getLocation())) && !m_calledBegin)
        scheduleOnce(schedule_selector(MySprite::activate), kActivateDelay);
}

MySprite* zem_CreateMySprite(const std::string& name, const MySprite::ClickCallback& callback)
{
    MySprite* button = nullptr;
    // The cache is asked first because createWithSpriteFrameName returns an empty button, not
    // null, for an unknown frame, and the file would then never be tried.
    if (SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr)
        button = MySprite::createWithSpriteFrameName(name, callback, ClickEffectGray);
    else if (!name.empty())
        button = MySprite::create(name.c_str(), callback, ClickEffectGray);
    // The picture's name becomes the node's name, so the button can be looked up by it.
    if (button != nullptr)
        button->setName(name);
    return button;
}
