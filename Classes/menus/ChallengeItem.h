#pragma once

#include <functional>

#include "common/MySprite.h"

namespace engine {
class Label;
class Ref;
class Sprite;
}
class ChallengeModel;
class LikeButton;

// One tile of the challenges grid: icon, name, like toggle and new badge; a tap starts the
// challenge. It does not swallow touches, so a drag that starts on it still scrolls the grid.
class ChallengeItem : public MySprite {
public:
    using ChallengeSelectCallback = std::function<void(engine::Ref*, ChallengeModel*)>;

    static constexpr const char* kBackground = "img/challenge_item_bg.png";

    static ChallengeItem* create(ChallengeModel* model);

    ChallengeItem();
    ~ChallengeItem() override;
    // Not an override of init: the sprite's file loading runs init itself.
    bool initItem();

    void initView();
    void onClickCallback(engine::Ref* sender);
    void onLikeUpdated(engine::Ref* sender, bool liked);
    void onLanguageNotified(engine::Ref* sender);
    void setChallengeSelectCallback(const ChallengeSelectCallback& callback) { m_selectCallback = callback; }

    virtual ChallengeModel* getChallengeModel() const { return m_ChallengeModel; }
    virtual void setChallengeModel(ChallengeModel* model) { m_ChallengeModel = model; }

    engine::Label* getNameLabel() const { return m_nameLabel; }
    LikeButton* getLikeButton() const { return m_likeButton; }
    engine::Sprite* getNewBadge() const { return m_newBadge; }

private:
    ChallengeModel* m_ChallengeModel = nullptr; // not owned: the catalogue owns it
    ChallengeSelectCallback m_selectCallback;
    engine::Label* m_nameLabel = nullptr;        // child
    engine::Sprite* m_icon = nullptr;            // child
    LikeButton* m_likeButton = nullptr;          // child
    engine::Sprite* m_newBadge = nullptr;        // child
};
