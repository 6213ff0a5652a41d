#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Node;
class Ref;
class ScrollView;
}
class SettingItem;

// The settings tab of the home scene: a rewarded video for gold, the sound switch, the
// invitation, the rating page, the language choice and the feedback mail.
class PersonLayer : public engine::Layer {
public:
    static constexpr int kVideoRewardGolds = 50;
    static constexpr const char* kVideoDesc = "video_desc";
    static constexpr const char* kVideoDesc2 = "video_desc_2";
    static constexpr const char* kItemBg = "img/setting_item_bg.png";
    static constexpr const char* kItemBgDisable = "img/setting_item_bg_disable.png";
    static constexpr const char* kKeyVideoAds = "setting_video_ads";
    static constexpr const char* kKeyAdsWaiting = "setting_ads_waiting";
    // The invitation's app link is the deployment's (a setting); its preview is the share banner
    // on the promotion server.
    static constexpr const char* kInviteLinkSetting = "LUMBRASTEL_INVITE_LINK";
    static constexpr const char* kInvitePreviewPath = "/share_banner.png";
    // The short alert of an invite tap without a link.
    static constexpr const char* kKeyInviteUnset = "setting_invite_unset";

    static PersonLayer* create();

    PersonLayer();
    ~PersonLayer() override;
    bool init() override;

    void initView();
    void updateScrollView();
    void updateVideoAds();
    void updatePersonInfo(float flag);
    void onLanguageNotified(engine::Ref* object);

    void onFeedbackClick(engine::Ref* sender);
    void onLanguageSetClick(engine::Ref* sender);
    void onRatingClick(engine::Ref* sender);
    void onInviteClick(engine::Ref* sender);
    void onVideoClick(engine::Ref* sender);
    void onVoiceChanged(bool on);
    void doAniAfterVideo(float dt);

    SettingItem* getVideoItem() const { return m_videoItem; }
    SettingItem* getSoundItem() const { return m_soundItem; }
    SettingItem* getLanguageItem() const { return m_languageItem; }
    SettingItem* getInviteItem() const { return m_inviteItem; }
    SettingItem* getRatingItem() const { return m_ratingItem; }
    SettingItem* getFeedbackItem() const { return m_feedbackItem; }
    engine::ScrollView* getScrollView() const { return m_scrollView; }

private:
    SettingItem* addItem(const char* icon, const char* titleKey, void (PersonLayer::*click)(engine::Ref*),
                         bool hasArrow);

    engine::ScrollView* m_scrollView = nullptr; // child
    engine::Node* m_container = nullptr;        // the scroll view's content, parent of the rows
    float m_contentHeight = 0.0f;               // the container's height
    SettingItem* m_languageItem = nullptr;
    SettingItem* m_videoItem = nullptr;
    SettingItem* m_inviteItem = nullptr;
    SettingItem* m_feedbackItem = nullptr;
    SettingItem* m_ratingItem = nullptr;
    SettingItem* m_soundItem = nullptr;
};
