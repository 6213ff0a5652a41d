/*
 * Wraps an engine control button in a node that has an image per state, an optional title on each
 * image and one action to run on release. The create functions prepare the images and titles, then
 * hand them to the node form of init(), which places them in the control and connects its touch-up
 * event to eventCallback(). Titles are children of their images, so they appear and vanish with
 * the state. The control is made in init(), so the setters that forward to it and onExit() need an
 * initialised button.
 */
#include "gui/zemUIButton.h"

#include "engine/actions/CallFunc.h"
#include "engine/base/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "gui/zemSounds.h"
#include "gui/zemSprites.h"
#include "gui/zemUiGlobalData.h"
#include "gui/zemUtils.h"

using namespace engine;

// One sound name shared by all buttons; while it is empty, eventCallback() plays nothing.
std::string zemUIButton::m_touchMusic;

// The button starts as its own callback target, so the action is aimed at the button itself.
zemUIButton::zemUIButton() : m_callbackTarget(this) {}

zemUIButton::~zemUIButton() = default;

// This only logs, and creation goes on with what there is. The line is passed in so that the
// message points to the caller's check.
void zemUIButton::reportMissingImage(int line)
{
    log::error("assert", "%s function:%s line:%d", __FILE__, "init", line);
}

zemUIButton* zemUIButton::make(Node* normal, Node* pressed, Node* disabled)
{
    auto* button = new zemUIButton();
    // The base init is named explicitly because the init overloads of this class hide it.
    button->Node::init();
    button->init(normal, pressed, disabled);
    button->autorelease();
    return button;
}

bool zemUIButton::init(Node* normal, Node* pressed, Node* disabled)
{
    (void)disabled; // the control shows the normal image when disabled
    if (normal == nullptr || pressed == nullptr)
        reportMissingImage(__LINE__);
    m_controlButton = ControlButton::create();
    // The control takes any node as the title label of a state, and that is how whole images are
    // shown here. A null image leaves its state unset.
    if (normal != nullptr)
        m_controlButton->setTitleLabelForState(normal, Control::State::NORMAL);
    if (pressed != nullptr)
        m_controlButton->setTitleLabelForState(pressed, Control::State::HIGH_LIGHTED);
    setContentSize(normal != nullptr ? normal->getContentSize() : Size::ZERO);
    // The handler holds a bare pointer to the button, so the control must not send events once the
    // button is gone.
    m_controlButton->addTargetWithActionForControlEvents([this](Ref* sender, Control::EventType) { eventCallback(sender); },
                                                         Control::EventType::TOUCH_UP_INSIDE);
    addChild(m_controlButton);
    return true;
}

bool zemUIButton::init(const char* normal, const char* pressed, const char* normalTitle, const char* pressedTitle)
{
    if (normal == nullptr || pressed == nullptr)
        reportMissingImage(__LINE__);
    Sprite* normalImage = zem_CreateSprite(normal != nullptr ? normal : "");
    Sprite* pressedImage = zem_CreateSprite(pressed != nullptr ? pressed : "");
    if (normalTitle != nullptr) {
        m_normalTitle = zem_CreateSprite(normalTitle);
        zem_ToNodeCenter(m_normalTitle, normalImage);
        normalImage->addChild(m_normalTitle);
    }
    if (pressedTitle != nullptr) {
        m_downTitle = zem_CreateSprite(pressedTitle);
        zem_ToNodeCenter(m_downTitle, pressedImage);
        pressedImage->addChild(m_downTitle);
    }
    return init(normalImage, pressedImage, zem_CreateSprite(normal != nullptr ? normal : ""));
}

zemUIButton* zemUIButton::create(const char* normal, const char* pressed, const char* normalTitle,
                                 const char* pressedTitle)
{
    auto* button = new zemUIButton();
    button->Node::init();
    // A null pressed image falls back to the normal one, so init() reports a missing image only
    // when the normal one is null.
    button->init(normal, pressed != nullptr ? pressed : normal, normalTitle, pressedTitle);
    button->autorelease();
    return button;
}

zemUIButton* zemUIButton::create(Node* normal, Node* pressed, Node* disabled)
{
    return make(normal, pressed, disabled);
}

