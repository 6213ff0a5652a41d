/*
 * Shows the relive offer and turns a button press or the end of the count-down into one of the
 * base dialog's two outcomes. create() stores the offer type, and entering the scene builds the
 * matching buttons and starts the count-down. A choice between two buttons is reported by
 * narrowing the dialog's type before onConfirmClick() runs, so the receiver reads getReliveType()
 * and need not know which button was pressed. Running out of time goes through onCancelClick(), as
 * a refusal.
 */
#include "game/GameReliveDialog.h"

#include <cmath>
#include <string>

#include "common/CStrinCfg.h"
#include "data/SongManager.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/ui/Button.h"
#include "gui/zemSprites.h"
#include "language/MultiLanguageManager.h"

using namespace engine;

const Color3B GameReliveDialog::kCounterColor(61, 190, 245);

GameReliveDialog* GameReliveDialog::create(GAME_RELIVE_TYPE type)
{
    auto* dialog = new GameReliveDialog();
    dialog->setReliveType(type);
    // The two-way offer has no single confirm button; initView() adds its own pair, which is why
    // the code there allows for a null confirm button.
    if (type != GAME_RELIVE_TYPE_VIDEO_GOLD)
        dialog->setConfirmBtn(Button::create("img/button/relive_dialog_confirm.png",
                                             "img/button/relive_dialog_confirm_pressed.png"));
    dialog->setTopBgPNG("img/dialog_relive_top.png");
    dialog->setTitle(zem_CreateSprite("relive_dialog_title.png"));
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    // The dialog is handed to the release pool, so the caller has to add it to a node or retain it
    // before the pool is drained.
    dialog->autorelease();
    return dialog;
}

bool GameReliveDialog::init()
{
    return Layer::init();
}

void GameReliveDialog::onEnter()
{
    BaseDialog::onEnter();
    // A node can enter more than once; without the flag a second entry would add the buttons and
    // the ring again.
    if (!m_viewBuilt)
        initView();
}

void GameReliveDialog::addPrice(Node* button)
{
    const Vec2 centre(button->getContentSize().width / 2, button->getContentSize().height / 2);
    Sprite* gold = zem_CreateSprite("relive/gold_icon.png");
    // The icon ends and the number begins at the button's centre, so the two meet there however
    // many digits the price has.
    gold->setAnchorPoint(Vec2::ANCHOR_MIDDLE_RIGHT);
    gold->setPosition(centre);
    button->addChild(gold);
    Label* price = Label::createWithCharMap(std::to_string(kGoldPrice), "img/number/dialog_confirm_val.png", 23, 34, '0');
    if (price != nullptr) {
        price->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
        price->setPosition(centre);
        button->addChild(price);
    }
}

