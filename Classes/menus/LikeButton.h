#pragma once

#include <functional>
#include <string>

#include "engine/nodes/Sprite.h"

namespace engine {
class Ref;
class Touch;
}

// The like toggle of a challenge tile: a tap flips it and reports the new state to its owner,
// which stores it. A touch that leaves the button is abandoned for good.
class LikeButton : public engine::Sprite {
public:
    using LikeUpdateCallback = std::function<void(engine::Ref*, bool)>;

    static LikeButton* create(bool isLike, std::string likeStr, std::string likeDisableStr);

    LikeButton();
    bool init() override;
    void initListener();
    void initView();

    void setIsLikeUpdateCallback(const LikeUpdateCallback& callback) { m_likeUpdateCallback = callback; }
    // Shows the state without telling the owner.
    void updateIsLike(bool isLike);

    virtual const std::string& getLikeStr() const { return m_LikeStr; }
    virtual void setLikeStr(const std::string& name) { m_LikeStr = name; }
    virtual const std::string& getLikeDisableStr() const { return m_LikeDisableStr; }
    virtual void setLikeDisableStr(const std::string& name) { m_LikeDisableStr = name; }
    virtual bool getIsLike() const { return m_IsLike; }
    virtual void setIsLike(bool isLike) { m_IsLike = isLike; }

private:
    bool containsLocal(engine::Touch* touch) const;

    std::string m_LikeStr;                    // frame shown while liked
    std::string m_LikeDisableStr;             // frame shown while not liked
    bool m_IsLike = false;
    bool m_touchAbandoned = false;            // the current touch left the button
    LikeUpdateCallback m_likeUpdateCallback;  // told the new state after a tap
};
