/*
 * Builds a button from two overlaid rectangles, a label and an arrow, and turns touches into
 * clicks. The factory stores the size, colour and callback first, because building the view reads
 * them. From then on the touch listener swaps the rectangles and runs the callback, with one flag
 * remembering whether the current press has been cancelled. A language notification replaces the
 * text and moves the arrow to fit it.
 */
#include "common/BackButton.h"

#include "app/GameConfig.h"
#include "common/CStrinCfg.h"
#include "common/LanguageFontSource.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/NotificationCenter.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"

using namespace engine;

BackButton* BackButton::create(const Callback& callback, float width, float height, const Color3B& backColor)
{
    BackButton* button = new BackButton();
    button->setCallback(callback);
    button->setBackColor(backColor);
    button->setWidth(width);
    button->setHeight(height);
    if (!button->init()) {
        // The button is not in the autorelease pool yet, so a failed one has to be deleted by
        // hand.
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

BackButton::BackButton()
{
    NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(BackButton::onLanguageNotified),
                                                   kLanguageNotification, nullptr);
}

BackButton::~BackButton()
{
    // Pairs with the registration in the constructor; without it the notification centre would
    // keep calling a destroyed button.
    NotificationCenter::getInstance()->removeObserver(this, kLanguageNotification);
}

bool BackButton::init()
{
    if (!Node::init())
        return false;
    initView();
    initListener();
    return true;
}

void BackButton::initView()
{
    setContentSize(Size(m_width, m_height));
    m_normalRect = LayerColor::create(Color4B(m_backColor, kNormalOpacity), m_width, m_height);
    addChild(m_normalRect);
    m_pressedRect = LayerColor::create(Color4B(m_backColor, kPressedOpacity), m_width, m_height);
    addChild(m_pressedRect);
    m_pressedRect->setVisible(false);

    m_label = Label::createWithTTF(getLocalString("back"), LanguageFontSource::boldFont(), kFontSize, Size::ZERO,
                                   TextHAlignment::CENTER, TextVAlignment::TOP);
    m_label->setAnchorPoint(Vec2(0.5f, 0.5f));
    m_label->setPosition(perVec(0.5f, 0.5f, this));
    m_label->setColor(Color3B::WHITE);
    addChild(m_label);

    m_arrow = Sprite::createWithSpriteFrameName(kArrowFrame);
    if (m_arrow == nullptr)
        m_arrow = Sprite::create(); // a missing arrow must not take the button with it
    m_arrow->setAnchorPoint(Vec2(1.0f, 0.5f));
    m_arrow->setPositionY(m_label->getPositionY());
    placeArrow();
    addChild(m_arrow);
}

void BackButton::placeArrow()
{
    // The arrow's anchor is its right edge, so this is where the arrow ends. With the label
    // centred at 150 and 80 wide, that is 150 - 40 - 10 = 100.
    m_arrow->setPositionX(m_label->getPositionX() - m_label->getContentSize().width / 2 - kArrowGap);
}

void BackButton::initListener()
{
    m_listener = EventListenerTouchOneByOne::create();
    m_listener->setSwallowTouches(true);
    m_listener->onTouchBegan = [this](Touch* touch, Event*) {
        // Returning false leaves the touch to whatever lies below, so a button without a callback
        // does not block it.
        if (!m_callback || !inside(touch))
            return false;
        m_pressCancelled = false;
        showPressed(true);
        return true;
    };
    m_listener->onTouchMoved = [this](Touch* touch, Event*) {
        // A cancelled press stays cancelled: sliding back onto the button neither lights it up
        // again nor lets the release count.
        if (m_pressCancelled || inside(touch))
            return;
        m_pressCancelled = true;
        showPressed(false);
    };
    m_listener->onTouchEnded = [this](Touch* touch, Event*) {
        if (m_pressCancelled || !inside(touch))
            return;
        // The normal look is restored before the callback runs, since the callback may change the
        // scene.
        showPressed(false);
        m_callback(this);
    };
    m_listener->onTouchCancelled = [this](Touch*, Event*) {
        m_pressCancelled = true;
        showPressed(false);
    };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(m_listener.get(), this);
}

void BackButton::onLanguageNotified(Ref* /*sender*/)
{
    m_label->setString(getLocalString("back"));
    // Has to follow the new text, because the arrow's place depends on the label's width.
    placeArrow();
}

bool BackButton::inside(Touch* touch) const
{
    // The touch is converted into the button's own space, so the rectangle starts at 0, 0 wherever
    // the button stands.
    return Rect(0, 0, m_width, m_height).containsPoint(convertToNodeSpace(touch->getLocation()));
}

void BackButton::showPressed(bool pressed)
{
    m_normalRect->setVisible(!pressed);
    m_pressedRect->setVisible(pressed);
}
