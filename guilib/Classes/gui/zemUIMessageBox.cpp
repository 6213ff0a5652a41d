/*
 * Assembles a title and one or two buttons on the dialog's background. The class-wide image names
 * are read while a box is being built, so they must be set beforehand, and a change leaves
 * existing boxes alone. A click goes from the button's end-touch action to onLeftBtnClicked or
 * onRightBtnClicked, which hides the box and then runs the action set for that side.
 */
#include "gui/zemUIMessageBox.h"

#include "engine/actions/CallFunc.h"
#include "engine/base/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/scene/SceneManager.h"
#include "gui/zemSprites.h"
#include "gui/zemUIButton.h"
#include "gui/zemUiGlobalData.h"

using namespace engine;

std::string zemUIMessageBox::s_background;
std::string zemUIMessageBox::s_leftImages[zemUIMessageBox::kButtonImages];
std::string zemUIMessageBox::s_rightImages[zemUIMessageBox::kButtonImages];

namespace {
// Turns an unset name into null, which the button's create takes as no title, or as the normal
// image for the pressed state. The pointer belongs to the string and is good only while that
// string is unchanged.
const char* orNull(const std::string& name) { return name.empty() ? nullptr : name.c_str(); }
}

zemUIMessageBox::zemUIMessageBox(const char* background, float w, float h)
{
    setContentSize(SceneManager::getInstance()->getWinSize());
    initWithBackground(background != nullptr ? background : s_background, Color4B(0, 0, 0, 170));
    // One -1 is enough to keep the picture's size: 400 and -1 leave both dimensions alone.
    if (w != -1 && h != -1)
        setBackgroundSize(w, h);
}

zemUIMessageBox::~zemUIMessageBox() = default;

void zemUIMessageBox::setLeftBtnTouchCallback(CallFunc* callback) { m_leftCallback = callback; }
void zemUIMessageBox::setRightBtnTouchCallback(CallFunc* callback) { m_rightCallback = callback; }

zemUIButton* zemUIMessageBox::makeButton(const std::string* names)
{
    // With no images set the button is empty, and the box can still be closed in code.
    return zemUIButton::create(names[NormalImage].c_str(), orNull(names[PressedImage]),
                               orNull(names[NormalTitleImage]), orNull(names[PressedTitleImage]));
}

// Unlike a bare construction, the box goes to the release pool like every created object, so a
// shown box belongs to its parent and goes with it.
zemUIMessageBox* zemUIMessageBox::createWithOneButton(const char* background, float w, float h)
{
    auto* box = new zemUIMessageBox(background, w, h);
    box->autorelease();
    box->m_leftButton = makeButton(s_leftImages);
    // The action holds a plain pointer to the box. A counted one would form a cycle, since the box
    // retains its buttons and they hold their actions, and the box would not be freed.
    box->m_leftButton->setEndTouchCallback(CallFuncN::create([box](Node* button) { box->onLeftBtnClicked(button); }));
    box->m_leftButton->setTag(0);
    RefVector<Node*> buttons;
    buttons.pushBack(box->m_leftButton);
    box->initWithNode(buttons);
    return box;
}

zemUIMessageBox* zemUIMessageBox::createWithTwoButtons(const char* background, float w, float h)
{
    zemUIMessageBox* box = new zemUIMessageBox(background, w, h);
    box->autorelease();
    box->m_leftButton = makeButton(s_leftImages);
    box->m_leftButton->setEndTouchCallback(CallFuncN::create([box](Node* button) { box->onLeftBtnClicked(button); }));
    box->m_leftButton->setTag(0);
    box->m_rightButton = makeButton(s_rightImages);
    box->m_rightButton->setEndTouchCallback(CallFuncN::create([box](Node* button) { box->onRightBtnClicked(button); }));
    box->m_rightButton->setTag(1);
    box->m_leftButton->setScale(kTwoButtonScale);
    box->m_rightButton->setScale(kTwoButtonScale);
    RefVector<Node*> buttons;
    buttons.pushBack(box->m_leftButton);
    buttons.pushBack(box->m_rightButton);
    box->initWithNode(buttons);
    return box;
}

