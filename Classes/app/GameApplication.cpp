/*
 * Starts the game and follows it in and out of the background. The launch handler runs a fixed
 * sequence of decoder, promotion catalogue, search paths and screen fit, and creates the loading
 * scene last so that it finds all of them in place. The background and foreground handlers mirror
 * each other, each ending with a notification that scenes can observe.
 */
#include "app/GameApplication.h"

#include <cstdlib>
#include <ctime>

#include "app/GameConfig.h"
#include "app/ResourceKey.h"
#include "common/CSceneEx.h"
#include "common/CStrinCfg.h"
#include "myad/CHttpServer.h"
#include "myad/CMyGamesManager.h"
#include "myad/CPlatformDelegate.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/SceneManager.h"
#include "gui/zemDataDecode.h"
#include "screens/LoadingScene.h"

using namespace engine;

void appInit()
{
    // The pointer is not kept here, since main() reaches the object through
    // engine::Application::getInstance().
    new GameApplication();
}

GameApplication::GameApplication()
{
    srand48(static_cast<long>(std::time(nullptr)));
}

GameApplication::~GameApplication()
{
    CStrinCfg::releaseInstance();
    releasePromotionServices();
    AudioEngine::end();
}

void GameApplication::initGLContextAttrs()
{
    GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    setGLContextAttrs(attrs);
}

bool GameApplication::applicationDidFinishLaunching()
{
    // Before any file is read, the loading scene's splash included.
    installResourceDecoder();
    // Seeding again makes the numbers drawn from here on independent of how many were drawn
    // earlier. The seed counts whole seconds, so two launches within the same second get the same
    // sequence.
    srand48(static_cast<long>(std::time(nullptr)));
    SceneManager* manager = SceneManager::getInstance();
    manager->setDisplayStats(false);
    startCrossPromotion();
    FileUtils::getInstance()->addSearchPath("littleGames");
    FileUtils::getInstance()->addSearchPath("littleGames/config");
    placeBanner();
    // Set before the fitter's first use, which fixes its numbers for good.
    GameConfig::setDesignDeviceSize(Size(kDesignWidth, kDesignHeight));
    GameConfig::getInstance()->adpativeScreen();
    CSceneEx::setEnableBgColor(false);
    manager->replaceScene(LoadingScene::create());
    return true;
}

void GameApplication::applicationDidEnterBackground()
{
    SceneManager::getInstance()->stopAnimation();
    AudioEngine::getInstance()->pauseBackgroundMusic();
    // Posted once the frame loop has stopped, so an observer must finish its work in its handler
    // and not wait for another frame.
    NotificationCenter::getInstance()->postNotification("pause");
}

void GameApplication::applicationWillEnterForeground()
{
    SceneManager::getInstance()->startAnimation();
    AudioEngine::getInstance()->resumeBackgroundMusic();
    NotificationCenter::getInstance()->postNotification("resume");
}

void GameApplication::installResourceDecoder()
{
    FileUtils* files = FileUtils::getInstance();
    files->setDataDecodeFun(zem_DataDecodeFun);
    // Decoding is switched on per extension, so another scrambled file type needs its own line
    // here.
    files->setEnableDataCrypto("png", kResourceKey);
    files->setEnableDataCrypto("jpg", kResourceKey);
}

void GameApplication::startCrossPromotion()
{
    // The language list is filled before the catalogue exists: creating it appends the
    // language folder to the search paths.
    CMyGamesManager::addLanguage(1);
    CMyGamesManager::addLanguage(0);
    CMyGamesManager::getInstance()->setFilterString("Lumbrastel");
}

void GameApplication::placeBanner()
{
    CPlatformDelegate* platform = CPlatformDelegate::getInstance();
    platform->setBannerIsAtTop(false);
    platform->setBannerVisible(false);
}

void GameApplication::releasePromotionServices()
{
    // The catalogue goes before the server client that serves it.
    CMyGamesManager::releaseInstance();
    CHttpServer::releaseInstance();
}
