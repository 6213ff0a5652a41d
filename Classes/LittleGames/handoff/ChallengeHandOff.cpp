#include "LittleGames/handoff/ChallengeHandOff.h"

#include "data/GameData.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"
#include "screens/over/ChallengeGameOverScene.h"

using namespace engine;

void ChallengeHandOff::toResults(int score)
{
    GameData::getInstance()->showInterstitialAd(false, [score]() {
        ChallengeGameOverScene* results = ChallengeGameOverScene::create();
        SceneManager::getInstance()->popScene();
        if (results == nullptr) {
            log::error(kTag, "the challenge results did not build; leaving the game without them");
            return;
        }
        results->setScore(score);
        SceneManager::getInstance()->pushScene(results);
    });
}
