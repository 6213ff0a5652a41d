/*
 * Implements the tree of nodes: placing, tinting, ordering, drawing and the life cycle. Each node
 * caches its transform to its parent, and visit() multiplies these on the way down, while opacity
 * and colour are pushed to the children when they change. insertChild() and detachChild() keep the
 * child list, the parent pointers and the running state in step. Actions, timers and listeners
 * live in three managers that know them by node; onEnter() resumes them and onExit() pauses them.
 * The enter, exit and cleanup passes walk a copy of the child list, because the hooks they call
 * may change the list itself.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

namespace {
// One counter for all nodes, raised on each insert and reorder, so no two siblings share a number
// and equal z-orders still have a definite order.
uint64_t g_orderOfArrival = 0;
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;
} // namespace

Node* Node::create()
{
    return createAutoreleased<Node>();
}

// The node holds references to the three managers because its destructor still calls them,
// possibly after the scene manager has let them go.
Node::Node()
{
    SceneManager* manager = SceneManager::getInstance();
    _scheduler = manager->getScheduler();
    _actionManager = manager->getActionManager();
    _eventDispatcher = manager->getEventDispatcher();
    _scheduler->retain();
    _actionManager->retain();
    _eventDispatcher->retain();
}

// The body is detached first, while the node is still whole. Children may be held elsewhere and
// outlive this node, so their parent pointers are cleared before the list lets them go; they get
// no onExit() or cleanup() from here. The managers must forget this node before their references
// are released.
Node::~Node()
{
    setPhysicsBody(nullptr);
    for (Node* child : _children)
        child->_parent = nullptr;
    _children.clear();
    if (_userObject)
        _userObject->release();
    _actionManager->removeAllActionsFromTarget(this);
    _scheduler->unscheduleAllForTarget(this);
    _eventDispatcher->removeEventListenersForTarget(this);
    _eventDispatcher->release();
    _actionManager->release();
    _scheduler->release();
}

bool Node::init()
{
    return true;
}

// ---- transform ----

void Node::setPosition(const Vec2& position)
{
    if (_position == position)
        return;
    _position = position;
    setTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor)
{
    if (_anchorPoint == anchor)
        return;
    _anchorPoint = anchor;
    // The anchor in points depends on the anchor and on the content size, so both setters compute
    // it: anchor (0.5, 0.5) with size 200 × 100 gives (100, 50).
    _anchorPointInPoints = Vec2(_contentSize.width * anchor.x, _contentSize.height * anchor.y);
    setTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore)
{
    _ignoreAnchorPointForPosition = ignore;
    setTransformDirty();
}

void Node::setContentSize(const Size& size)
{
    if (_contentSize == size)
        return;
    _contentSize = size;
    _anchorPointInPoints = Vec2(size.width * _anchorPoint.x, size.height * _anchorPoint.y);
    setTransformDirty();
}

void Node::setScale(float scale)
{
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY)
{
    // Through the virtual per-axis setters, so an override of one of them sees every change.
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX)
{
    _scaleX = scaleX;
    setTransformDirty();
}

void Node::setScaleY(float scaleY)
{
    _scaleY = scaleY;
    setTransformDirty();
}

void Node::setRotation(float degrees)
{
    _rotation = degrees;
    setTransformDirty();
}

void Node::setSkewX(float degrees)
{
    _skewX = degrees;
    setTransformDirty();
}

void Node::setSkewY(float degrees)
{
    _skewY = degrees;
    setTransformDirty();
}

// Computed on demand and kept until a setter marks it dirty, so several changes in one frame cost
// one computation. The returned reference is to the cached member: its value changes when the
// transform is next computed.
const AffineTransform& Node::getNodeToParentTransform() const
{
    if (!_transformDirty)
        return _transform;
    // translate(position) * rotate * skew * scale * translate(-anchor)
    float radians = -_rotation * kDegreesToRadians;
    // The sign is turned because positive degrees mean clockwise here, while the matrix below
    // turns counter-clockwise with y pointing up.
    float cr = std::cos(radians), sr = std::sin(radians);
    // A skew becomes the tangent of its angle: 45 degrees gives 1, which moves x by one unit for
    // each unit of scaled y.
    float kx = _skewX != 0.0f ? std::tan(_skewX * kDegreesToRadians) : 0.0f;
    float ky = _skewY != 0.0f ? std::tan(_skewY * kDegreesToRadians) : 0.0f;
    // skew * scale
    float ma = _scaleX, mc = kx * _scaleY;
    float mb = ky * _scaleX, md = _scaleY;
    AffineTransform t;
    t.a = cr * ma - sr * mb;
    t.b = sr * ma + cr * mb;
    t.c = cr * mc - sr * md;
    t.d = sr * mc + cr * md;
    Vec2 origin = _position;
    if (_ignoreAnchorPointForPosition)
        origin += _anchorPointInPoints;
    // The translation is chosen so that the anchor lands on `origin`. With position (10, 20),
    // anchor in points (100, 50) and scale 2, a and d are 2 and the translation is (10 - 200, 20 -
    // 100) = (-190, -80). When the anchor is ignored for the position, `origin` is (110, 70) and
    // the translation (-90, -30); at scale 1 it would be (10, 20), the position itself.
    t.tx = origin.x - (t.a * _anchorPointInPoints.x + t.c * _anchorPointInPoints.y);
    t.ty = origin.y - (t.b * _anchorPointInPoints.x + t.d * _anchorPointInPoints.y);
    _transform = t;
    _transformDirty = false;
    return _transform;
}

AffineTransform Node::getParentToNodeTransform() const
{
    // Both flags are tested because getNodeToParentTransform() clears `_transformDirty` whenever
    // it is called, for example while drawing. With that flag alone, an old inverse would then
    // look current.
    if (_inverseDirty || _transformDirty) {
        _inverse = getNodeToParentTransform().inverse();
        _inverseDirty = false;
    }
    return _inverse;
}

// Starts with the node's own transform and appends each ancestor's up to the root, the same order
// in which visit() combines them. The product is not cached, so the cost grows with the depth of
// the node.
AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = _parent; p; p = p->_parent)
        t = t.concat(p->getNodeToParentTransform());
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const
{
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return getNodeToWorldTransform().apply(nodePoint);
}

// The AR forms measure from the anchor instead of the lower-left corner: with the anchor at (100,
// 50) in points, node-space (120, 50) becomes (20, 0).
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    return convertToNodeSpace(worldPoint) - _anchorPointInPoints;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    return convertToWorldSpace(nodePoint + _anchorPointInPoints);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const
{
    return convertToNodeSpace(touch->getLocation());
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const
{
    return convertToNodeSpaceAR(touch->getLocation());
}

// In the parent's coordinates, and from this node's content size only; children that reach outside
// it are not counted.
Rect Node::getBoundingBox() const
{
    return getNodeToParentTransform().applyRect(Rect(Vec2::ZERO, _contentSize));
}

// ---- appearance ----

void Node::setVisible(bool visible)
{
    _visible = visible;
}

void Node::setOpacity(uint8_t opacity)
{
    _realOpacity = opacity;
    // A parent that does not cascade counts as 255, which leaves the node's own opacity unchanged.
    uint8_t parentOpacity = (_parent && _parent->_cascadeOpacityEnabled) ? _parent->_displayedOpacity : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity)
{
    // The product is computed as int, so 255 * 255 does not overflow, and the division rounds
    // down: 128 under a displayed 128 gives 16384 / 255 = 64. `_realOpacity` stays untouched, so
    // the full value comes back when the parent's does.
    _displayedOpacity = static_cast<uint8_t>(_realOpacity * parentOpacity / 255);
    // A node that does not cascade ends the recursion, and its subtree keeps its displayed values.
    if (_cascadeOpacityEnabled) {
        for (Node* child : _children)
            child->updateDisplayedOpacity(_displayedOpacity);
    }
}

void Node::setCascadeOpacityEnabled(bool enabled)
{
    if (_cascadeOpacityEnabled == enabled)
        return;
    _cascadeOpacityEnabled = enabled;
    updateCascadeOpacity();
}

// Runs after the switch has changed. When cascading goes off, the children are recomputed against
// 255; otherwise they would keep the last value dimmed by this node.
void Node::updateCascadeOpacity()
{
    uint8_t mine = _cascadeOpacityEnabled ? _displayedOpacity : 255;
    for (Node* child : _children)
        child->updateDisplayedOpacity(mine);
}

void Node::setColor(const Color3B& color)
{
    _realColor = color;
    Color3B parentColor = (_parent && _parent->_cascadeColorEnabled) ? _parent->_displayedColor : Color3B::WHITE;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor)
{
    // The same scaling as for opacity, per channel, with white as the neutral value: 200 under 128
    // gives 25600 / 255 = 100.
    _displayedColor = Color3B(static_cast<uint8_t>(_realColor.r * parentColor.r / 255),
                              static_cast<uint8_t>(_realColor.g * parentColor.g / 255),
                              static_cast<uint8_t>(_realColor.b * parentColor.b / 255));
    if (_cascadeColorEnabled) {
        for (Node* child : _children)
            child->updateDisplayedColor(_displayedColor);
    }
}

void Node::setCascadeColorEnabled(bool enabled)
{
    if (_cascadeColorEnabled == enabled)
        return;
    _cascadeColorEnabled = enabled;
    updateCascadeColor();
}

void Node::updateCascadeColor()
{
    Color3B mine = _cascadeColorEnabled ? _displayedColor : Color3B::WHITE;
    for (Node* child : _children)
        child->updateDisplayedColor(mine);
}

void Node::setUserObject(Ref* object)
{
    // Retained before the old one is released, so setting the object already held cannot destroy
    // it.
    if (object)
        object->retain();
    if (_userObject)
        _userObject->release();
    _userObject = object;
}

// ---- tree ----

void Node::addChild(Node* child)
{
    // The null test only protects the field read; a null child is passed on to the overload that
    // logs it.
    addChild(child, child ? child->_localZOrder : 0);
}

void Node::addChild(Node* child, int localZOrder)
{
    addChild(child, localZOrder, child ? child->_tag : INVALID_TAG);
}

void Node::addChild(Node* child, int localZOrder, int tag)
{
    if (!child) {
        log::error("engine", "addChild: the child is null");
        return;
    }
    child->_tag = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (!child) {
        log::error("engine", "addChild: the child is null");
        return;
    }
    child->_name = name;
    insertChild(child, localZOrder);
}

// All addChild() forms end here. A child that has a parent is refused, not moved: it must be
// removed from the old parent first.
void Node::insertChild(Node* child, int localZOrder)
{
    if (child->_parent) {
        log::error("engine", "addChild: the child already has a parent");
        return;
    }
    // The walk starts at this node, so adding a node to itself is refused along with adding an
    // ancestor. Either would make a loop that the walks up the parents could not leave.
    for (Node* p = this; p; p = p->_parent) {
        if (p == child) {
            log::error("engine", "addChild: a node cannot be its own descendant");
            return;
        }
    }
    _children.pushBack(child);
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = ++g_orderOfArrival;
    child->_parent = this;
    child->setTransformDirty();
    _reorderChildDirty = true;
    if (_cascadeOpacityEnabled)
        child->updateDisplayedOpacity(_displayedOpacity);
    if (_cascadeColorEnabled)
        child->updateDisplayedColor(_displayedColor);
    // A child that joins a running parent missed its pass, so it is brought to the same stage now.
    // During a transition it gets only onEnter(), and the other call comes later with the
    // parent's. The links are already set, so both hooks see the finished tree.
    if (_running) {
        child->onEnter();
        if (_transitionFinished)
            child->onEnterTransitionDidFinish();
    }
    markDrawOrderDirty();
}

// Searches direct children only. Among equal tags the first in list order wins, and
// sortAllChildren() can change that order.
Node* Node::getChildByTag(int tag) const
{
    for (Node* child : _children)
        if (child->_tag == tag)
            return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    for (Node* child : _children)
        if (child->_name == name)
            return child;
    return nullptr;
}

// Depth first: a match deep inside the first child is found before the second child itself.
Node* Node::findDescendantByName(const std::string& name) const
{
    for (Node* child : _children) {
        if (child->_name == name)
            return child;
        if (Node* found = child->findDescendantByName(name))
            return found;
    }
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || child->_parent != this || !_children.contains(child))
        return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup)
{
    // The child may be removing itself from inside one of its own callbacks: keep it alive
    // until the frame ends.
    child->retain();
    child->autorelease();
    // The exit hooks and cleanup() run while the parent pointer is still set, so they can reach
    // the rest of the tree. Without a running parent the hooks are skipped.
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the actions and timers stay, paused by onExit(), and go on when the node is
    // added to a running parent again.
    if (cleanup)
        child->cleanup();
    child->_parent = nullptr;
    child->setTransformDirty();
    _children.eraseObject(child);
    markDrawOrderDirty();
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup)
{
    if (Node* child = getChildByName(name))
        removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    // An exit hook of one child may remove another, so the walk uses a copy and skips those that
    // no longer belong to this node.
    RefVector<Node*> children(_children);
    for (Node* child : children)
        if (child->_parent == this)
            detachChild(child, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (_parent)
        _parent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder)
{
    if (!child || child->_parent != this)
        return;
    child->_localZOrder = localZOrder;
    // A new arrival number is given even when the z-order stays the same, which moves the child in
    // front of its equals: with A and B both at 0, reordering A to 0 draws it after B.
    child->_orderOfArrival = ++g_orderOfArrival;
    _reorderChildDirty = true;
    markDrawOrderDirty();
}

// Without a parent there is nothing to sort; the value is kept and used by the addChild() form
// that takes only the child.
void Node::setLocalZOrder(int localZOrder)
{
    if (_parent)
        _parent->reorderChild(this, localZOrder);
    else
        _localZOrder = localZOrder;
}

void Node::sortAllChildren()
{
    // Inserting and reordering only set the flag, so many changes between two visits cost one
    // sort.
    if (!_reorderChildDirty)
        return;
    auto& data = _children.dataForReorder();
    std::stable_sort(data.begin(), data.end(), [](const Node* a, const Node* b) {
        return a->_localZOrder != b->_localZOrder ? a->_localZOrder < b->_localZOrder
                                                  : a->_orderOfArrival < b->_orderOfArrival;
    });
    _reorderChildDirty = false;
}

void Node::markDrawOrderDirty()
{
    _eventDispatcher->setDirtyForNode(this);
}

// Null when the topmost node is not a Scene, as in a tree that is not attached to one. A scene
// returns itself.
Scene* Node::getScene() const
{
    const Node* top = this;
    while (top->_parent)
        top = top->_parent;
    return dynamic_cast<Scene*>(const_cast<Node*>(top));
}

// ---- life cycle ----

void Node::onEnter()
{
    _transitionFinished = false;
    // Set before the children enter, so that a child added by one of their hooks is entered by
    // insertChild(). That child is not in the copy below, and so it does not enter twice.
    _running = true;
    if (_physicsBody)
        _physicsBody->nodeEntered();
    RefVector<Node*> children(_children);
    for (Node* child : children)
        if (child->_parent == this)
            child->onEnter();
    // Children enter first; this node's own timers, actions and listeners start after them.
    resume();
}

void Node::onEnterTransitionDidFinish()
{
    _transitionFinished = true;
    RefVector<Node*> children(_children);
    for (Node* child : children)
        if (child->_parent == this)
            child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart()
{
    RefVector<Node*> children(_children);
    for (Node* child : children)
        if (child->_parent == this)
            child->onExitTransitionDidStart();
}

void Node::onExit()
{
    // The reverse of onEnter(): this node stops before its children exit. With `_running` false,
    // whatever is scheduled from here on starts paused.
    pause();
    _running = false;
    if (_physicsBody)
        _physicsBody->nodeExited();
    _transitionFinished = false;
    RefVector<Node*> children(_children);
    for (Node* child : children)
        if (child->_parent == this)
            child->onExit();
}

// Ends the actions and timers of the whole subtree. Event listeners are left in place; the
// destructor removes them.
void Node::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    RefVector<Node*> children(_children);
    for (Node* child : children)
        child->cleanup();
}

// Acts on this node alone; the children are paused by their own onExit().
void Node::pause()
{
    _scheduler->pauseTarget(this);
    _actionManager->pauseTarget(this);
    _eventDispatcher->pauseEventListenersForTarget(this);
}

void Node::resume()
{
    _scheduler->resumeTarget(this);
    _actionManager->resumeTarget(this);
    _eventDispatcher->resumeEventListenersForTarget(this);
}

// ---- physics ----

void Node::setPhysicsBody(PhysicsBody* body)
{
    if (body == _physicsBody)
        return;
    if (body) {
        // A body belongs to one node at a time. It is retained before the previous node gives it
        // up, because that node's reference may be the last one.
        body->retain();
        if (Node* previous = body->getNode())
            previous->setPhysicsBody(nullptr);
    }
    if (_physicsBody) {
        _physicsBody->nodeChanged(nullptr);
        _physicsBody->release();
    }
    _physicsBody = body;
    if (body)
        body->nodeChanged(this);
}

// ---- drawing ----

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform, bool parentDirty)
{
    if (!_visible)
        return;
    // Read before the next line, which clears `_transformDirty`. The result goes down the tree, so
    // descendants learn that an ancestor moved although their own flags are clear.
    bool dirty = parentDirty || _transformDirty;
    AffineTransform transform = getNodeToParentTransform().concat(parentTransform);
    sortAllChildren();
    // Children with a negative z-order are drawn behind this node, the others in front: with
    // orders -1, 0 and 2 the sequence is -1, the node itself, 0, 2. The early stop in the first
    // loop relies on the sorted list.
    size_t i = 0;
    const auto& children = _children.data();
    for (; i < children.size() && children[i]->_localZOrder < 0; ++i)
        children[i]->visit(renderer, transform, dirty);
    draw(renderer, transform);
    for (; i < children.size(); ++i)
        children[i]->visit(renderer, transform, dirty);
}

void Node::draw(Renderer*, const AffineTransform&)
{
}

// ---- actions ----

Action* Node::runAction(Action* action)
{
    if (!action) {
        log::error("engine", "runAction: the action is null");
        return nullptr;
    }
    // An action given to a node that is not running is added paused, and resume() in onEnter()
    // starts it. Timers are scheduled below by the same rule.
    _actionManager->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions()
{
    _actionManager->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    _actionManager->removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    _actionManager->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag)
{
    _actionManager->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    return _actionManager->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const
{
    return _actionManager->getNumberOfRunningActionsInTarget(this);
}

// ---- timers ----

void Node::scheduleUpdate()
{
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority)
{
    _scheduler->scheduleUpdate(this, priority, !_running);
}

void Node::unscheduleUpdate()
{
    _scheduler->unscheduleUpdate(this);
}

void Node::update(float)
{
}

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay)
{
    _scheduler->schedule(selector, this, interval, repeat, delay, !_running);
}

void Node::schedule(SEL_SCHEDULE selector, float interval)
{
    schedule(selector, interval, Scheduler::REPEAT_FOREVER, 0.0f);
}

void Node::schedule(SEL_SCHEDULE selector)
{
    schedule(selector, 0.0f, Scheduler::REPEAT_FOREVER, 0.0f);
}

void Node::scheduleOnce(SEL_SCHEDULE selector, float delay)
{
    // A repeat count of 0 means no further call after the first.
    schedule(selector, 0.0f, 0, delay);
}

void Node::schedule(const SchedulerFunc& callback, const std::string& key)
{
    schedule(callback, 0.0f, Scheduler::REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const SchedulerFunc& callback, float interval, const std::string& key)
{
    schedule(callback, interval, Scheduler::REPEAT_FOREVER, 0.0f, key);
}

// The other callback forms end here. Function objects cannot be compared, so the key is what
// unschedule() and isScheduled() use to find the timer again.
void Node::schedule(const SchedulerFunc& callback, float interval, unsigned int repeat, float delay,
                    const std::string& key)
{
    _scheduler->schedule(callback, this, interval, repeat, delay, !_running, key);
}

void Node::scheduleOnce(const SchedulerFunc& callback, float delay, const std::string& key)
{
    schedule(callback, 0.0f, 0, delay, key);
}

void Node::unschedule(SEL_SCHEDULE selector)
{
    _scheduler->unschedule(selector, this);
}

void Node::unschedule(const std::string& key)
{
    _scheduler->unschedule(key, this);
}

// In detachChild(), cleanup() comes after onExit(), so `_running` is already false there and the
// node is marked paused again.
void Node::unscheduleAllCallbacks()
{
    _scheduler->unscheduleAllForTarget(this);
    // The pause state belongs to the stage, not to the timers: keep it.
    if (!_running)
        _scheduler->pauseTarget(this);
}

bool Node::isScheduled(SEL_SCHEDULE selector) const
{
    return _scheduler->isScheduled(selector, this);
}

bool Node::isScheduled(const std::string& key) const
{
    return _scheduler->isScheduled(key, this);
}

} // namespace engine
