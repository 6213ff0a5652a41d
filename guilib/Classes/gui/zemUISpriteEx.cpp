/*
 * Turns touches on a sprite into button presses. Entering the scene registers a listener of the
 * chosen mode, whose lambdas lead through the Touch methods to _onTouchBegin, _onTouchMove and
 * _onTouchEnd, which work in the sprite's own coordinates. These three share m_isInside and
 * m_isMoved: the press sets them afresh, moves can only spoil the click, and the release reads
 * them to decide whether the sound and the end callback run. Choose the touch mode before the
 * sprite enters the scene, since onEnter picks the listener from it.
 */
#include "gui/zemUISpriteEx.h"

#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "gui/zemSounds.h"
#include "gui/zemSprites.h"
#include "gui/zemUtils.h"

using namespace engine;

std::string zemUISpriteEx::m_touchMusic;

namespace {

// Shared by the factories: init sets up the new sprite, which is then handed out autoreleased, so
// a caller that wants to keep it must retain it or add it to a parent.
template <class Init>
zemUISpriteEx* make(Init init)
{
    zemUISpriteEx* sprite = new zemUISpriteEx();
    // The frame may be missing: the sprite is then empty, and still a sprite.
    init(sprite);
    sprite->autorelease();
    return sprite;
}

} // namespace

zemUISpriteEx* zemUISpriteEx::create()
{
    return make([](zemUISpriteEx* s) { s->Sprite::init(); });
}

zemUISpriteEx* zemUISpriteEx::create(const std::string& name)
{
    return make([&](zemUISpriteEx* s) {
        s->initWithSpriteFrame(zem_GetSpriteFrame(name));
        // With no pressed frame to show, growing under the finger is the visible sign of a press;
        // the factory with two frame names leaves scaling off and swaps frames instead.
        s->m_isTouchScale = true;
        s->m_normalFrameName = name;
    });
}

zemUISpriteEx* zemUISpriteEx::create(const std::string& name, Node* node)
{
    zemUISpriteEx* sprite = create(name);
    if (node != nullptr) {
        zem_ToNodeCenter(node, sprite);
        sprite->addChild(node);
    }
    return sprite;
}

zemUISpriteEx* zemUISpriteEx::create(const std::string& normal, const std::string& down)
{
    return make([&](zemUISpriteEx* s) {
        s->initWithSpriteFrame(zem_GetSpriteFrame(normal));
        s->m_normalFrameName = normal;
        s->m_downFrameName = down;
    });
}

zemUISpriteEx* zemUISpriteEx::createWithSpriteFrameName(const std::string& name)
{
    return make([&](zemUISpriteEx* s) {
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        if (frame != nullptr)
            s->initWithSpriteFrame(frame);
        else
            s->Sprite::init();
        s->m_normalFrameName = name;
    });
}

zemUISpriteEx* zemUISpriteEx::createWithSpriteFrame(SpriteFrame* frame)
{
    return make([&](zemUISpriteEx* s) {
        if (frame != nullptr)
            s->initWithSpriteFrame(frame);
        else
            s->Sprite::init();
    });
}

zemUISpriteEx* zemUISpriteEx::createWithString(const std::string& text)
{
    return make([&](zemUISpriteEx* s) {
        s->Sprite::init();
        s->_initWithString(text);
        s->m_isTouchScale = true;
    });
}

zemUISpriteEx* zemUISpriteEx::createWitNode(Node* node)
{
    return make([&](zemUISpriteEx* s) {
        s->Sprite::init();
        if (node != nullptr) {
            // The sprite has no image of its own, so it takes the node's size first: both the
            // centring below and touchRect work from the content size.
            s->setContentSize(node->getContentSize());
            zem_ToNodeCenter(node, s);
            s->addChild(node);
        }
        s->m_isTouchScale = true;
    });
}

// The callback target is a plain pointer to the sprite itself, so it adds no reference that would
// keep the sprite alive.
zemUISpriteEx::zemUISpriteEx() : m_callbackTarget(this) {}

zemUISpriteEx::~zemUISpriteEx() = default;

void zemUISpriteEx::setScale(float scale)
{
    Sprite::setScale(scale);
    m_baseScale = scale;
}

void zemUISpriteEx::onEnter()
{
    Sprite::onEnter();
    if (EventListener* listener = makeListener())
        _eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
}

