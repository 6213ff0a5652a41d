/*
 * Carries the exit dialog's round trip between C++ and Java. showExitDialog calls a static Java
 * method, and the exported native function, called back from Java, queues onExitCompleted on the
 * engine thread, where the caller's callback runs.
 */
#include "myad/MyAppDelegate.h"

#include "engine/jni/JniHelper.h"
#include "engine/scene/SceneManager.h"
#include "engine/scheduler/Scheduler.h"

MyAppDelegate* MyAppDelegate::_instance = nullptr;

MyAppDelegate* MyAppDelegate::getInstance()
{
    if (!_instance)
        _instance = new MyAppDelegate();
    return _instance;
}

void MyAppDelegate::showExitDialog()
{
    engine::JniMethodInfo info;
    if (engine::JniHelper::getStaticMethodInfo(info, kClassName, "showExitDialog", "()V"))
        engine::JniHelper::callStaticVoidMethod(info);
}

void MyAppDelegate::onExitCompleted()
{
    // Run from a copy, so a callback that clears or replaces m_exitCompletedCallback does not
    // destroy the function still executing.
    std::function<void()> callback = m_exitCompletedCallback;
    if (callback)
        callback();
}

// Named after the Java method it implements.
static void onExitCompletedJni()
{
    engine::SceneManager::getInstance()->getScheduler()->performFunctionInEngineThread(
        [] { MyAppDelegate::getInstance()->onExitCompleted(); });
}

extern "C" void Java_cn_quendrix_lumbrastel_MyAppLibrary_onExitCompleted(void*, void*) { onExitCompletedJni(); }
