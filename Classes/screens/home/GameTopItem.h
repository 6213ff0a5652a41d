#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/math/Vec2.h"
#include "engine/nodes/Sprite.h"

namespace engine {
class Label;
class Node;
class Ref;
}
class ChallengeModel;
class MySprite;

// The featured challenge card at the top of the home tab: the challenge's big icon under two
// chains of expanding rings, its name, best score, world record and the share of players beaten.
class GameTopItem : public engine::Sprite {
public:
    using ChallengeCallback = std::function<void(engine::Ref*, ChallengeModel*)>;
    static constexpr const char* kBackground = "img/home_top_item_bg.png";
    static constexpr const char* kDigits = "img/number/home_num.png";
    static constexpr int kDigitWidth = 31;
    static constexpr int kDigitHeight = 55;
    static constexpr float kRingTime = 2.0f;
    static constexpr float kRingStartScale = 0.95f;
    static constexpr float kRingEndScale = 1.3f;

    // Null when the background cannot be loaded.
    static GameTopItem* create(ChallengeModel* challenge);
    // The three number texts: best score, world record, beat rate.
    static std::string bestText(const ChallengeModel* challenge);
    static std::string worldText(const ChallengeModel* challenge);
    static std::string rateText(const ChallengeModel* challenge);

    GameTopItem();
    ~GameTopItem() override;

    virtual ChallengeModel* getChallenge() const { return m_challenge; }
    virtual void setChallenge(ChallengeModel* challenge) { m_challenge = challenge; }

    // The sprite's file initialisation calls init() itself, so the card's own step has its
    // own name.
    bool initCard();
    void initView();
    void updateView();
    void updateView(ChallengeModel* challenge);
    void setChallengeCallback(const ChallengeCallback& callback) { m_challengeCallback = callback; }
    void onGameChangeClicked(engine::Ref* sender);
    void onRingAniStartCallback(engine::Ref* sender);
    void onRankClicked(engine::Ref* sender);
    void onStartClicked(engine::Ref* sender);
    void onGameServiceConnected();
    void onLanguageNotified(engine::Ref* sender);

    MySprite* getIconButton() const { return m_iconButton; }
    engine::Label* getNameLabel() const { return m_nameLabel; }
    engine::Label* getBestLabel() const { return m_bestLabel; }
    engine::Label* getWorldLabel() const { return m_worldLabel; }
    engine::Label* getRateLabel() const { return m_rateLabel; }
    // Null when the card has no challenge.
    MySprite* getPlayButton() const { return m_playButton; }

private:
    ChallengeModel* m_challenge = nullptr;
    MySprite* m_iconButton = nullptr;
    engine::Label* m_nameLabel = nullptr;
    engine::Label* m_bestLabel = nullptr;
    engine::Label* m_worldLabel = nullptr;
    engine::Label* m_rateLabel = nullptr;
    engine::Label* m_playLabel = nullptr;
    engine::Vec2 m_touchPoint;
    ChallengeCallback m_challengeCallback;
    MySprite* m_playButton = nullptr;
    // The game service may connect after the card has gone; its callback checks this first.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
