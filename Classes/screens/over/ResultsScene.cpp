/*
 * Supplies the steps a results scene strings together: enter once, draw the backdrop, settle the
 * level-up, then hang plate, video offer and buttons around the panel. The derived scene must
 * create m_panel before it asks for the plate or the offer, since both measure from it. Gold is
 * paid before its animation or dialog is scheduled, so the scheduled methods only change what is
 * shown. When no video can be offered, or one has been watched, the sibling banner takes the
 * button's place.
 */
#include "screens/over/ResultsScene.h"

#include <utility>

#include "app/GameConfig.h"
#include "common/LevelProgressBar.h"
#include "common/MySprite.h"
#include "data/GameData.h"
#include "data/SongManager.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "gui/zemSprites.h"
#include "menus/DiamondJumpAni.h"
#include "myad/CAdsDelegate.h"
#include "myad/CPlatformDelegate.h"
#include "rate/RateData.h"
#include "rate/RateUsDialog.h"
#include "screens/over/ResultsOffers.h"
#include "screens/over/SiblingBanner.h"

using namespace engine;

ResultsScene::~ResultsScene() = default;

bool ResultsScene::enterStage()
{
    // The banner ads are switched on at every entry, ahead of the first-entry check, so they also
    // return when the scene is entered again.
    GameData::getInstance()->setBannterAdsVisible(true);
    CSceneEx::onEnter();
    if (m_isBuilt)
        return false;
    m_isBuilt = true;
    return true;
}

void ResultsScene::onExit()
{
    // showResultsVideo() reads this flag: a video that ends after the scene has left the stage
    // then pays directly instead of animating here.
    CAdsDelegate::getInstance()->setIsCurrentSceneActive(false);
    CSceneEx::onExit();
}

void ResultsScene::addBackdrop()
{
    const Size win = SceneManager::getInstance()->getVisibleSize();
    Sprite* background = zem_CreateSprite("img/home_bg.jpg");
    background->setScale(GameConfig::getInstance()->getBgScale());
    background->setPosition(Vec2(win.width / 2, win.height / 2));
    addChild(background, -1);
    for (float y : {0.8f, 0.5f})
        if (ParticleSystemQuad* particles = ParticleSystemQuad::create("particle/home_bg_1.plist")) {
            particles->setPosition(perVec(0.5f, y));
            addChild(particles);
        }

    // Counted before payLevelUpOrAskRate() consults RateUsDialog::shouldShow(), as the backdrop is
    // added first. Drawing the backdrop twice would count the play twice.
    RateData::getInstance()->playOneSongToday();
}

int ResultsScene::payLevelUpOrAskRate(int challengeId, SEL_SCHEDULE onLevelUp)
{
    GameData* data = GameData::getInstance();
    // A true result means this play gained a level. The level-up dialog then takes precedence and
    // the rate prompt isn't considered, so the two never open together from here.
    if (data->addGamePlayed(challengeId)) {
        // Paid at once, so that leaving the results before the dialog opens forfeits nothing;
        // the gold label shows it only with the dialog.
        m_levelUpReward = data->getLevelUpRewardGolds();
        data->addGoldNum(m_levelUpReward);
        scheduleOnce(onLevelUp, kDialogDelay);
        return m_levelUpReward;
    }
    if (RateUsDialog::shouldShow())
        scheduleOnce(schedule_selector(ResultsScene::onRateDialogShow), kDialogDelay);
    // Zero tells the caller that no level-up gold was paid, whether or not the rate prompt was
    // scheduled.
    return 0;
}

void ResultsScene::addGoldPlate(int gold)
{
    Sprite* plate = zem_CreateSprite("level_progress/back.png");
    plate->setPosition(perVec(0.75f, 0.08f, m_panel));
    plate->setScale(1.35f);
    m_panel->addChild(plate);
    Sprite* goldIcon = zem_CreateSprite("home_top_gold.png");
    goldIcon->setPosition(perVec(0.0f, 0.5f, plate));
    plate->addChild(goldIcon);
    m_goldLabel = atlasLabel(std::to_string(gold), "img/number/level_val.png", 22, 28, '0');
    m_goldLabel->setPosition(perVec(0.5f, 0.5f, plate));
    m_goldLabel->setColor(Color3B(255, 255, 255));
    m_goldLabel->setScale(0.9f);
    plate->addChild(m_goldLabel);
    if (LevelProgressBar* level = LevelProgressBar::create()) {
        level->setPosition(perVec(0.27f, 0.08f, m_panel));
        level->setScale(1.35f);
        m_panel->addChild(level);
    }
}

