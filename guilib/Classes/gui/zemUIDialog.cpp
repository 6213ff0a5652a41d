/*
 * Runs a modal layer through its life: initWithBackground builds it, show attaches it to a parent
 * and starts the opening, hide plays the closing, and removeSelf detaches it. The scaling acts on
 * the background, while the dim layer itself keeps its scale. Touch handling lasts from onEnter to
 * onExit, so a detached dialog claims nothing.
 */
#include "gui/zemUIDialog.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "gui/zemSprites.h"
#include "gui/zemUtils.h"

using namespace engine;

zemUIDialog::zemUIDialog() = default;

zemUIDialog::~zemUIDialog() = default;

void zemUIDialog::setShowAct(Action* action) { m_showAct = action; }
void zemUIDialog::setHideAct(Action* action) { m_hideAct = action; }

bool zemUIDialog::initWithBackground(const std::string& name, const Color4B& dim)
{
    if (!LayerColor::initWithColor(dim))
        return false;
    // Kept because show initialises the layer's colour again from this field.
    m_dimColor = dim;
    m_background = name.empty() ? Scale9Sprite::create() : zem_CreateScale9Sprite(name, Size::ZERO);
    zem_ToNodeCenter(m_background, nullptr);
    addChild(m_background);
    return true;
}

void zemUIDialog::setBackgroundSize(float width, float height)
{
    if (m_background != nullptr)
        m_background->setPreferredSize(Size(width, height));
}

// While no background exists, as during the layer's own initialisation, the call falls through to
// the layer.
void zemUIDialog::setPosition(const Vec2& position)
{
    if (m_background != nullptr)
        m_background->setPosition(position);
    else
        LayerColor::setPosition(position);
}

const Vec2& zemUIDialog::getPosition() const
{
    return m_background != nullptr ? m_background->getPosition() : LayerColor::getPosition();
}

// A new listener is made on each entry, matching its removal in onExit, so a dialog can be shown
// again after being hidden.
void zemUIDialog::onEnter()
{
    LayerColor::onEnter();
    m_listener = EventListenerTouchOneByOne::create();
    m_listener->setSwallowTouches(true);
    m_listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    m_listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    m_listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(m_listener.get(), this);
}

void zemUIDialog::onExit()
{
    _eventDispatcher->removeEventListenersForTarget(this);
    m_listener.reset();
    LayerColor::onExit();
}

bool zemUIDialog::onTouchBegan(Touch*, Event*) { return isVisible(); }
void zemUIDialog::onTouchMoved(Touch*, Event*) {}

void zemUIDialog::onTouchEnded(Touch*, Event*)
{
    if (m_isCloseOnTouch)
        hide();
}

void zemUIDialog::show(Node* parent)
{
    // Moving the dialog must not drop its last reference on the way.
    RefPtr<zemUIDialog> keep(this);
    LayerColor::initWithColor(m_dimColor);
    removeFromParentAndCleanup(false);
    m_parent = parent;
    // The default opening runs when no custom one is set. With a base scale of 1 it starts at
    // 0.95, grows to 1.05 in 0.15 s and settles at 1 in 0.1 s. A custom action is cloned, so the
    // stored one can serve the next show.
    FiniteTimeAction* opening = nullptr;
    if (m_isPopAnimation && m_showAct == nullptr && m_background != nullptr)
        opening = Sequence::create(ScaleTo::create(kOpenDuration, m_baseScale + m_popOvershoot),
                                   ScaleTo::create(kSettleDuration, m_baseScale));
    else if (m_showAct != nullptr)
        opening = dynamic_cast<FiniteTimeAction*>(m_showAct->clone());
    if (parent == nullptr)
        parent = SceneManager::getInstance()->getRunningScene();
    // By now the dialog has already left its former parent, so without a scene it ends up
    // detached.
    if (parent == nullptr) {
        log::warn("zemUIDialog", "no scene is running to show the dialog in");
        return;
    }
    m_parent = parent;
    if (opening != nullptr && m_background != nullptr) {
        m_background->setScale(m_baseScale - kOpenStartShrink);
        m_background->runAction(opening);
    }
    parent->addChild(this, m_zOrder);
}

void zemUIDialog::hide()
{
    // The default closing shrinks from a base scale of 1 to 0.9 in 0.2 s, then calls
    // onHideActionEnd. Until then the dialog stays attached and goes on claiming touches. With pop
    // animation off, or a custom action that is not finite, the dialog is removed at once and
    // onHideActionEnd is not called.
    FiniteTimeAction* closing = nullptr;
    auto end = CallFunc::create([this] { onHideActionEnd(); });
    if (m_isPopAnimation && m_hideAct == nullptr)
        closing = Sequence::create(ScaleTo::create(kCloseDuration, m_baseScale - kCloseShrink), end);
    else if (m_hideAct != nullptr)
        if (auto* custom = dynamic_cast<FiniteTimeAction*>(m_hideAct->clone()))
            closing = Sequence::create(custom, end);
    if (m_isPopAnimation && m_background != nullptr && closing != nullptr) {
        // Ends an opening still in progress, which would otherwise scale the background against
        // the closing.
        m_background->stopAllActions();
        m_background->runAction(closing);
        return;
    }
    removeSelf();
}

void zemUIDialog::onHideActionEnd()
{
    removeSelf();
}

void zemUIDialog::removeSelf()
{
    // A second removal finds no parent and does nothing.
    if (getParent() == nullptr)
        return;
    // Removed from inside its own child's action or button: gone at the end of the frame.
    retain();
    autorelease();
    removeFromParentAndCleanup(m_isCleanupOnHide);
}
