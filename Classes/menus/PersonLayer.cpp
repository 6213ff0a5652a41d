/*
 * Builds a scrolling list of six setting rows and answers their taps. initView makes the rows and
 * updateScrollView then places them, so their positions are not final until that has run. The
 * video row is the one that changes over time: updateVideoAds redraws it from whether a rewarded
 * ad is loaded, on a language notice or when updatePersonInfo is called. A tap on it shows the ad,
 * the viewed callback adds the gold, and a second later the parent HomeScene is told of the gain.
 */
#include "menus/PersonLayer.h"

#include <cstdio>

#include "common/CStrinCfg.h"
#include "data/GameData.h"
#include "data/SongManager.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/platform/Settings.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/ScrollView.h"
#include "gui/zemSprites.h"
#include "language/MultiLangLabelTTF.h"
#include "language/MultiLanguageManager.h"
#include "menus/DiamondJumpAni.h"
#include "menus/LanguageSetScene.h"
#include "menus/SettingItem.h"
#include "menus/Switcher.h"
#include "myad/CAdsDelegate.h"
#include "myad/CPlatformDelegate.h"
#include "myad/CScreenCallback.h"
#include "myad/CServerSettings.h"
#include "myad/CSocialShareDelegate.h"
#include "screens/home/HomeScene.h"

using namespace engine;

namespace {
const Color3B kLanguageArrowColor{252, 115, 161};
const Color3B kAmountColor{83, 129, 182};
constexpr float kTitleSize = 32.0f;
constexpr float kRowGap = 14.0f;
constexpr float kTopMargin = 25.0f;
constexpr float kRowStep = 115.0f;
constexpr float kFirstRowOffset = 82.5f;

// The whole image file as the row's picture.
void setItemImage(Sprite* item, const char* file)
{
    Texture* texture = TextureCache::getInstance()->addImage(file);
    if (texture == nullptr) {
        log::warn("menus", "setting row image \"%s\" did not load", file);
        return;
    }
    // The rectangle takes the row's present size, not the texture's, so the enabled and disabled
    // images both have to match the row. A failed load above leaves the picture the row had.
    const Size& size = item->getContentSize();
    item->setSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, size.width, size.height)));
}
} // namespace

PersonLayer* PersonLayer::create()
{
    auto* layer = new PersonLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

PersonLayer::PersonLayer()
{
    // Registered before init, so a layer that fails to build is still unregistered by the
    // destructor when create deletes it.
    NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(PersonLayer::onLanguageNotified),
                                                   MultiLanguageManager::NOTIFY_LANGUAGE);
}

PersonLayer::~PersonLayer()
{
    NotificationCenter::getInstance()->removeObserver(this, MultiLanguageManager::NOTIFY_LANGUAGE);
}

bool PersonLayer::init()
{
    if (!Layer::init())
        return false;
    initView();
    return true;
}

// Makes a row centred across the width and adds it to the container; its height on the screen is
// left to updateScrollView. The title is a MultiLangLabelTTF because updateTitleStringKey changes
// no other kind of label.
SettingItem* PersonLayer::addItem(const char* icon, const char* titleKey, void (PersonLayer::*click)(Ref*),
                                  bool hasArrow)
{
    const float W = SceneManager::getInstance()->getVisibleSize().width;
    MultiLangLabelTTF* title = MultiLangLabelTTF::create(titleKey, kTitleSize, SettingItem::kTitleColor);
    // Stays empty when no click method is given, as for the sound row, whose switch takes the taps
    // instead.
    MySprite::ClickCallback callback;
    if (click != nullptr)
        callback = [this, click](Ref* sender) { (this->*click)(sender); };
    SettingItem* item = SettingItem::create(zem_CreateSprite(icon), callback, title, hasArrow,
                                            hasArrow ? kLanguageArrowColor : Color3B{0, 0, 0});
    item->setPositionX(W / 2);
    m_container->addChild(item);
    m_contentHeight += kRowGap;
    return item;
}

