#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
}
class MySprite;

// Offers 50 gold for a rewarded video. It claims no touches of its own, so the screen below
// still reacts outside its buttons.
class VideoRewardDialog : public engine::Layer {
public:
    using Callback = std::function<void(engine::Ref*)>;

    static constexpr int kRewardGold = 50;
    static constexpr uint8_t kDimOpacity = 150;

    static VideoRewardDialog* create();
    ~VideoRewardDialog() override;

    void setVideoRewardedCallback(const Callback& callback) { m_rewardedCallback = callback; }
    void initView();
    void onCloseCallback(engine::Ref* sender);
    void onVideoBtnClicked(engine::Ref* sender);
    void onVideoRewarded();

    engine::Sprite* getBackground() const { return m_background; }
    MySprite* getCloseButton() const { return m_closeButton; }

private:
    Callback m_rewardedCallback;
    engine::Sprite* m_background = nullptr;
    MySprite* m_closeButton = nullptr;
    bool m_videoRequested = false; // this offer stored its handler in the video delegate
    // A video may end after the offer has closed; the stored handler checks this first.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
