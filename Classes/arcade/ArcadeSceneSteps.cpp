/*
 * Builds the score digits and the dark sheet for the arcade scenes, and swaps a finished scene for
 * its results. The scene passed in becomes the owner of the nodes through addChild.
 */
#include "arcade/ArcadeSceneSteps.h"

#include <algorithm>
#include <utility>

#include "data/GameData.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "gui/zemSprites.h"

using namespace engine;

Label* addArcadeScoreLabel(Node* scene, float heightFraction)
{
    const Size win = SceneManager::getInstance()->getVisibleSize();
    Label* label = Label::createWithCharMap("0", "img/number/game_score.png", 54, 68, '0');
    if (label != nullptr) {
        label->setColor(Color3B::WHITE);
        label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        label->setPosition(Vec2(win.width * 0.5f, win.height * heightFraction));
        scene->addChild(label, 1);
    }
    return label;
}

Sprite* addDarkSheet(Node* scene, int zOrder)
{
    const Size win = SceneManager::getInstance()->getVisibleSize();
    Sprite* sheet = zem_CreateSprite("block_white.png");
    const Size size = sheet->getContentSize();
    // The larger ratio covers both axes: a 100 x 100 image on a 720 x 1600 screen is scaled by 16,
    // not 7.2. An image without area keeps its scale, which avoids a division by zero.
    if (size.width > 0 && size.height > 0)
        sheet->setScale(std::max(win.width / size.width, win.height / size.height));
    sheet->setColor(Color3B::BLACK);
    sheet->setPosition(Vec2(win.width / 2, win.height / 2));
    scene->addChild(sheet, zOrder);
    return sheet;
}

void leaveForArcadeResults(Scene* scene, std::function<ArcadeResults::Result()> result,
                           std::function<void()> beforeLeaving)
{
    // Held while the advert's callback pops the scene.
    scene->retain();
    GameData::getInstance()->showInterstitialAd(
        false, [result = std::move(result), beforeLeaving = std::move(beforeLeaving)] {
            // The result is read before the pop, while the leaving scene is still on the stack to
            // answer.
            Scene* results = ArcadeResults::create(result());
            // Calling an empty std::function throws, and this one is empty by default; `result`
            // has no such test and must be set.
            if (beforeLeaving)
                beforeLeaving();
            SceneManager* manager = SceneManager::getInstance();
            manager->popScene();
            if (results != nullptr)
                manager->pushScene(results);
        });
    // This may be the last reference, so `scene` must not be used after it.
    scene->release();
}
