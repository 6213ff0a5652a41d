/*
 * Runs the exit dialog: the asker that was set, or else a message box, gives the answer, leaving
 * ends the scene manager, and the dialog is reported done either way.
 */
#include "desktop/toolkit/MyAppLibrary.h"

#include <SDL.h>

#include "desktop/toolkit/NativeCallbacks.h"
#include "desktop/toolkit/StandInClock.h"
#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"
#include "engine/scene/SceneManager.h"

namespace {

enum { kStay = 0, kLeave = 1 };

bool askWithMessageBox()
{
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kStay, "Stay"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kLeave, "Leave"},
    };
    SDL_MessageBoxData data = {};
    data.flags = SDL_MESSAGEBOX_INFORMATION;
    data.title = "Leave the game?";
    data.message = "Do you want to leave the game?";
    data.numbuttons = 2;
    data.buttons = buttons;
    int answer = kStay;
    if (SDL_ShowMessageBox(&data, &answer) != 0) {
        engine::log::info("toolkit", "no message box can be shown (%s); staying in the game", SDL_GetError());
        return false;
    }
    // Only the Leave button's id counts as leaving, so a box closed without a choice keeps the
    // game running.
    return answer == kLeave;
}

MyAppLibrary::Asker& asker()
{
    static MyAppLibrary::Asker a;
    return a;
}

void showExitDialog()
{
    // The stored function is tested before it is called, because calling an empty std::function
    // throws; an empty one selects the message box.
    const bool leave = asker() ? asker()() : askWithMessageBox();
    if (leave)
        engine::SceneManager::getInstance()->end();
    StandInClock::onJavaThread([] { Java_cn_quendrix_lumbrastel_MyAppLibrary_onExitCompleted(nullptr, nullptr); });
}

} // namespace

void MyAppLibrary::registerMethods()
{
    engine::JniHelper::registerStaticMethod(CLASS_PATH, "showExitDialog", "()V", [] { showExitDialog(); });
}

void MyAppLibrary::setAsker(Asker a) { asker() = std::move(a); }
