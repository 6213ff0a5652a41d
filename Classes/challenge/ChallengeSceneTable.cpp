/*
 * Tells the launcher how to make the scene of a challenge kind and when to push it. The constant
 * table kBuiltIn holds both facts; a second array of creators is filled from it on first use, and
 * replacing or resetting creators changes only that copy. Push timing is read from the constant
 * table, so it stays the same whatever creator is installed.
 */
#include "challenge/ChallengeSceneTable.h"

#include <array>
#include <utility>

#include "arcade/CandleModeScene.h"
#include "arcade/ClassicGameScene.h"
#include "arcade/LightningModeScene.h"
#include "engine/scene/Scene.h"
#include "game/GameScene.h"
#include "LittleGames/blockten/BlockTen.h"
#include "LittleGames/dian/Dian.h"
#include "LittleGames/flysky/FlySky.h"
#include "LittleGames/huan/GameLayer.h"
#include "LittleGames/jieti/jieti.h"
#include "LittleGames/jingubang/CJinGuBang.h"
#include "LittleGames/merge/Two.h"
#include "LittleGames/physics/CircleJumpScene.h"
#include "LittleGames/physics/CrossingScene.h"
#include "LittleGames/physics/FlapScene.h"
#include "LittleGames/physics/SwingScene.h"
#include "LittleGames/pyramid/PyrmidMode.h"
#include "LittleGames/rotation/CRotationBall.h"
#include "LittleGames/shootmoon/CShootMoon.h"
#include "LittleGames/weibu/CWeiBu.h"

namespace {

// The creator is filed under the row's kind, but the push timing is looked up by the row's
// position. Rows must therefore stand in the order of the enum's values, or a kind would get
// another kind's timing.
struct Entry {
    eGameMode kind;
    ChallengeSceneTable::Push push;
    // Null until the kind's game is built; then the game's own create, as noted beside it.
    engine::Scene* (*create)();
};

using Push = ChallengeSceneTable::Push;

// The mode goes in through a setter, so plain create is not enough for the table. A null from
// create is passed on unchanged, and the launcher logs it. The wrapper also gives the function the
// Scene pointer return type that the table's function pointers need.
engine::Scene* createPinIt()
{
    Dian* scene = Dian::create();
    if (scene != nullptr)
        scene->setModeString("gaoji");
    return scene;
}

engine::Scene* createJieTi()
{
    jieti* scene = jieti::create();
    if (scene != nullptr)
        scene->setModeString("jgaoji");
    return scene;
}

// By kind. The song-mode scene takes its play mode right after create: 0 the song mode,
// 4 the endless song mode.
const Entry kBuiltIn[GM_COUNT] = {
    {GM_Vellico, Push::AT_ONCE, &GameScene::createSongMode},
    {GM_Endless, Push::AT_ONCE, &GameScene::createEndlessMode},
    {GM_JingDian, Push::AT_ONCE, &ClassicGameScene::createRace},
    {GM_Relay, Push::AT_ONCE, &ClassicGameScene::createRelay},
    {GM_JinGuBang, Push::AFTER_BANNER, [] { return static_cast<engine::Scene*>(CJinGuBang::create()); }},
    {GM_FLYSKY, Push::AFTER_BANNER, &FlySky::createPhysicsScene},
    {GM_PinIt, Push::AT_ONCE, &createPinIt},
    {GM_Orbits, Push::AFTER_BANNER, []() -> engine::Scene* { return GameLayer::create(); }},
    {GM_Move, Push::AFTER_BANNER, []() -> engine::Scene* { return CWeiBu::create(); }},
    {GM_DaYueLiang, Push::AFTER_BANNER, []() -> engine::Scene* { return CShootMoon::create(); }},
    {GM_JieTi, Push::AT_ONCE, &createJieTi},
    {GM_Pyramid, Push::AFTER_BANNER, []() -> engine::Scene* { return PyrmidMode::create(); }},
    {GM_Rotate, Push::AFTER_BANNER, []() -> engine::Scene* { return CRotationBall::create(); }},
    {GM_None, Push::NONE, nullptr},
    {GM_Candle, Push::AFTER_BANNER, &CandleModeScene::createScene},
    {GM_BlockTen, Push::AFTER_BANNER, [] { return static_cast<engine::Scene*>(BlockTen::create()); }},
    {GM_Merge, Push::AFTER_BANNER, &Two::createScene},
    {GM_Timed, Push::AT_ONCE, &ClassicGameScene::createTimed},
    {GM_Lightning, Push::AFTER_BANNER, &LightningModeScene::createScene},
    {GM_CircleJump, Push::AFTER_BANNER, &CircleJumpScene::createPhysicsScene},
    {CM_Crossing, Push::AFTER_BANNER, &CrossingScene::createPhysicsScene},
    {GM_Hidden, Push::AT_ONCE, &ClassicGameScene::createHidden},
    {GM_Flap, Push::AFTER_BANNER, &FlapScene::createPhysicsScene},
    {GM_Frozen, Push::AT_ONCE, &ClassicGameScene::createFrozen},
    {GM_Swing, Push::AFTER_BANNER, &SwingScene::createPhysicsScene},
};

// A kind without a built-in creator keeps an empty function, which tests as false in the launcher.
std::array<ChallengeSceneTable::Creator, GM_COUNT> builtInCreators()
{
    std::array<ChallengeSceneTable::Creator, GM_COUNT> creators;
    for (const Entry& entry : kBuiltIn)
        if (entry.create != nullptr)
            creators[entry.kind] = entry.create;
    return creators;
}

std::array<ChallengeSceneTable::Creator, GM_COUNT>& creators()
{
    // Built on the first call and then kept, so a replacement lasts until it is replaced again or
    // the creators are reset.
    static std::array<ChallengeSceneTable::Creator, GM_COUNT> table = builtInCreators();
    return table;
}

bool inRange(eGameMode kind)
{
    // Both bounds matter because the kind is used directly as an array index, and an enum variable
    // can hold a number that is none of its names.
    return kind >= 0 && kind < GM_COUNT;
}

} // namespace

ChallengeSceneTable::Creator ChallengeSceneTable::getCreator(eGameMode kind)
{
    // Returns a copy, so a creator already fetched is not affected by a later setCreator.
    return inRange(kind) ? creators()[kind] : Creator();
}

ChallengeSceneTable::Push ChallengeSceneTable::getPush(eGameMode kind)
{
    return inRange(kind) ? kBuiltIn[kind].push : Push::NONE;
}

void ChallengeSceneTable::setCreator(eGameMode kind, Creator creator)
{
    // A kind marked NONE refuses a creator: the launcher pushes only for the other two timings, so
    // a scene made for it would never be shown.
    if (inRange(kind) && kBuiltIn[kind].push != Push::NONE)
        creators()[kind] = std::move(creator);
}

void ChallengeSceneTable::resetCreators()
{
    creators() = builtInCreators();
}
