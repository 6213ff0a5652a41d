#pragma once

#include <map>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Button.h"

// A button that carries extra positions, a named table of child positions and three attached
// objects for its owner.
class PButton : public engine::Button {
public:
    static PButton* create(const std::string& normalImage, const std::string& selectedImage,
                           const std::string& disabledImage,
                           engine::Widget::TextureResType textureKind = engine::Widget::TextureResType::LOCAL);

    PButton() = default;
    ~PButton() override;

    virtual engine::Vec2 getPerPosition();
    virtual void setPerPosition(const engine::Vec2& position);
    virtual engine::Vec2 getExtraPosition();
    virtual void setExtraPosition(const engine::Vec2& position);

    engine::Node* getButtonNormalRenderer();
    engine::Node* getButtonClickedRenderer();
    engine::Node* getButtonDisableRenderer();
    void setSelect(const std::string& name);
    void setNormal(const std::string& name);
    void setCurAndPrePosition(const engine::Vec2& position);
    void setChildPosition(const std::string& name, const engine::Vec2& position);
    engine::Vec2 getChildPosition(const std::string& name) const;

    engine::Node* getExtraNode() const { return m_extraNode.get(); }
    // Null keeps the current node; otherwise retains the new one and releases the old.
    void setExtraNode(engine::Node* node);
    void* getExtraInfo() const { return m_extraInfo; }
    void setExtraInfo(void* info) { m_extraInfo = info; }
    engine::Ref* getExtranObj() const { return m_extranObj.get(); }
    // Null keeps the current object; otherwise retains the new one and releases the old.
    void setExtranObj(engine::Ref* object);

private:
    engine::Vec2 m_perPosition;            // the last position set by setCurAndPrePosition
    engine::Vec2 m_extraPosition;
    engine::RefPtr<engine::Node> m_extraNode;
    void* m_extraInfo = nullptr;           // not owned
    engine::RefPtr<engine::Ref> m_extranObj;
    std::map<std::string, engine::Vec2> m_childPositions;
};