void GameReliveDialog::initView()
{
    m_viewBuilt = true;
    Sprite* bg = getBackground();
    if (bg == nullptr)
        return;
    const Size bgSize = bg->getContentSize();
    Button* confirm = getConfirmBtn();
    const Vec2 confirmCentre = confirm != nullptr
                                   ? Vec2(confirm->getContentSize().width / 2, confirm->getContentSize().height / 2)
                                   : Vec2::ZERO;
    // 1. The offer.
    switch (m_reliveType) {
    case GAME_RELIVE_TYPE_FREE:
        if (confirm != nullptr) {
            Label* text = Label::createWithTTF(getLocalString("revive_free"), MultiLanguageManager::getInstance()->getLanguageFont(),
                                               kFreeLabelSize, Size::ZERO, TextHAlignment::CENTER, TextVAlignment::TOP);
            if (text != nullptr) {
                text->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
                text->setPosition(confirmCentre);
                confirm->addChild(text);
            }
        }
        break;
    case GAME_RELIVE_TYPE_VIDEO:
        if (confirm != nullptr) {
            Sprite* icon = zem_CreateSprite("relive/video_icon.png");
            icon->setPosition(confirmCentre);
            confirm->addChild(icon);
        }
        break;
    case GAME_RELIVE_TYPE_GOLD:
        if (confirm != nullptr)
            addPrice(confirm);
        break;
    case GAME_RELIVE_TYPE_VIDEO_GOLD: {
        Button* video = Button::create("img/button/relive_dialog_confirm_short.png",
                                       "img/button/relive_dialog_confirm_short_pressed.png");
        if (video != nullptr) {
            video->setPosition(Vec2(bgSize.width * kVideoButtonX, bgSize.height * kButtonY));
            video->addClickEventListener([this](Ref* sender) { onVideoBtnCallback(sender); });
            Sprite* icon = zem_CreateSprite("relive/video_icon.png");
            icon->setPosition(Vec2(video->getContentSize().width / 2, video->getContentSize().height / 2));
            video->addChild(icon);
            video->setName("video");
            bg->addChild(video, 1);
        }
        Button* gold = Button::create("img/button/relive_dialog_confirm_short_2.png",
                                      "img/button/relive_dialog_confirm_short_2_pressed.png");
        if (gold != nullptr) {
            gold->setPosition(Vec2(bgSize.width * kGoldButtonX, bgSize.height * kButtonY));
            gold->addClickEventListener([this](Ref* sender) { onDiamondBtnCallback(sender); });
            addPrice(gold);
            gold->setName("gold");
            bg->addChild(gold, 1);
        }
        break;
    }
    }
    // 2. The count-down: a shrinking ring under the whole seconds left.
    const Vec2 at(bgSize.width * kCountDownX, bgSize.height * kCountDownY);
    m_ring = ProgressTimer::create(zem_CreateSprite("relive/count_down_round.png"));
    if (m_ring != nullptr) {
        m_ring->setType(ProgressTimer::Type::RADIAL);
        m_ring->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        m_ring->setPercentage(100);
        m_ring->setPosition(at);
        bg->addChild(m_ring, 1);
    }
    // The cast suits a whole number of seconds. A start value of 5.5 would show 5 here and jump up
    // to 6 at the first tick, which rounds up.
    m_countLabel = Label::createWithCharMap(std::to_string(static_cast<int>(m_timeLeft)), "img/number/relive_counter.png",
                                            56, 80, '0');
    if (m_countLabel != nullptr) {
        m_countLabel->setColor(kCounterColor);
        m_countLabel->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        m_countLabel->setPosition(at);
        bg->addChild(m_countLabel, 2);
    }
    // 3. The count-down starts.
    schedule(schedule_selector(GameReliveDialog::onCountingDown));
}

void GameReliveDialog::onCountingDown(float dt)
{
    m_timeLeft -= dt;
    // The tolerance lets 300 frames of 1/60 s end the count-down on the 300th frame.
    if (m_timeLeft > Scheduler::TIME_EPSILON) {
        // Rounding up shows the second still running: 3.2 s left reads 4, and 0 is never shown.
        // Taking off the tolerance first keeps a tiny rounding error just above 3 s from showing
        // 4.
        if (m_countLabel != nullptr)
            m_countLabel->setString(std::to_string(static_cast<int>(std::ceil(m_timeLeft - Scheduler::TIME_EPSILON))));
        // With 2.5 s left the ring stands at 2.5 * 100 / 5 = 50 percent.
        if (m_ring != nullptr)
            m_ring->setPercentage(m_timeLeft * 100 / kCountDownSeconds);
        return;
    }
    if (m_ring != nullptr)
        m_ring->setPercentage(0);
    // The timer is stopped before the dialog is dismissed, so the time-out is reported once.
    unschedule(schedule_selector(GameReliveDialog::onCountingDown));
    onCancelClick(this);
}

void GameReliveDialog::onVideoBtnCallback(Ref* sender)
{
    // Without a confirm callback the press is ignored and the type stays the two-way offer.
    if (!m_confirmCallback)
        return;
    // The type must change first, because GameScene::onReliveAccepted() gives no relive for the
    // two-way type.
    setReliveType(GAME_RELIVE_TYPE_VIDEO);
    onConfirmClick(sender);
}

void GameReliveDialog::onDiamondBtnCallback(Ref* sender)
{
    if (!m_confirmCallback)
        return;
    // The sound comes after the check, so an ignored press stays silent.
    SongManager::getInstance()->playEffect("audio/bonus_diamond.mp3");
    setReliveType(GAME_RELIVE_TYPE_GOLD);
    onConfirmClick(sender);
}
