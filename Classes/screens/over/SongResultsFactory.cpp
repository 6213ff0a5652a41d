#include "screens/over/SongResultsFactory.h"

#include "challenge/ChallengeSceneTable.h"
#include "game/GameScene.h"
#include "screens/over/GameOverScene.h"

void SongResultsFactory::install()
{
    static SongResultsFactory factory;
    GameResults::setInstance(&factory);
    // The song runs start through the launcher; until its table names their scenes itself,
    // they are registered here, next to their results.
    if (!ChallengeSceneTable::getCreator(GM_Vellico))
        ChallengeSceneTable::setCreator(GM_Vellico, &GameScene::createSongMode);
    if (!ChallengeSceneTable::getCreator(GM_Endless))
        ChallengeSceneTable::setCreator(GM_Endless, &GameScene::createEndlessMode);
}

engine::Scene* SongResultsFactory::createSongResults(int crowns, int score, SongRecordModel* record)
{
    GameOverScene* results = GameOverScene::create();
    if (results == nullptr)
        return nullptr;
    results->setCrownNum(crowns);
    results->setScore(score);
    results->setRecord(record);
    return results;
}

engine::Scene* SongResultsFactory::createEndlessResults(int /*score*/)
{
    return nullptr;
}
