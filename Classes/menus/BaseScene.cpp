#include "menus/BaseScene.h"

BaseScene::BaseScene() = default;
