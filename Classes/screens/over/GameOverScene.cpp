#include "screens/over/GameOverScene.h"

#include <algorithm>
#include <string>

#include "app/GameConfig.h"
#include "challenge/ChallengeModel.h"
#include "challenge/ChallengesManager.h"
#include "common/CStrinCfg.h"
#include "common/CrownsView.h"
#include "common/LevelProgressBar.h"
#include "common/MySprite.h"
#include "data/GameData.h"
#include "data/SongManager.h"
#include "data/SongRecordManager.h"
#include "data/SongRecordModel.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "game/GameScene.h"
#include "gui/zemSprites.h"
#include "language/MultiLanguageManager.h"
#include "menus/DiamondJumpAni.h"
#include "menus/LevelUpDialog.h"
#include "myad/CAdsDelegate.h"
#include "myad/CPlatformDelegate.h"
#include "rate/RateData.h"
#include "rate/RateUsDialog.h"
#include "screens/over/ResultsOffers.h"
#include "screens/over/SiblingBanner.h"
#include "screens/picker/SongSelectScene.h"

using namespace engine;

GameOverScene::~GameOverScene() = default;

void GameOverScene::onEnter()
{
    GameData::getInstance()->setBannterAdsVisible(true);
    CSceneEx::onEnter();
    if (m_isBuilt)
        return;
    m_isBuilt = true;
    initView();
    SongManager::getInstance()->playEffect("audio/game_over.mp3");
    GameData::getInstance()->showInterstitialAd(false, nullptr);
}

void GameOverScene::onExit()
{
    CAdsDelegate::getInstance()->setIsCurrentSceneActive(false);
    CSceneEx::onExit();
}