void PersonLayer::initView()
{
    const Size win = SceneManager::getInstance()->getVisibleSize();
    const float W = win.width;
    const float H = win.height;
    // addItem writes to the container and to m_contentHeight, so both are set before the first row
    // is made.
    m_container = Node::create();
    m_contentHeight = H * 0.156f;

    m_feedbackItem = addItem("person/item_icon_email.png", "setting_email", &PersonLayer::onFeedbackClick, false);
    m_languageItem = addItem("person/item_icon_language.png", "language", &PersonLayer::onLanguageSetClick, true);
    m_ratingItem = addItem("person/item_icon_rating.png", "setting_rating", &PersonLayer::onRatingClick, false);
    m_inviteItem = addItem("person/item_icon_invite.png", "setting_invite", &PersonLayer::onInviteClick, false);
    m_soundItem = addItem("person/item_icon_sound_on.png", "setting_sound", nullptr, false);

    // The switch's right edge sits at 0.967 of the row's width, where SettingItem puts its arrow.
    // Creating the switch reports nothing; the callback runs when a slide has ended.
    if (Switcher* switcher = Switcher::create(GameData::getInstance()->getIsVoiceEnable() ? 1 : 0)) {
        const Size& row = m_soundItem->getContentSize();
        switcher->setAnchorPoint(Vec2(1.0f, 0.5f));
        switcher->setPosition(Vec2(0.967f * row.width, 0.5f * row.height));
        m_soundItem->addChild(switcher);
        switcher->setChangedCallback([this](bool on) { onVoiceChanged(on); });
    }

    // The row starts enabled with its video title whatever the ad's state. updateVideoAds brings
    // it in line later, and onVideoClick asks about the ad again itself.
    m_videoItem = addItem("person/item_icon_video.png", kKeyVideoAds, &PersonLayer::onVideoClick, false);
    m_contentHeight += kTopMargin;

    const float V = H * 0.957f;
    m_scrollView = ScrollView::create(Size(W, V), m_container);
    m_scrollView->setDirection(ScrollView::Direction::VERTICAL);
    m_scrollView->setPosition(Vec2(0.0f, 0.0f));
    addChild(m_scrollView);
    // Comes last, since it needs the six rows, the scroll view and the final m_contentHeight.
    updateScrollView();
}

void PersonLayer::updateScrollView()
{
    const float W = SceneManager::getInstance()->getVisibleSize().width;
    const float Hc = m_contentHeight;
    // This array alone decides the order on the screen, top to bottom. A new row needs an entry
    // here and a higher count in the loop.
    SettingItem* fromTop[] = {m_videoItem, m_soundItem, m_inviteItem, m_ratingItem, m_languageItem, m_feedbackItem};
    // Row centres start 82.5 below the container's top and lie 115 apart: the video row is at Hc -
    // 82.5, the sound row at Hc - 197.5 and the feedback row, k = 5, at Hc - 657.5.
    for (int k = 0; k < 6; ++k)
        fromTop[k]->setPosition(Vec2(W / 2, Hc - kFirstRowOffset - kRowStep * k));
    m_container->setContentSize(Size(W, Hc));
    m_scrollView->setContentSize(m_container->getContentSize());
    // View height minus content height lines up the two top edges, so the list opens at its top; a
    // view of 900 and a content of 1000 would give -100.
    m_scrollView->setContentOffset(Vec2(0.0f, m_scrollView->getViewSize().height - Hc), false);
}

// Uses m_videoItem without a null test, so initView must have run before any call.
void PersonLayer::updateVideoAds()
{
    // The old picture and amount are found by name and removed first; otherwise repeated calls
    // would pile up copies, and a waiting row would still show a reward.
    if (Node* desc = m_videoItem->getChildByName(kVideoDesc)) {
        desc->stopAllActions();
        desc->removeFromParent();
    }
    if (Node* desc2 = m_videoItem->getChildByName(kVideoDesc2))
        desc2->removeFromParent();

    if (!CAdsDelegate::getInstance()->isRewardedAdLoaded()) {
        m_videoItem->setEnabled(false);
        setItemImage(m_videoItem, kItemBgDisable);
        m_videoItem->updateTitleStringKey(kKeyAdsWaiting);
        return;
    }
    m_videoItem->setEnabled(true);
    setItemImage(m_videoItem, kItemBg);
    // Set before addDescription, which measures the title's width to place the gold picture after
    // it.
    m_videoItem->updateTitleStringKey(kKeyVideoAds);

    Sprite* gold = zem_CreateSprite("home_top_gold.png");
    gold->setName(kVideoDesc);
    m_videoItem->addDescription(gold);

    char amount[16];
    std::snprintf(amount, sizeof amount, "/%d", kVideoRewardGolds);
    // The character map starts at '/', which comes right before '0' in ASCII. In "/50" the '/'
    // therefore takes cell 0, the '5' cell 6 and the '0' cell 1.
    if (Label* label = Label::createWithCharMap(amount, "img/number/person_info_ads.png", 26, 32, '/')) {
        label->setColor(kAmountColor);
        label->setAnchorPoint(Vec2(0.0f, 0.5f));
        // addDescription gave the picture a left anchor, so its x plus its width is its right
        // edge; the amount starts 5 beyond that.
        label->setPosition(Vec2(gold->getPositionX() + gold->getContentSize().width + 5, gold->getPositionY()));
        label->setName(kVideoDesc2);
        m_videoItem->addChild(label);
        label->runAction(getDiamondJumpAni(15));
    }
    gold->runAction(getDiamondJumpAni(15));
}

