#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Label;
class Ref;
}
class ChallengeModel;
class MultiLangLabelTTF;

// A wide tile of the home list for one hot or new challenge: crown, name, best score, a play
// button and a badge.
class HomeChallengeItem : public engine::Node {
public:
    using Callback = std::function<void(engine::Ref*, ChallengeModel*)>;

    static HomeChallengeItem* create(ChallengeModel* challenge, float width, float height, bool isHot, bool isNew);
    // "best_score" then the value: seconds with two decimals and a double quote for the
    // 50-tile race, an integer otherwise.
    static std::string bestScoreText(const ChallengeModel* challenge);

    HomeChallengeItem();
    ~HomeChallengeItem() override;

    virtual float getHeight() const { return m_height; }
    virtual void setHeight(float height) { m_height = height; }
    virtual float getWidth() const { return m_width; }
    virtual void setWidth(float width) { m_width = width; }
    virtual bool getIsHot() const { return m_isHot; }
    virtual void setIsHot(bool isHot) { m_isHot = isHot; }
    virtual bool getIsNew() const { return m_isNew; }
    virtual void setIsNew(bool isNew) { m_isNew = isNew; }
    virtual ChallengeModel* getChallenge() const { return m_challenge; }
    virtual void setChallenge(ChallengeModel* challenge) { m_challenge = challenge; }

    bool init() override;
    void initView();
    void updateView(ChallengeModel* challenge);
    void onClick(engine::Ref* sender);
    void setCallback(const Callback& callback) { m_callback = callback; }
    void onLanguageNotified(engine::Ref* sender);

    MultiLangLabelTTF* getNameLabel() const { return m_nameLabel; }
    MultiLangLabelTTF* getBestScoreLabel() const { return m_bestScoreLabel; }
    engine::Label* getPlayLabel() const { return m_playLabel; }
    engine::Node* getPlayButton() const { return m_playButton; }

private:
    float m_height = 0.0f;
    float m_width = 0.0f;
    bool m_isHot = false;
    bool m_isNew = false;
    ChallengeModel* m_challenge = nullptr;
    Callback m_callback;
    MultiLangLabelTTF* m_nameLabel = nullptr;
    MultiLangLabelTTF* m_bestScoreLabel = nullptr;
    engine::Label* m_playLabel = nullptr;
    engine::Node* m_playButton = nullptr;
};
