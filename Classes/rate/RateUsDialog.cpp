/*
 * Decides whether the rate prompt may appear, builds its content on the base dialog and records
 * the answer. shouldShow only reads RateData; the dialog writes to it when its view is built and
 * when a button is clicked. The yes button is made in init and placed in initView, while the no
 * button is made and placed in initView.
 */
#include "rate/RateUsDialog.h"

#include "common/CStrinCfg.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "gui/zemSprites.h"
#include "language/MultiLanguageManager.h"
#include "rate/RateData.h"

namespace {

// A button's caption in the current language's font, centred on it.
engine::Label* addCaption(engine::Button* button, const char* key, const engine::Color3B& color)
{
    engine::Label* caption = engine::Label::createWithTTF(
        getLocalString(key), MultiLanguageManager::getInstance()->getLanguageFont(), RateUsDialog::BUTTON_FONT_SIZE);
    caption->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size size = button->getContentSize();
    caption->setPosition(size.width / 2, size.height / 2);
    caption->setColor(color);
    button->addChild(caption);
    return caption;
}

} // namespace

RateUsDialog::RateUsDialog()
{
    // Set in the constructor, so both paths are in place before init and onEnter run.
    setBgPNG(BACKGROUND);
    setTopBgPNG(TOP_IMAGE);
}

// The confirm button is made here rather than in the constructor, where a failure could not
// be reported; the base view adopts it when the dialog enters the scene.
bool RateUsDialog::init()
{
    if (!BaseDialog::init())
        return false;
    engine::Button* yes = engine::Button::create(YES_IMAGE, YES_PRESSED_IMAGE, "", engine::Widget::TextureResType::LOCAL);
    // A yes button that could not be made does not fail init; initView checks for it again before
    // placing it.
    if (yes != nullptr)
        setConfirmBtn(yes);
    return true;
}

bool RateUsDialog::shouldShow()
{
    RateData* data = RateData::getInstance();
    // Because the day's first result counts 0, the sixth result is the first to reach 5. With 2
    // refusals the prompt may still come, with 3 it may not.
    return !data->getIsRateDone() && data->getIgnoreTimes() < MAX_IGNORE_TIMES &&
           data->getTodaySongsPlayed() >= SONGS_BEFORE_PROMPT && !data->isTodayRateShowed();
}

void RateUsDialog::onEnter()
{
    // The base goes first, since initView lays everything out on the background and places the
    // confirm button the base has taken over.
    BaseDialog::onEnter();
    initView();
}

void RateUsDialog::initView()
{
    engine::Sprite* background = getBackground();
    // Leaving here also skips setTodayRateShowed, so a prompt without a background does not use up
    // the day.
    if (background == nullptr)
        return;
    const engine::Size size = background->getContentSize();
    const char* font = MultiLanguageManager::getInstance()->getLanguageFont();

    engine::Sprite* stars = zem_CreateSprite(STARS_IMAGE);
    if (stars != nullptr) {
        stars->setPosition(size.width * 0.5f, size.height * 0.327f);
        background->addChild(stars);
    }

    engine::Label* description =
        engine::Label::createWithTTF(getLocalString("rate_dialog_desc"), font, DESCRIPTION_FONT_SIZE,
                                     engine::Size(size.width, 0), engine::TextHAlignment::CENTER,
                                     engine::TextVAlignment::TOP);
    description->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    description->setPosition(size.width / 2, size.height * 0.7f);
    description->setColor(engine::Color3B::WHITE);
    background->addChild(description);

    if (m_confirmBtn != nullptr) {
        m_confirmBtn->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // Yes at 0.725 and no at 0.275 lie equally far from the middle: on a background 600 wide,
        // at x 435 and 165.
        m_confirmBtn->setPosition(engine::Vec2(size.width * 0.725f, size.height * 0.09f));
        addCaption(m_confirmBtn.get(), "rate_dialog_yes", engine::Color3B::WHITE);
    }

    m_noButton = engine::Button::create(NO_IMAGE, NO_PRESSED_IMAGE, "", engine::Widget::TextureResType::LOCAL);
    if (m_noButton != nullptr) {
        m_noButton->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        m_noButton->setPosition(engine::Vec2(size.width * 0.275f, size.height * 0.09f));
        background->addChild(m_noButton);
        addCaption(m_noButton, "rate_dialog_no", engine::Color3B(159, 165, 255));
        m_noButton->addClickEventListener([this](engine::Ref* sender) { onCancelClick(sender); });
    }

    // The prompt counts as shown from the moment it is built, answered or not.
    RateData::getInstance()->setTodayRateShowed();
}

void RateUsDialog::onCancelClick(engine::Ref* sender)
{
    BaseDialog::onCancelClick(sender);
    // After the base call only the shared RateData is used, none of the dialog's own members, so
    // this does not depend on what the base did with the dialog. From 2 stored refusals this
    // writes 3, and shouldShow stays false from then on.
    RateData* data = RateData::getInstance();
    data->setIgnoreTimes(data->getIgnoreTimes() + 1);
}

void RateUsDialog::onConfirmClick(engine::Ref* sender)
{
    BaseDialog::onConfirmClick(sender);
    // Once stored, this fails the first test of shouldShow, whatever the counters and days say.
    RateData::getInstance()->setIsRateDone(true);
}
