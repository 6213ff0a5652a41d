#pragma once

// What the launcher sets in the mini-games' settings store before a start. The store
// registers itself with setInstance when it is made. Until then the launcher writes the same
// keys of the key-value store itself, which is what the store writes and reads back when it
// loads on first use.
class MiniGameSettings {
public:
    static constexpr const char* KEY_COLOR_SUIJI_TO = "colorSuijiTo";
    static constexpr const char* KEY_POP_MENU_NUMBER = "popMenuNumber";

    virtual ~MiniGameSettings() = default;

    // The mini-games pick a random block colour at their start.
    virtual void setColorSuijiTo(bool random) = 0;
    // The stick bridge's menu number.
    virtual void setPopMenuNumber(int number) = 0;

    // Not owned; null until the settings store registers.
    static MiniGameSettings* getInstance() { return s_instance; }
    static void setInstance(MiniGameSettings* settings) { s_instance = settings; }

    // Through the registered store, else straight into the key-value store.
    static void colorSuijiTo(bool random);
    static void popMenuNumber(int number);

private:
    static inline MiniGameSettings* s_instance = nullptr;
};