void zemUISpriteEx::onExit()
{
    // Drops the listeners of this node whether onEnter or regTouchEvent added them, so their
    // lambdas, which hold a plain this, are not called once the sprite has left. The next onEnter
    // registers a new one.
    _eventDispatcher->removeEventListenersForTarget(this);
    m_keptListener.reset();
    Sprite::onExit();
}

// Builds a listener without registering it. A mode other than the two known ones gives null, and
// both callers then register nothing.
EventListener* zemUISpriteEx::makeListener()
{
    if (m_touchMode == TouchOneByOne) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(m_isSwallowTouches);
        listener->onTouchBegan = [this](Touch* t, Event* e) { return TouchBegin(t, e); };
        listener->onTouchMoved = [this](Touch* t, Event* e) { TouchMoved(t, e); };
        listener->onTouchEnded = [this](Touch* t, Event* e) { TouchEnded(t, e); };
        return listener;
    }
    if (m_touchMode == TouchAllAtOnce) {
        auto* listener = EventListenerTouchAllAtOnce::create();
        listener->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) { TouchesBegan(t, e); };
        listener->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) { TouchesMoved(t, e); };
        listener->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) { TouchesEnded(t, e); };
        return listener;
    }
    return nullptr;
}

void zemUISpriteEx::setTouchEnable(bool enable)
{
    // The flag starts as true, so a first call with true returns here and registers nothing more.
    if (enable == m_isListenerEnabled)
        return;
    m_isListenerEnabled = enable;
    if (m_keptListener) {
        _eventDispatcher->removeEventListener(m_keptListener.get());
        m_keptListener.reset();
    }
    if (enable)
        regTouchEvent();
}

void zemUISpriteEx::regTouchEvent()
{
    EventListener* listener = makeListener();
    if (listener == nullptr)
        return;
    // Kept so that setTouchEnable can later remove exactly this listener.
    m_keptListener = listener;
    _eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
}

// Looks at the direct parent alone: the node's own flag and higher ancestors do not count, and a
// node without a parent gives false.
bool zemUISpriteEx::parentVisible(Node* node)
{
    return node != nullptr && node->getParent() != nullptr && node->getParent()->isVisible();
}

void zemUISpriteEx::setBeginTouchCallback(CallFunc* action) { m_beginTouchCallback = action; }

void zemUISpriteEx::setEndTouchCallback(CallFunc* action) { m_endTouchCallback = action; }

void zemUISpriteEx::setNormalSpriteFrame(const std::string& name)
{
    m_normalFrameName = name;
    setSpriteFrame(zem_GetSpriteFrame(name));
}

void zemUISpriteEx::setString(const std::string& text)
{
    // Has no effect until _initWithString has made the label. The label is not centred again and
    // the content size stays as it was.
    if (m_label != nullptr)
        m_label->setString(text);
}

void zemUISpriteEx::_initWithString(const std::string& text)
{
    if (m_label != nullptr) {
        m_label->setString(text);
    } else {
        m_label = zem_CreateLabel(text);
        addChild(m_label);
    }
    // A sprite with a named frame keeps the image's size and touch area; without one it takes the
    // size of the text. This must come before the centring, which depends on the content size.
    if (m_normalFrameName.empty())
        setContentSize(m_label->getContentSize());
    zem_ToNodeCenter(m_label, this);
}

void zemUISpriteEx::setEnableGray(bool enable, bool children)
{
    // Stored ahead of the early return, so the children flag can change while the grey state stays
    // the same.
    m_isGrayChildren = children;
    if (enable == m_isGray)
        return;
    m_isGray = enable;
    // The renderer has no programmable shading: the grey look is a grey copy of the texture,
    // and turning it off shows the normal frame again.
    if (enable) {
        Texture* texture = getTexture();
        Texture* grey = texture != nullptr ? texture->createGreyCopy() : nullptr;
        if (grey != nullptr)
            setTexture(grey, false);
    } else if (!m_normalFrameName.empty()) {
        setSpriteFrame(zem_GetSpriteFrame(m_normalFrameName));
    }
}

// In node space, with the content's lower left corner at zero. A 100 by 40 sprite with an append
// of (10, 5, 20, 15) gives origin (-10, -5) and size 130 by 60, so it reaches 20 past the right
// edge and 15 past the top.
Rect zemUISpriteEx::touchRect() const
{
    const Size& size = getContentSize();
    return Rect(-m_touchRectAppend.origin.x, -m_touchRectAppend.origin.y,
                size.width + m_touchRectAppend.origin.x + m_touchRectAppend.size.width,
                size.height + m_touchRectAppend.origin.y + m_touchRectAppend.size.height);
}

