/*
 * Builds the scene with three tab pages and passes control between them and the tab bar. The
 * constructor lays out every view, then starts an asynchronous texture load whose callback is
 * static. Activating a tab makes the bar call onTabActived(), which refreshes the page just shown,
 * while onEnter() refreshes the views that may be out of date after another scene was on top. A
 * page or top bar that could not be created stays null, and the methods test for that before each
 * use.
 */
#include "screens/home/HomeScene.h"

#include "app/GameConfig.h"
#include "data/GameData.h"
#include "engine/base/Log.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "gui/zemSprites.h"
#include "menus/PersonLayer.h"
#include "screens/challenges/ChallengeLayer.h"
#include "screens/home/HomePageLayer.h"
#include "screens/home/TabUiControl.h"
#include "screens/top/TopLayer.h"

#include <cstdio>
#include <cstdlib>

using namespace engine;

// The constructor has already built the views when init() runs, so a failed init() deletes a fully
// laid out scene. On success the scene is autoreleased, and the caller has to hand it to an owner
// such as the scene stack.
HomeScene* HomeScene::create()
{
    auto* scene = new HomeScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

HomeScene::HomeScene()
{
    initView();
    // The tile games draw from this sheet; the home scene does not wait for it. A load that
    // completes after the scene has gone still fills the cache.
    TextureCache::getInstance()->addImageAsync(kGameTexture, &HomeScene::onGameTextureLoadded);
}

HomeScene::~HomeScene() = default;

void HomeScene::initView()
{
    const Size win = SceneManager::getInstance()->getVisibleSize();
    const float W = win.width;
    const float H = win.height;

    Sprite* background = zem_CreateSprite("img/home_bg.jpg");
    background->setScale(GameConfig::getInstance()->getBgScale());
    background->setPosition(Vec2(W / 2, H / 2));
    addChild(background, -1);

    // The particle effects are decoration: if one cannot be created, the scene goes on without it.
    if (ParticleSystemQuad* stars = ParticleSystemQuad::create("particle/home_bg_1.plist")) {
        stars->setPosition(perVec(0.5f, 0.5f));
        addChild(stars, 0);
    }
    if (ParticleSystemQuad* hearts = ParticleSystemQuad::create("particle/heart.plist")) {
        hearts->setPosition(perVec(0.5f, 0.1f));
        addChild(hearts, 1);
    }

    m_topLayer = TopLayer::create();
    if (m_topLayer != nullptr) {
        m_topLayer->setAnchorPoint(Vec2(0.5f, 1.0f));
        m_topLayer->setPosition(perVec(0.5f, 1.0f));
        addChild(m_topLayer, 1);
    }

    m_personLayer = PersonLayer::create();
    m_challengeLayer = ChallengeLayer::create();
    m_homePageLayer = HomePageLayer::create();
    // The casts give the braced list one element type, which the loop needs. All pages start at
    // order 0; ActiveTab() below raises the active one to 1 and moves the others out of the
    // window.
    for (Node* page : {static_cast<Node*>(m_personLayer), static_cast<Node*>(m_challengeLayer),
                       static_cast<Node*>(m_homePageLayer)})
        if (page != nullptr)
            addChild(page, 0);

    m_settingsButton = Button::create("img/button/tab_person.png", "img/button/tab_person_pressed.png");
    Button* homeButton = Button::create("img/button/tab_level.png", "img/button/tab_level_pressed.png");
    Button* challengesButton =
        Button::create("img/button/tab_challenge.png", "img/button/tab_challenge_pressed.png");

    // The tab bar takes this array over and frees it with delete[], so it must come from new[] and
    // must not be freed here. A slot's position becomes its button's tag, and so the index that
    // onTabActived() receives.
    auto* data = new STabBtnData[kTabCount];
    data[kTabHome].button = homeButton;
    data[kTabHome].page = m_homePageLayer;
    data[kTabChallenges].button = challengesButton;
    data[kTabChallenges].page = m_challengeLayer;
    data[kTabSettings].button = m_settingsButton;
    data[kTabSettings].page = m_personLayer;

    m_tabBar = TabUiControl::create(data, kTabCount, W, H * 0.1f, zem_CreateSprite("img/home/tab_bg.png"),
                                    zem_CreateSprite("img/home/tab_bg_highlight.png"));
    if (m_tabBar == nullptr) {
        log::error("home", "the tab bar could not be built");
        return;
    }
    // Set before the first ActiveTab(), so that opening the home tab already runs onTabActived()
    // and fills the home page.
    m_tabBar->SetActiveCallback([this](int index) { onTabActived(index); });
    addChild(m_tabBar, 2);
    m_tabBar->ActiveTab(kTabHome, false);
}

void HomeScene::onEnter()
{
    GameData::getInstance()->setBannterAdsVisible(false);
    CSceneEx::onEnter();
    // Coming back from a pushed scene activates no tab, so the callback that normally refreshes a
    // page does not run and the refresh is done here. The settings page is left to its own tab
    // activation.
    if (m_homePageLayer != nullptr)
        m_homePageLayer->updateView();
    if (m_challengeLayer != nullptr)
        m_challengeLayer->updateView();
    if (m_topLayer != nullptr)
        m_topLayer->updateView();
    // Start-up measures run the program to its first home frame (bench/process_startup.py). A
    // one-shot of 0 s runs in the next frame, after this one is drawn.
    if (std::getenv(kExitAfterFirstFrame) != nullptr) {
        // Only the presence of the variable counts, so an empty value ends the run too.
        scheduleOnce(
            [](float) {
                std::printf("home: first frame drawn\n");
                // Output to a pipe is buffered in blocks, so the line is pushed out before the
                // program starts to end.
                std::fflush(stdout);
                SceneManager::getInstance()->end();
            },
            0.0f, "exitAfterFirstFrame");
    }
}

void HomeScene::onExit()
{
    CSceneEx::onExit();
}

void HomeScene::onkeyBack()
{
    SceneManager::getInstance()->end();
}

// Runs inside ActiveTab(), after the pages have been switched. Tapping the tab that is already
// active comes here as well and refreshes its page again.
void HomeScene::onTabActived(int index)
{
    switch (index) {
    case kTabHome:
        if (m_homePageLayer != nullptr)
            m_homePageLayer->updateView();
        break;
    case kTabChallenges:
        if (m_challengeLayer != nullptr)
            m_challengeLayer->updateView();
        break;
    case kTabSettings:
        if (m_personLayer != nullptr)
            m_personLayer->updatePersonInfo(0);
        break;
    default:
        break;
    }
}

void HomeScene::onGoldAdded(int amount)
{
    if (m_topLayer == nullptr)
        return;
    m_topLayer->updateView();
    m_topLayer->addGoldAni(amount);
}

// The argument is ignored and the texture is looked up by its key, so the sheet's frames are tied
// to the texture the cache holds under kGameTexture.
void HomeScene::onGameTextureLoadded(Texture* /*texture*/)
{
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kGameSheet,
                                                             TextureCache::getInstance()->getTextureForKey(kGameTexture));
}
