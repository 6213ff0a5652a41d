#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

// Runs the actions of every node, once a frame, after the scheduler.
//
// Each target's actions step in the order they were added. The manager retains a running
// action and, while it has any, its target. Callbacks may remove their own node, stop or add
// actions of any node, or pause targets while the manager steps: removed actions never step
// again, and actions added during a frame start stepping with the next one. Removing an
// action that has not ended calls its `stop`, so an action can put back what it changed.
//
// A target paused before it has actions stays known as paused, so that actions run on it
// later start paused too (a node of a covered scene). Removing all of a target's actions
// forgets that state, as the scheduler does.
class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    // Starts the action on the target. `paused` applies when the target is not yet known.
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    // The first action of the target with the tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Steps every running action once.
    void update(float dt);

private:
    struct Element;

    Element* findElement(const Node* target) const;
    bool isRunning(const Action* action) const;
    Element* elementFor(Node* target, bool paused);
    void detachAction(Element* element, size_t index, bool callStop);
    void tidy(Element* element);
    void forget(Element* element);
    void compact();

    std::unordered_map<const Node*, Element*> _byTarget;
    std::vector<Element*> _elements;  // in order of creation; dead ones wait for compaction
    int _busy = 0;  // loops over action lists in progress (the frame's step among them)
    bool _needsCompaction = false;
};

} // namespace engine
