/*
 * Sets the stage for the block puzzle. init loads the sheet of square frames before the game layer
 * exists, since pieces look their frames up by name while they are built; a failed load is logged
 * and the scene still comes up. Entering the stage moves the banner, asks for an ad and only then
 * builds the layer.
 */
#include "LittleGames/blockten/BlockTen.h"

#include "LittleGames/blockten/BlockTenGameLayer.h"
#include "data/GameData.h"
#include "engine/base/Log.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/scene/SceneManager.h"
#include "myad/CPlatformDelegate.h"

using namespace engine;

BlockTen* BlockTen::create()
{
    return createAutoreleased<BlockTen>();
}

bool BlockTen::init()
{
    if (!CSceneEx::init())
        return false;
    // The pieces, the praise and the guide take their frames from this sheet.
    if (!SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet))
        log::error("blockten", "the sheet '%s' does not load; the pieces are drawn without squares", kSheet);
    return true;
}

void BlockTen::initView()
{
    m_gameLayer = BlockTenGameLayer::create();
    if (m_gameLayer != nullptr)
        addChild(m_gameLayer, 0);
}

void BlockTen::onEnter()
{
    CSceneEx::onEnter();
    CPlatformDelegate::getInstance()->setBannerIsAtTop(true);
    GameData::getInstance()->requestInterstitialAd();
    initView();
}

void BlockTen::onExit()
{
    // Takes back the banner setting made in onEnter, so that it does not outlast this scene.
    CSceneEx::onExit();
    CPlatformDelegate::getInstance()->setBannerIsAtTop(false);
}

void BlockTen::onkeyBack()
{
    GameData::getInstance()->showInterstitialAdForcly();
    SceneManager::getInstance()->popScene();
}
