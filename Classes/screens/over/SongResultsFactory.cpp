#include "screens/over/SongResultsFactory.h"

#include "arcade/ArcadeResults.h"
#include "challenge/ChallengeSceneTable.h"
#include "game/GameScene.h"
#include "screens/over/ChallengeGameOverScene.h"
#include "screens/over/GameOverScene.h"

void SongResultsFactory::install()
{
    static SongResultsFactory factory;
    GameResults::setInstance(&factory);
    ArcadeResults::setFactory(&SongResultsFactory::createArcadeResults);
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

engine::Scene* SongResultsFactory::createEndlessResults(int score)
{
    ChallengeGameOverScene* results = ChallengeGameOverScene::create();
    if (results == nullptr)
        return nullptr;
    results->setScore(score);
    return results;
}

engine::Scene* SongResultsFactory::createArcadeResults(const ArcadeResults::Result& result)
{
    ChallengeGameOverScene* results = ChallengeGameOverScene::create();
    if (results == nullptr)
        return nullptr;
    // The race's failure is marked before its score, and its success hands only the time.
    if (result.isFail)
        results->setIsFail(true);
    if (result.hasScore)
        results->setScore(result.score);
    if (result.hasTime)
        results->setTimeCost(result.timeCost);
    return results;
}
