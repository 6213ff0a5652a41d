#pragma once

#include "LittleGames/huan/BasicLayer.h"

namespace engine {
class Sprite;
}

// The ring game's tutorial: five instruction images that slide in from the right, one per
// step, then a closing button. The touch layer and the ring layer move it on.
class TipLayer : public BasicLayer {
public:
    static constexpr int kMaxStep = 5;
    static constexpr float kStartDelay = 1.0f;  // seconds before the first step
    static constexpr float kSlideTime = 0.5f;   // seconds a tip image slides in
    static constexpr float kSlideEaseRate = 2.0f;

    CREATE_FUNC(TipLayer);

    TipLayer() = default;
    ~TipLayer() override;

    bool init() override;
    // Only the target of the one-shot start timer.
    void update(float dt) override;

    virtual bool getIsTipMoveing();
    virtual void setIsTipMoveing(bool moving);
    virtual int getTipStep();
    virtual void setTipStep(int step);
    virtual bool getCanContinueNextStep();
    virtual void setCanContinueNextStep(bool canContinue);
    virtual engine::Sprite* getTipBg();
    virtual void setTipBg(engine::Sprite* tip);

    void initData();
    void initView();
    void nextStep();
    void createOtherCircle();
    void completeGuide();

private:
    bool m_isTipMoveing = false;          // a tip image is sliding in
    int m_tipStep = 0;                    // 0 before the first step, then 1 to 5
    bool m_canContinueNextStep = false;   // the next tap may act on this step
    engine::Sprite* m_tipBg = nullptr;    // child: the current step's instruction
};