void zemUISpriteEx::runCallback(CallFunc* action)
{
    if (action == nullptr)
        return;
    // Set before each run, so an action shared by several sprites gets the one that was touched.
    action->setTarget(m_callbackTarget);
    action->execute();
}

bool zemUISpriteEx::TouchBegin(Touch* touch, Event*)
{
    if (!m_isTouchEnabled || !isVisibleInScene(this))
        return false;
    return _onTouchBegin(convertToNodeSpace(touch->getLocation()));
}

void zemUISpriteEx::TouchMoved(Touch* touch, Event*)
{
    _onTouchMove(convertToNodeSpace(touch->getLocation()), convertToNodeSpace(touch->getPreviousLocation()));
}

void zemUISpriteEx::TouchEnded(Touch* touch, Event*)
{
    _onTouchEnd(convertToNodeSpace(touch->getLocation()));
}

void zemUISpriteEx::TouchesBegan(const std::vector<Touch*>& touches, Event* event)
{
    // Just the first touch of the batch is followed. The answer of TouchBegin is dropped here, so
    // moves and the release still arrive after a press outside; m_isInside, then false, keeps them
    // from becoming a click.
    if (!touches.empty() && parentVisible(this) && m_isTouchEnabled)
        TouchBegin(touches.front(), event);
}

void zemUISpriteEx::TouchesMoved(const std::vector<Touch*>& touches, Event* event)
{
    if (!touches.empty() && parentVisible(this) && m_isTouchEnabled)
        TouchMoved(touches.front(), event);
}

void zemUISpriteEx::TouchesEnded(const std::vector<Touch*>& touches, Event* event)
{
    if (!touches.empty() && parentVisible(this) && m_isTouchEnabled)
        TouchEnded(touches.front(), event);
}

bool zemUISpriteEx::_onTouchBegin(const Vec2& point)
{
    if (!isVisible() || !m_isTouchEnabled)
        return false;
    // A release that returns early leaves the flags of its press behind, so each press starts by
    // resetting them.
    m_isMoved = false;
    m_isDownFrameShown = false;
    m_isInside = touchRect().containsPoint(point);
    if (m_isInside) {
        // The target is counted from the base scale, not the current one: base 1.0 and the default
        // step 0.2 give 1.2, even if an earlier animation is still under way.
        if (m_isTouchScale)
            runAction(ScaleTo::create(kScaleDuration, m_baseScale + m_scaleStep));
        if (!m_downFrameName.empty()) {
            m_isDownFrameShown = true;
            setSpriteFrame(zem_GetSpriteFrame(m_downFrameName));
        }
        runCallback(m_beginTouchCallback.get());
    }
    return m_isInside;
}

void zemUISpriteEx::_onTouchMove(const Vec2& current, const Vec2& previous)
{
    if (!isVisible() || !m_isTouchEnabled)
        return;
    // Measured between two events, not from the press point. With a tolerance of 30 a single step
    // of 31 spoils the click and a step of 30 does not; many steps of 10 do not either, however
    // far they add up.
    if (current.distance(previous) > static_cast<float>(m_moveTolerance))
        m_isMoved = true;
    // Tested just while the touch is still inside, so one that slides out and back in does not
    // count as a click.
    if (m_isInside)
        m_isInside = touchRect().containsPoint(current);
}

void zemUISpriteEx::_onTouchEnd(const Vec2& point)
{
    if (!isVisible() || !m_isTouchEnabled)
        return;
    // The look is restored before the click is judged, so a press that slid away also returns to
    // the normal scale and frame.
    if (m_isTouchScale)
        runAction(ScaleTo::create(kScaleDuration, m_baseScale));
    if (!m_normalFrameName.empty() && m_isDownFrameShown)
        setSpriteFrame(zem_GetSpriteFrame(m_normalFrameName));
    if (!m_isInside || m_isMoved)
        return;
    if (touchRect().containsPoint(point)) {
        if (m_isTouchMusic) {
            // The sprite's own sound wins over the class-wide one; if both are empty the click is
            // silent.
            const std::string& sound = !m_ownTouchMusic.empty() ? m_ownTouchMusic : m_touchMusic;
            if (!sound.empty())
                zem_PlayEffect(sound, false, false);
        }
        // The callback may remove the sprite; keep it to the end of the frame.
        retain();
        autorelease();
        runCallback(m_endTouchCallback.get());
    }
    m_isInside = false;
}
