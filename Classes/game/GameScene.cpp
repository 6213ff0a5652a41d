/*
 * Runs one play of a song, in song mode or endless mode, around a BlocksLayer field. The field
 * reports start, score, progress and end through callbacks, and the scene turns them into labels,
 * crowns, the progress bar and the way out. When the field ends, onGameOver() chooses between
 * finishing and offering one relive; a relive taken for a video is paid for at the run's end.
 * gameOver() is the way to the results, while onkeyBack() leaves without them. The mode has to be
 * set before the scene enters, because the view is built from it then.
 */
#include "game/GameScene.h"

#include "game/GameBackdrop.h"
#include "myad/CAdsDelegate.h"
#include "myad/CPlatformDelegate.h"
#include "myad/CScreenCallback.h"
#include "app/GameConfig.h"
#include "challenge/ChallengeModel.h"
#include "challenge/ChallengesManager.h"
#include "common/CrownsView.h"
#include "data/GameData.h"
#include "data/SongManager.h"
#include "data/SongRecordManager.h"
#include "data/SongRecordModel.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/scene/SceneManager.h"
#include "game/GameReliveDialog.h"
#include "game/GameResults.h"
#include "gui/zemSprites.h"
#include "gui/zemUIProgressBar.h"
#include "language/MultiLanguageManager.h"
#include "model/SongModel.h"

using namespace engine;

const Color3B GameScene::kProgressColor(250, 31, 2);
const Color3B GameScene::kTitleColor(17, 181, 172);

namespace {
const char* const kTag = "GameScene";
}

