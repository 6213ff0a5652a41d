#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Delivers touches, keys, acceleration and custom events to listeners.
class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    // The draw order under `node` changed, so scene-graph priorities must be recomputed.
    void setDirtyForNode(Node* node);
};

} // namespace engine
