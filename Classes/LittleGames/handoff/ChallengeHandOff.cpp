/*
 * Replaces a finished game's scene with a results scene once the interstitial ad step calls back,
 * and can lay a touch-blocking layer over a game. The results are built before the game is popped,
 * so a failed build still leads out of the game.
 */
#include "LittleGames/handoff/ChallengeHandOff.h"

#include "data/GameData.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/SceneManager.h"
#include "screens/over/ChallengeGameOverScene.h"

#include <utility>

using namespace engine;

void ChallengeHandOff::toResults(int score)
{
    toResults(score, nullptr);
}

void ChallengeHandOff::toResults(int score, ResultsMaker make)
{
    // Score and maker are captured by value, because the callback may run after this function has
    // returned.
    GameData::getInstance()->showInterstitialAd(false, [score, make = std::move(make)]() {
        Scene* results = make ? make(score) : makeChallengeResults(score);
        SceneManager* scenes = SceneManager::getInstance();
        if (results == nullptr) {
            log::error(kTag, "the challenge results did not build; leaving the game without them");
            scenes->popScene();
            return;
        }
        // Popping the game may release the last owner of what made the results.
        RefPtr<Scene> keep(results);
        scenes->popScene();
        scenes->pushScene(results);
    });
}

Scene* ChallengeHandOff::makeChallengeResults(int score)
{
    ChallengeGameOverScene* results = ChallengeGameOverScene::create();
    if (results == nullptr)
        return nullptr;
    results->setScore(score);
    return results;
}

LayerColor* ChallengeHandOff::addTouchShield(Node* parent, int zOrder, const Color4B& color)
{
    if (parent == nullptr)
        return nullptr;
    const Size win = SceneManager::getInstance()->getVisibleSize();
    LayerColor* overlay = LayerColor::create(color, win.width, win.height);
    // A layer ignores its anchor point by default; without this call the centred position would
    // shift it by half a window.
    overlay->setIgnoreAnchorPointForPosition(false);
    overlay->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    overlay->setPosition(win.width / 2, win.height / 2);
    overlay->setName("overlay");
    parent->addChild(overlay, zOrder);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Claiming each touch is what makes swallowing work. The listener is tied to the overlay, so
    // removing the overlay ends the blocking.
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    parent->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, overlay);
    return overlay;
}
