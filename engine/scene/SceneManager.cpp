/*
 * Drives the program frame by frame and moves scenes on and off the stage. Push, pop and replace
 * edit the stack, pause the scene that loses the top and leave a request in _nextScene and
 * _switchPending; tick serves that request through switchScene before input and timers run. The
 * stack and _runningScene hold separate references, so a popped scene stays alive until it has
 * left the stage. The singleton also holds the scheduler, action manager and event dispatcher, and
 * its destructor takes the scenes down before releasing them.
 */
#include "engine/scene/SceneManager.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

namespace {
SceneManager* g_instance = nullptr;

// Visits a node before its children. The live child list is iterated, so fn must not add or remove
// children.
void forEachNode(Node* node, const std::function<void(Node*)>& fn)
{
    fn(node);
    for (Node* child : node->getChildren())
        forEachNode(child, fn);
}
} // namespace

SceneManager* SceneManager::getInstance()
{
    if (!g_instance)
        g_instance = new SceneManager();
    return g_instance;
}

void SceneManager::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

SceneManager::SceneManager()
    : _scheduler(new Scheduler()), _actionManager(new ActionManager()), _eventDispatcher(new EventDispatcher())
{
}

SceneManager::~SceneManager()
{
    // g_instance is still set here, so exit code that calls getInstance reaches this object
    // instead of building a second one.
    if (_runningScene) {
        if (_runningScene->isRunning()) {
            _runningScene->onExitTransitionDidStart();
            _runningScene->onExit();
        }
        _runningScene->cleanup();
        _runningScene->release();
        _runningScene = nullptr;
    }
    // switchScene skips cleanup for scenes that stay on the stack, so covered ones may still have
    // actions and timers to stop.
    for (Scene* scene : _stack)
        scene->cleanup();
    _stack.clear();
    _pendingInput.clear();
    // A running action and its node hold each other (through the manager): break that for
    // nodes that never joined a scene.
    _actionManager->removeAllActions();
    // Work handed over from other threads can no longer run; what it holds goes now.
    _scheduler->discardFunctionsFromOtherThreads();
    AutoreleasePool::getInstance()->clear();
    // Nodes still alive elsewhere keep the managers through their own references.
    _scheduler->release();
    _actionManager->release();
    _eventDispatcher->release();
    g_instance = nullptr;
}

Scene* SceneManager::getTopScene() const
{
    return _stack.empty() ? nullptr : _stack.back();
}

void SceneManager::runWithScene(Scene* scene)
{
    if (!scene) {
        log::error("engine", "runWithScene: the scene is null");
        return;
    }
    if (_runningScene || !_stack.empty()) {
        replaceScene(scene);
        return;
    }
    pushScene(scene);
}

void SceneManager::pushScene(Scene* scene)
{
    if (!scene) {
        log::error("engine", "pushScene: the scene is null");
        return;
    }
    if (Scene* top = getTopScene())
        haltScene(top);
    _stack.pushBack(scene);
    setNextScene(scene);
}

void SceneManager::popScene()
{
    if (_stack.empty())
        return;
    Scene* top = _stack.back();
    haltScene(top);
    // Code may still run in the popped scene's own callback: keep it until the frame ends.
    top->retain();
    top->autorelease();
    _stack.popBack();
    if (_stack.empty()) {
        end();
        setNextScene(nullptr);
        return;
    }
    setNextScene(_stack.back());
}

void SceneManager::popToRootScene()
{
    // With A, B and C stacked and C on the stage, the first pop requests B and the second A; the
    // next tick goes straight from C to A.
    while (_stack.size() > 1)
        popScene();
}

void SceneManager::replaceScene(Scene* scene)
{
    if (!scene) {
        log::error("engine", "replaceScene: the scene is null");
        return;
    }
    if (_stack.empty()) {
        pushScene(scene);
        return;
    }
    Scene* top = _stack.back();
    haltScene(top);
    top->retain();
    top->autorelease();
    _stack.replace(_stack.size() - 1, scene);
    setNextScene(scene);
}

void SceneManager::end()
{
    _ended = true;
}

void SceneManager::setNextScene(Scene* scene)
{
    _nextScene = scene;
    _switchPending = true;
}

void SceneManager::haltScene(Scene* scene)
{
    if (scene != _runningScene || !scene->isRunning())
        return;
    forEachNode(scene, [](Node* node) { node->pause(); });
}

void SceneManager::resumeScene(Scene* scene)
{
    forEachNode(scene, [](Node* node) {
        if (node->isRunning())
            node->resume();
    });
}

void SceneManager::switchScene()
{
    // Cleared before any scene callback runs, so a change requested from onExit or onEnter is kept
    // for the next frame.
    _switchPending = false;
    Scene* next = _nextScene;
    if (next == _runningScene) {
        // Pushed and popped again within one frame: the scene never left.
        if (next)
            resumeScene(next);
        return;
    }
    if (Scene* old = _runningScene) {
        _runningScene = nullptr;
        old->onExitTransitionDidStart();
        old->onExit();
        // A scene merely covered by a push keeps its actions and timers for its return.
        if (!_stack.contains(old))
            old->cleanup();
        old->release();
    }
    _runningScene = next;
    if (next) {
        next->retain();
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
}

void SceneManager::queueInput(std::function<void()> input)
{
    _pendingInput.push_back(std::move(input));
}

void SceneManager::tick(float dt)
{
    if (!_animating) {
        AutoreleasePool::getInstance()->clear();
        return;
    }
    _deltaTime = dt;
    ++_totalFrames;
    // Counting the frame first stamps timers created by the functions, the switch or the input
    // with this frame, so they wait for the next one.
    _scheduler->beginFrame();
    _scheduler->runFunctionsFromOtherThreads();
    if (_switchPending)
        switchScene();

    // After the swap, input queued by an event waits for the next frame and cannot disturb this
    // loop.
    std::vector<std::function<void()>> input;
    input.swap(_pendingInput);
    for (auto& event : input)
        event();

    _scheduler->update(dt);
    // The scheduler scales only its own copy of dt, so the actions need the same factor: at time
    // scale 0.5, a frame of 0.02 s advances both by 0.01 s.
    _actionManager->update(dt * _scheduler->getTimeScale());
    if (_postActionStep && _runningScene)
        _postActionStep(_runningScene, dt);
    if (_draw && _runningScene)
        _draw(_runningScene);
    AutoreleasePool::getInstance()->clear();
}

} // namespace engine
