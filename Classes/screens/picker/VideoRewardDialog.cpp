/*
 * Builds a dimmed card that offers gold for a video and carries the outcome back to whoever opened
 * it. A tap on the video button stores a handler in the ads delegate; when that handler is called
 * it reaches onVideoRewarded, which runs the opener's callback and takes the card down. The flag
 * m_alive is shared with the stored handler, and closing, rewarding and destruction each clear it.
 */
#include "screens/picker/VideoRewardDialog.h"

#include <string>

#include "common/CStrinCfg.h"
#include "common/MySprite.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "gui/zemSprites.h"
#include "language/MultiLanguageManager.h"
#include "myad/CAdsDelegate.h"
#include "myad/CPlatformDelegate.h"
#include "myad/CScreenCallback.h"

using namespace engine;

namespace {
const Color3B kAmountColor{229, 140, 0};
// The offer's card is light; the label's default white would vanish on it.
const Color3B kTitleColor{11, 126, 198};
}

VideoRewardDialog* VideoRewardDialog::create()
{
    auto* dialog = new VideoRewardDialog();
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->initView();
    dialog->autorelease();
    return dialog;
}

VideoRewardDialog::~VideoRewardDialog()
{
    *m_alive = false;
}

void VideoRewardDialog::initView()
{
    const Size win = SceneManager::getInstance()->getVisibleSize();
    addChild(LayerColor::create(Color4B(0, 0, 0, kDimOpacity)), -1);

    m_background = zem_CreateSprite("img/video_reward/bg.png");
    m_background->setPosition(Vec2(win.width / 2, 0.6f * win.height));
    // The card overshoots to 1.05 and settles at 1.0 within a quarter of a second; title, amount
    // and buttons are its children, so they scale along.
    m_background->runAction(Sequence::create({ScaleTo::create(0.15f, 1.05f), ScaleTo::create(0.1f, 1.0f)}));
    addChild(m_background);
    const Size bg = m_background->getContentSize();

    m_closeButton = MySprite::create("img/dialog_close.png", [this](Ref* sender) { onCloseCallback(sender); },
                                     ClickEffectShrink);
    if (m_closeButton != nullptr) {
        m_closeButton->setPosition(Vec2(0.93f * bg.width, 0.93f * bg.height));
        m_background->addChild(m_closeButton);
    }

    Label* title = Label::createWithTTF(getLocalString("video_title"),
                                        MultiLanguageManager::getInstance()->getLanguageFont(), 28, Size::ZERO,
                                        TextHAlignment::CENTER);
    title->setAnchorPoint(Vec2(0.5f, 0.5f));
    title->setColor(kTitleColor);
    title->setPosition(Vec2(0.5f * bg.width, 0.905f * bg.height));
    m_background->addChild(title);

    if (Label* amount = Label::createWithCharMap(std::to_string(kRewardGold), "img/number/video_reward.png", 42, 59, '0')) {
        amount->setAnchorPoint(Vec2(0.5f, 0.5f));
        amount->setPosition(Vec2(0.5f * bg.width, 0.47f * bg.height));
        amount->setColor(kAmountColor);
        m_background->addChild(amount);
    }

    Button* video = Button::create("img/button/video_reward.png", "img/button/video_reward_pressed.png");
    // Anchored by its top edge to the card's bottom edge, so the button hangs below the card.
    video->setAnchorPoint(Vec2(0.5f, 1.0f));
    video->setPosition(Vec2(0.5f * bg.width, 0.0f));
    video->addClickEventListener([this](Ref* sender) { onVideoBtnClicked(sender); });
    m_background->addChild(video);
}

void VideoRewardDialog::onCloseCallback(Ref* /*sender*/)
{
    // A cancelled video leaves the delegate pointing at this offer; it must not outlive it.
    if (m_videoRequested)
        CAdsDelegate::getInstance()->m_viewedCallback = nullptr;
    *m_alive = false;
    // Removal may drop the last reference, so no member is touched after it.
    removeFromParent();
}

void VideoRewardDialog::onVideoBtnClicked(Ref* /*sender*/)
{
    CAdsDelegate* ads = CAdsDelegate::getInstance();
    // Without a loaded ad the tap ends in an alert before a handler is stored, and the offer stays
    // open for another try.
    if (!ads->isRewardedAdLoaded()) {
        CPlatformDelegate::getInstance()->doAlert(getLocalString("no_video_ads"));
        return;
    }
    // The handler holds its own share of the flag, so it can still read it once the offer is gone;
    // it uses the offer only while the flag is true.
    std::shared_ptr<bool> alive = m_alive;
    ads->m_viewedCallback = CScreenCallback::bind(this, [this, alive]() {
        if (*alive)
            onVideoRewarded();
    });
    m_videoRequested = true;
    ads->showReardedAd();
}

void VideoRewardDialog::onVideoRewarded()
{
    // removeFromParent may drop the parent's reference, yet members are still used after it.
    RefPtr<Ref> keep(this);
    // The offer itself adds no gold: paying is up to the callback.
    if (m_rewardedCallback)
        m_rewardedCallback(this);
    removeFromParent();
    // Cleared last: the stored function is what keeps this offer alive while it runs.
    *m_alive = false;
    CAdsDelegate::getInstance()->m_viewedCallback = nullptr;
}
