/*
 * Shows a locked song with a spinning disc and a confirm button bearing its price or required
 * level, and plays the song meanwhile. create picks the button from the unlock type before the
 * layer is set up; onEnter then lets the base act first and has initView hang the rest on
 * m_background. The preview begun in initView is ended by the dismiss callback or by
 * onConfirmClick.
 */
#include "screens/picker/UnlockSongDialog.h"

#include <string>

#include "data/SongManager.h"
#include "data/SongRecordModel.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "gui/zemSprites.h"
#include "language/MultiLanguageManager.h"
#include "screens/picker/LevelUnlockText.h"

using namespace engine;

namespace {
const Color3B kTitleColor{11, 126, 198};
}

UnlockSongDialog* UnlockSongDialog::create(SongRecordModel* record)
{
    if (record == nullptr) {
        log::error("picker", "an unlock dialog needs a song record; none was given");
        return nullptr;
    }
    auto* dialog = new UnlockSongDialog();
    dialog->setBgPNG("img/dialog_bg_short.png");
    dialog->setRecord(record);
    // The button follows the unlock type: gold gets separate normal and pressed pictures, level
    // the same picture for both, so pressing it shows no change. Any other type is given no button
    // here, which initView allows for.
    if (record->getUnlockType() == SONG_UNLOCK_GOLD)
        dialog->setConfirmBtn(Button::create("img/button/unlock_dialog_confirm.png",
                                             "img/button/unlock_dialog_confirm_pressed.png"));
    else if (record->getUnlockType() == SONG_UNLOCK_LEVEL)
        dialog->setConfirmBtn(Button::create("img/button/unlock_dialog_confirm_disable.png",
                                             "img/button/unlock_dialog_confirm_disable.png"));
    dialog->setTopBgPNG("img/dialog_unlock_top.png");
    // The qualified call runs Layer's init directly instead of going through the virtual one, so
    // an override further down the hierarchy takes no part.
    if (!dialog->Layer::init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

void UnlockSongDialog::onEnter()
{
    // initView returns without doing anything while m_background is null, so the base has its turn
    // first.
    BaseDialog::onEnter();
    initView();
}

void UnlockSongDialog::initView()
{
    if (m_record == nullptr || m_background == nullptr)
        return;
    const Size bg = m_background->getContentSize();

    Label* title = Label::createWithTTF(m_record->getTitle(), MultiLanguageManager::getInstance()->getLanguageFont(), 35,
                                        Size::ZERO, TextHAlignment::CENTER);
    title->setAnchorPoint(Vec2(0.5f, 0.5f));
    title->setColor(kTitleColor);
    title->setPosition(Vec2(0.5f * bg.width, 0.324f * bg.height));
    m_background->addChild(title, 1);

    Sprite* disc = zem_CreateSprite("img/unlock/disc_bg.png");
    disc->setAnchorPoint(Vec2(0.5f, 0.586f));
    disc->setPosition(Vec2(0.5f * bg.width, 0.778f * bg.height));
    m_background->addChild(disc);
    const Size discSize = disc->getContentSize();
    for (const char* name : {"img/unlock/disc_rotate.png", "img/unlock/disc_icon.png"}) {
        Sprite* part = zem_CreateSprite(name);
        // The parts sit at 0.586 of the disc's height, the same point the disc is anchored by, so
        // they turn about the disc's own anchor.
        part->setPosition(Vec2(0.5f * discSize.width, 0.586f * discSize.height));
        disc->addChild(part);
        part->runAction(RepeatForever::create(Sequence::create(
            {RotateBy::create(kHalfTurnDuration, 180.0f), RotateBy::create(kHalfTurnDuration, 180.0f)})));
    }

    if (m_confirmBtn != nullptr) {
        m_confirmBtn->setPositionY(kConfirmY * bg.height);
        const Size b = m_confirmBtn->getContentSize();
        if (m_record->getUnlockType() == SONG_UNLOCK_GOLD) {
            Sprite* coin = zem_CreateSprite("unlock/unlock_btn_gold.png");
            Label* price = Label::createWithCharMap(std::to_string(m_record->getUnlockVal()),
                                                    "img/number/dialog_confirm_val.png", 23, 34, '0');
            // With a button 200 wide, a coin of 30 and a price of 70, u is 20: the coin runs from
            // 48 to 100 - 20 - 2 = 78 and the price from 82 to 152. The pair spans 48 to 152,
            // whose middle is 100, the button's centre.
            if (price != nullptr) {
                // Coin and price 4 apart, centred as a pair whatever the number of digits.
                const float u = (price->getContentSize().width - coin->getContentSize().width) / 2;
                coin->setAnchorPoint(Vec2(1.0f, 0.5f));
                coin->setPosition(Vec2(b.width / 2 - u - 2, b.height / 2));
                price->setAnchorPoint(Vec2(0.0f, 0.5f));
                price->setColor(Color3B::WHITE);
                price->setPosition(Vec2(b.width / 2 - u + 2, b.height / 2));
                m_confirmBtn->addChild(coin);
                m_confirmBtn->addChild(price);
            }
        } else if (m_record->getUnlockType() == SONG_UNLOCK_LEVEL) {
            Label* level = Label::createWithTTF(LevelUnlockText::format(m_record->getUnlockVal()),
                                                MultiLanguageManager::getInstance()->getLanguageFont(), 28, Size::ZERO,
                                                TextHAlignment::CENTER);
            level->setAnchorPoint(Vec2(0.5f, 0.5f));
            level->setColor(Color3B::WHITE);
            level->setPosition(Vec2(b.width / 2, b.height / 2));
            m_confirmBtn->addChild(level);
        }
    }

    SongManager::getInstance()->playSong(m_record->getID());
    setDismissCallback([](Ref*) { SongManager::getInstance()->stopPlaySong(); });
}

void UnlockSongDialog::onConfirmClick(Ref* sender)
{
    // The base may remove the dialog; keep it alive until the preview is stopped.
    RefPtr<Ref> keep(this);
    BaseDialog::onConfirmClick(sender);
    SongManager::getInstance()->stopPlaySong();
}
