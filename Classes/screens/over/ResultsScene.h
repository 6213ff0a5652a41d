#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "common/CSceneEx.h"
#include "engine/base/Selectors.h"
#include "engine/math/Color.h"

namespace engine {
class Label;
class Ref;
class Sprite;
}
class MySprite;

// What the song results and the challenge results do alike: entering once, the backdrop, the
// level-up or rate-us prompt, the gold plate, the rewarded-video offer and its sibling banner,
// the row of buttons, home and back. Each results scene keeps its own texts, numbers and
// handlers; only the steps that are the same in both stand here.
class ResultsScene : public CSceneEx {
public:
    static constexpr int kVideoReward = 50;
    static constexpr float kDialogDelay = 0.5f;
    static constexpr float kVideoRewardDelay = 1.0f;
    static constexpr int kLevelUpZOrder = 101;
    static constexpr int kRateZOrder = 501;

    ~ResultsScene() override;

    void onExit() override;
    void onkeyBack() override;

    void onHomeClick(engine::Ref* sender);
    void onRateDialogShow(float dt);
    void showVellicoAds();

    engine::Label* getGoldLabel() const { return m_goldLabel; }
    engine::Sprite* getPanel() const { return m_panel; }
    MySprite* getVideoButton() const { return m_videoButton; }

protected:
    struct Button {
        const char* image;
        float x;  // of the screen width
        std::function<void(engine::Ref*)> onClick;
    };

    // Shows the banner ads and enters the stage; true only at the first entry, when the view
    // and its rewards are to be made.
    bool enterStage();
    // The home background with its particles; the play counts for the rate-us prompt.
    void addBackdrop();
    // A level gained by this play is paid at once and its dialog follows `onLevelUp` after the
    // dialog delay; otherwise the rate-us prompt may follow. Returns the level-up gold paid.
    int payLevelUpOrAskRate(int challengeId, engine::SEL_SCHEDULE onLevelUp);
    // The gold plate and the level bar along the panel's foot; the plate shows `gold`.
    void addGoldPlate(int gold);
    // The rewarded-video button `gapBelowPanel` under the panel where a video is loaded,
    // otherwise the sibling banner.
    void addVideoOffer(float gapBelowPanel, const engine::Color3B& amountColour,
                       std::function<void(engine::Ref*)> onClick);
    // The video's gold is paid now, so that leaving the results during the wait before the
    // animation `after` forfeits nothing.
    void payVideoReward(engine::SEL_SCHEDULE after);
    // The watched video's button gives way to the sibling banner, with the bonus sound.
    void dropVideoButton();
    void addButtons(std::initializer_list<Button> buttons);
    // A character-map label, or an empty one where its image does not load.
    static engine::Label* atlasLabel(const std::string& text, const char* image, int width, int height, char first);

    int m_levelUpReward = 0;  // paid with the results, shown on the gold label when its dialog opens
    MySprite* m_videoButton = nullptr;
    engine::Label* m_goldLabel = nullptr;
    engine::Sprite* m_panel = nullptr;
    MySprite* m_siblingBanner = nullptr;
    // The rewarded video may end after the scene has gone; its handler checks this first.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

private:
    bool m_isBuilt = false;  // the view and its rewards are made once, at the first entry
};