void GameOverScene::initView()
{
    const Size win = SceneManager::getInstance()->getVisibleSize();
    const float W = win.width;
    const float H = win.height;

    Sprite* background = zem_CreateSprite("img/home_bg.jpg");
    background->setScale(GameConfig::getInstance()->getBgScale());
    background->setPosition(Vec2(W / 2, H / 2));
    addChild(background, -1);
    for (float y : {0.8f, 0.5f})
        if (ParticleSystemQuad* particles = ParticleSystemQuad::create("particle/home_bg_1.plist")) {
            particles->setPosition(perVec(0.5f, y));
            addChild(particles);
        }

    RateData::getInstance()->playOneSongToday();

    ChallengeModel* challenge = ChallengesManager::getInstance()->getCurrentChallenge();
    if (m_record == nullptr || challenge == nullptr) {
        log::warn("results", "song results without a song record or a current challenge: nothing is paid");
        return;
    }
    // A run never earns more than three crowns, whatever it hands over.
    m_crowns = std::clamp(m_crowns, 0, kMaxCrowns);

    GameData* data = GameData::getInstance();
    // The reward is worked out here, whatever was set before.
    m_rewardGold = 0;
    if (data->addGamePlayed(challenge->getID())) {
        // Paid at once, so that leaving the results before the dialog would open forfeits nothing;
        // the gold label shows it only with the dialog.
        m_levelUpReward = data->getLevelUpRewardGolds();
        m_rewardGold += m_levelUpReward;
        data->setGoldNum(data->getGoldNum() + m_levelUpReward);
        scheduleOnce(schedule_selector(GameOverScene::onLevelUp), kDialogDelay);
    } else if (RateUsDialog::shouldShow()) {
        scheduleOnce(schedule_selector(GameOverScene::onRateDialogShow), kDialogDelay);
    }

    const int songReward = ChallengesManager::getInstance()->getRewardedGolds(static_cast<eGameMode>(0), m_score, true);
    m_rewardGold += songReward;

    SongRecordManager::getInstance()->saveBestScore(m_record->getID(), m_score);
    SongRecordManager::getInstance()->saveCrownsNum(m_record->getID(), m_crowns);

    m_panel = zem_CreateSprite("img/over/dialog_challenge_game_over.png");
    m_panel->setAnchorPoint(Vec2(0.5f, 1.0f));
    m_panel->setPosition(Vec2(0.5f * W, 0.95f * H));
    addChild(m_panel);

    const char* font = MultiLanguageManager::getInstance()->getLanguageFont();
    if (CrownsView* crowns = CrownsView::create(zem_GetSpriteFrame("over/crown.png"),
                                                zem_GetSpriteFrame("over/crown_disable.png"), m_crowns)) {
        crowns->setPosition(perVec(0.5f, 0.855f, m_panel));
        m_panel->addChild(crowns);
    }
    if (Label* title = Label::createWithTTF(m_record->getTitle(), font, 35)) {
        title->setAlignment(TextHAlignment::CENTER, TextVAlignment::TOP);
        title->setPosition(perVec(0.5f, 0.713f, m_panel));
        title->setColor(Color3B(255, 255, 255));
        m_panel->addChild(title);
    }
    if (Label* score = Label::createWithCharMap(std::to_string(m_score), "img/number/over_score.png", 80, 139, '0')) {
        score->setPosition(perVec(0.5f, 0.54f, m_panel));
        m_panel->addChild(score);
    }
    // The translated caption is text, never a format.
    const std::string best = getLocalString("over_best_record") + std::to_string(m_record->getBestScore());
    if (Label* bestLabel = Label::createWithTTF(best, font, 30)) {
        bestLabel->setAlignment(TextHAlignment::CENTER, TextVAlignment::TOP);
        bestLabel->setPosition(perVec(0.5f, 0.246f, m_panel));
        bestLabel->setColor(Color3B(64, 201, 124));
        m_panel->addChild(bestLabel);
    }
    Sprite* plate = zem_CreateSprite("level_progress/back.png");
    plate->setPosition(perVec(0.75f, 0.08f, m_panel));
    plate->setScale(1.35f);
    m_panel->addChild(plate);
    Sprite* goldIcon = zem_CreateSprite("home_top_gold.png");
    goldIcon->setPosition(perVec(0.0f, 0.5f, plate));
    plate->addChild(goldIcon);
    m_goldLabel = Label::createWithCharMap(std::to_string(m_rewardGold - m_levelUpReward), "img/number/level_val.png",
                                           22, 28, '0');
    if (m_goldLabel == nullptr)
        m_goldLabel = Label::create();
    m_goldLabel->setPosition(perVec(0.5f, 0.5f, plate));
    m_goldLabel->setColor(Color3B(255, 255, 255));
    m_goldLabel->setScale(0.9f);
    plate->addChild(m_goldLabel);
    if (LevelProgressBar* level = LevelProgressBar::create()) {
        level->setPosition(perVec(0.27f, 0.08f, m_panel));
        level->setScale(1.35f);
        m_panel->addChild(level);
    }

    if (CAdsDelegate::getInstance()->isRewardedAdLoaded()) {
        m_videoButton = MySprite::create("img/over_ads_bg.png", [this](Ref* sender) { onVideoAdsClick(sender); },
                                         ClickEffectShrink);
        if (m_videoButton != nullptr) {
            m_videoButton->setName("video_ads");
            m_videoButton->setPosition(Vec2(m_panel->getPositionX(), m_panel->getPositionY() -
                                                                         m_panel->getContentSize().height -
                                                                         m_videoButton->getContentSize().height / 2 - 20));
            addChild(m_videoButton);
            Sprite* icon = zem_CreateSprite("home_top_gold.png");
            icon->setAnchorPoint(Vec2(0.0f, 0.5f));
            icon->setPosition(perVec(0.189f, 0.5f, m_videoButton));
            icon->setName("video_desc");
            m_videoButton->addChild(icon);
            if (Label* amount = Label::createWithCharMap("/" + std::to_string(kVideoReward),
                                                         "img/number/person_info_ads.png", 26, 32, '/')) {
                amount->setColor(Color3B(28, 197, 248));
                amount->setAnchorPoint(Vec2(0.0f, 0.5f));
                amount->setPosition(Vec2(icon->getPositionX() + icon->getContentSize().width + 10, icon->getPositionY()));
                m_videoButton->addChild(amount);
                amount->runAction(getDiamondJumpAni(15));
            }
            icon->runAction(getDiamondJumpAni(15));
        }
    } else {
        showVellicoAds();
    }

    const struct {
        const char* image;
        float x;
        void (GameOverScene::*handler)(Ref*);
    } buttons[] = {{"over/home.png", 0.22f, &GameOverScene::onHomeClick},
                   {"over/replay.png", 0.5f, &GameOverScene::onReplayClick},
                   {"over/music.png", 0.78f, &GameOverScene::onMusicClick}};
    for (const auto& button : buttons) {
        auto handler = button.handler;
        if (MySprite* sprite = zem_CreateMySprite(button.image, [this, handler](Ref* sender) { (this->*handler)(sender); })) {
            sprite->setPosition(Vec2(button.x * W, 0.186f * H));
            addChild(sprite);
        }
    }

    data->setGoldNum(data->getGoldNum() + songReward);
}

