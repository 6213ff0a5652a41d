#pragma once

#include <functional>

#include "engine/base/Ref.h"

// The bridge to the app's own Java class: it asks for the platform's exit dialog and hears
// when the dialog is done. Engine thread only.
class MyAppDelegate : public engine::Ref {
public:
    static constexpr const char* kClassName = "cn/quendrix/lumbrastel/MyAppLibrary";

    static MyAppDelegate* getInstance();

    void showExitDialog();
    void onExitCompleted();

    std::function<void()> m_exitCompletedCallback;  // run when the exit dialog is done; set by the caller

private:
    MyAppDelegate() = default;
    ~MyAppDelegate() override = default;

    static MyAppDelegate* _instance;
};

extern "C" {
// The exported native method of MyAppLibrary's "onExitCompleted".
void Java_cn_quendrix_lumbrastel_MyAppLibrary_onExitCompleted(void* env, void* clazz);
}
