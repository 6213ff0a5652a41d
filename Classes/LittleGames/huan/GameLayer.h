#pragma once

#include "common/CSceneEx.h"

class CircleLayer;
class ItemLayer;
class TipLayer;

// The ring runner's scene: stacks the ring layer, the touch layer and either the tutorial or
// the score bar on a white backdrop, counts a play on every entry, and hands the rings passed
// to the challenge results once the ring layer reports the end of the run.
class GameLayer : public CSceneEx {
public:
    static constexpr int kGameKind = 7;             // the ring runner's challenge kind
    static constexpr float kGameOverDelay = 0.5f;   // seconds from the death burst to the hand-off
    static constexpr float kBackgroundFactor = 0.7f; // the backdrop is the window divided by this
    static constexpr int kCircleLayerZ = 0;
    static constexpr int kTouchLayerZ = 50;
    static constexpr int kOverlayZ = 100;           // the tutorial or the score bar
    static constexpr int kBackgroundZ = -1;

    static GameLayer* create();

    GameLayer();
    ~GameLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    virtual CircleLayer* getCircleLayer();
    virtual void setCircleLayer(CircleLayer* layer);
    virtual TipLayer* getTipLayer();
    virtual void setTipLayer(TipLayer* layer);
    virtual ItemLayer* getItemLayer();
    virtual void setItemLayer(ItemLayer* layer);

    void initData();
    void initView();
    // Called once by the ring layer when the run ends.
    void gameOver();
    void onDelayGameOver(float dt);

    // Kept for a pause screen; nothing calls them.
    void pauseGame();
    void resumeGame();
    void loadAd(float dt);
    void updateMaxStar();
    void updateMaxCircle();
    void updateMaxStarAndCircle();

private:
    // Not owned: each layer is a child of the scene and lives as long as it.
    CircleLayer* m_circleLayer = nullptr; // null until the view is built
    TipLayer* m_tipLayer = nullptr;       // null unless the help flag was set at build time
    ItemLayer* m_itemLayer = nullptr;     // null while the tutorial is shown
};
