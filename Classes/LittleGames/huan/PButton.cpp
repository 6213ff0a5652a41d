/*
 * Builds a button from three images and lets its owner hang data on it: two extra positions,
 * positions stored by name, and references to other objects. Storing a position here moves
 * nothing, except through setCurAndPrePosition, which also places the button itself.
 */
#include "LittleGames/huan/PButton.h"

#include <new>

#include "engine/nodes/Sprite.h"

PButton* PButton::create(const std::string& normalImage, const std::string& selectedImage,
                         const std::string& disabledImage, engine::Widget::TextureResType textureKind)
{
    // A failed allocation or a failed init gives null, and the half-made button is deleted by hand
    // because it is not yet autoreleased.
    auto* button = new (std::nothrow) PButton();
    if (!button)
        return nullptr;
    if (!button->init(normalImage, selectedImage, disabledImage, textureKind)) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

PButton::~PButton() = default;

engine::Vec2 PButton::getPerPosition() { return m_perPosition; }
void PButton::setPerPosition(const engine::Vec2& position) { m_perPosition = position; }
engine::Vec2 PButton::getExtraPosition() { return m_extraPosition; }
void PButton::setExtraPosition(const engine::Vec2& position) { m_extraPosition = position; }

engine::Node* PButton::getButtonNormalRenderer() { return getRendererNormal(); }
engine::Node* PButton::getButtonClickedRenderer() { return getRendererClicked(); }
engine::Node* PButton::getButtonDisableRenderer() { return getRendererDisabled(); }

void PButton::setSelect(const std::string&) {}
void PButton::setNormal(const std::string&) {}

void PButton::setCurAndPrePosition(const engine::Vec2& position)
{
    // A later plain setPosition leaves the stored copy alone, so the owner can still read the
    // place set here.
    setPosition(position);
    setPerPosition(position);
}

void PButton::setChildPosition(const std::string& name, const engine::Vec2& position)
{
    m_childPositions[name] = position;
}

engine::Vec2 PButton::getChildPosition(const std::string& name) const
{
    // Looking up with find adds no entry for an unknown name; the zero vector returned then looks
    // the same as a stored zero.
    auto found = m_childPositions.find(name);
    return found == m_childPositions.end() ? engine::Vec2::ZERO : found->second;
}

void PButton::setExtraNode(engine::Node* node)
{
    if (!node)
        return;
    // The node is only referenced, not added as a child, so it is not drawn through this button.
    m_extraNode = node;
}

void PButton::setExtranObj(engine::Ref* object)
{
    if (!object)
        return;
    m_extranObj = object;
}
