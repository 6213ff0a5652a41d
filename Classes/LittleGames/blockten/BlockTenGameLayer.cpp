/*
 * Builds the puzzle screen and carries a game from its first point to the results. init reads the
 * current challenge and then makes the children; from there the board drives the layer, calling
 * addScore for placed pieces and cleared lines and gameOver when nothing in the tray fits. The
 * score is kept here and handed on once the delay after gameOver has run. The board has to exist
 * before setLightModule, which gives it its picture and size.
 */
#include "LittleGames/blockten/BlockTenGameLayer.h"

#include "LittleGames/CMusicManager.h"
#include "LittleGames/blockten/GameBoard.h"
#include "LittleGames/blockten/TouchBoard.h"
#include "app/GameConfig.h"
#include "challenge/ChallengeModel.h"
#include "challenge/ChallengesManager.h"
#include "common/CStrinCfg.h"
#include "common/MySprite.h"
#include "data/GameData.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "LittleGames/handoff/ChallengeHandOff.h"

using namespace engine;

namespace {

constexpr const char* kTag = "blockten";
constexpr const char* kBoardImage = "img/play/play_gamebord.png";
constexpr const char* kBoardLight = "img/challenge/blockten/board_right_light.png";
constexpr const char* kScoreDigits = "img/number/challenge_score_num_1.png";
constexpr int kScoreDigitWidth = 49;
constexpr int kScoreDigitHeight = 80;
constexpr const char* kBackButton = "merge/tuchumerge.png";
constexpr const char* kWarning = "img/bg_warning.png";
constexpr const char* kWarnSound = "audio/blockten/warn.mp3";
constexpr const char* kTipFont = "fonts/cn_classic_round.ttf";
constexpr float kTipFontSize = 35.0f;
constexpr uint8_t kDimAlpha = 100;

} // namespace

BlockTenGameLayer* BlockTenGameLayer::create()
{
    return createAutoreleased<BlockTenGameLayer>();
}

bool BlockTenGameLayer::init()
{
    if (!Layer::init())
        return false;
    initData();
    initView();
    return true;
}

void BlockTenGameLayer::initData()
{
    m_score = 0;
    m_challenge = ChallengesManager::getInstance()->getCurrentChallenge();
}

void BlockTenGameLayer::initView()
{
    const Vec2 window = perVec2(1, 1);

    m_gameBoard = GameBoard::create(kBoardImage);
    m_gameBoard->setPosition(perVec2(0.5f, 0.51f));
    addChild(m_gameBoard, kBoardZOrder);

    m_touchBoard = TouchBoard::create(Size(window.x, kTrayHeight * window.y));
    m_touchBoard->setAnchorPoint(Vec2(0.5f, 0));
    // Anchored at its bottom edge, the tray reaches from 5 % to 25 % of the window's height.
    m_touchBoard->setPosition(perVec2(0.5f, 0) + Vec2(0, kTrayRaise * window.y));
    addChild(m_touchBoard, kTrayZOrder);

    // Added after the board yet drawn behind it, because its z-order 0 is below the board's 1.
    addChild(LayerColor::create(Color4B(255, 255, 255, 255), window.x, window.y), kBackdropZOrder);

    setLightModule();

    m_scoreLabel = Label::createWithCharMap(kScoreDigits, kScoreDigitWidth, kScoreDigitHeight, '0');
    if (m_scoreLabel != nullptr) {
        m_scoreLabel->setString("0");
        m_scoreLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
        m_scoreLabel->setPosition(window.x / 2, 0.85f * window.y);
        addChild(m_scoreLabel, kScoreZOrder);
    } else {
        log::error(kTag, "the score digits '%s' do not load; the score is not shown", kScoreDigits);
    }

    MySprite* back = MySprite::create(kBackButton, [this](Ref*) { leave(); }, ClickEffectGray);
    back->setPosition(perVec2(0.12f, 0.85f));
    addChild(back, kBackZOrder);
}

