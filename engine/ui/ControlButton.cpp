/*
 * Keeps one map of title nodes and one of background nodes, keyed by control state, and shows one
 * of each for the current state. Changing a node or the preferred size runs needsLayout(), which
 * picks the visible nodes, sizes the button and centres the parts. A press belongs to one finger,
 * held in _isPushed and _touchId until it ends; any change of highlight comes before the control
 * event is sent. The highlight also drives a short zoom run by a keyed timer.
 */
#include "engine/ui/ControlButton.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/ui/TouchBinding.h"

namespace engine {

namespace {
const char* const kZoomKey = "ControlButton.zoom";
constexpr int kBackgroundZ = 0;
constexpr int kTitleZ = 1;
} // namespace

ControlButton* ControlButton::create()
{
    return createAutoreleased<ControlButton>();
}

// Returns null when init fails. A button that succeeds is autoreleased, so a caller keeps it by
// retaining it or adding it to a parent.
ControlButton* ControlButton::create(Node* title, Node* backgroundSprite)
{
    auto* button = new ControlButton();
    if (button->initWithTitleAndBackground(title, backgroundSprite)) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

ControlButton* ControlButton::create(Node* backgroundSprite)
{
    return create(nullptr, backgroundSprite);
}

ControlButton::ControlButton() = default;

ControlButton::~ControlButton()
{
    // Each entry holds its own reference, so a node set for three states is released three times.
    for (auto& entry : _titles)
        entry.second->release();
    for (auto& entry : _backgrounds)
        entry.second->release();
}

bool ControlButton::init()
{
    return initWithTitleAndBackground(nullptr, nullptr);
}

bool ControlButton::initWithTitleAndBackground(Node* title, Node* backgroundSprite)
{
    if (!Control::init())
        return false;
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    if (title)
        setTitleLabelForState(title, State::NORMAL);
    if (backgroundSprite)
        setBackgroundSpriteForState(backgroundSprite, State::NORMAL);
    registerTouchListener();
    needsLayout();
    return true;
}

void ControlButton::registerTouchListener()
{
    bindTouchHandlers(this, true);
}

// ---- parts ----

void ControlButton::setNodeForState(std::map<State, Node*>& nodes, Node* node, State state, int z)
{
    // A null node erases the state's entry, after which nodeForState() falls back to the normal
    // node. Each entry retains its node once, even when states share it.
    auto it = nodes.find(state);
    Node* old = it == nodes.end() ? nullptr : it->second;
    if (old == node)
        return;
    if (node) {
        node->retain();
        nodes[state] = node;
        if (node->getParent() != this) {
            if (node->getParent())
                node->removeFromParentAndCleanup(false);
            addChild(node, z);
        }
    } else {
        nodes.erase(state);
    }
    if (old) {
        // The map already holds the new entry here, so a match means another state still uses the
        // old node. With one node for NORMAL and SELECTED, replacing the SELECTED entry leaves it
        // a child for NORMAL.
        bool stillUsed = std::any_of(nodes.begin(), nodes.end(), [old](const auto& e) { return e.second == old; });
        if (!stillUsed && old->getParent() == this)
            removeChild(old, true);
        old->release();
    }
    needsLayout();
}

Node* ControlButton::nodeForState(const std::map<State, Node*>& nodes, State state) const
{
    auto it = nodes.find(state);
    if (it != nodes.end())
        return it->second;
    it = nodes.find(State::NORMAL);
    return it == nodes.end() ? nullptr : it->second;
}

void ControlButton::setTitleLabelForState(Node* title, State state)
{
    setNodeForState(_titles, title, state, kTitleZ);
}

Node* ControlButton::getTitleLabelForState(State state) const
{
    return nodeForState(_titles, state);
}

void ControlButton::setBackgroundSpriteForState(Node* sprite, State state)
{
    setNodeForState(_backgrounds, sprite, state, kBackgroundZ);
}

Node* ControlButton::getBackgroundSpriteForState(State state) const
{
    return nodeForState(_backgrounds, state);
}

void ControlButton::setPreferredSize(const Size& size)
{
    _preferredSize = size;
    needsLayout();
}

void ControlButton::needsLayout()
{
    if (_layingOut)
        return;
    _layingOut = true;
    Node* title = getTitleLabel();
    Node* background = getBackgroundSprite();
    for (auto& entry : _titles)
        entry.second->setVisible(entry.second == title);
    for (auto& entry : _backgrounds)
        entry.second->setVisible(entry.second == background);

    // Both sides must be positive: 200 by 0 counts as no preferred size.
    bool preferred = _preferredSize.width > 0.0f && _preferredSize.height > 0.0f;
    if (preferred)
        for (auto& entry : _backgrounds)
            entry.second->setContentSize(_preferredSize);

    auto extent = [](Node* node) {
        if (!node)
            return Size::ZERO;
        const Size& s = node->getContentSize();
        return Size(s.width * node->getScaleX(), s.height * node->getScaleY());
    };
    Size titleSize = extent(title), backgroundSize = extent(background);
    Size size(std::max(titleSize.width, backgroundSize.width), std::max(titleSize.height, backgroundSize.height));
    // For the button itself the preferred size is a minimum. With 200 by 60 preferred and an
    // unscaled title of 240 by 20, the button becomes 240 by 60.
    if (preferred)
        size = Size(std::max(size.width, _preferredSize.width), std::max(size.height, _preferredSize.height));
    Node::setContentSize(size);

    // Parts sit centred, whatever their own anchors.
    Vec2 centre(size.width * 0.5f, size.height * 0.5f);
    auto placeCentred = [&centre](Node* node) {
        const Size& s = node->getContentSize();
        Vec2 anchor = node->getAnchorPoint();
        // Shifts the position by how far the anchor lies from the node's middle. An unscaled 100
        // by 40 node with anchor (0, 0) in a 200 by 60 button gets the offset (-50, -20) and lands
        // at (50, 10).
        Vec2 offset((anchor.x - 0.5f) * s.width * node->getScaleX(), (anchor.y - 0.5f) * s.height * node->getScaleY());
        node->setPosition(node->isIgnoreAnchorPointForPosition() ? centre - Vec2(s.width, s.height) * 0.5f
                                                                 : centre + offset);
    };
    for (auto& entry : _titles)
        placeCentred(entry.second);
    for (auto& entry : _backgrounds)
        placeCentred(entry.second);
    _layingOut = false;
}

// ---- state ----

void ControlButton::setEnabled(bool enabled)
{
    Control::setEnabled(enabled);
    // Disabling forgets the finger, so its later moves and lift no longer match _touchId and send
    // no events.
    if (!enabled) {
        _isPushed = false;
        _touchId = -1;
    }
    zoomTo(1.0f);
}

void ControlButton::setSelected(bool selected)
{
    Control::setSelected(selected);
}

void ControlButton::setHighlighted(bool highlighted)
{
    Control::setHighlighted(highlighted);
    // A selected or disabled button goes to normal scale even when highlighted. With zooming
    // switched off, the scale is left alone.
    if (_zoomOnTouchDown)
        zoomTo(isHighlighted() && isEnabled() && !isSelected() ? _scaleRatio : 1.0f);
}

void ControlButton::zoomTo(float scale)
{
    // Even at the target scale a pending zoom must be dropped: a press lifted before its first
    // step would otherwise still grow the button.
    if (getScaleX() == scale && getScaleY() == scale) {
        unschedule(kZoomKey);
        return;
    }
    // Starts from the present scale, so a press let go at 1.06 shrinks from there without a jump,
    // over the full ZOOM_DURATION.
    _zoom.start(getScaleX(), scale, ZOOM_DURATION);
    schedule([this](float dt) { stepZoom(dt); }, kZoomKey);
}

void ControlButton::stepZoom(float dt)
{
    setScale(_zoom.step(dt));
    if (_zoom.isDone())
        unschedule(kZoomKey);
}

// ---- touch ----

void ControlButton::onExit()
{
    _isPushed = false;
    _touchId = -1;
    Control::onExit();
}

bool ControlButton::onTouchBegan(Touch* touch, Event*)
{
    // While one finger holds the button a second is refused, so _touchId is not overwritten during
    // a press.
    if (!touch || _isPushed || !isEnabled() || !hasVisibleParents() || !isTouchInside(touch))
        return false;
    _isPushed = true;
    _touchId = touch->getId();
    setHighlighted(true);
    sendActionsForControlEvents(EventType::TOUCH_DOWN);
    return true;
}

void ControlButton::onTouchMoved(Touch* touch, Event*)
{
    if (!touch || touch->getId() != _touchId)
        return;
    if (!isEnabled() || !_isPushed || isSelected()) {
        if (isHighlighted())
            setHighlighted(false);
        return;
    }
    // The highlight remembers whether the finger was inside at the last move. Moves that go
    // inside, out, further out and back in send DRAG_INSIDE, DRAG_EXIT, DRAG_OUTSIDE and
    // DRAG_ENTER, one event per move.
    bool inside = isTouchInside(touch);
    if (inside && !isHighlighted()) {
        setHighlighted(true);
        sendActionsForControlEvents(EventType::DRAG_ENTER);
    } else if (inside) {
        sendActionsForControlEvents(EventType::DRAG_INSIDE);
    } else if (isHighlighted()) {
        setHighlighted(false);
        sendActionsForControlEvents(EventType::DRAG_EXIT);
    } else {
        sendActionsForControlEvents(EventType::DRAG_OUTSIDE);
    }
}

void ControlButton::onTouchEnded(Touch* touch, Event*)
{
    if (!touch || touch->getId() != _touchId)
        return;
    // Cleared before the event goes out, so an action already sees isPushed() as false.
    _isPushed = false;
    _touchId = -1;
    setHighlighted(false);
    sendActionsForControlEvents(isTouchInside(touch) ? EventType::TOUCH_UP_INSIDE : EventType::TOUCH_UP_OUTSIDE);
}

void ControlButton::onTouchCancelled(Touch* touch, Event*)
{
    if (!touch || touch->getId() != _touchId)
        return;
    _isPushed = false;
    _touchId = -1;
    setHighlighted(false);
    sendActionsForControlEvents(EventType::TOUCH_CANCEL);
}

} // namespace engine
