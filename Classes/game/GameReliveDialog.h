#pragma once

#include "common/BaseDialog.h"

namespace engine {
class Label;
class ProgressTimer;
}

// The relive offer.
enum GAME_RELIVE_TYPE {
    GAME_RELIVE_TYPE_FREE = 0,       // the free relive of the day
    GAME_RELIVE_TYPE_VIDEO_GOLD = 1, // video or gold, two buttons
    GAME_RELIVE_TYPE_VIDEO = 2,
    GAME_RELIVE_TYPE_GOLD = 3,
};

// The modal offer of one relive after a run's first miss, with a five-second count-down. The
// confirm callback reports the choice through the dialog's type (0 free, 2 video, 3 gold); the
// dismiss callback a close or the end of the count-down. The dialog pays nothing itself.
class GameReliveDialog : public BaseDialog {
public:
    static constexpr float kCountDownSeconds = 5.0f;
    static constexpr int kGoldPrice = 50;
    static constexpr float kCountDownX = 0.5f;
    static constexpr float kCountDownY = 0.3125f;
    static constexpr float kButtonY = 0.1f;
    static constexpr float kVideoButtonX = 0.25f;
    static constexpr float kGoldButtonX = 0.75f;
    static constexpr float kFreeLabelSize = 29.0f;
    static const engine::Color3B kCounterColor;

    static GameReliveDialog* create(GAME_RELIVE_TYPE type);

    bool init() override;
    void onEnter() override;

    virtual GAME_RELIVE_TYPE getReliveType() const { return m_reliveType; }
    virtual void setReliveType(GAME_RELIVE_TYPE type) { m_reliveType = type; }

    void initView();
    void onVideoBtnCallback(engine::Ref* sender);
    void onDiamondBtnCallback(engine::Ref* sender);
    void onCountingDown(float dt);

    float getTimeLeft() const { return m_timeLeft; }
    engine::Label* getCountLabel() const { return m_countLabel; }
    engine::ProgressTimer* getRing() const { return m_ring; }

private:
    void addPrice(engine::Node* button);

    GAME_RELIVE_TYPE m_reliveType = GAME_RELIVE_TYPE_FREE; // the offer; 2 or 3 once offer 1 is chosen
    float m_timeLeft = kCountDownSeconds;                   // seconds
    engine::Label* m_countLabel = nullptr;                  // child of the background
    engine::ProgressTimer* m_ring = nullptr;                // child of the background
    bool m_viewBuilt = false;
};
