/*
 * Settles a finished challenge and shows its results. onEnter() builds everything through
 * initView(), which works out the reward and saves the records before it draws the panel, because
 * the panel shows values that step produces. m_goldReward grows along the way: first the level-up
 * share, then the challenge's, later the video's. A race is judged by time, where lower is better,
 * and other modes by points. Without a current challenge only the backdrop appears.
 */
#include "screens/over/ChallengeGameOverScene.h"

#include <cstdio>
#include <string>

#include "app/GameConfig.h"
#include "challenge/ChallengeModel.h"
#include "challenge/ChallengesManager.h"
#include "common/CStrinCfg.h"
#include "common/MySprite.h"
#include "data/GameData.h"
#include "data/SongManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "gui/zemSprites.h"
#include "language/MultiLanguageManager.h"
#include "menus/LevelUpDialog.h"
#include "myad/CPlatformDelegate.h"
#include "myad/CServerSettings.h"
#include "myad/CWorldBestRecordManager.h"
#include "myad/GameCenterPlatform.h"
#include "screens/over/BeatUserRate.h"
#include "screens/over/ResultsOffers.h"
#include "screens/picker/SongSelectScene.h"

using namespace engine;

namespace {

// The format must hold exactly one conversion for a double. Text longer than 31 characters is cut
// off.
std::string formatted(const char* format, double value)
{
    char text[32];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

}  // namespace

// The score strip starts at "0", so its minus stands in the cell after "9".
std::string ChallengeGameOverScene::scoreGlyphs(int score)
{
    std::string text = std::to_string(score);
    // The character '-' comes before '0' and would have no cell in the strip. For -15 only the
    // first character is replaced, and the digits stay as they are.
    if (!text.empty() && text[0] == '-')
        text[0] = kScoreMinus;
    return text;
}

// Decides whether the results offer the song picker or a random challenge. A mode that is not
// listed counts as not tiles, so a new tile mode has to be added here.
bool isGameModeTiles(eGameMode kind)
{
    switch (static_cast<int>(kind)) {
    case 0: case 1: case 2: case 3: case 14: case 17: case 18: case 21: case 24:
        return true;
    default:
        return false;
    }
}

ChallengeGameOverScene::ChallengeGameOverScene()
{
    // The challenge's time runs until its results exist, whether or not they are ever shown.
    ChallengesManager::getInstance()->finishChallengeGame();
}

ChallengeGameOverScene::~ChallengeGameOverScene() = default;

void ChallengeGameOverScene::onEnter()
{
    // Building the view pays gold and submits records, so it must not run when enterStage()
    // refuses.
    if (!enterStage())
        return;
    initView();
    SongManager::getInstance()->playEffect("audio/game_over.mp3");
}

void ChallengeGameOverScene::onExit()
{
    // A label update still waiting after a video must not run once the scene has been left.
    unschedule(schedule_selector(ChallengeGameOverScene::afterVideoAdsViewed));
    if (m_challenge != nullptr) {
        // Until the records are fetched again, the player's own result is the world's best
        // where it beats the known one; a race never beats a record not yet known.
        const int world = m_challenge->getWorldBestRecord();
        // Doing this on exit keeps the panel and the beat rate compared with the record as it
        // stood before this result.
        if (m_challenge->getChallengeMode() == GM_JingDian) {
            // With a known record of 12000 ms, a run of 11500 replaces it. An unknown record of 0
            // stays, as no time is below it.
            if (!m_isFail && raceMilliseconds() < world)
                m_challenge->setWorldBestRecord(raceMilliseconds());
        } else if (m_score > world) {
            // Here a higher value wins, so any score above 0 replaces an unknown record. The fail
            // flag matters only for races.
            m_challenge->setWorldBestRecord(m_score);
        }
    }
    ResultsScene::onExit();
}

void ChallengeGameOverScene::initView()
{
    m_challenge = ChallengesManager::getInstance()->getCurrentChallenge();
    addBackdrop();
    if (m_challenge == nullptr) {
        log::warn("results", "challenge results without a current challenge: nothing is paid or saved");
        return;
    }

    // The reward is worked out here, whatever was set before.
    m_goldReward = payLevelUpOrAskRate(m_challenge->getID(), schedule_selector(ChallengeGameOverScene::onLevelUp));

    m_beatRate = 0;
    // At this point the total holds just the level-up share, noted so that the challenge's part
    // can be told apart afterwards.
    const int levelUpReward = m_goldReward;
    // Has to come before buildPanel(), which reads the reward, the saved best score and the beat
    // rate.
    settleRewardAndRecords();
    // If the total was 50 before settling and 80 after, the challenge's share is 30.
    const int challengeReward = m_goldReward - levelUpReward;
    buildPanel();

    addVideoOffer(kVideoGapBelowPanel, Color3B(83, 129, 182), [this](Ref* sender) { onVideoAdsClick(sender); });

    // One flag picks both the picture and the handler of the third button, so the two agree. The
    // handler copies it because it runs long after this method has returned.
    const bool tiles = isGameModeTiles(m_challenge->getChallengeMode());
    addButtons({{"over/home.png", 0.22f, [this](Ref* sender) { onHomeClick(sender); }},
                {"over/replay.png", 0.5f, [this](Ref* sender) { onReplayClick(sender); }},
                {tiles ? "over/music.png" : "over/random.png", 0.78f, [this, tiles](Ref* sender) {
                     if (tiles)
                         onMusicClick(sender);
                     else
                         onRandomClick(sender);
                 }}});

    GameData* data = GameData::getInstance();
    // Credits only the challenge's share; the level-up part is handled by payLevelUpOrAskRate()
    // and would otherwise count twice.
    data->addGoldNum(challengeReward);
}

// Adds to m_goldReward instead of replacing it, so it must run once for each result and after the
// level-up share is in.
void ChallengeGameOverScene::settleRewardAndRecords()
{
    ChallengesManager* manager = ChallengesManager::getInstance();
    const eGameMode kind = m_challenge->getChallengeMode();
    // Leaving early keeps the beat rate at the 0 set in initView(), and the stored best time is
    // untouched.
    if (kind == GM_JingDian && m_isFail) {
        // A failed race has no time to keep or submit.
        m_goldReward += manager->getRewardedGolds(GM_JingDian, m_score, false);
        return;
    }
    const bool isRace = kind == GM_JingDian;
    // Both kinds travel on as one integer, milliseconds for a race and points otherwise; isRace
    // tells the later calls which direction is better.
    const int value = isRace ? raceMilliseconds() : m_score;
    m_goldReward += manager->getRewardedGolds(kind, value, true);
    // Also reached with a value of 0 or less; only the boards below leave such a value out.
    manager->saveBestScore(m_challenge->getID(), value, isRace);
    // A score of 0 or less (a ring run can end below zero) is no record for the boards.
    if (value > 0) {
        GameCenterPlatform::getInstance()->submitScore(m_challenge->getLeaderboardID(), value);
        CWorldBestRecordManager::getInstance()->setBestRecord(kRecordSerial, CServerSettings::getSigningKey(),
                                                              m_challenge->getID(), value);
    }
    // For points, 100 against a record of 10000 gives (log 100 / log 10000) squared, which is
    // 0.25. A record of 0 gives 0.
    m_beatRate = static_cast<float>(beatUserRate(m_challenge->getWorldBestRecord(), value, isRace));
}

void ChallengeGameOverScene::buildPanel()
{
    const Size win = SceneManager::getInstance()->getVisibleSize();
    const bool isRace = m_challenge->getChallengeMode() == GM_JingDian;
    m_panel = zem_CreateSprite(m_isFail ? "img/over/dialog_challenge_game_over_fail.png"
                                        : "img/over/dialog_challenge_game_over.png");
    m_panel->setAnchorPoint(Vec2(0.5f, 1.0f));
    // The panel hangs from its top edge, so this is where that edge sits: in a window 1000 high,
    // 956 on the first kind of device and 976 on the others.
    const float top = CPlatformDelegate::getInstance()->isDeviceIPhoneX() ? 0.956f : 0.976f;
    m_panel->setPosition(Vec2(0.5f * win.width, top * win.height));
    addChild(m_panel);

    const char* font = MultiLanguageManager::getInstance()->getLanguageFont();
    // A caption wider than its room (long translations) shrinks to fit, still centred.
    auto addText = [this, font](const std::string& text, float size, Vec2 at, Color3B colour, float room = 0.0f) {
        if (Label* label = Label::createWithTTF(text, font, size)) {
            label->setAlignment(TextHAlignment::CENTER, TextVAlignment::TOP);
            label->setPosition(perVec(at.x, at.y, m_panel));
            label->setColor(colour);
            // A room of 0 means no limit. A caption 300 wide in a room of 240 is scaled to 0.8.
            if (room > 0 && label->getContentSize().width > room)
                label->setScale(room / label->getContentSize().width);
            m_panel->addChild(label);
        }
    };
    const Color3B white(255, 255, 255);
    addText(m_challenge->getName(), 38, Vec2(0.5f, 0.867f), white);

    // Failure is tested first, so a failed run of any mode shows the mark in place of a number,
    // and m_scoreLabel is not set.
    if (m_isFail) {
        Sprite* mark = zem_CreateSprite("challenge_fail.png");
        mark->setPosition(perVec(0.5f, 0.683f, m_panel));
        m_panel->addChild(mark);
    } else if (isRace) {
        // The strip starts at '.', so the trailing '/' selects its second cell and the digits
        // follow from the third.
        Label* result = atlasLabel(formatted("%.2f/", m_timeCost), "img/number/over_classic_mode_score.png", 80, 139, '.');
        result->setPosition(Vec2(m_panel->getContentSize().width / 2 + 10, 0.636f * m_panel->getContentSize().height));
        m_panel->addChild(result);
    } else {
        m_scoreLabel = atlasLabel(scoreGlyphs(m_score), "img/number/over_score.png", 80, 139, '0');
        m_scoreLabel->setPosition(perVec(0.5f, 0.636f, m_panel));
        m_panel->addChild(m_scoreLabel);
    }

    // The translated caption is text, never a format: the number is appended to it.
    const int best = m_challenge->getBestScore();
    // Race times are stored in milliseconds: 12340 is shown as 12.34 followed by the seconds mark.
    const std::string bestText = isRace ? formatted("%.2f\"", best / 1000.0) : std::to_string(best);
    addText(getLocalString("over_best_record") + bestText, 29, Vec2(0.5f, 0.497f), white);

    // The two captions share the record box, one half each.
    const float captionRoom = m_panel->getContentSize().width * kCaptionRoom;
    addText(getLocalString("over_beat_others"), 28, Vec2(0.27f, 0.261f), Color3B(81, 127, 182), captionRoom);
    const Color3B green(64, 201, 124);
    // A rate of 0.25 becomes "25.00-". This strip starts at '-', followed by '.', '/' and the
    // digits, so it also serves the world record, which ends in '/' for a race.
    Label* beat = atlasLabel(formatted("%.2f-", m_beatRate * 100.0), "img/number/home_num.png", 31, 55, '-');
    beat->setPosition(perVec(0.27f, 0.208f, m_panel));
    beat->setColor(green);
    beat->setScale(0.8f);
    m_panel->addChild(beat);

    addText(getLocalString("over_world_record"), 29, Vec2(0.73f, 0.261f), Color3B(80, 127, 182), captionRoom);
    const int world = m_challenge->getWorldBestRecord();
    Label* worldLabel = atlasLabel(isRace ? formatted("%.2f/", world / 1000.0) : std::to_string(world),
                                   "img/number/home_num.png", 31, 55, '-');
    worldLabel->setPosition(perVec(0.73f, 0.208f, m_panel));
    worldLabel->setColor(green);
    worldLabel->setScale(0.8f);
    m_panel->addChild(worldLabel);

    // The plate starts with the level-up share taken off; onLevelUp() later writes the full total
    // into the label.
    addGoldPlate(m_goldReward - m_levelUpReward);
    if (MySprite* rank = MySprite::create("img/home/top_rank.png", [this](Ref* sender) { onRankClick(sender); },
                                          ClickEffectShrink)) {
        rank->setPosition(perVec(0.93f, 0.945f, m_panel));
        m_panel->addChild(rank, 1);
    }
}

// Run by the scheduler through the selector given to payLevelUpOrAskRate(). If the scene is not
// active, the dialog and the label change are both left out.
void ChallengeGameOverScene::onLevelUp(float /*dt*/)
{
    // The reward was paid when the results were built; the dialog only shows it.
    if (!getIsActive())
        return;
    if (LevelUpDialog* dialog = LevelUpDialog::create())
        addChild(dialog, kLevelUpZOrder);
    if (m_goldLabel != nullptr)
        m_goldLabel->setString(std::to_string(m_goldReward));
}

void ChallengeGameOverScene::onVideoAdsClick(Ref* /*sender*/)
{
    // A scene that is gone is never touched; the player still gets the reward.
    showResultsVideo("video_ads_challenge_over", m_alive, kVideoReward, [this]() { onVideoViewed(); });
}

void ChallengeGameOverScene::onVideoViewed()
{
    // The visible part is passed on as a selector, so the label changes in a scheduled call, which
    // onExit() can still cancel.
    payVideoReward(schedule_selector(ChallengeGameOverScene::afterVideoAdsViewed));
}

void ChallengeGameOverScene::afterVideoAdsViewed(float /*dt*/)
{
    dropVideoButton();
    // Raises only the total on display, even without a label; no gold is credited in this method.
    m_goldReward += kVideoReward;
    if (m_goldLabel == nullptr)
        return;
    // This strip begins at '/', directly followed by the digits, so the leading '/' draws its
    // first cell.
    Label* flying = atlasLabel("/" + std::to_string(kVideoReward), "img/number/person_info_ads.png", 26, 32, '/');
    flying->setPosition(Vec2(m_goldLabel->getPositionX(),
                             m_goldLabel->getPositionY() - m_goldLabel->getContentSize().height - 10));
    flying->setScale(0.7f);
    flying->setColor(m_goldLabel->getColor());
    // Added to the gold label's parent because its position was worked out from that label's
    // coordinates.
    m_goldLabel->getParent()->addChild(flying, 2);
    // The text drifts up for one second, while the fade starts after 0.5 s and ends at 1.5 s; only
    // then does it remove itself.
    flying->runAction(Spawn::create(MoveBy::create(1.0f, Vec2(0, 10)),
                                    Sequence::create(DelayTime::create(0.5f), FadeOut::create(1.0f),
                                                     RemoveSelf::create())));
    m_goldLabel->setString(std::to_string(m_goldReward));
    m_goldLabel->runAction(Sequence::create(ScaleTo::create(0.1f, 1.1f), ScaleTo::create(0.1f, 1.0f)));
}

void ChallengeGameOverScene::onRankClick(Ref* /*sender*/)
{
    if (getIsActive() && m_challenge != nullptr)
        GameCenterPlatform::getInstance()->showLeaderboard(m_challenge->getLeaderboardID());
    // Reported for each click, even when no leaderboard was opened.
    CPlatformDelegate::getInstance()->doEventByName("over_rank");
}

void ChallengeGameOverScene::onReplayClick(Ref* /*sender*/)
{
    CPlatformDelegate::getInstance()->doEventByName("over_replay");
    if (m_challenge == nullptr)
        return;
    // Copied first because popping may release this scene, after which its members must not be
    // read.
    const int id = m_challenge->getID();
    SceneManager::getInstance()->popScene();
    ChallengesManager::getInstance()->startChallengeGame(id);
}

void ChallengeGameOverScene::onMusicClick(Ref* /*sender*/)
{
    CPlatformDelegate::getInstance()->doEventByName("over_music");
    // A song picked there restarts the current challenge.
    SongSelectScene* picker = SongSelectScene::create();
    if (picker != nullptr)
        picker->setIsOpenFromHome(false);
    // The picker is made before the pop and pushed after it, so it takes the place of the results
    // instead of lying on top of them. If it could not be made, the results still close.
    SceneManager::getInstance()->popScene();
    if (picker != nullptr)
        SceneManager::getInstance()->pushScene(picker);
}

void ChallengeGameOverScene::onRandomClick(Ref* /*sender*/)
{
    CPlatformDelegate::getInstance()->doEventByName("over_random");
    if (m_challenge == nullptr)
        return;
    // The results leave the stack before the next challenge starts, and nothing after the pop uses
    // a member of this scene.
    SceneManager::getInstance()->popScene();
    ChallengesManager::getInstance()->startChallengeGameRandomly();
}
