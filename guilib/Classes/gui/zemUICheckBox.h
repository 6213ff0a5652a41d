#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/math/Rect.h"
#include "engine/scene/Node.h"

namespace engine {
class CallFunc;
}

class zemUISpriteEx;

// A two-state box of two touchable sprites, one shown while unchecked and one while checked.
// A click on the visible one switches the state, then runs the box's end-touch call action.
class zemUICheckBox : public engine::Node {
public:
    static zemUICheckBox* create(const std::string& unchecked, const std::string& checked);
    static zemUICheckBox* createWithString(const std::string& unchecked, const std::string& checked);
    static zemUICheckBox* createWithNode(engine::Node* unchecked, engine::Node* checked);
    static zemUICheckBox* create();

    ~zemUICheckBox() override;

    bool initWithNode(zemUISpriteEx* unchecked, zemUISpriteEx* checked);
    void setChecked(bool checked);
    bool isChecked() const { return m_checked; }
    void updateImage(const std::string& unchecked, const std::string& checked);
    void setTouchApped(const engine::Rect& append);
    void setFlippedX(bool flipped);
    virtual engine::CallFunc* getEndTouchCallback() { return m_endTouchCallback.get(); }
    virtual void setEndTouchCallback(engine::CallFunc* callback);

    zemUISpriteEx* getUncheckedImage() const { return m_uncheckedImage; }
    zemUISpriteEx* getCheckedImage() const { return m_checkedImage; }

private:
    static zemUICheckBox* make(zemUISpriteEx* unchecked, zemUISpriteEx* checked);
    void switchTo(bool checked);

    engine::RefPtr<engine::CallFunc> m_endTouchCallback; // run after each switch
    bool m_checked = false;
    zemUISpriteEx* m_uncheckedImage = nullptr; // a child, shown while unchecked
    zemUISpriteEx* m_checkedImage = nullptr;   // a child, shown while checked
};
