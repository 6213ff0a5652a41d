/*
 * Hands the app's background and foreground events to the layers below the scene. Both walks go
 * depth first, so a layer's hook runs before those of the layers inside it, and a layer nested
 * under a plain node is not reached.
 */
#include "LittleGames/huan/BasicScene.h"

#include "LittleGames/huan/BasicLayer.h"

bool BasicScene::init()
{
    engine::Scene::init();
    return true;
}

// Does nothing here; a subclass that switches scenes has to override it.
void BasicScene::nextScene(const std::string&, const std::string&) {}

void BasicScene::onEnterBackground()
{
    callAllBasicLayerEnterBackground(this);
}

void BasicScene::onWillEnterForeground()
{
    callAllBasicLayerWillEnterForeground(this);
}

void BasicScene::callAllBasicLayerEnterBackground(engine::Node* node)
{
    if (node == nullptr)
        return;
    // A copy, so a hook that changes the tree does not disturb the walk.
    const engine::RefVector<engine::Node*> children = node->getChildren();
    for (engine::Node* child : children) {
        if (auto* layer = dynamic_cast<BasicLayer*>(child)) {
            layer->onEnterBackground();
            callAllBasicLayerEnterBackground(layer);
        }
    }
}

void BasicScene::callAllBasicLayerWillEnterForeground(engine::Node* node)
{
    if (node == nullptr)
        return;
    // Copied as in the walk above, so a hook may add or remove layers.
    const engine::RefVector<engine::Node*> children = node->getChildren();
    for (engine::Node* child : children) {
        if (auto* layer = dynamic_cast<BasicLayer*>(child)) {
            layer->onWillEnterForeground();
            callAllBasicLayerWillEnterForeground(layer);
        }
    }
}
