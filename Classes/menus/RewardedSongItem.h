#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {
class Label;
class Ref;
class Scale9Sprite;
class Sprite;
}
class MySprite;
class SongRecordModel;

// A song that a new level unlocks, as a row with a play button.
class RewardedSongItem : public engine::Node {
public:
    using SongCallback = std::function<void(RewardedSongItem*, SongRecordModel*)>;
    static constexpr float kBackgroundOverhang = 36.0f;  // the card reaches this far under the row
    static constexpr float kButtonMargin = 14.0f;        // between the play button and the card's edge

    static RewardedSongItem* create(SongRecordModel* song, float width, float height);

    RewardedSongItem();
    bool init() override;
    void initView();

    void setSongCallback(const SongCallback& callback) { m_songCallback = callback; }
    void onBtnCallback(engine::Ref* sender);

    virtual float getHeight() const { return m_Height; }
    virtual void setHeight(float height) { m_Height = height; }
    virtual float getWidth() const { return m_Width; }
    virtual void setWidth(float width) { m_Width = width; }
    virtual SongRecordModel* getSong() const { return m_Song; }
    virtual void setSong(SongRecordModel* song) { m_Song = song; }

    MySprite* getPlayButton() const { return m_playButton; }
    engine::Scale9Sprite* getBackground() const { return m_background; }
    engine::Label* getTitle() const { return m_title; }

private:
    float m_Height = 0.0f;                     // set before the row is built
    float m_Width = 0.0f;                      // set before the row is built
    SongRecordModel* m_Song = nullptr;         // not owned
    engine::Scale9Sprite* m_background = nullptr; // child
    SongCallback m_songCallback;               // what the play button triggers; empty until set
    engine::Sprite* m_icon = nullptr;          // child
    engine::Label* m_title = nullptr;          // child
    MySprite* m_playButton = nullptr;          // child
};
