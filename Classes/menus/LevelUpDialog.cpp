/*
 * A modal dialog that announces a new level and slides in what the level unlocks. init() builds
 * everything at once: the panel, at most one instrument row and up to kMaxSongRows song rows, the
 * rows hidden below the screen. The panel is then raised to make room for them, and when its
 * opening animation ends, onInstrumentUnlock() slides the rows in one after another. Tapping a row
 * leaves the current scene for the instrument screen or a challenge with that song, while the
 * close button removes only the dialog.
 */
#include "menus/LevelUpDialog.h"

#include <algorithm>
#include <cstdio>

#include "challenge/ChallengeModel.h"
#include "challenge/ChallengesManager.h"
#include "common/CStrinCfg.h"
#include "common/MySprite.h"
#include "data/GameData.h"
#include "data/SongManager.h"
#include "data/SongRecordManager.h"
#include "data/SongRecordModel.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "gui/zemSprites.h"
#include "language/MultiLanguageManager.h"
#include "menus/InstrumentSetScene.h"
#include "menus/MusicInstrumentKey.h"
#include "menus/RewardedSongItem.h"
#include "model/MusicInstrumentModel.h"
#include "screens/picker/LevelUnlockText.h"

using namespace engine;

namespace {
const Rect kItemBgInsets(20, 60, 133, 93);
const Size kInstrumentRowSize(454, 121);
const Color3B kTitleColor{229, 149, 0};
const Color3B kGoldColor{253, 188, 62};
const Color3B kUnlockColor{242, 78, 164};
// The instrument row is 121 high and its lower 40 points end up covered, so the part in view runs
// from 40 to 121; 78.5 is near the middle of that, not of the whole row.
constexpr float kRowTextY = 78.5f;
// The instrument row's lower 40 points tuck under the first song row.
constexpr float kInstrumentRowOverlap = 40.0f;
constexpr float kSongRowGap = 10.0f;
constexpr float kLabelMargin = 8.0f;
// Both results scenes centre their row of buttons at 0.186 of the height; the rows that hang
// under the panel end above this share of it.
constexpr float kResultsButtonsTopShare = 0.25f;
constexpr float kTopMargin = 12.0f;
} // namespace

