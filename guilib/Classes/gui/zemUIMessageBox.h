#pragma once

#include <string>

#include "engine/base/RefVector.h"
#include "gui/zemUIDialog.h"

namespace engine {
class CallFunc;
}

class zemUIButton;

// A message box on the toolkit's dialog: a title and one or two buttons. A button click hides
// the box, then runs that side's call action with the box as its target.
class zemUIMessageBox : public zemUIDialog {
public:
    // Index into the four image names a button is made from.
    enum eButtonStateImage {
        NormalImage = 0,
        PressedImage = 1,
        NormalTitleImage = 2,
        PressedTitleImage = 3,
    };
    static constexpr int kButtonImages = 4;
    static constexpr float kTwoButtonScale = 1.3f;
    static constexpr float kTitleFontSize = 25.0f;

    // A null background takes the class-wide one; w and h of -1 keep the picture's size.
    // Both are handed to the release pool.
    static zemUIMessageBox* createWithOneButton(const char* background, float w, float h);
    static zemUIMessageBox* createWithTwoButtons(const char* background, float w, float h);
    static zemUIMessageBox* createWithInputBox(const char*, int) { return nullptr; }

    zemUIMessageBox(const char* background, float w, float h);
    ~zemUIMessageBox() override;

    virtual engine::CallFunc* getLeftBtnTouchCallback() { return m_leftCallback.get(); }
    virtual void setLeftBtnTouchCallback(engine::CallFunc* callback);
    virtual engine::CallFunc* getRightBtnTouchCallback() { return m_rightCallback.get(); }
    virtual void setRightBtnTouchCallback(engine::CallFunc* callback);

    // Lays one or two buttons out near the bottom of the background.
    void initWithNode(const engine::RefVector<engine::Node*>& buttons);
    // A null title is a failed assertion and leaves the box without one.
    void setTitle(engine::Node* title);
    // The title as a white label of size 25, centred and wrapped to 0.9 of the background.
    void setTitle(const char* text);
    void onLeftBtnClicked(engine::Ref* sender);
    void onRightBtnClicked(engine::Ref* sender);
    void setTitelSpaceY(int space) { m_titleSpace = space; }
    void setBtnSpaceY(int space) { m_buttonSpace = space; }
    void setLeftBtnScale(float scale);
    void setRightBtnScale(float scale);
    zemUIButton* getBtn(bool left) const { return left ? m_leftButton : m_rightButton; }
    engine::Node* getTitle() const { return m_title; }
    void initColor(const engine::Color4B& color) { LayerColor::initWithColor(color); }

    static void setMessageBoxBackground(const char* name);
    static void setLeftButtonStateImageWithEvent(eButtonStateImage which, const char* name);
    static void setRightButtonStateImageWithEvent(eButtonStateImage which, const char* name);

private:
    static zemUIButton* makeButton(const std::string* names);

    engine::RefPtr<engine::CallFunc> m_leftCallback;
    engine::RefPtr<engine::CallFunc> m_rightCallback;
    int m_titleSpace = 0;                        // added to the title's height
    int m_buttonSpace = 0;                       // added to the buttons' height
    engine::Node* m_title = nullptr;             // a child of the background
    zemUIButton* m_leftButton = nullptr;         // tag 0
    zemUIButton* m_rightButton = nullptr;        // tag 1
    engine::RefVector<engine::Node*> m_buttons;  // retained

    static std::string s_background;
    static std::string s_leftImages[kButtonImages];
    static std::string s_rightImages[kButtonImages];
};

// A one-button message box of the text, shown on the running scene.
void zemShowMessageBox(const std::string& text);