// Needs the background at its final size, as positions are fractions of it. On 400 by 420, two
// buttons stand at x 100 and 300 and a single one at 200, all at y 105 before the extra spacing.
// With any other count the buttons keep their own positions, apart from that spacing.
void zemUIMessageBox::initWithNode(const RefVector<Node*>& buttons)
{
    const Size size = m_background->getContentSize();
    const size_t n = buttons.size();
    for (size_t i = 0; i < n; ++i) {
        Node* button = buttons.at(i);
        if (n == 2)
            button->setPosition(size.width / 4 + size.width / 2 * i, size.height * 0.25f);
        else if (n == 1)
            button->setPosition(size.width / 2, size.height * 0.25f);
        button->setPositionY(button->getPositionY() + m_buttonSpace);
        button->setTag(static_cast<int>(i));
        m_buttons.pushBack(button);
        m_background->addChild(button);
    }
}

// Replaces the former title, which is taken off the background first. On a background 400 by 420
// the title is centred at x 200 and y 281.4, and a label is wrapped at 360. The extra title
// spacing is read here, so set it before the title.
void zemUIMessageBox::setTitle(Node* title)
{
    if (m_title != nullptr)
        m_title->removeFromParent();
    m_title = title;
    if (title == nullptr) {
        ENGINE_ASSERT(title != nullptr, "m_title!=nullptr");
        return;
    }
    const Size size = m_background->getContentSize();
    title->setAnchorPoint(Vec2(0.5f, 0.5f));
    if (auto* label = dynamic_cast<Label*>(title)) {
        label->setDimensions(size.width * 0.9f, 0);
        label->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    }
    title->setScale(1.0f);
    title->setPosition(size.width / 2, size.height * 0.67f + m_titleSpace);
    m_background->addChild(title);
}

void zemUIMessageBox::setTitle(const char* text)
{
    // The box's own look, white at 25, is worn only while its title is made: the toolkit's
    // other labels keep the global font as it was.
    zemUiGlobalData* ui = zemUiGlobalData::getInstance();
    // Both global values are saved here and put back below; a return added in between would leave
    // them changed for labels made later.
    const Color3B colour = ui->getFontColor();
    const float size = ui->getFontSize();
    ui->setFontColor(Color3B::WHITE);
    ui->setFontSize(kTitleFontSize);
    Label* label = zem_CreateLabel(text != nullptr ? text : "");
    ui->setFontColor(colour);
    ui->setFontSize(size);
    setTitle(label);
}

void zemUIMessageBox::onLeftBtnClicked(Ref*)
{
    // The box can still be used after this call: it either stays attached while closing or, when
    // removed at once, is held by the release pool until the frame ends. Without an action the
    // click just closes the box.
    hide();
    if (m_leftCallback != nullptr) {
        m_leftCallback->setTarget(this);
        m_leftCallback->execute();
    }
}

void zemUIMessageBox::onRightBtnClicked(Ref*)
{
    // Hiding comes first, as on the left side, so the closing has already begun when the action
    // runs.
    hide();
    if (m_rightCallback != nullptr) {
        m_rightCallback->setTarget(this);
        m_rightCallback->execute();
    }
}

// Does nothing on a box built directly through the constructor, which has no buttons. On a
// two-button box it replaces the factory's 1.3 rather than multiplying it.
void zemUIMessageBox::setLeftBtnScale(float scale)
{
    if (m_leftButton != nullptr)
        m_leftButton->setScale(scale);
}

void zemUIMessageBox::setRightBtnScale(float scale)
{
    if (m_rightButton != nullptr)
        m_rightButton->setScale(scale);
}

// Used by boxes created later with a null background; null here clears the name.
void zemUIMessageBox::setMessageBoxBackground(const char* name) { s_background = name != nullptr ? name : ""; }

// The name is copied into the table. Null clears the entry, and a slot outside 0 to 3 changes
// nothing.
void zemUIMessageBox::setLeftButtonStateImageWithEvent(eButtonStateImage which, const char* name)
{
    // A number cast to the state from outside may lie beyond the states.
    const int slot = static_cast<int>(which);
    if (slot >= 0 && slot < kButtonImages)
        s_leftImages[slot] = name != nullptr ? name : "";
}

void zemUIMessageBox::setRightButtonStateImageWithEvent(eButtonStateImage which, const char* name)
{
    // A number cast to the state from outside may lie beyond the states.
    const int slot = static_cast<int>(which);
    if (slot >= 0 && slot < kButtonImages)
        s_rightImages[slot] = name != nullptr ? name : "";
}

// The null parent makes show pick the running scene, which then keeps the box. If no scene is
// running, show gives up and the box goes with the release pool.
void zemShowMessageBox(const std::string& text)
{
    zemUIMessageBox* box = zemUIMessageBox::createWithOneButton("lb_piece05.png", 400, 420);
    box->setTitle(text.c_str());
    box->show(nullptr);
}
