#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Size.h"
#include "engine/nodes/Label.h"

// A text label bound to a string-table key: it shows the key's text in the current
// language's regular font and re-reads both when "notify_language" arrives.
class MultiLangLabelTTF : public engine::Label {
public:
    static MultiLangLabelTTF* create(const char* key, float fontSize, const engine::Color3B& color);
    static MultiLangLabelTTF* create(const char* key, float fontSize, const engine::Size& dimensions,
                                     engine::TextHAlignment hAlignment, engine::TextVAlignment vAlignment);

    MultiLangLabelTTF();
    ~MultiLangLabelTTF() override;

    // Binds the label to another key and shows its text at once.
    void updateView(const char* key);
    // Font first, then text, both of the language in force now.
    void onLanguageNotified(engine::Ref* object);

    virtual const char* getLocalStringKey() const { return m_LocalStringKey.c_str(); }
    // The label keeps its own copy of the key.
    virtual void setLocalStringKey(const char* key) { m_LocalStringKey = key != nullptr ? key : ""; }

private:
    bool initWithKey(float fontSize, const engine::Size& dimensions, engine::TextHAlignment hAlignment,
                     engine::TextVAlignment vAlignment);

    std::string m_LocalStringKey; // the string-table key whose text is shown
};