void ResultsScene::addVideoOffer(float gapBelowPanel, const Color3B& amountColour, std::function<void(Ref*)> onClick)
{
    // Without a loaded video m_videoButton stays null, and the banner is shown from the start.
    if (!CAdsDelegate::getInstance()->isRewardedAdLoaded()) {
        showVellicoAds();
        return;
    }
    m_videoButton = MySprite::create("img/over_ads_bg.png", std::move(onClick), ClickEffectShrink);
    if (m_videoButton == nullptr)
        return;
    m_videoButton->setName("video_ads");
    // The panel's position is its top edge, so subtracting its height gives the bottom, and half
    // the button's height turns an edge into a centre. With the panel at 1000 and 600 high, a
    // button 80 high and a gap of 20, the centre lies at 340 and the button's top at 380, 20 under
    // the panel.
    m_videoButton->setPosition(Vec2(m_panel->getPositionX(), m_panel->getPositionY() -
                                                                 m_panel->getContentSize().height -
                                                                 m_videoButton->getContentSize().height / 2 - gapBelowPanel));
    addChild(m_videoButton);
    Sprite* icon = zem_CreateSprite("home_top_gold.png");
    icon->setAnchorPoint(Vec2(0.0f, 0.5f));
    icon->setPosition(perVec(0.189f, 0.5f, m_videoButton));
    icon->setName("video_desc");
    m_videoButton->addChild(icon);
    Label* amount = atlasLabel("/" + std::to_string(kVideoReward), "img/number/person_info_ads.png", 26, 32, '/');
    amount->setColor(amountColour);
    amount->setAnchorPoint(Vec2(0.0f, 0.5f));
    // Both are anchored at their left edge, so the amount starts 10 points past the icon's right
    // side whatever the icon's width.
    amount->setPosition(Vec2(icon->getPositionX() + icon->getContentSize().width + 10, icon->getPositionY()));
    m_videoButton->addChild(amount);
    // Icon and amount each get their own action, started together with the same argument so that
    // they move as one.
    icon->runAction(getDiamondJumpAni(15));
    amount->runAction(getDiamondJumpAni(15));
}

void ResultsScene::payVideoReward(SEL_SCHEDULE after)
{
    GameData::getInstance()->addGoldNum(kVideoReward);
    scheduleOnce(after, kVideoRewardDelay);
}

void ResultsScene::dropVideoButton()
{
    SongManager::getInstance()->playEffect("audio/bonus_diamond.mp3");
    // Clearing the pointer makes a repeated call harmless: it plays the sound again but adds no
    // second banner.
    if (m_videoButton != nullptr) {
        m_videoButton->removeFromParent();
        m_videoButton = nullptr;
        showVellicoAds();
    }
}

void ResultsScene::addButtons(std::initializer_list<Button> buttons)
{
    const Size win = SceneManager::getInstance()->getVisibleSize();
    // All buttons share one height and differ only in x, a fraction of the screen: 0.22 on a width
    // of 1000 is 220. A button whose sprite can't be made is skipped and the others keep their
    // places.
    for (const Button& button : buttons)
        if (MySprite* sprite = zem_CreateMySprite(button.image, button.onClick)) {
            sprite->setPosition(Vec2(button.x * win.width, 0.186f * win.height));
            addChild(sprite);
        }
}

// Callers use the result without a null check, which is why a failed image falls back to an empty
// label.
Label* ResultsScene::atlasLabel(const std::string& text, const char* image, int width, int height, char first)
{
    Label* label = Label::createWithCharMap(text, image, width, height, first);
    return label != nullptr ? label : Label::create();
}

void ResultsScene::onRateDialogShow(float /*dt*/)
{
    // The dialog goes onto whichever scene is running when the delay ends, not explicitly onto
    // this one.
    showResultsRateDialog(kRateZOrder);
}

void ResultsScene::showVellicoAds()
{
    // The result may be null, for instance when no sibling game is set.
    m_siblingBanner = SiblingBanner::show(this, m_panel);
}

void ResultsScene::onHomeClick(Ref* /*sender*/)
{
    CPlatformDelegate::getInstance()->doEventByName("over_home");
    SongManager::getInstance()->playClickEffect();
    SceneManager::getInstance()->popScene();
}

// Leaves as the home button does, but without sending its analytics event.
void ResultsScene::onkeyBack()
{
    SongManager::getInstance()->playClickEffect();
    SceneManager::getInstance()->popScene();
}
