/*
 * Builds a two-state box from two sprites laid over each other and keeps one of them visible. The
 * factories go through make, which wires each sprite's end-touch action to switchTo. A click thus
 * passes from the visible sprite to switchTo, then to setChecked and last to the box's own action.
 */
#include "gui/zemUICheckBox.h"

#include "engine/actions/CallFunc.h"
#include "gui/zemSprites.h"
#include "gui/zemUISpriteEx.h"

using namespace engine;

zemUICheckBox* zemUICheckBox::make(zemUISpriteEx* unchecked, zemUISpriteEx* checked)
{
    auto* box = new zemUICheckBox();
    box->Node::init();
    box->initWithNode(unchecked, checked);
    box->autorelease();
    return box;
}

zemUICheckBox* zemUICheckBox::create(const std::string& unchecked, const std::string& checked)
{
    return make(zemUISpriteEx::create(unchecked), zemUISpriteEx::create(checked));
}

zemUICheckBox* zemUICheckBox::createWithString(const std::string& unchecked, const std::string& checked)
{
    return make(zemUISpriteEx::createWithString(unchecked), zemUISpriteEx::createWithString(checked));
}

zemUICheckBox* zemUICheckBox::createWithNode(Node* unchecked, Node* checked)
{
    return make(zemUISpriteEx::createWitNode(unchecked), zemUISpriteEx::createWitNode(checked));
}

zemUICheckBox* zemUICheckBox::create()
{
    return make(zemUISpriteEx::create(), zemUISpriteEx::create());
}

zemUICheckBox::~zemUICheckBox() = default;

// Both sprites must exist, since they are used at once. Their actions hold a plain pointer to the
// box, which is their parent. The closing setChecked(false) hides one of the two.
bool zemUICheckBox::initWithNode(zemUISpriteEx* unchecked, zemUISpriteEx* checked)
{
    m_uncheckedImage = unchecked;
    m_checkedImage = checked;
    addChild(unchecked);
    unchecked->setEndTouchCallback(CallFunc::create([this] { switchTo(true); }));
    setContentSize(unchecked->getContentSize());
    addChild(checked);
    checked->setEndTouchCallback(CallFunc::create([this] { switchTo(false); }));
    setChecked(false);
    return true;
}

// The state changes before the action runs, so an action that asks isChecked gets the new value.
void zemUICheckBox::switchTo(bool checked)
{
    setChecked(checked);
    if (m_endTouchCallback != nullptr) {
        m_endTouchCallback->setTarget(this);
        m_endTouchCallback->execute();
    }
}

// Sets the state without running the end-touch action, so code can preset the box silently.
void zemUICheckBox::setChecked(bool checked)
{
    m_checked = checked;
    m_checkedImage->setVisible(checked);
    m_uncheckedImage->setVisible(!checked);
}

void zemUICheckBox::updateImage(const std::string& unchecked, const std::string& checked)
{
    m_uncheckedImage->setSpriteFrame(zem_GetSpriteFrame(unchecked));
    m_checkedImage->setSpriteFrame(zem_GetSpriteFrame(checked));
    // Read after the frames are swapped, so the size follows the new unchecked picture.
    setContentSize(m_uncheckedImage->getContentSize());
}

void zemUICheckBox::setTouchApped(const Rect& append)
{
    m_uncheckedImage->setTouchRectAppend(append);
}

void zemUICheckBox::setFlippedX(bool flipped)
{
    m_uncheckedImage->setFlippedX(flipped);
    m_checkedImage->setFlippedX(flipped);
}

void zemUICheckBox::setEndTouchCallback(CallFunc* callback) { m_endTouchCallback = callback; }
