/*
 * Makes the two colour layers and centres the fixed-size one by half of what the window leaves
 * over: a 480 x 800 window puts it at (80, 160).
 */
#include "LittleGames/huan/BasicLayer.h"

#include "LittleGames/huan/BackgroundLayer.h"
#include "engine/scene/SceneManager.h"

bool BasicLayer::init()
{
    engine::Layer::init();
    backgroundLayer = BackgroundLayer::create();
    resolutionLayer = BackgroundLayer::create();
    // If one layer could not be made, neither is added.
    if (backgroundLayer == nullptr || resolutionLayer == nullptr)
        return true;
    const engine::Size& win = engine::SceneManager::getInstance()->getWinSize();
    resolutionLayer->setContentSize(engine::Size(RESOLUTION_WIDTH, RESOLUTION_HEIGHT));
    resolutionLayer->setColor4B(engine::Color4B(100, 100, 100, 0));
    resolutionLayer->setPosition((win.width - RESOLUTION_WIDTH) / 2, (win.height - RESOLUTION_HEIGHT) / 2);
    addChild(resolutionLayer, RESOLUTION_Z_ORDER);
    addChild(backgroundLayer, BACKGROUND_Z_ORDER);
    return true;
}
