#pragma once

namespace engine {
class Button;
class Node;
}

// One tab of a tab bar: its button and the page shown while it is active.
struct STabBtnData {
    STabBtnData() : button(nullptr), page(nullptr) {}
    engine::Button* button;
    engine::Node* page;
};