zemUIButton* zemUIButton::create(Node* normal, Node* pressed, const char* title)
{
    if (normal == nullptr || pressed == nullptr) {
        reportMissingImage(__LINE__);
        // With an image missing there is nothing to hold a label, so the button is made without
        // titles.
        return make(normal, pressed, nullptr);
    }
    const Size size = normal->getContentSize();
    Node* holders[2] = {Node::create(), Node::create()};
    Node* images[2] = {normal, pressed};
    Label* labels[2] = {};
    for (int i = 0; i < 2; ++i) {
        labels[i] = zem_CreateLabel(title != nullptr ? title : "");
        if (labels[i] != nullptr) {
            labels[i]->setTextColor(Color4B(zemUiGlobalData::getInstance()->getFontColor(), 255));
            labels[i]->setAnchorPoint(Vec2(0.5f, 0.5f));
            zem_ToNodeCenter(labels[i], images[i]);
            images[i]->addChild(labels[i]);
        }
        // Both holders take the normal image's size, so the two states have the same extent even
        // if the pressed image is larger or smaller.
        holders[i]->setContentSize(size);
        holders[i]->addChild(images[i]);
    }
    zemUIButton* button = make(holders[0], holders[1], nullptr);
    // The node form of init() does not know about titles, so they are recorded afterwards for the
    // title getters and position setters.
    button->m_normalTitle = labels[0];
    button->m_downTitle = labels[1];
    return button;
}

zemUIButton* zemUIButton::createWithFntTitle(const char* normal, const char* pressed, const char* title,
                                             const char* fontFile)
{
    zemUiGlobalData* ui = zemUiGlobalData::getInstance();
    // zem_CreateLabel() reads its font from the global settings, so the font is swapped while the
    // labels are made and put back at the end. An early return in between would leave the new font
    // in force for later labels.
    const std::string previousFont = ui->getFontName();
    if (fontFile != nullptr)
        ui->setFontName(fontFile);
    Sprite* normalImage = zem_CreateSprite(normal != nullptr ? normal : "");
    Sprite* pressedImage = zem_CreateSprite(pressed != nullptr ? pressed : (normal != nullptr ? normal : ""));
    Label* labels[2] = {};
    Sprite* images[2] = {normalImage, pressedImage};
    for (int i = 0; i < 2; ++i) {
        labels[i] = zem_CreateLabel(title != nullptr ? title : "");
        if (labels[i] != nullptr) {
            labels[i]->setAnchorPoint(Vec2(0.5f, 0.5f));
            zem_ToNodeCenter(labels[i], images[i]);
            images[i]->addChild(labels[i]);
        }
    }
    zemUIButton* button = make(normalImage, pressedImage, zem_CreateSprite(normal != nullptr ? normal : ""));
    button->m_normalTitle = labels[0];
    button->m_downTitle = labels[1];
    ui->setFontName(previousFont);
    return button;
}

zemUIButton* zemUIButton::create(const Color4B& normalColor, const Color4B& pressedColor, const Size& size,
                                 const char* title)
{
    return create(LayerColor::create(normalColor, size.width, size.height),
                  LayerColor::create(pressedColor, size.width, size.height), title);
}

void zemUIButton::onExit()
{
    Node::onExit();
    // The control returns to its resting look, so a button taken off the scene while pressed does
    // not come back highlighted or enlarged.
    m_controlButton->setHighlighted(false);
    m_controlButton->setScale(1.0f);
}

void zemUIButton::setEndTouchCallback(CallFunc* callback) { m_endTouchCallback = callback; }

// A hidden button ignores the release entirely. Otherwise the sound starts first, and it plays
// even when no action is set.
void zemUIButton::eventCallback(Ref* /*sender*/)
{
    if (!isVisible())
        return;
    if (m_isTouchMusic && !m_touchMusic.empty())
        zem_PlayEffect(m_touchMusic, false, false);
    if (m_endTouchCallback != nullptr) {
        // The target is set again on each release, so the action follows the current callback
        // target. Running it is the last step: nothing of the button is used afterwards, which
        // matters if the action removes the button.
        m_endTouchCallback->setTarget(m_callbackTarget);
        m_endTouchCallback->execute();
    }
}

void zemUIButton::setEnable(bool enable) { m_controlButton->setEnabled(enable); }
void zemUIButton::setZoomOnTouchDown(bool zoom) { m_controlButton->setZoomOnTouchDown(zoom); }
// A title is either a sprite or a label depending on the create function used, so the getter for
// the other kind gives null, as does a button without a title.
Sprite* zemUIButton::getNormalTitle() const { return dynamic_cast<Sprite*>(m_normalTitle); }
Sprite* zemUIButton::getDownTitle() const { return dynamic_cast<Sprite*>(m_downTitle); }
Label* zemUIButton::getNormalTitleLabel() const { return dynamic_cast<Label*>(m_normalTitle); }
Label* zemUIButton::getDownTitleLabel() const { return dynamic_cast<Label*>(m_downTitle); }

// The position is in the coordinates of the image that holds the title, not of the button; without
// a title the call does nothing.
void zemUIButton::setNormalTitlePosition(const Vec2& position)
{
    if (m_normalTitle != nullptr)
        m_normalTitle->setPosition(position);
}

void zemUIButton::setDownTitlePosition(const Vec2& position)
{
    if (m_downTitle != nullptr)
        m_downTitle->setPosition(position);
}
