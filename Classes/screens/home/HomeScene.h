#pragma once

#include "common/CSceneEx.h"

namespace engine {
class Button;
class Texture;
}
class ChallengeLayer;
class HomePageLayer;
class PersonLayer;
class TabUiControl;
class TopLayer;

// The bottom scene for the whole run: background, top bar, the three tab pages and the tab
// bar along the bottom tenth of the window. It also starts loading the tile games' sheet.
class HomeScene : public CSceneEx {
public:
    static constexpr int kTabHome = 0;
    static constexpr int kTabChallenges = 1;
    static constexpr int kTabSettings = 2;
    static constexpr int kTabCount = 3;
    static constexpr const char* kGameTexture = "img/game.png";
    // Set in the environment, the program prints a line and ends once the first home frame is drawn.
    static constexpr const char* kExitAfterFirstFrame = "LUMBRASTEL_EXIT_AFTER_HOME";
    static constexpr const char* kGameSheet = "img/game.plist";

    static HomeScene* create();

    HomeScene();
    ~HomeScene() override;

    void onEnter() override;
    void onExit() override;
    // Ends the program: the home scene is the bottom of the stack.
    void onkeyBack() override;

    void onTabActived(int index);
    void onGoldAdded(int amount);
    // Static: it touches only the caches, so it is safe after the scene has gone.
    static void onGameTextureLoadded(engine::Texture* texture);

    TopLayer* getTopLayer() const { return m_topLayer; }
    TabUiControl* getTabBar() const { return m_tabBar; }
    PersonLayer* getPersonLayer() const { return m_personLayer; }
    HomePageLayer* getHomePageLayer() const { return m_homePageLayer; }
    ChallengeLayer* getChallengeLayer() const { return m_challengeLayer; }

private:
    void initView();

    TopLayer* m_topLayer = nullptr;
    TabUiControl* m_tabBar = nullptr;
    PersonLayer* m_personLayer = nullptr;
    HomePageLayer* m_homePageLayer = nullptr;
    ChallengeLayer* m_challengeLayer = nullptr;
    engine::Button* m_settingsButton = nullptr;
};