LevelUpDialog* LevelUpDialog::create()
{
    auto* dialog = new LevelUpDialog();
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

LevelUpDialog::LevelUpDialog() = default;

bool LevelUpDialog::init()
{
    if (!Layer::init())
        return false;
    initView();
    SongManager::getInstance()->playEffect("audio/lvup.mp3");

    auto* listener = EventListenerTouchOneByOne::create();
    // Together with onTouchBegan returning true for touches outside the instrument row as well,
    // this keeps them from reaching the screen behind the dialog.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        // While the row is held, a second finger is turned away, so its moves and release can't
        // change m_rowPressed.
        if (m_rowPressed)
            return false;
        if (m_instrumentRow != nullptr && isInsideInstrumentRow(touch))
            m_rowPressed = true;
        return true;
    };
    listener->onTouchMoved = [this](Touch* touch, Event*) {
        // Leaving the row clears the press for good: sliding back in doesn't set it again. The row
        // pointer needs no null check here, as m_rowPressed is only set when the row exists.
        if (m_rowPressed && !isInsideInstrumentRow(touch))
            m_rowPressed = false;
    };
    listener->onTouchEnded = [this](Touch*, Event*) {
        if (m_rowPressed)
            onInstrumentCallback(this);
    };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void LevelUpDialog::initView()
{
    const Size win = SceneManager::getInstance()->getVisibleSize();
    const float W = win.width;
    const float H = win.height;
    const int level = GameData::getInstance()->getLevel();
    MultiLanguageManager* languages = MultiLanguageManager::getInstance();

    m_dimLayer = LayerColor::create(Color4B(0, 0, 0, 150));
    addChild(m_dimLayer, -1);

    m_panel = zem_CreateSprite("img/levelup/bg.png");
    m_panel->setPosition(Vec2(W / 2, 0.54f * H));
    addChild(m_panel);
    // The panel swells to 1.05 and settles within 0.25 seconds, and only then are the rows
    // released. By that time initView() has finished, so the rows exist and the panel is at its
    // final height.
    m_panel->runAction(Sequence::create(ScaleTo::create(0.15f, 1.05f), ScaleTo::create(0.1f, 1.0f),
                                        CallFuncN::create([this](Node* sender) { onInstrumentUnlock(sender); })));
    const Size panel = m_panel->getContentSize();

    m_closeButton = MySprite::create("img/dialog_close.png", [this](Ref* sender) { onCloseCallback(sender); },
                                     ClickEffectShrink);
    if (m_closeButton != nullptr) {
        m_closeButton->setPosition(Vec2(0.93f * panel.width, 0.93f * panel.height));
        m_panel->addChild(m_closeButton);
    }

    // Filled, never handed to printf: a stray '%' in a translation must not read arguments.
    const std::string title = LevelUnlockText::fill(getLocalString("level_up_title"), level);
    Label* titleLabel = Label::createWithTTF(title, languages->getLanguageBoldFont(), 42);
    titleLabel->setColor(kTitleColor);
    titleLabel->setPosition(Vec2(0.5f * panel.width, 0.386f * panel.height));
    m_panel->addChild(titleLabel);

    // Only a figure of what the results pay: nothing here takes a tap but the close button and
    // the unlocked rows, so the plate is drawn as a sunken field, never as a button.
    Sprite* goldPlate = zem_CreateSprite("img/levelup/gold_bg.png");
    goldPlate->setName(kGoldPlateName);
    goldPlate->setPosition(Vec2(0.5f * panel.width, 0.129f * panel.height));
    m_panel->addChild(goldPlate);
    // Room enough for any 32-bit int: at most 11 characters with the sign, plus the terminator.
    char gold[16];
    std::snprintf(gold, sizeof gold, "%d", GameData::getInstance()->getLevelUpRewardGolds());
    Label* goldLabel = Label::createWithTTF(gold, languages->getLanguageFont(), 30);
    goldLabel->setColor(kGoldColor);
    goldLabel->setPosition(Vec2(goldPlate->getContentSize().width / 2, goldPlate->getContentSize().height / 2));
    goldPlate->addChild(goldLabel);

    for (MusicInstrumentModel* instrument : SongManager::getInstance()->getSupportInstruments()) {
        // Only the first instrument with exactly this level is shown; without a match the row
        // stays null, which the other methods check for.
        if (instrument->getLevel() == level) {
            m_unlockedInstrument = instrument;
            break;
        }
    }
    if (m_unlockedInstrument != nullptr) {
        m_instrumentRow = Scale9Sprite::createWithSpriteFrameName("item_bg.png", kItemBgInsets);
        if (m_instrumentRow == nullptr)
            m_instrumentRow = Scale9Sprite::create();
        m_instrumentRow->setAnchorPoint(Vec2(0.5f, 1.0f));
        m_instrumentRow->setPreferredSize(kInstrumentRowSize);
        // With the anchor at the middle of the top edge, y = 0 puts the whole row just below the
        // screen, where its slide begins. The song rows start the same way.
        m_instrumentRow->setPosition(Vec2(W / 2, 0.0f));
        addChild(m_instrumentRow);

        char icon[96];
        // The fixed parts of the path and the terminator take 17 of the 96 bytes, leaving 79 for
        // the key; a longer one would be cut off, not overflow.
        std::snprintf(icon, sizeof icon, "img/levelup/%s.png", getMusicInstrumentKey(m_unlockedInstrument->getType()));
        Sprite* iconSprite = zem_CreateSprite(icon);
        iconSprite->setAnchorPoint(Vec2(0.0f, 0.5f));
        iconSprite->setPosition(Vec2(0.0f, kRowTextY));
        m_instrumentRow->addChild(iconSprite);

        Label* unlock = Label::createWithTTF(getLocalString("instrument_unlock"), languages->getLanguageFont(), 28);
        unlock->setColor(kUnlockColor);
        unlock->setPosition(Vec2(kInstrumentRowSize.width / 2, kRowTextY));
        m_instrumentRow->addChild(unlock);
        m_instrumentRow->setVisible(false);

        Label* arrow = Label::createWithTTF(">", languages->getLanguageFont(), 28);
        arrow->setAnchorPoint(Vec2(1.0f, 0.5f));
        arrow->setPosition(Vec2(0.954f * kInstrumentRowSize.width, kRowTextY));
        arrow->setColor(kUnlockColor);
        m_instrumentRow->addChild(arrow);

        // Long translations shrink to stay clear of the icon and the arrow, still centred.
        const float iconRight = iconSprite->getContentSize().width * iconSprite->getScaleX();
        const float arrowLeft = arrow->getPositionX() - arrow->getContentSize().width;
        // The label is centred, so the narrower side decides how far it may spread. With an icon
        // 110 wide and an arrow 14 wide, the sides are 117 and about 192, so room is 2 * (117 - 8)
        // = 218 and a label 300 wide is scaled to about 0.73. If no room is left, the scale isn't
        // touched.
        const float half = std::min(kInstrumentRowSize.width / 2 - iconRight, arrowLeft - kInstrumentRowSize.width / 2);
        const float room = 2.0f * (half - kLabelMargin);
        if (room > 0 && unlock->getContentSize().width > room)
            unlock->setScale(room / unlock->getContentSize().width);
    }

    const std::vector<SongRecordModel*> songs = SongRecordManager::getInstance()->getUnlockSongsForLevel(level);
    for (SongRecordModel* song : songs) {
        if (song == nullptr)
            continue;
        // Five rows fit under the panel on the window; a level that unlocks more shows the
        // first five in catalogue order.
        if (m_songRowCount >= kMaxSongRows) {
            log::info("menus", "level %d unlocks more than %d songs; the dialog lists the first %d", level,
                      kMaxSongRows, kMaxSongRows);
            break;
        }
        RewardedSongItem* row = RewardedSongItem::create(song, panel.width, kSongRowHeight);
        // A row that can't be created takes no slot, so the first m_songRowCount entries are never
        // null.
        if (row == nullptr)
            continue;
        row->setSongCallback([this](RewardedSongItem* sender, SongRecordModel* picked) {
            onSongSelectCallabck(sender, picked);
        });
        row->setAnchorPoint(Vec2(0.5f, 1.0f));
        row->setPosition(Vec2(W / 2, 0.0f));
        // Added after the instrument row at the same z-order, so the first song row is drawn over
        // that row's lower edge.
        addChild(row);
        row->setVisible(false);
        m_songRows[m_songRowCount++] = row;
    }
    // Has to come last, since it measures the panel and all the rows made above.
    liftOverResultsButtons();
}

// How far under the panel's lower edge the slid-in rows reach, their cards' overhang included.
float LevelUpDialog::getRowsReach() const
{
    float reach = 0.0f;
    if (m_instrumentRow != nullptr)
        reach = m_instrumentRow->getContentSize().height;
    // This must follow the same steps as onInstrumentUnlock(), or the panel is lifted by the wrong
    // amount. With the instrument row and two songs 100 high, y goes from 121 - 40 = 81 to 191 and
    // then 301, and the reach is 301 plus the overhang.
    float y = m_instrumentRow != nullptr ? reach - kInstrumentRowOverlap : 0.0f;
    for (int i = 0; i < m_songRowCount; ++i) {
        y += kSongRowGap + m_songRows[i]->getContentSize().height;
        reach = std::max(reach, y + RewardedSongItem::kBackgroundOverhang);
    }
    return reach;
}

// The rows hang under the panel; at 0.54 of the height they would cover the results' buttons,
// so the panel rises until they clear them, but no higher than the window's top.
void LevelUpDialog::liftOverResultsButtons()
{
    const float H = SceneManager::getInstance()->getVisibleSize().height;
    const float half = m_panel->getContentSize().height / 2;
    const float clear = kResultsButtonsTopShare * H + getRowsReach() + half;
    const float highest = H - kTopMargin - half;
    // The outer max means the panel is never lowered; the inner min keeps its top on screen. With
    // H = 1000, half = 200 and a reach of 300, clear is 750 and highest 788, so the panel moves
    // from 540 to 750. A reach of 400 would need 850 and is held at 788, and the rows then extend
    // below the button line.
    m_panel->setPositionY(std::max(m_panel->getPositionY(), std::min(clear, highest)));
}

void LevelUpDialog::onInstrumentUnlock(Node* /*sender*/)
{
    const float W = SceneManager::getInstance()->getVisibleSize().width;
    // Starts at the panel's lower edge; from here on y is the top edge of the next row, matching
    // the rows' anchor.
    float y = m_panel->getPositionY() - m_panel->getContentSize().height / 2;
    float delay = 0.0f;
    if (m_instrumentRow != nullptr) {
        m_instrumentRow->setVisible(true);
        m_instrumentRow->runAction(MoveTo::create(kSlideDuration, Vec2(W / 2, y)));
        delay = kSlideDuration;
        y -= m_instrumentRow->getContentSize().height - kInstrumentRowOverlap;
    }
    for (int i = 0; i < m_songRowCount; ++i) {
        RewardedSongItem* row = m_songRows[i];
        y -= kSongRowGap;
        row->setVisible(true);
        // Each row waits for the ones before it. With an instrument and five songs, the last song
        // starts after 1.0 second and arrives at 1.2; without an instrument, the first song starts
        // at once.
        row->runAction(Sequence::create(DelayTime::create(delay), MoveTo::create(kSlideDuration, Vec2(W / 2, y))));
        delay += kSlideDuration;
        y -= row->getContentSize().height;
    }
}

void LevelUpDialog::onCloseCallback(Ref* /*sender*/)
{
    removeFromParent();
}

void LevelUpDialog::onInstrumentCallback(Ref* /*sender*/)
{
    SongManager::getInstance()->playClickEffect();
    SceneManager* scenes = SceneManager::getInstance();
    // Popping first makes the instrument screen take the place of the scene under the dialog, so
    // going back from it doesn't return to the results.
    scenes->popScene();
    if (InstrumentSetScene* scene = InstrumentSetScene::create())
        scenes->pushScene(scene);
}

void LevelUpDialog::onSongSelectCallabck(Ref* /*sender*/, SongRecordModel* song)
{
    if (song == nullptr)
        return;
    SongManager* songs = SongManager::getInstance();
    songs->setIsRandomChallengeSong(false);
    songs->setChallengeSong(song->getID());
    ChallengeModel* challenge = ChallengesManager::getInstance()->getRecord(static_cast<eGameMode>(0));
    // Checked before the pop, so without a record the dialog and its scene stay on screen, though
    // the song chosen above remains set.
    if (challenge == nullptr)
        return;
    SceneManager::getInstance()->popScene();
    ChallengesManager::getInstance()->startChallengeGame(challenge->getID());
}

RewardedSongItem* LevelUpDialog::getSongRow(int index) const
{
    return index >= 0 && index < m_songRowCount ? m_songRows[index] : nullptr;
}

bool LevelUpDialog::isInsideInstrumentRow(Touch* touch) const
{
    // Callers must make sure that m_instrumentRow isn't null. The touch is converted to the row's
    // own coordinates, so the test holds while the row is sliding.
    const Vec2 point = m_instrumentRow->convertToNodeSpace(touch->getLocation());
    const Size& size = m_instrumentRow->getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(point);
}
