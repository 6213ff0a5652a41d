/*
 * Pays for a finished song run, saves its records and builds the panel that shows them. Score,
 * crowns and record must be set before the scene enters the stage, because the first entry runs
 * initView(), which reads them once. Gold is added to the balance as soon as it is earned, while
 * the gold label catches up in steps: first the song's reward, then the level-up with its dialog,
 * then the video's gold. The label and the balance therefore differ for a moment by design. The
 * replay and music buttons replace this scene on the stack rather than stacking on top of it.
 */
#include "screens/over/GameOverScene.h"

#include <algorithm>
#include <string>

#include "app/GameConfig.h"
#include "challenge/ChallengeModel.h"
#include "challenge/ChallengesManager.h"
#include "common/CStrinCfg.h"
#include "common/CrownsView.h"
#include "data/GameData.h"
#include "data/SongManager.h"
#include "data/SongRecordManager.h"
#include "data/SongRecordModel.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "game/GameScene.h"
#include "gui/zemSprites.h"
#include "language/MultiLanguageManager.h"
#include "menus/LevelUpDialog.h"
#include "myad/CPlatformDelegate.h"
#include "screens/over/ResultsOffers.h"
#include "screens/picker/SongSelectScene.h"

using namespace engine;

GameOverScene::~GameOverScene() = default;

void GameOverScene::onEnter()
{
    // A later entry stops here, so the payment, the sound and the interstitial request happen once
    // per scene.
    if (!enterStage())
        return;
    initView();
    SongManager::getInstance()->playEffect("audio/game_over.mp3");
    GameData::getInstance()->showInterstitialAd(false, nullptr);
}

void GameOverScene::initView()
{
    const Size win = SceneManager::getInstance()->getVisibleSize();
    addBackdrop();

    ChallengeModel* challenge = ChallengesManager::getInstance()->getCurrentChallenge();
    // On this exit only the backdrop has been added: m_panel and m_goldLabel stay null, and the
    // back key still pops the scene.
    if (m_record == nullptr || challenge == nullptr) {
        log::warn("results", "song results without a song record or a current challenge: nothing is paid");
        return;
    }
    // A run never earns more than three crowns, whatever it hands over.
    m_crowns = std::clamp(m_crowns, 0, kMaxCrowns);

    // The reward is worked out here, whatever was set before.
    m_rewardGold = payLevelUpOrAskRate(challenge->getID(), schedule_selector(GameOverScene::onLevelUp));

    // Added to the total now but to the balance only at the end of this method. It needs the score
    // alone; the crowns play no part in it.
    const int songReward = ChallengesManager::getInstance()->getRewardedGolds(static_cast<eGameMode>(0), m_score, true);
    m_rewardGold += songReward;

    // Both saves come before the best-score caption below, which reads the value back from the
    // record instead of comparing it with m_score.
    SongRecordManager::getInstance()->saveBestScore(m_record->getID(), m_score);
    SongRecordManager::getInstance()->saveCrownsNum(m_record->getID(), m_crowns);

    // The anchor at the top centre makes the panel's position its upper edge. addVideoOffer() and
    // the sibling banner subtract the panel's full height from it to find the lower edge, so
    // another anchor would misplace both.
    m_panel = zem_CreateSprite("img/over/dialog_challenge_game_over.png");
    m_panel->setAnchorPoint(Vec2(0.5f, 1.0f));
    m_panel->setPosition(Vec2(0.5f * win.width, 0.95f * win.height));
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
    // The level-up gold is held back until its dialog opens. With a song reward of 12 and a
    // level-up of 30, m_rewardGold is 42, the plate starts at 12, onLevelUp() raises it to 42 and
    // a watched video to 92.
    addGoldPlate(m_rewardGold - m_levelUpReward);
    addVideoOffer(20, Color3B(28, 197, 248), [this](Ref* sender) { onVideoAdsClick(sender); });
    addButtons({{"over/home.png", 0.22f, [this](Ref* sender) { onHomeClick(sender); }},
                {"over/replay.png", 0.5f, [this](Ref* sender) { onReplayClick(sender); }},
                {"over/music.png", 0.78f, [this](Ref* sender) { onMusicClick(sender); }}});

    GameData* data = GameData::getInstance();
    // Only the song's part is added, since payLevelUpOrAskRate() has already paid the level-up;
    // adding m_rewardGold would pay that twice.
    data->addGoldNum(songReward);
}

