#pragma once

#include "common/CSceneEx.h"

class BlockTenGameLayer;

// The scene of the block-placing puzzle. It moves the ad banner to the top while it is shown,
// asks for an interstitial in advance and builds its game layer when it enters the stage.
class BlockTen : public CSceneEx {
public:
    static constexpr const char* kSheet = "blockten/blockten.plist";

    static BlockTen* create();

    bool init() override;
    void initView();
    void onEnter() override;
    void onExit() override;
    // Shows an interstitial at once and leaves without the results.
    void onkeyBack() override;

    // The game layer built last, or null before the scene entered the stage.
    BlockTenGameLayer* getGameLayer() const { return m_gameLayer; }

private:
    BlockTenGameLayer* m_gameLayer = nullptr; // child
};
