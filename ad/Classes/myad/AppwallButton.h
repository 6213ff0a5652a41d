#pragma once

#include "common/MySprite.h"
#include "engine/events/EventListenerTouchOneByOne.h"  // MySprite holds one by RefPtr

// An animated image button that asks the Java side to show the makers' app wall, then hides.
// Its analytics event is named after the node's name.
class AppwallButton : public MySprite {
public:
    static constexpr const char* kFirstFrame = "mobivista/mobvista_00000.png";
    static constexpr const char* kFrameFormat = "mobivista/mobvista_%05d.png";
    static constexpr const char* kAnimationName = "mobivista";
    static constexpr int kLastFrameNumber = 135;
    static constexpr float kFrameDelay = 0.0166f;

    static AppwallButton* create();

    void onEnter() override;
    using MySprite::init;
    bool init() override;

    void initView();
    void onButtonClicked(engine::Ref* sender);
};