void GameOverScene::onLevelUp(float /*dt*/)
{
    // The reward was paid when the results were built; the dialog only shows it.
    if (m_goldLabel != nullptr)
        m_goldLabel->setString(std::to_string(m_rewardGold));
    if (LevelUpDialog* dialog = LevelUpDialog::create())
        addChild(dialog, kLevelUpZOrder);
}

void GameOverScene::onRateDialogShow(float /*dt*/)
{
    showResultsRateDialog(kRateZOrder);
}

void GameOverScene::onVideoAdsClick(Ref* /*sender*/)
{
    // A scene that is gone is never touched; the player still gets the reward.
    showResultsVideo("video_ads_game_over", m_alive, kVideoReward, [this]() { onVideoViewed(); });
}

void GameOverScene::onVideoViewed()
{
    // Paid now: leaving the results during the second before the animation forfeits nothing.
    GameData::getInstance()->setGoldNum(GameData::getInstance()->getGoldNum() + kVideoReward);
    scheduleOnce(schedule_selector(GameOverScene::afterVideoAdsViewed), kVideoRewardDelay);
}

void GameOverScene::afterVideoAdsViewed(float /*dt*/)
{
    SongManager::getInstance()->playEffect("audio/bonus_diamond.mp3");
    if (m_videoButton != nullptr) {
        m_videoButton->removeFromParent();
        m_videoButton = nullptr;
        showVellicoAds();
    }
    if (m_goldLabel == nullptr)
        return;
    m_goldLabel->setString(std::to_string(m_rewardGold + kVideoReward));
    if (Label* flying = Label::createWithCharMap("/" + std::to_string(kVideoReward), "img/number/person_info_ads.png",
                                                 26, 32, '/')) {
        flying->setAnchorPoint(Vec2(1.0f, 0.5f));
        flying->setPosition(Vec2(m_goldLabel->getPositionX(),
                                 m_goldLabel->getPositionY() + m_goldLabel->getContentSize().height));
        flying->setScale(0.8f);
        flying->setColor(m_goldLabel->getColor());
        m_goldLabel->getParent()->addChild(flying, 2);
        flying->runAction(Spawn::create(MoveBy::create(1.0f, Vec2(0, 10)),
                                        Sequence::create(DelayTime::create(0.5f), FadeOut::create(1.0f),
                                                         RemoveSelf::create())));
    }
}

void GameOverScene::showVellicoAds()
{
    m_siblingBanner = SiblingBanner::show(this, m_panel);
}

void GameOverScene::onHomeClick(Ref* /*sender*/)
{
    CPlatformDelegate::getInstance()->doEventByName("over_home");
    SongManager::getInstance()->playClickEffect();
    SceneManager::getInstance()->popScene();
}

void GameOverScene::onReplayClick(Ref* /*sender*/)
{
    CPlatformDelegate::getInstance()->doEventByName("over_replay");
    SongManager::getInstance()->reset();
    SceneManager::getInstance()->popScene();
    if (GameScene* game = GameScene::create()) {
        game->setGameMode(EGAME_MODE_SONG);
        SceneManager::getInstance()->pushScene(game);
    }
}

void GameOverScene::onMusicClick(Ref* /*sender*/)
{
    CPlatformDelegate::getInstance()->doEventByName("over_music");
    SongSelectScene* picker = SongSelectScene::create();
    if (picker != nullptr)
        picker->setIsOpenFromHome(false);
    SceneManager::getInstance()->popScene();
    if (picker != nullptr)
        SceneManager::getInstance()->pushScene(picker);
}

void GameOverScene::onkeyBack()
{
    SongManager::getInstance()->playClickEffect();
    SceneManager::getInstance()->popScene();
}
