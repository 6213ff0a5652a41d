/*
 * Gives a scene its input handling and an optional background colour. Each entry creates a key
 * listener and, depending on two flags, a touch listener for the scene and another for a node on
 * top; each exit removes and drops them. The listeners forward to handler methods, whose versions
 * here decline touches and ignore the menu key, while the back key pops the scene. The background
 * is one layer, made on first need and recoloured afterwards.
 */
#include "common/CSceneEx.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

bool CSceneEx::m_isEnableBgColor = false;

CSceneEx::CSceneEx()
{
    // The flag is shared by all scenes and read only here, so changing it affects scenes
    // constructed later, not those that already exist.
    if (m_isEnableBgColor)
        setSceneBgColor(Color4B(255, 255, 255, 255));
}

CSceneEx::~CSceneEx() = default;

void CSceneEx::onEnter()
{
    Scene::onEnter();
    m_isActive = true;

    m_keyboardListener = EventListenerKeyboard::create();
    m_keyboardListener->onKeyReleased = [this](KeyCode code, Event* event) {
        onKeyReleased(static_cast<int>(code), event);
    };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(m_keyboardListener.get(), this);

    // Read at entry only: switching touch on while the scene is running takes effect the next time
    // it enters.
    if (m_isTouchEnabled) {
        m_touchListener = EventListenerTouchOneByOne::create();
        m_touchListener->setSwallowTouches(true);
        // The handler's result decides whether the touch is claimed; after false, no move or end
        // follows for it.
        m_touchListener->onTouchBegan = [this](Touch* t, Event* e) { return TouchBegin(t, e); };
        m_touchListener->onTouchMoved = [this](Touch* t, Event* e) { TouchMoved(t, e); };
        m_touchListener->onTouchEnded = [this](Touch* t, Event* e) { TouchEnded(t, e); };
        _eventDispatcher->addEventListenerWithSceneGraphPriority(m_touchListener.get(), this);
    }

    if (m_isTopTouchEnabled) {
        // One node serves every entry: a fresh one at each entry would pile up under the scene.
        if (m_topTouchNode == nullptr) {
            m_topTouchNode = Node::create();
            addChild(m_topTouchNode, kTopTouchZOrder);
        }
        m_topTouchListener = EventListenerTouchOneByOne::create();
        m_topTouchListener->setSwallowTouches(true);
        m_topTouchListener->onTouchBegan = [this](Touch* t, Event* e) { return top_touchBegin(t, e); };
        m_topTouchListener->onTouchMoved = [this](Touch* t, Event* e) { top_touchMoved(t, e); };
        m_topTouchListener->onTouchEnded = [this](Touch* t, Event* e) { top_touchEnded(t, e); };
        // Bound to the top node rather than the scene, so this listener's turn comes from that
        // node's high z-order, ahead of the content drawn below it.
        _eventDispatcher->addEventListenerWithSceneGraphPriority(m_topTouchListener.get(), m_topTouchNode);
    }
}

void CSceneEx::onExit()
{
    if (m_keyboardListener)
        _eventDispatcher->removeEventListener(m_keyboardListener.get());
    // The touch listeners exist only if their flag was on at entry, hence the null tests.
    if (m_touchListener)
        _eventDispatcher->removeEventListener(m_touchListener.get());
    if (m_topTouchListener)
        _eventDispatcher->removeEventListener(m_topTouchListener.get());
    // Dropping the references keeps the next exit from removing an old listener if its flag is off
    // at the next entry.
    m_keyboardListener.reset();
    m_touchListener.reset();
    m_topTouchListener.reset();
    Scene::onExit();
    // Cleared last, so the scene still counts as active while the base class runs its exit.
    m_isActive = false;
}

void CSceneEx::onKeyReleased(int keyCode, Event* /*event*/)
{
    if (keyCode == kKeyBack)
        onkeyBack();
    else if (keyCode == kKeyMenu)
        onKeyMenu();
}

bool CSceneEx::TouchBegin(Touch*, Event*) { return false; }
void CSceneEx::TouchMoved(Touch*, Event*) {}
void CSceneEx::TouchEnded(Touch*, Event*) {}
bool CSceneEx::top_touchBegin(Touch*, Event*) { return false; }
void CSceneEx::top_touchMoved(Touch*, Event*) {}
void CSceneEx::top_touchEnded(Touch*, Event*) {}
void CSceneEx::initUI() {}
std::vector<std::string>& CSceneEx::getResources() { return m_resources; }
void CSceneEx::end() { SceneManager::getInstance()->end(); }
bool CSceneEx::getIsActive() { return m_isActive; }
void CSceneEx::setIsActive(bool active) { m_isActive = active; }
void CSceneEx::onkeyBack() { SceneManager::getInstance()->popScene(); }
void CSceneEx::onKeyMenu() {}

void CSceneEx::setSceneBgColor(const Color4B& color)
{
    if (m_bgLayer == nullptr) {
        m_bgLayer = LayerColor::create(color);
        addChild(m_bgLayer, kBgColorZOrder);
        return;
    }
    // Only red, green and blue are passed on; the alpha of a later colour is not used, so the
    // layer keeps the opacity it was made with.
    m_bgLayer->setColor(Color3B(color.r, color.g, color.b));
}

void CSceneEx::removeBgColor()
{
    if (m_bgLayer == nullptr)
        return;
    m_bgLayer->removeFromParent();
    // With the pointer cleared, the next colour makes a fresh layer instead of reaching for the
    // removed one.
    m_bgLayer = nullptr;
}

void CSceneEx::setEnableBgColor(bool enable) { m_isEnableBgColor = enable; }
void CSceneEx::setEnableTouch(bool enable) { m_isTouchEnabled = enable; }
