#pragma once

#include <functional>

#include "engine/math/Rect.h"
#include "engine/scene/Node.h"
#include "engine/ui/Tween.h"

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class ScrollViewDelegate;
class Touch;

// A window onto a larger container node. The container's position in the view is the content
// offset; a finger drags it, lets it run on with inertia, and (when bounceable) lets it pass
// the ends before it springs back. The content is clipped to the view rectangle.
//
// The node's own content size is the view size; `setContentSize`/`getContentSize` address the
// container, so that the size of what scrolls reads like any node's size.
class ScrollView : public Node {
public:
    enum class Direction { NONE = -1, HORIZONTAL = 0, VERTICAL, BOTH };

    // A finger must travel this far, in points, before the touch counts as a drag.
    static constexpr float MOVE_THRESHOLD = 7.0f;
    // Inertia keeps this fraction of its speed per 1/60 s inside the range ...
    static constexpr float DEACCEL_RATE = 0.95f;
    // ... and this fraction beyond an end, so an overshoot stops soon.
    static constexpr float BOUNCE_DEACCEL_RATE = 0.7f;
    // Inertia ends below this speed, in points per 1/60 s.
    static constexpr float DEACCEL_MIN_DISTANCE = 1.0f;
    // Inertia never carries the content further past an end than this fraction of the view.
    static constexpr float BOUNCE_INSET_FACTOR = 0.35f;
    // The time that an animated offset, a spring-back included, takes unless told otherwise.
    static constexpr float BOUNCE_DURATION = 0.15f;
    // One notch of a mouse wheel scrolls this share of the view, where no row size says better.
    static constexpr float WHEEL_STEP_SHARE = 0.15f;

    // A null container gets an empty node.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    static ScrollView* create();
    bool init() override;
    virtual bool initWithViewSize(const Size& viewSize, Node* container = nullptr);

    ~ScrollView() override;

    // ---- geometry ----
    void setViewSize(const Size& size);
    const Size& getViewSize() const { return _viewSize; }
    // The size of the container, which is what scrolls.
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const;
    Node* getContainer() const { return _container; }
    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }

    // ---- offset ----
    // Code may put the content anywhere, in range or not; only drags and inertia are held
    // to the range. An animated offset takes BOUNCE_DURATION.
    void setContentOffset(const Vec2& offset, bool animated = false);
    void setContentOffsetInDuration(const Vec2& offset, float duration);
    Vec2 getContentOffset() const;
    // The range a drag may settle in. When the content is lower than the view the only
    // allowed vertical offset shows its top at the top of the view; narrower content sits
    // at the left.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    // Ends an animated offset where it is and reports the scroll.
    void stoppedAnimatedScroll();
    bool isAnimatingOffset() const;
    bool isDecelerating() const;

    // ---- behaviour ----
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    void setBounceable(bool bounceable) { _bounceable = bounceable; }
    bool isBounceable() const { return _bounceable; }
    void setClippingToBounds(bool clipping) { _clippingToBounds = clipping; }
    bool isClippingToBounds() const { return _clippingToBounds; }
    // Not retained; the delegate outlives the view or clears itself.
    void setDelegate(ScrollViewDelegate* delegate) { _delegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return _delegate; }
    // Asked on each move of the dragging finger with the vertical distance of that move; a
    // false answer makes the view ignore the move.
    using MoveCheckFunction = std::function<bool(ScrollView* view, float dy)>;
    void setMoveCheckFunction(MoveCheckFunction check) { _moveCheck = std::move(check); }

    bool isDragging() const { return _dragging; }
    bool isTouchMoved() const { return _touchMoved; }
    // The view rectangle in world space (the bounding box when the view is turned).
    Rect getViewRect() const;

    // ---- touch ----
    // The view claims a touch that starts inside its view rectangle and never swallows it, so
    // rows inside it that listen too see the same touch.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // A turn of the mouse wheel over the view moves the content as a drag of the same length
    // would, held to the range or bouncing back as a drag is, and coasts no further. The view
    // takes the turn (true) unless the pointer is outside it or it does not scroll that way.
    virtual bool onMouseWheel(const Vec2& location, const Vec2& notches);

    void visit(Renderer* renderer, const AffineTransform& parentTransform, bool parentDirty) override;
    // A finger held while the view leaves the stage never reports its end: forget it.
    void onExit() override;

    ScrollView();

protected:
    // Called after every change of the content offset; tells the delegate.
    virtual void onContentOffsetChanged();
    // Sets the container's position and reports it.
    void moveContainer(const Vec2& offset);
    // Brings the content back into range, animated or at once.
    void relocateContainer(bool animated);
    Vec2 clampOffset(const Vec2& offset) const;
    // The finger has lifted after a drag: start the inertia.
    virtual void onDragEnded();
    void stopScrolling();
    bool isVisibleInScene() const;
    // The distance, in points, that one notch of the wheel scrolls along an axis.
    virtual float wheelStep(bool horizontal) const;

    Size _viewSize;
    Node* _container = nullptr;          // child, retained as a child
    Direction _direction = Direction::BOTH;
    ScrollViewDelegate* _delegate = nullptr;  // not owned
    MoveCheckFunction _moveCheck;
    bool _touchEnabled = true;
    bool _bounceable = true;
    bool _clippingToBounds = true;

    int _touchId = -1;                   // the finger that drags, -1 when none
    bool _dragging = false;              // a claimed finger is down
    bool _touchMoved = false;            // the finger passed MOVE_THRESHOLD
    Vec2 _touchPoint;                    // last finger position, in the view's space
    Vec2 _scrollDistance;                // last move, points per 1/60 s: the inertia's speed

    Tween<Vec2> _offsetAnimation;        // valid while its timer is scheduled

private:
    void deaccelerateScrolling(float dt);
    void stepAnimatedScroll(float dt);
    void applyDirection(Vec2& v) const;
    void registerTouchListener();

    EventListenerTouchOneByOne* _touchListener = nullptr;  // held by the dispatcher
};

} // namespace engine
