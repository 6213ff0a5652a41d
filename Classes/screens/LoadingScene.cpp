#include "screens/LoadingScene.h"

#include "engine/nodes/LayerColor.h"

using namespace engine;

bool LoadingScene::init()
{
    if (!CSceneEx::init())
        return false;
    addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
    return true;
}
