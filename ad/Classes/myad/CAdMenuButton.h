#pragma once

#include <string>

#include "engine/scene/Node.h"

class zemUISpriteEx;

// A tappable image that opens the promotion popup from the ready games and asks for a fresh
// catalogue; the first tap only asks, and the popup opens once the icons are on disk.
class CAdMenuButton : public engine::Node {
public:
    static constexpr int kPopupTag = 1000;

    static CAdMenuButton* create(const std::string& normalImage, const std::string& downImage);
    ~CAdMenuButton() override;

    bool init() override;
    void updateBtnImage(const std::string& normalImage, const std::string& downImage);
    void setTargetNode(engine::Node* node) { m_targetNode = node; }
    void showAd(engine::Node* node);

    void _onAdDownFinished();

private:
    engine::Node* m_targetNode = nullptr;  // where the popup opens, not owned; null: the running scene
    zemUISpriteEx* m_sprite = nullptr;     // a child
};
