#pragma once

#include "engine/base/RefPtr.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "gui/zemUIDialog.h"

namespace engine {
class CallFunc;
class Label;
class Sprite;
}
class zemUIButton;
struct sGamesInfo;

// The promotion popup: the first ready full-screen game of the catalogue with its icon and
// name, an install button that opens its store page, and a close button. Positions are in the
// background image's coordinates: every part is a child of the background.
class CAdPopView : public zemUIDialog {
public:
    static constexpr const char* m_bgImage = "ad_bg.png";
    static constexpr const char* m_closeImage = "ad_closeBtn.png";
    static constexpr const char* m_titleImage = "ad_title.png";
    static constexpr const char* m_installImage = "ad_install.png";
    static inline const engine::Vec2 m_titlePos{359.0f, 670.0f};
    static inline const engine::Vec2 m_iconPos{187.5f, 410.0f};
    static inline const engine::Vec2 m_installBtnPos{359.0f, 90.0f};
    static inline const engine::Vec2 m_closeBtnPos{680.0f, 672.0f};
    static inline const engine::Vec2 m_namePos{515.0f, 420.0f};
    static inline const engine::Size m_nameDim{360.0f, 0.0f};  // the height grows with the text
    static constexpr float kWindowShare = 0.85f;
    static constexpr float kCloseButtonScale = 1.3f;
    static constexpr float kNameFontSize = 50.0f;
    static constexpr const char* kNameFont = "fonts/jianti.ttf";

    static CAdPopView* create();
    ~CAdPopView() override;
    bool init() override;

    void show(engine::Node* parent) override;
    void hide() override;

    virtual engine::CallFunc* getCloseCall() const { return m_closeCall.get(); }
    virtual void setCloseCall(engine::CallFunc* action);
    virtual engine::CallFunc* getInstallCall() const { return m_installCall.get(); }
    virtual void setInstallCall(engine::CallFunc* action);

    engine::Scale9Sprite* getBackground() const { return zemUIDialog::getBackground(); }
    zemUIButton* getCloseBtn() const { return m_closeBtn; }
    zemUIButton* getInstalBtn() const { return m_installBtn; }
    engine::Sprite* getIcon() const { return m_icon; }
    engine::Sprite* getTitle() const { return m_title; }
    engine::Label* getNameLabel() const { return m_nameLabel; }
    const sGamesInfo* getShownGame() const { return m_game; }

    static void setEnableShowEvent(bool enable) { m_enableShowEvent = enable; }
    static bool getEnableShowEvent() { return m_enableShowEvent; }

    void _onCloseBtn();
    void _onInstallBtn();

private:
    static inline bool m_enableShowEvent = false;  // report shows and clicks to the server

    engine::RefPtr<engine::CallFunc> m_closeCall;   // run when the close button is released
    engine::RefPtr<engine::CallFunc> m_installCall; // run last on an install tap
    sGamesInfo* m_game = nullptr;               // the shown game, the catalogue's
    engine::Sprite* m_icon = nullptr;           // a child of the background
    engine::Label* m_nameLabel = nullptr;       // a child of the background, or null
    zemUIButton* m_closeBtn = nullptr;          // a child of the background
    zemUIButton* m_installBtn = nullptr;        // a child of the background
    engine::Sprite* m_title = nullptr;          // a child of the background
};
