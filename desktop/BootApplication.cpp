/*
 * Builds one static scene in code and hands it to the scene manager: a gradient at the back,
 * sixteen tiles over it and a tilted round badge in the middle. The layout comes from the window
 * size, so the design resolution is set before that size is read.
 */
#include "desktop/BootApplication.h"

#include "engine/app/View.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/LayerGradient.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

bool BootApplication::applicationDidFinishLaunching()
{
    getView()->setDesignResolutionSize(720, 1280, ResolutionPolicy::SHOW_ALL);
    SceneManager* manager = SceneManager::getInstance();
    Scene* scene = Scene::create();
    const Size& win = manager->getWinSize();

    scene->addChild(LayerGradient::create(Color4B(36, 44, 68, 255), Color4B(12, 14, 22, 255)));

    // Four columns of tiles, one dark tile in each row.
    DrawNode* field = DrawNode::create();
    float column = win.width / 4, row = win.height / 4;
    for (int r = 0; r < 4; ++r) {
        // Gives columns 1, 0, 3 and 2 for rows 0 to 3, so no column gets two dark tiles.
        int dark = (r * 3 + 1) % 4;
        for (int c = 0; c < 4; ++c) {
            Vec2 origin(c * column + 2, r * row + 2);
            Color4F color = c == dark ? Color4F(0.08f, 0.08f, 0.1f, 1) : Color4F(0.93f, 0.94f, 0.96f, 0.9f);
            // Each tile is inset by 2 on every side: with a width of 720 a column is 180, the tile
            // 176 and the gap between neighbours 4.
            field->drawSolidRect(origin, origin + Vec2(column - 4, row - 4), color);
        }
    }
    scene->addChild(field);

    DrawNode* badge = DrawNode::create();
    badge->drawSolidCircle(Vec2::ZERO, 90, 0, 64, Color4F(0.36f, 0.75f, 0.9f, 1));
    badge->drawSegment(Vec2(-30, -45), Vec2(-30, 45), 10, Color4F::WHITE);
    badge->drawSegment(Vec2(-30, 45), Vec2(40, 25), 10, Color4F::WHITE);
    badge->drawDot(Vec2(-45, -45), 18, Color4F::WHITE);
    badge->setPosition(win.width / 2, win.height / 2);
    badge->setRotation(-12);
    scene->addChild(badge);

    manager->runWithScene(scene);
    return true;
}