void GameOverScene::onLevelUp(float /*dt*/)
{
    // The reward was paid when the results were built; the dialog only shows it.
    if (m_goldLabel != nullptr)
        m_goldLabel->setString(std::to_string(m_rewardGold));
    // The label is updated even when the dialog can't be created, so the total shown doesn't
    // depend on it.
    if (LevelUpDialog* dialog = LevelUpDialog::create())
        addChild(dialog, kLevelUpZOrder);
}

// The callback holds a bare `this`, which is valid only because showResultsVideo() checks m_alive
// before calling it. m_alive has to stay owned by the scene alone for that check to mean anything.
void GameOverScene::onVideoAdsClick(Ref* /*sender*/)
{
    // A scene that is gone is never touched; the player still gets the reward.
    showResultsVideo("video_ads_game_over", m_alive, kVideoReward, [this]() { onVideoViewed(); });
}

void GameOverScene::onVideoViewed()
{
    payVideoReward(schedule_selector(GameOverScene::afterVideoAdsViewed));
}

// Display only, run kVideoRewardDelay seconds after payVideoReward() has added the gold. Nothing
// may be added to the balance here.
void GameOverScene::afterVideoAdsViewed(float /*dt*/)
{
    dropVideoButton();
    if (m_goldLabel == nullptr)
        return;
    m_goldLabel->setString(std::to_string(m_rewardGold + kVideoReward));
    // The map begins at '/', the character just before '0', so '/' draws the first tile and the
    // digits follow: "/50" uses tiles 0, 6 and 1.
    if (Label* flying = Label::createWithCharMap("/" + std::to_string(kVideoReward), "img/number/person_info_ads.png",
                                                 26, 32, '/')) {
        flying->setAnchorPoint(Vec2(1.0f, 0.5f));
        flying->setPosition(Vec2(m_goldLabel->getPositionX(),
                                 m_goldLabel->getPositionY() + m_goldLabel->getContentSize().height));
        flying->setScale(0.8f);
        flying->setColor(m_goldLabel->getColor());
        // It joins the label's own parent because its position was computed from the label's, in
        // that parent's coordinates.
        m_goldLabel->getParent()->addChild(flying, 2);
        // The rise takes 1 second while the fade waits 0.5 and lasts 1, so the text removes itself
        // after 1.5 seconds, already invisible.
        flying->runAction(Spawn::create(MoveBy::create(1.0f, Vec2(0, 10)),
                                        Sequence::create(DelayTime::create(0.5f), FadeOut::create(1.0f),
                                                         RemoveSelf::create())));
    }
}

void GameOverScene::onReplayClick(Ref* /*sender*/)
{
    CPlatformDelegate::getInstance()->doEventByName("over_replay");
    SongManager::getInstance()->reset();
    // Popping first keeps the stack from growing with each replay. If the new game can't be
    // created, the player is left on the scene below. No member is used after the pop, and none
    // should be, as the stack may have let this scene go.
    SceneManager::getInstance()->popScene();
    if (GameScene* game = GameScene::create()) {
        game->setGameMode(EGAME_MODE_SONG);
        SceneManager::getInstance()->pushScene(game);
    }
}

void GameOverScene::onMusicClick(Ref* /*sender*/)
{
    CPlatformDelegate::getInstance()->doEventByName("over_music");
    // The picker is made and configured before the pop, yet the pop happens either way: without a
    // picker the button simply leaves the results.
    SongSelectScene* picker = SongSelectScene::create();
    if (picker != nullptr)
        picker->setIsOpenFromHome(false);
    SceneManager::getInstance()->popScene();
    if (picker != nullptr)
        SceneManager::getInstance()->pushScene(picker);
}