void PersonLayer::updatePersonInfo(float /*flag*/)
{
    updateVideoAds();
}

void PersonLayer::onLanguageNotified(Ref* /*object*/)
{
    // Title widths differ between languages, so the picture and the amount have to be placed anew.
    updateVideoAds();
}

void PersonLayer::onFeedbackClick(Ref* /*sender*/)
{
    CSocialShareDelegate::getInstance()->doFeedback();
}

void PersonLayer::onLanguageSetClick(Ref* /*sender*/)
{
    if (LanguageSetScene* scene = LanguageSetScene::create())
        SceneManager::getInstance()->pushScene(scene);
}

void PersonLayer::onRatingClick(Ref* /*sender*/)
{
    CPlatformDelegate::getInstance()->doRate();
}

void PersonLayer::onInviteClick(Ref* /*sender*/)
{
    // Sent before the link is tested, so a tap that ends in the alert raises the event too.
    CPlatformDelegate::getInstance()->doEventByName("facebook_invite");
    const std::string link = engine::Settings::get(kInviteLinkSetting);
    if (link.empty()) {
        // Nothing is sent without a link, but the tap is answered, as the other rows answer theirs.
        log::warn("settings", "no invitation link is set (%s); nothing to invite friends to", kInviteLinkSetting);
        CPlatformDelegate::getInstance()->doAlert(getLocalString(kKeyInviteUnset));
        return;
    }
    const std::string server = CServerSettings::getPromotionServerBase();
    // Without a server the preview is an empty string rather than a bare path with no host.
    const std::string preview = server.empty() ? std::string() : server + kInvitePreviewPath;
    CSocialShareDelegate::getInstance()->inviteFriend(link.c_str(), preview.c_str());
}

void PersonLayer::onVideoClick(Ref* /*sender*/)
{
    CAdsDelegate* ads = CAdsDelegate::getInstance();
    // The ad's state may have changed since the row was last redrawn, so the tap asks again.
    if (!ads->isRewardedAdLoaded())
        return;
    ads->m_viewedCallback = CScreenCallback::bind(this, [this]() {
        GameData* data = GameData::getInstance();
        // The gold is credited at once. The call scheduled below just tells the home scene, so if
        // it is lost no gold is lost with it.
        data->addGoldNum(kVideoRewardGolds);
        // Paid once per video; the delegate runs a copy of this function, so clearing its slot
        // here is safe.
        CAdsDelegate::getInstance()->m_viewedCallback = nullptr;
        scheduleOnce(schedule_selector(PersonLayer::doAniAfterVideo), 1.0f);
        CPlatformDelegate::getInstance()->doEventByName("video_ads_setting");
    });
    ads->showReardedAd();
}

void PersonLayer::onVoiceChanged(bool on)
{
    // Stored before the click effect, so the sound is already switched on when the effect is asked
    // for.
    GameData::getInstance()->setIsVoiceEnable(on);
    if (on)
        SongManager::getInstance()->playClickEffect();
}

void PersonLayer::doAniAfterVideo(float /*dt*/)
{
    // Under any other parent nothing is shown; the gold has been added by then.
    if (auto* home = dynamic_cast<HomeScene*>(getParent()))
        home->onGoldAdded(kVideoRewardGolds);
}