void BlockTenGameLayer::setLightModule()
{
    Texture* texture = TextureCache::getInstance()->addImage(kBoardLight);
    if (texture == nullptr) {
        // The drop test works on the board's size: keep it even without the picture.
        log::error(kTag, "the board picture '%s' does not load", kBoardLight);
        m_gameBoard->setContentSize(Size(kBoardSide, kBoardSide));
        return;
    }
    m_gameBoard->setSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, kBoardSide, kBoardSide)));
}

void BlockTenGameLayer::addScore(int points)
{
    // Goes through the virtual accessors, while the label and the best score read m_score; an
    // override of setScore must still store the value there.
    setScore(getScore() + points);
    if (m_scoreLabel != nullptr)
        m_scoreLabel->setString(std::to_string(m_score));
    // With a stored best of 120, going from 115 to 125 saves 125; an equal score saves nothing.
    // Without a challenge the score is only shown.
    if (m_challenge != nullptr && m_challenge->getBestScore() < m_score)
        ChallengesManager::getInstance()->saveBestScore(m_challenge->getID(), m_score, false);
}

void BlockTenGameLayer::warnCannotPlace()
{
    Sprite* warning = Sprite::create(kWarning);
    if (warning != nullptr) {
        warning->setPosition(perVec2(0.5f, 0.5f));
        warning->setScale(GameConfig::getInstance()->getBgScale());
        addChild(warning, kWarningZOrder);
        warning->runAction(Sequence::create(DelayTime::create(kWarningDuration), RemoveSelf::create()));
    }
    // Outside the test above, so the sound still warns the player when the picture does not load.
    CSingleton<CMusicManager>::getInstance()->playEffect(kWarnSound);
}

void BlockTenGameLayer::gameOver()
{
    // A second call would lay another shield over the first and schedule the results step again.
    if (m_isGameOver)
        return;
    m_isGameOver = true;
    CSingleton<CMusicManager>::getInstance()->doPlayError("");

    // The shield goes on the running scene so that it covers more than this layer's own children;
    // the layer itself is the fallback when no scene is running.
    Node* stage = SceneManager::getInstance()->getRunningScene();
    ChallengeHandOff::addTouchShield(stage != nullptr ? stage : this, kDimZOrder, Color4B(0, 0, 0, kDimAlpha));

    scheduleOnce([this](float dt) { onDelayGameOver(dt); }, kGameOverDelay, "onDelayGameOver");
}

void BlockTenGameLayer::onDelayGameOver(float /*dt*/)
{
    // The score is read when the delay ends, not when gameOver was called, so points added in
    // between still count.
    ChallengeHandOff::toResults(m_score);
}

// The back button's way out. The score is not handed on, but a new best is not lost, as addScore
// has already saved it.
void BlockTenGameLayer::leave()
{
    GameData::getInstance()->showInterstitialAdForcly();
    SceneManager::getInstance()->popScene();
}

void BlockTenGameLayer::showDoubleScoreTip(const std::string& key)
{
    const Vec2 window = perVec2(1, 1);
    Label* tip = Label::createWithTTF(getLocalString(key.c_str()), kTipFont, kTipFontSize,
                                      Size(0.98f * window.x, 0.2f * window.y), TextHAlignment::CENTER,
                                      TextVAlignment::CENTER);
    if (tip == nullptr)
        return;
    tip->setColor(Color3B(92, 190, 229));
    tip->setPosition(perVec2(0.5f, -0.1f));
    // Z-order 0 puts the tip above the backdrop, which was added earlier with the same order, and
    // below the board.
    addChild(tip, 0);
    // The tip rises from below the window's edge to 22 % of the height, settles back to 18 %,
    // stays and fades. It removes itself after 0.2 + 0.05 + 3.5 + 0.8 = 4.55 seconds.
    tip->runAction(Sequence::create(EaseIn::create(MoveTo::create(0.2f, perVec2(0.5f, 0.22f)), 0.8f),
                                    MoveTo::create(0.05f, perVec2(0.5f, 0.18f)), DelayTime::create(3.5f),
                                    FadeOut::create(0.8f), RemoveSelf::create()));
}
