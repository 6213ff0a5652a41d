/*
 * Scrolls content by moving a container node inside a fixed view; the container's position is the
 * content offset. Drags, wheel notches, inertia and timed slides all go through moveContainer(),
 * which also tells the delegate. A drag leaves its last step in _scrollDistance, onDragEnded()
 * starts the inertia timer from it, and once that runs out relocateContainer() slides the content
 * back into range if needed. Starting a new movement stops the timers first, so two of them do not
 * compete for the position.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerMouseWheel.h"
#include "engine/events/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ScrollViewDelegate.h"
#include "engine/ui/TouchBinding.h"

namespace engine {

namespace {
const char* const kTag = "ui";
// These keys also serve as state: isDecelerating() and isAnimatingOffset() ask only whether a
// timer with the key is scheduled.
const char* const kDeaccelerateKey = "ScrollView.deaccelerate";
const char* const kAnimatedScrollKey = "ScrollView.animatedScroll";
// Inertia and animations are tuned per 1/60 s; other frame times scale to it.
constexpr float kReferenceFrame = 1.0f / 60.0f;
} // namespace

ScrollView* ScrollView::create(const Size& viewSize, Node* container)
{
    auto* view = new ScrollView();
    if (view->initWithViewSize(viewSize, container)) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

ScrollView* ScrollView::create()
{
    return createAutoreleased<ScrollView>();
}

ScrollView::ScrollView() = default;

ScrollView::~ScrollView() = default;

bool ScrollView::init()
{
    return initWithViewSize(Size(200.0f, 200.0f), nullptr);
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container)
{
    if (!Node::init())
        return false;
    if (_container) {
        log::error(kTag, "ScrollView: initialised twice; the second call is ignored");
        return false;
    }
    _container = container ? container : Node::create();
    if (_container->getParent())
        _container->removeFromParentAndCleanup(false);
    _container->setIgnoreAnchorPointForPosition(false);
    // With the anchor at the lower-left corner, the position can be used as the offset with no
    // anchor term to add.
    _container->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    _container->setPosition(Vec2::ZERO);
    addChild(_container);
    setViewSize(viewSize);
    registerTouchListener();
    return true;
}

void ScrollView::registerTouchListener()
{
    // Rows inside listen too: the view shares the touch rather than taking it.
    _touchListener = bindTouchHandlers(this, false);
    // This listener is not stored, so setTouchEnabled() does not switch it off; onMouseWheel()
    // checks _touchEnabled itself.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        EventListenerMouseWheel::create(
            [this](const Vec2& location, const Vec2& notches) { return onMouseWheel(location, notches); }),
        this);
}

// ---- geometry ----

void ScrollView::setViewSize(const Size& size)
{
    _viewSize = size;
    // The Node:: qualifier is needed, as this class's own setContentSize() sizes the container
    // instead of the view.
    Node::setContentSize(size);
}

void ScrollView::setContentSize(const Size& size)
{
    if (!_container) {
        log::warn(kTag, "ScrollView: setContentSize before init; the size is dropped");
        return;
    }
    _container->setContentSize(size);
}

const Size& ScrollView::getContentSize() const
{
    return _container ? _container->getContentSize() : Size::ZERO;
}

// ---- offset ----

Vec2 ScrollView::getContentOffset() const
{
    return _container ? _container->getPosition() : Vec2::ZERO;
}

Vec2 ScrollView::minContainerOffset() const
{
    if (!_container)
        return Vec2::ZERO;
    const Size& content = _container->getContentSize();
    float w = content.width * _container->getScaleX();
    float h = content.height * _container->getScaleY();
    // In a view 200 high, unscaled content 500 high may move between -300 and 0 on y. Content 120
    // high gets 80 as both minimum and maximum, which holds it against the top. Narrow content
    // gets 0 for both on x, which holds it at the left.
    return Vec2(std::min(0.0f, _viewSize.width - w), _viewSize.height - h);
}

Vec2 ScrollView::maxContainerOffset() const
{
    if (!_container)
        return Vec2::ZERO;
    float h = _container->getContentSize().height * _container->getScaleY();
    return Vec2(0.0f, std::max(0.0f, _viewSize.height - h));
}

Vec2 ScrollView::clampOffset(const Vec2& offset) const
{
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    Vec2 clamped = offset;
    // An axis that does not scroll keeps whatever offset code gave it.
    if (_direction == Direction::HORIZONTAL || _direction == Direction::BOTH)
        clamped.x = std::min(std::max(offset.x, lo.x), hi.x);
    if (_direction == Direction::VERTICAL || _direction == Direction::BOTH)
        clamped.y = std::min(std::max(offset.y, lo.y), hi.y);
    return clamped;
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated)
{
    if (animated) {
        setContentOffsetInDuration(offset, BOUNCE_DURATION);
        return;
    }
    // The offset is taken as given, even past the ends. Callers that need it in range use
    // clampOffset() or relocateContainer().
    stopScrolling();
    moveContainer(offset);
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float duration)
{
    if (!_container)
        return;
    stopScrolling();
    // Written as a negated test so that a NaN duration jumps at once, like zero and negative ones.
    if (!(duration > 0.0f)) {
        moveContainer(offset);
        return;
    }
    _offsetAnimation.start(_container->getPosition(), offset, duration);
    schedule([this](float dt) { stepAnimatedScroll(dt); }, kAnimatedScrollKey);
}

void ScrollView::stepAnimatedScroll(float dt)
{
    moveContainer(_offsetAnimation.step(dt));
    if (_offsetAnimation.isDone())
        stoppedAnimatedScroll();
}

void ScrollView::stoppedAnimatedScroll()
{
    // The last step has already reported its move. Unscheduling first means that in this further
    // report isAnimatingOffset() is false, so the delegate can tell that the slide is over.
    unschedule(kAnimatedScrollKey);
    if (_delegate)
        _delegate->scrollViewDidScroll(this);
}

bool ScrollView::isAnimatingOffset() const
{
    return isScheduled(kAnimatedScrollKey);
}

bool ScrollView::isDecelerating() const
{
    return isScheduled(kDeaccelerateKey);
}

void ScrollView::stopScrolling()
{
    unschedule(kDeaccelerateKey);
    unschedule(kAnimatedScrollKey);
}

void ScrollView::moveContainer(const Vec2& offset)
{
    if (!_container)
        return;
    _container->setPosition(offset);
    onContentOffsetChanged();
}

void ScrollView::onContentOffsetChanged()
{
    if (_delegate)
        _delegate->scrollViewDidScroll(this);
}

void ScrollView::relocateContainer(bool animated)
{
    Vec2 current = getContentOffset();
    Vec2 target = clampOffset(current);
    if (target != current)
        setContentOffset(target, animated);
}

// ---- inertia ----

void ScrollView::onDragEnded()
{
    schedule([this](float dt) { deaccelerateScrolling(dt); }, kDeaccelerateKey);
}

void ScrollView::deaccelerateScrolling(float dt)
{
    if (_dragging) {
        unschedule(kDeaccelerateKey);
        return;
    }
    // _scrollDistance is a distance per 1/60 s. A tick of 1/30 s counts as 2 frames: the content
    // moves twice the distance and the rate below is applied squared, so coasting feels much the
    // same at other frame rates.
    float frames = dt / kReferenceFrame;
    Vec2 offset = getContentOffset() + _scrollDistance * frames;
    Vec2 clamped = clampOffset(offset);
    if (!_bounceable) {
        // Against a wall the speed into it is spent.
        if (clamped.x != offset.x)
            _scrollDistance.x = 0.0f;
        if (clamped.y != offset.y)
            _scrollDistance.y = 0.0f;
        offset = clamped;
    }
    moveContainer(offset);

    // Without bounce the offset was clamped above, so the overshoot is zero and the ordinary rate
    // applies.
    Vec2 overshoot(std::fabs(offset.x - clamped.x), std::fabs(offset.y - clamped.y));
    bool outside = overshoot.x > 0.0f || overshoot.y > 0.0f;
    float rate = outside ? BOUNCE_DEACCEL_RATE : DEACCEL_RATE;
    _scrollDistance *= std::pow(rate, frames);

    bool tooFar = overshoot.x > _viewSize.width * BOUNCE_INSET_FACTOR ||
                  overshoot.y > _viewSize.height * BOUNCE_INSET_FACTOR;
    // Coasting ends when it is slow enough or too far out. relocateContainer() then slides the
    // content back, and does nothing if it is already in range.
    if (_scrollDistance.length() <= DEACCEL_MIN_DISTANCE || tooFar) {
        unschedule(kDeaccelerateKey);
        relocateContainer(true);
    }
}

// ---- behaviour ----

void ScrollView::setTouchEnabled(bool enabled)
{
    if (_touchEnabled == enabled)
        return;
    _touchEnabled = enabled;
    if (_touchListener)
        _touchListener->setEnabled(enabled);
    // A finger held at this moment would otherwise keep _touchId taken, and onTouchBegan() refuses
    // touches until it is -1 again.
    if (!enabled) {
        _dragging = false;
        _touchMoved = false;
        _touchId = -1;
    }
}

Rect ScrollView::getViewRect() const
{
    return getNodeToWorldTransform().applyRect(Rect(Vec2::ZERO, _viewSize));
}

bool ScrollView::isVisibleInScene() const
{
    return isShownWithAncestors(this);
}

void ScrollView::applyDirection(Vec2& v) const
{
    if (_direction == Direction::VERTICAL)
        v.x = 0.0f;
    else if (_direction == Direction::HORIZONTAL)
        v.y = 0.0f;
    else if (_direction == Direction::NONE)
        v.setZero();
}

// ---- touch ----

bool ScrollView::onTouchBegan(Touch* touch, Event*)
{
    if (!touch || !_container || !_touchEnabled || _touchId != -1 || !isVisibleInScene())
        return false;
    // The view's own space, so that a moved, scaled or turned view still takes the touches
    // that land inside it.
    Vec2 local = convertToNodeSpace(touch->getLocation());
    if (!Rect(Vec2::ZERO, _viewSize).containsPoint(local))
        return false;
    // Touching the view catches content that is still moving. Zeroing _scrollDistance below keeps
    // the old speed from coming back on release.
    unschedule(kDeaccelerateKey);
    unschedule(kAnimatedScrollKey);
    _touchId = touch->getId();
    _touchPoint = local;
    _dragging = true;
    _touchMoved = false;
    _scrollDistance.setZero();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*)
{
    if (!touch || !_dragging || touch->getId() != _touchId || !_touchEnabled)
        return;
    Vec2 newPoint = convertToNodeSpace(touch->getLocation());
    Vec2 moveDistance = newPoint - _touchPoint;
    if (_moveCheck && !_moveCheck(this, moveDistance.y)) {
        // A vetoed move is spent, so the content does not jump once moves are allowed again.
        _touchPoint = newPoint;
        _scrollDistance.setZero();
        return;
    }
    // Until the threshold is passed _touchPoint stays put, so small moves add up: were the
    // threshold 10, three moves of 4 the same way would pass it on the third. Movement across the
    // scroll direction does not count.
    if (!_touchMoved) {
        Vec2 along = moveDistance;
        applyDirection(along);
        if (along.length() < MOVE_THRESHOLD)
            return;
        // The threshold itself does not scroll: the content starts moving from here.
        _touchMoved = true;
        _touchPoint = newPoint;
        return;
    }
    _touchPoint = newPoint;
    applyDirection(moveDistance);
    // The latest move alone sets the speed that deaccelerateScrolling() starts from.
    _scrollDistance = moveDistance;
    Vec2 offset = getContentOffset() + moveDistance;
    // With bounce on, the content follows the finger past its ends and is pulled back after the
    // release.
    if (!_bounceable)
        offset = clampOffset(offset);
    moveContainer(offset);
}

void ScrollView::onTouchEnded(Touch* touch, Event*)
{
    if (!touch || touch->getId() != _touchId)
        return;
    // The flags are cleared before onDragEnded() runs, since deaccelerateScrolling() stops at once
    // while _dragging is set. A tap that did not pass the threshold skips onDragEnded().
    bool moved = _touchMoved;
    _touchId = -1;
    _dragging = false;
    _touchMoved = false;
    if (moved)
        onDragEnded();
}

void ScrollView::onTouchCancelled(Touch* touch, Event*)
{
    if (!touch || touch->getId() != _touchId)
        return;
    _touchId = -1;
    _dragging = false;
    _touchMoved = false;
    // A cancelled drag does not coast; the content is only slid back if it lies past an end.
    _scrollDistance.setZero();
    relocateContainer(true);
}

bool ScrollView::onMouseWheel(const Vec2& location, const Vec2& notches)
{
    if (!_container || !_touchEnabled || !isVisibleInScene())
        return false;
    if (!Rect(Vec2::ZERO, _viewSize).containsPoint(convertToNodeSpace(location)))
        return false;
    // A notch away from the user brings in what lies above, one to the right what lies to the
    // right: the content moves the other way, as under a finger.
    Vec2 distance(-notches.x * wheelStep(true), -notches.y * wheelStep(false));
    // A sideways notch over a view that scrolls only vertically leaves nothing here, and the
    // method returns false.
    applyDirection(distance);
    if (distance.isZero())
        return false;
    // A finger on the content has it; a vetoed move is dropped as a drag's would be.
    if (_dragging || (_moveCheck && !_moveCheck(this, distance.y)))
        return true;
    stopScrolling();
    Vec2 offset = getContentOffset() + distance;
    Vec2 clamped = clampOffset(offset);
    if (_bounceable) {
        // Quick notches at an end do not push the content further out than inertia may.
        const Vec2 limit = Vec2(_viewSize.width, _viewSize.height) * BOUNCE_INSET_FACTOR;
        // The limit counts from the nearest allowed offset. Were the factor 0.2 in a view 200
        // wide, content at its left end, where clamped.x is 0, would stop at 40 however many
        // notches came. On an axis that does not scroll, clamped equals offset and nothing
        // changes.
        offset.x = std::min(std::max(offset.x, clamped.x - limit.x), clamped.x + limit.x);
        offset.y = std::min(std::max(offset.y, clamped.y - limit.y), clamped.y + limit.y);
    } else {
        offset = clamped;
    }
    moveContainer(offset);
    // Then as a drag let go at rest: no speed to coast on, back into range if it passed an end.
    _scrollDistance.setZero();
    onDragEnded();
    return true;
}

float ScrollView::wheelStep(bool horizontal) const
{
    // The step is a share of the view's own size, so a taller view moves further per notch.
    return (horizontal ? _viewSize.width : _viewSize.height) * WHEEL_STEP_SHARE;
}

void ScrollView::onExit()
{
    // A finger still down when the view leaves the stage must not keep _touchId taken, or the view
    // would refuse touches on its return.
    _touchId = -1;
    _dragging = false;
    _touchMoved = false;
    Node::onExit();
}

// ---- drawing ----

void ScrollView::visit(Renderer* renderer, const AffineTransform& parentTransform, bool parentDirty)
{
    if (!isVisible())
        return;
    // Kept in a local so that push and pop stay paired even if clipping is switched while the
    // children are visited. Without a renderer the visit goes on unclipped.
    bool clip = _clippingToBounds && renderer;
    if (clip) {
        // The view is axis-aligned in every use, so its bounding box in target pixels is the
        // clip; a turned view clips to the box around it.
        AffineTransform toTarget = getNodeToParentTransform().concat(parentTransform);
        renderer->pushClipRect(toTarget.applyRect(Rect(Vec2::ZERO, _viewSize)));
    }
    Node::visit(renderer, parentTransform, parentDirty);
    if (clip)
        renderer->popClipRect();
}

} // namespace engine