GameScene* GameScene::create()
{
    auto* scene = new GameScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

Scene* GameScene::createSongMode()
{
    GameScene* scene = create();
    if (scene != nullptr)
        scene->setGameMode(EGAME_MODE_SONG);
    return scene;
}

Scene* GameScene::createEndlessMode()
{
    GameScene* scene = create();
    if (scene != nullptr)
        scene->setGameMode(EGAME_MODE_ENDLESS);
    return scene;
}

GameScene::GameScene() = default;

GameScene::~GameScene() = default;

void GameScene::onEnter()
{
    GameData::getInstance()->setBannterAdsVisible(false);
    CSceneEx::onEnter();
    // Coming back to this scene, for instance from one pushed over it, must not build a second
    // field or restart the timing.
    if (m_viewBuilt)
        return;
    if (m_gameMode == EGAME_MODE_ENDLESS) {
        const int songId = SongManager::getInstance()->getCurSongID();
        SongRecordManager::getInstance()->startGamePlay(songId);
        SongRecordManager::getInstance()->saveIsPlayStarted(songId, true);
    }
    initView();
}

void GameScene::onExit()
{
    CAdsDelegate::getInstance()->setIsCurrentSceneActive(false);
    // A video report after this scene has gone must not reach it.
    clearVideoCallbacks();
    CSceneEx::onExit();
}

void GameScene::initView()
{
    m_viewBuilt = true;
    const Size win = SceneManager::getInstance()->getVisibleSize();
    // The tiles draw from the game sheet, which the home scene loads without waiting; a run
    // started before that load finished would show empty tiles, so it is read here if need be.
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    if (!frames->isSpriteFramesWithFileLoaded(kTileSheet))
        frames->addSpriteFramesWithFile(kTileSheet);

    addGameBackground(this);
    m_field = BlocksLayer::create(static_cast<int>(win.width), static_cast<int>(win.height), kColumns, kRows);
    if (m_field == nullptr) {
        log::error(kTag, "the song field could not be made; the run cannot start");
        return;
    }
    m_field->setScoredCallback([this](BlocksLayer* field, int total) { onScoreIncreasing(field, total); });
    m_field->setGameOverCallback([this](BlocksLayer* field, bool success) { onGameOver(field, success); });
    m_field->setGameStartCallback([this](BlocksLayer* field) { onGameStart(field); });
    m_field->setGameProgressCallback([this](BlocksLayer* field) { onGameProgress(field); });
    m_field->setGameMode(m_gameMode);
    // The song mode's crown row.
    if (m_gameMode == EGAME_MODE_SONG) {
        m_crownRow = CrownsView::create(zem_GetSpriteFrame("crown_l.png"), nullptr, 0);
        if (m_crownRow != nullptr) {
            m_crownRow->setPosition(Vec2(0.5f * win.width, 0.88f * win.height));
            addChild(m_crownRow, 2);
        }
    } else {
        // One-shot timers rather than chained actions: each chained action would start a frame
        // late, and five links would shift the start by five frames.
        scheduleOnce([this](float) { startCountDown(this); }, kCountDownFirstDelay, "count_down");
    }
    // The field builds its rows by its mode as it enters.
    addChild(m_field, 0);
    addGameBgParticles(this);
    // The score.
    m_scoreLabel = Label::createWithCharMap("0", "img/number/game_score.png", 54, 68, '0');
    if (m_scoreLabel != nullptr) {
        m_scoreLabel->setColor(Color3B::WHITE);
        m_scoreLabel->setPosition(Vec2(0.5f * win.width, 0.93f * win.height));
        addChild(m_scoreLabel, 1);
    }
    // The tip panel, waiting above the screen.
    m_tipPanel = zem_CreateSprite("img/tips_bg.png");
    // A height fraction of 1.3 lies above the visible area; showTips() brings the panel down to
    // 0.93.
    m_tipPanel->setPosition(perVec(0.5f, 1.3f));
    addChild(m_tipPanel, 2);
    // Besides drawing the panel, this sets m_maxScore and m_maxTiles, on which the crowns and the
    // progress bar depend.
    buildSongPanel();
    // The song mode's progress bar.
    if (m_gameMode == EGAME_MODE_SONG) {
        m_progressBar = zemUIProgressBar::create("ProgressBar.png", "ProgressBar2.png");
        if (m_progressBar != nullptr) {
            m_progressBar->setPercentage(0);
            m_progressBar->setProgressColor(kProgressColor);
            Size bar = m_progressBar->getBar() != nullptr ? m_progressBar->getBar()->getContentSize() : Size::ZERO;
            // The bar is stretched to the window's width: a bar 360 wide in a window 720 wide gets
            // scale 2. A width of 0 is left unscaled, which avoids a division by zero.
            if (bar.width > 0)
                m_progressBar->setScaleX(win.width / bar.width);
            if (CPlatformDelegate::getInstance()->isDeviceIPhoneX())
                m_progressBar->setPosition(Vec2(0.5f * win.width, 0.9568f * win.height));
            else
                m_progressBar->setPosition(Vec2(0.5f * win.width, win.height - bar.height / 2));
            addChild(m_progressBar, 0);
        }
    }
}

void GameScene::buildSongPanel()
{
    SongRecordModel* record = SongRecordManager::getInstance()->getRecord(SongManager::getInstance()->getCurSongID());
    if (record == nullptr)
        return;
    // The limits are read before the panel is made, so they are set even when its picture cannot
    // be created and the method returns early.
    m_maxScore = record->getMaxScore();
    m_maxTiles = record->getMaxTiles();
    const Size win = SceneManager::getInstance()->getVisibleSize();
    const float h = GameData::getInstance()->getBlockUnitHeight();
    m_songPanel = Scale9Sprite::create("img/game_songinfo_bg.png", Rect(0, 0, win.width, h),
                                       Rect(1, 1, win.width - 2, h - 2));
    if (m_songPanel == nullptr)
        return;
    m_songPanel->setContentSize(Size(win.width, h));
    m_songPanel->setColor(Color3B::WHITE);
    m_songPanel->setOpacity(200);
    m_songPanel->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    m_songPanel->setPosition(Vec2::ZERO);
    addChild(m_songPanel, 0);

    Sprite* songIcon = zem_CreateSprite("song_info/song_icon.png");
    songIcon->setPosition(perVec(0.064f, 0.7625f, m_songPanel));
    m_songPanel->addChild(songIcon);
    Label* title = Label::createWithTTF(record->getTitle(), MultiLanguageManager::getInstance()->getLanguageFont(), 39,
                                        Size::ZERO, TextHAlignment::CENTER, TextVAlignment::TOP);
    if (title != nullptr) {
        title->setColor(kTitleColor);
        title->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
        title->setPosition(perVec(0.131f, 0.7625f, m_songPanel));
        m_songPanel->addChild(title);
    }
    Sprite* recordIcon = zem_CreateSprite("song_info/record_icon.png");
    recordIcon->setPosition(perVec(0.064f, 0.5f, m_songPanel));
    m_songPanel->addChild(recordIcon);

    int best = record->getBestScore();
    // Endless play is measured against the endless challenge's own best score, not the song's;
    // without that record the panel stays up with no number.
    if (m_gameMode == EGAME_MODE_ENDLESS) {
        ChallengeModel* endless = ChallengesManager::getInstance()->getRecord(GM_Endless);
        if (endless == nullptr)
            return;
        best = endless->getBestScore();
    }
    Label* bestLabel = Label::createWithCharMap(std::to_string(best), "img/number/song_info_best_score.png", 36, 54, '0');
    if (bestLabel != nullptr) {
        bestLabel->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
        bestLabel->setPosition(perVec(0.131f, 0.5f, m_songPanel));
        m_songPanel->addChild(bestLabel);
    }
}

void GameScene::removeSongPanel()
{
    if (m_songPanel == nullptr)
        return;
    m_songPanel->runAction(Sequence::create(FadeOut::create(kPanelFade), RemoveSelf::create()));
    // The pointer is cleared at once, while the fade is still running, so a second call does
    // nothing; the panel removes itself when the fade ends.
    m_songPanel = nullptr;
}

void GameScene::pulse(Node* node)
{
    // The second step scales to an absolute 1, so pulses that overlap still settle at normal size.
    // A node whose own scale is not 1 would lose it.
    if (node != nullptr)
        node->runAction(Sequence::create(ScaleTo::create(kPulseDuration, kPulseScale), ScaleTo::create(kPulseDuration, 1)));
}

// ---- the field's reports ----

void GameScene::onGameStart(Ref* /*sender*/)
{
    removeSongPanel();
    if (m_field != nullptr)
        m_field->setGameStartCallback(nullptr);
}

void GameScene::startCountDown(Ref* /*sender*/)
{
    // While steps remain, a call shows one picture and books the next call; the call after the
    // last picture clears it away and starts the field.
    if (m_countDownStep < kCountDownSteps) {
        const std::string frame = "ready/count_down_" + std::to_string(m_countDownStep) + ".png";
        if (m_countDownSprite == nullptr) {
            m_countDownSprite = zem_CreateSprite(frame);
            m_countDownSprite->setPosition(perVec(0.5f, 0.5f));
            addChild(m_countDownSprite, kDialogZOrder);
        } else if (SpriteFrame* f = zem_GetSpriteFrame(frame)) {
            m_countDownSprite->setSpriteFrame(f);
        }
        pulse(m_countDownSprite);
        m_countDownStep += 1;
        scheduleOnce([this](float) { startCountDown(this); }, kCountDownInterval, "count_down");
        return;
    }
    if (m_countDownSprite != nullptr) {
        m_countDownSprite->removeFromParent();
        m_countDownSprite = nullptr;
    }
    if (m_field != nullptr)
        m_field->startGame(0);
    removeSongPanel();
}

void GameScene::onScoreIncreasing(Ref* /*sender*/, int total)
{
    if (m_scoreLabel != nullptr) {
        m_scoreLabel->setString(std::to_string(total));
        pulse(m_scoreLabel);
    }
    // The score is stored before the song-mode test below, since gameOver() passes it to the
    // results in either mode.
    m_score = total;
    if (m_gameMode != EGAME_MODE_SONG || m_maxScore <= 0)
        return;
    // Multiplying before dividing matters, as the integer division rounds down. Taking 3 crowns
    // and a maximum of 1000 as an example, a score of 666 gives 1998 / 1000 = 1 and 667 gives 2001
    // / 1000 = 2; dividing first would give 0 for both.
    const int k = m_score * kCrownsPerSong / m_maxScore;
    if (k <= m_crowns)
        return;
    if (m_crownRow != nullptr) {
        m_crownRow->updateCrownView(k);
        // A fade still running from the last crown would fight with the new one over the opacity.
        m_crownRow->stopAllActions();
        m_crownRow->runAction(Sequence::create(FadeIn::create(kCrownFadeIn), DelayTime::create(kCrownStay),
                                               FadeOut::create(kCrownFadeOut)));
    }
    m_crowns = k;
}

void GameScene::onGameProgress(Ref* /*sender*/)
{
    if (m_gameMode != EGAME_MODE_SONG || m_maxTiles <= 0 || m_progressBar == nullptr || m_field == nullptr)
        return;
    // The sum is done in floating point: 30 of 120 tiles gives 25 percent, and 1 of 120 about
    // 0.83, which whole numbers would turn into 0.
    m_progressBar->setPercentage(static_cast<float>(m_field->getCurPlayedBlockCount()) * 100.0f / m_maxTiles);
}

// ---- the end of a run ----

void GameScene::onGameOver(Ref* /*sender*/, bool success)
{
    // The endless mode has no relive.
    if (m_gameMode == EGAME_MODE_ENDLESS) {
        gameOver();
        return;
    }
    // A run already relived ends now, after the video it still owes.
    if (m_reliveCount > 0) {
        // This comes before the success test, so a relived song played to its end still owes its
        // video. If no video is ready by now, the run ends without one and the player is not kept
        // waiting.
        if (m_videoOwed && CAdsDelegate::getInstance()->isRewardedAdLoaded())
            showOwedVideo();
        else
            gameOver();
        return;
    }
    // A song played to its end is over.
    if (success) {
        gameOver();
        return;
    }
    // Otherwise the player is offered a relive.
    offerRelive();
}

void GameScene::offerRelive()
{
    GameData* data = GameData::getInstance();
    CAdsDelegate* ads = CAdsDelegate::getInstance();
    GAME_RELIVE_TYPE type;
    // The offer that costs nothing comes first: the day's free relive, then video or gold, then
    // whichever of the two is possible. With neither enough gold nor a loaded video there is
    // nothing to offer and the run ends.
    if (!data->hasFreeRelivedToday()) {
        type = GAME_RELIVE_TYPE_FREE;
    } else if (data->hasEnoughGoldsForRelive() && ads->isRewardedAdLoaded()) {
        type = GAME_RELIVE_TYPE_VIDEO_GOLD;
    } else if (data->hasEnoughGoldsForRelive()) {
        type = GAME_RELIVE_TYPE_GOLD;
    } else if (ads->isRewardedAdLoaded()) {
        type = GAME_RELIVE_TYPE_VIDEO;
    } else {
        gameOver();
        return;
    }
    GameReliveDialog* dialog = GameReliveDialog::create(type);
    if (dialog == nullptr) {
        // Without the dialog there is no way back into play; the run ends as if declined.
        log::error(kTag, "the relive dialog could not be made; the run ends");
        gameOver();
        return;
    }
    dialog->setConfirmCallback([this](Ref* d) { onReliveAccepted(d); });
    dialog->setDismissCallback([this](Ref*) { gameOver(); });
    addChild(dialog, kDialogZOrder);
}

void GameScene::onReliveAccepted(Ref* sender)
{
    // The type is read now, after the dialog's two-button handlers have narrowed it. The two-way
    // type itself falls to the default and is not counted as a relive.
    auto* dialog = dynamic_cast<GameReliveDialog*>(sender);
    if (dialog == nullptr || m_field == nullptr)
        return;
    switch (dialog->getReliveType()) {
    case GAME_RELIVE_TYPE_FREE:
        GameData::getInstance()->useFreeRelivedToday();
        m_field->reliveGame();
        break;
    case GAME_RELIVE_TYPE_GOLD:
        GameData::getInstance()->useGoldsRelive();
        m_field->reliveGame();
        break;
    case GAME_RELIVE_TYPE_VIDEO:
        // The player gets the relive at once and watches the video when the run ends; onGameOver()
        // reads this mark.
        m_videoOwed = true;
        m_field->reliveGame();
        showTips("tips_accept_relive_ads.png");
        break;
    default:
        return;
    }
    // A count above 0 makes the next onGameOver() end the run, which limits a run to one relive.
    m_reliveCount += 1;
}

void GameScene::showOwedVideo()
{
    CAdsDelegate* ads = CAdsDelegate::getInstance();
    // Both handlers are dropped as soon as either runs, so a later report elsewhere never
    // reaches this scene; the bound scene stays alive while a handler holds it.
    ads->m_viewedCallback = CScreenCallback::bind(this, [this] {
        clearVideoCallbacks();
        GameData::getInstance()->setFullAdsShowTimes(0);
        CPlatformDelegate::getInstance()->doEventByName(kVideoReliveEvent);
        // onExit() clears the active mark, so a report that arrives after leaving does not
        // schedule an ending for a scene that is gone.
        if (CAdsDelegate::getInstance()->getIsCurrentSceneActive())
            scheduleOnce(schedule_selector(GameScene::onDelayGameOver), kVideoViewedDelay);
    });
    ads->m_canceledCallback = CScreenCallback::bind(this, [this] {
        // A cancelled video takes the back key's way out, so the run ends with no results scene.
        scheduleOnce(schedule_selector(GameScene::onDelayBack), kVideoCanceledDelay);
        clearVideoCallbacks();
    });
    m_videoCallbacksSet = true;
    // The debt counts as settled once the video is asked for, whether it is then watched or
    // cancelled.
    m_videoOwed = false;
    ads->showReardedAd();
}

void GameScene::clearVideoCallbacks()
{
    // The flag says that the handlers were set by this scene; without it, leaving the scene could
    // wipe handlers that another screen has set.
    if (!m_videoCallbacksSet)
        return;
    m_videoCallbacksSet = false;
    CAdsDelegate* ads = CAdsDelegate::getInstance();
    // The handler being run is a copy, so clearing it here is safe.
    ads->m_viewedCallback = nullptr;
    ads->m_canceledCallback = nullptr;
}

void GameScene::onDelayGameOver(float /*dt*/)
{
    gameOver();
}

void GameScene::onDelayBack(float /*dt*/)
{
    onkeyBack();
}

void GameScene::gameOver()
{
    // popScene() in the callback can give up the last reference to this scene. When the callback
    // runs inside this call, the extra reference keeps the members readable until release().
    retain();
    GameData::getInstance()->showInterstitialAd(false, [this] {
        SongRecordManager::getInstance()->finishGamePlay(m_score);
        SongModel* song = SongManager::getInstance()->getSong();
        SongRecordModel* record = song != nullptr ? SongRecordManager::getInstance()->getRecord(song->getID()) : nullptr;
        SceneManager* manager = SceneManager::getInstance();
        if (record == nullptr) {
            // No record, no results: leave rather than stay stopped with only the back key out.
            log::warn(kTag, "the song has no record; the run ends without results");
            manager->popScene();
            return;
        }
        Scene* results = nullptr;
        // The results are built before the pop, from the run's own figures, and pushed after it.
        // They so take the game's place on the scene stack, and going back from them does not
        // return to a finished run.
        if (GameResults* factory = GameResults::getInstance())
            results = m_gameMode == EGAME_MODE_SONG ? factory->createSongResults(m_crowns, m_score, record)
                                                    : factory->createEndlessResults(m_score);
        manager->popScene();
        if (results != nullptr)
            manager->pushScene(results);
    });
    release();
}

void GameScene::showTips(std::string image)
{
    if (m_tipPanel == nullptr)
        return;
    // An earlier tip may still be moving or may have faded out, so its picture, actions, opacity
    // and position are all reset before the new one starts.
    m_tipPanel->removeAllChildren();
    Sprite* picture = zem_CreateSprite(image);
    picture->setPosition(Vec2(m_tipPanel->getContentSize().width / 2, m_tipPanel->getContentSize().height / 2));
    m_tipPanel->addChild(picture);
    m_tipPanel->stopAllActions();
    m_tipPanel->setOpacity(255);
    m_tipPanel->setPosition(perVec(0.5f, 1.3f));
    m_tipPanel->runAction(Sequence::create(MoveTo::create(0.3f, perVec(0.5f, 0.93f)), DelayTime::create(3.0f),
                                           FadeOut::create(1.0f)));
    // The picture has a fade of its own. Its delay of 3.3 s equals the panel's 0.3 s move plus its
    // 3.0 s stay, so both fade together; these times have to be changed together.
    picture->runAction(Sequence::create(DelayTime::create(3.3f), FadeOut::create(1.0f)));
}

void GameScene::onkeyBack()
{
    // Leaves the run as it stands: finishGamePlay() is not called, no interstitial is asked for
    // and no results scene is made.
    SongManager::getInstance()->playClickEffect();
    SceneManager::getInstance()->popScene();
}
