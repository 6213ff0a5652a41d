#pragma once

#include <string>

#include "common/CSceneEx.h"

namespace engine {
class Node;
}

// A scene that passes the app's background and foreground hooks down to its ring-game layers.
class BasicScene : public CSceneEx {
public:
    CREATE_FUNC(BasicScene);

    bool init() override;

    virtual void nextScene(const std::string& from, const std::string& to);
    virtual void onEnterBackground();
    virtual void onWillEnterForeground();

    // Walks a copy of the node's children; every BasicLayer gets the hook, then its own
    // children are walked the same way. Other nodes are neither called nor walked.
    static void callAllBasicLayerEnterBackground(engine::Node* node);
    static void callAllBasicLayerWillEnterForeground(engine::Node* node);
};
