/*
 * Keeps one element per target, found through a map and walked in creation order through a list,
 * and steps the actions held in it. Removing an action nulls its slot at once, while erasing slots
 * and deleting elements wait until no loop is running, which `_busy` counts. A callback can
 * therefore add, remove or pause in the middle of a step without moving the indices the loop uses.
 * `update` compacts before and after its walk; outside a walk, `tidy` cleans up a single element
 * but leaves its deletion to `compact`.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

// Stays allocated until `compact` or the manager's destructor deletes it, so a pointer to it
// outlives a `stop` that calls a removal method. An element without actions is kept past
// compaction only to remember a pause, and `target` then holds no reference.
struct ActionManager::Element {
    Node* target = nullptr;         // retained while `retained` is set
    std::vector<Action*> actions;   // retained; null where removed during a frame
    size_t live = 0;                // non-null entries of `actions`
    bool paused = false;
    bool retained = false;          // this element holds a reference to the target
    bool dead = false;              // forgotten; deleted at the next compaction
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager()
{
    removeAllActions();
    compact();
    for (Element* element : _elements)
        delete element;
}

ActionManager::Element* ActionManager::findElement(const Node* target) const
{
    // Null is never a key, since `addAction` and `pauseTarget` refuse it, so lookups and removals
    // do nothing for a null target.
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : it->second;
}

ActionManager::Element* ActionManager::elementFor(Node* target, bool paused)
{
    if (Element* element = findElement(target))
        return element;
    auto* element = new Element();
    element->target = target;
    element->paused = paused;
    _byTarget.emplace(target, element);
    _elements.push_back(element);
    return element;
}

bool ActionManager::isRunning(const Action* action) const
{
    Element* element = findElement(action->getOriginalTarget());
    return element && std::find(element->actions.begin(), element->actions.end(), action) != element->actions.end();
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) {
        log::error("actions", "addAction: the %s is null", action ? "target" : "action");
        return;
    }
    if (isRunning(action)) {
        log::error("actions", "addAction: the action %p already runs on a node; run a clone of it instead",
                   static_cast<void*>(action));
        return;
    }
    Element* element = elementFor(target, paused);
    // One reference per element, however many actions it has: three actions on a node retain it
    // once.
    if (!element->retained) {
        target->retain();
        element->retained = true;
    }
    action->retain();
    element->actions.push_back(action);
    ++element->live;
    // Started last, with the list and counts complete, in case the start calls back in.
    action->startWithTarget(target);
}

// Leaves a null slot behind: with A, B, C in the list, removing B keeps C at index 2 for a loop in
// progress. Callers then tidy the element or, in `update`, rely on the compaction after the walk.
void ActionManager::detachAction(Element* element, size_t index, bool callStop)
{
    // Out of the list first: `stop` may run code that reaches the manager again.
    Action* action = element->actions[index];
    element->actions[index] = nullptr;
    --element->live;
    _needsCompaction = true;
    if (callStop)
        action->stop();
    action->release();
}

void ActionManager::tidy(Element* element)
{
    // While a loop walks some target's list, indices must not move: leave it to compaction.
    if (_busy > 0) {
        _needsCompaction = true;
        return;
    }
    if (element->dead)
        return;
    if (element->live > 0) {
        if (element->live < element->actions.size())
            element->actions.erase(std::remove(element->actions.begin(), element->actions.end(), nullptr),
                                   element->actions.end());
        return;
    }
    element->actions.clear();
    Node* release = element->retained ? element->target : nullptr;
    // Cleared before the release: the node's destructor may lead back here, and a flag still set
    // would release the node twice.
    element->retained = false;
    // A paused element stays in the map without a reference, so that actions added later still
    // start paused.
    if (!element->paused) {
        forget(element);
        _needsCompaction = true;
    }
    // Last: the release may destroy the node, whose destructor calls back into the manager.
    if (release)
        release->release();
}

// From here on a new action on the same target gets a new element, while this one waits in
// `_elements` for `compact`.
void ActionManager::forget(Element* element)
{
    auto it = _byTarget.find(element->target);
    if (it != _byTarget.end() && it->second == element)
        _byTarget.erase(it);
    element->dead = true;
}

// Moves the surviving elements forward in place, keeping their order: of live, dead, live, the
// third lands at index 1 and the list shrinks to 2.
void ActionManager::compact()
{
    if (!_needsCompaction || _busy > 0)
        return;
    // Cleared first, so that a node destroyed by the releases below can ask for another pass.
    _needsCompaction = false;
    std::vector<Node*> releases;
    size_t kept = 0;
    for (Element* element : _elements) {
        if (!element->dead) {
            if (element->live < element->actions.size())
                element->actions.erase(std::remove(element->actions.begin(), element->actions.end(), nullptr),
                                       element->actions.end());
            if (element->live == 0) {
                if (element->retained)
                    releases.push_back(element->target);
                element->retained = false;
                if (!element->paused)
                    forget(element);
            }
        }
        if (element->dead)
            delete element;
        else
            _elements[kept++] = element;
    }
    _elements.resize(kept);
    // Releasing may destroy nodes, whose destructors call back in: only with a consistent list.
    for (Node* node : releases)
        node->release();
}

void ActionManager::removeAllActions()
{
    // Copied, because a `stop` may add actions to new targets and so reallocate `_elements`.
    std::vector<Node*> targets;
    for (Element* element : _elements)
        if (!element->dead)
            targets.push_back(element->target);
    for (Node* target : targets)
        removeAllActionsFromTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    Element* element = findElement(target);
    if (!element)
        return;
    // A count and not a flag: inside `update` it goes from 1 to 2 and back to 1, so the outer
    // loop's indices stay fixed.
    ++_busy;
    // Actions that a `stop` adds to this target lie beyond `count` and survive the removal.
    size_t count = element->actions.size();
    for (size_t i = 0; i < count; ++i)
        if (element->actions[i])
            detachAction(element, i, true);
    --_busy;
    element->paused = false;
    tidy(element);
}

void ActionManager::removeAction(Action* action)
{
    if (!action)
        return;
    Element* element = findElement(action->getOriginalTarget());
    if (!element)
        return;
    auto it = std::find(element->actions.begin(), element->actions.end(), action);
    if (it == element->actions.end())
        return;
    // The `stop` run in here may already have emptied and forgotten the element; `tidy` returns
    // early for a dead one.
    detachAction(element, static_cast<size_t>(it - element->actions.begin()), true);
    tidy(element);
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    if (tag == Action::INVALID_TAG) {
        log::warn("actions", "removeActionByTag: the tag is the invalid tag");
        return;
    }
    Element* element = findElement(target);
    if (!element)
        return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i] && element->actions[i]->getTag() == tag) {
            detachAction(element, i, true);
            // The loop must end after this, as `tidy` may shift the slots.
            tidy(element);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target)
{
    if (tag == Action::INVALID_TAG) {
        log::warn("actions", "removeAllActionsByTag: the tag is the invalid tag");
        return;
    }
    Element* element = findElement(target);
    if (!element)
        return;
    // Holds the slots in place while a `stop` calls back in. Unlike `removeAllActionsFromTarget`,
    // this method leaves the target's pause as it is.
    ++_busy;
    size_t count = element->actions.size();
    for (size_t i = 0; i < count; ++i)
        if (element->actions[i] && element->actions[i]->getTag() == tag)
            detachAction(element, i, true);
    --_busy;
    tidy(element);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    if (tag == Action::INVALID_TAG)
        return nullptr;
    Element* element = findElement(target);
    if (!element)
        return nullptr;
    for (Action* action : element->actions)
        if (action && action->getTag() == tag)
            return action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    Element* element = findElement(target);
    return element ? element->live : 0;
}

// Paused actions count too; null slots do not.
size_t ActionManager::getNumberOfRunningActions() const
{
    size_t count = 0;
    for (Element* element : _elements)
        if (!element->dead)
            count += element->live;
    return count;
}

void ActionManager::pauseTarget(Node* target)
{
    if (target)
        elementFor(target, true)->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    Element* element = findElement(target);
    if (!element)
        return;
    element->paused = false;
    // An element that only remembered the pause has no more use and is forgotten here.
    tidy(element);
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    Element* element = findElement(target);
    return element && element->paused;
}

void ActionManager::update(float dt)
{
    compact();
    ++_busy;
    // Only what existed when the frame's step began: later additions wait for the next frame.
    size_t elementCount = _elements.size();
    for (size_t i = 0; i < elementCount; ++i) {
        Element* element = _elements[i];
        size_t actionCount = element->actions.size();
        // Tested before each action, so a callback that pauses its own target holds back the rest
        // of the list in the same frame.
        for (size_t j = 0; j < actionCount && !element->dead && !element->paused; ++j) {
            Action* action = element->actions[j];
            if (!action)
                continue;
            // The action may be removed, and its node released, by its own callback.
            action->retain();
            action->step(dt);
            // A removal during the step has left null in the slot, and the comparison then
            // prevents a second `stop` and release. The slot is read again by index because added
            // actions may have reallocated the vector.
            if (element->actions[j] == action && action->isDone())
                detachAction(element, j, true);
            action->release();
        }
    }
    --_busy;
    compact();
}

} // namespace engine
