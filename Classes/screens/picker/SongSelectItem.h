#pragma once

#include <functional>

#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
class Scale9Sprite;
class Sprite;
}
class CrownsView;
class MySprite;
class SongRecordModel;

// One row of the song picker: the random-song row (no song) or one song of the list, with its
// state icon, title, crowns and the play button, price or level that its state calls for.
class SongSelectItem : public engine::Node {
public:
    using SongCallback = std::function<void(engine::Ref*, SongRecordModel*)>;

    static constexpr const char* kSongSelectNotification = "song_select";
    static constexpr float kDragCancelDistance = 5.0f;
    static constexpr float kBackgroundOverhang = 36.0f;
    static constexpr float kTitleMargin = 24.0f;  // between a title's end and the card's right edge

    static SongSelectItem* create(SongRecordModel* song, float width, float height);

    SongSelectItem();
    ~SongSelectItem() override;

    bool init() override;

    virtual float getHeight() { return m_height; }
    virtual void setHeight(float height) { m_height = height; }
    virtual float getWidth() { return m_width; }
    virtual void setWidth(float width) { m_width = width; }
    virtual SongRecordModel* getSong() { return m_song; }
    virtual void setSong(SongRecordModel* song) { m_song = song; }

    void setSongCallback(const SongCallback& callback) { m_songCallback = callback; }
    void initView();
    void initListener();
    void updateView(SongRecordModel* song);
    void updateButton();
    void select();
    void onBtnCallback(engine::Ref* sender);
    void onSongSelectNotified(engine::Ref* sender);

    engine::Label* getTitleLabel() const { return m_titleLabel; }
    engine::Label* getIndexLabel() const { return m_indexLabel; }
    engine::Label* getLevelLabel() const { return m_levelLabel; }
    engine::Label* getPriceLabel() const { return m_priceLabel; }
    engine::Sprite* getStateIcon() const { return m_stateIcon; }
    engine::Sprite* getLockButton() const { return m_lockButton; }
    MySprite* getPlayButton() const { return m_playButton; }
    CrownsView* getCrownsView() const { return m_crownsView; }
    engine::Sprite* getNewBadge() const { return m_newBadge; }
    engine::Scale9Sprite* getBackground() const { return m_background; }

private:
    bool isChosen() const;
    // The look of the state icon and title; built says which meaning of unlocked applies.
    void applyLook(bool built);
    void fitTitle();
    bool isInside(const engine::Vec2& point) const;

    float m_height = 0.0f;
    float m_width = 0.0f;
    SongRecordModel* m_song = nullptr;         // null on the random-song row; owned by the record manager
    engine::Scale9Sprite* m_background = nullptr;
    SongCallback m_songCallback;
    engine::Label* m_indexLabel = nullptr;
    engine::Label* m_titleLabel = nullptr;
    engine::Sprite* m_stateIcon = nullptr;
    engine::Sprite* m_lockButton = nullptr;    // a picture only; holds the coin and the price
    MySprite* m_playButton = nullptr;
    engine::Label* m_levelLabel = nullptr;
    engine::Label* m_priceLabel = nullptr;
    CrownsView* m_crownsView = nullptr;
    engine::Sprite* m_newBadge = nullptr;
    engine::Vec2 m_touchStart;                 // in the background's coordinates
    bool m_touchCancelled = false;
};
