#pragma once

#include <string>

#include "common/MySprite.h"

// A circular image button: a MySprite clipped to a circle, across which a light streak sweeps
// from the upper left to the lower right every 2.52 s.
class SlashMySprite : public engine::Sprite {
public:
    static constexpr const char* kSlashFrame = "battle/rank_slash.png";

    // Null when the button cannot be made.
    static SlashMySprite* createWithSpriteFrameName(const std::string& frameName, const MySprite::ClickCallback& callback);

    using engine::Sprite::initWithSpriteFrameName;
    bool initWithSpriteFrameName(const std::string& frameName, const MySprite::ClickCallback& callback);

    MySprite* getButton() const { return m_button; }

private:
    MySprite* m_button = nullptr; // inside the clipping node
};
