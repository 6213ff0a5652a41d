#pragma once

#include "engine/scene/Layer.h"

class BackgroundLayer;

// The base of every layer of the ring game: two transparent colour layers under the content,
// one over the whole window and one of 320 x 480 centred in it.
class BasicLayer : public engine::Layer {
public:
    static constexpr int BACKGROUND_Z_ORDER = -2;
    static constexpr int RESOLUTION_Z_ORDER = -1;
    static constexpr float RESOLUTION_WIDTH = 320.0f;
    static constexpr float RESOLUTION_HEIGHT = 480.0f;

    CREATE_FUNC(BasicLayer);

    // Subclasses call this first, then build their content. Always true.
    bool init() override;

    // Hooks for the app going to the background and coming back; empty here.
    virtual void onEnterBackground() {}
    virtual void onWillEnterForeground() {}

    // The setters only store the pointer; they neither add nor remove a child.
    virtual BackgroundLayer* getBackgroundLayer() const { return backgroundLayer; }
    virtual void setBackgroundLayer(BackgroundLayer* layer) { backgroundLayer = layer; }
    virtual BackgroundLayer* getResolutionLayer() const { return resolutionLayer; }
    virtual void setResolutionLayer(BackgroundLayer* layer) { resolutionLayer = layer; }

    BasicLayer() = default;

protected:
    BackgroundLayer* backgroundLayer = nullptr;  // child at BACKGROUND_Z_ORDER; null until init
    BackgroundLayer* resolutionLayer = nullptr;  // child at RESOLUTION_Z_ORDER; null until init
};
