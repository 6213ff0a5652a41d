#pragma once

#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
class Ref;
class Sprite;
}
class MusicInstrumentModel;

// One row of the instrument list: icon, name, and either the use mark or the unlock level.
// A tap on a free row makes its instrument the one in use.
class InstrumentListItem : public engine::Node {
public:
    static constexpr const char* kSelected = "song/selected.png";
    static constexpr const char* kUnselect = "song/unselect.png";
    static constexpr float kDragCancelDistance = 5.0f;

    static InstrumentListItem* create(MusicInstrumentModel* instrument, float width, float height);

    InstrumentListItem();
    ~InstrumentListItem() override;
    bool init() override;

    void initView();
    void initListener();
    void updateButtons();
    void updateView(MusicInstrumentModel* instrument);
    void onUseCallback(engine::Ref* sender);
    void onInstrumentNotified(engine::Ref* object);

    virtual float getHeight() const { return m_Height; }
    virtual void setHeight(float height) { m_Height = height; }
    virtual float getWidth() const { return m_Width; }
    virtual void setWidth(float width) { m_Width = width; }
    virtual MusicInstrumentModel* getInstrumentType() const { return m_InstrumentType; }
    virtual void setInstrumentType(MusicInstrumentModel* instrument) { m_InstrumentType = instrument; }

    engine::Sprite* getUseMark() const { return m_useMark; }
    engine::Label* getLevelLabel() const { return m_levelLabel; }
    engine::Label* getNameLabel() const { return m_nameLabel; }
    engine::Sprite* getIcon() const { return m_icon; }

private:
    bool isInside(const engine::Vec2& point) const;
    bool isLocked() const;
    void setTexts();

    float m_Height = 0.0f;                            // in points
    float m_Width = 0.0f;                             // in points
    MusicInstrumentModel* m_InstrumentType = nullptr; // not owned: the song manager's list owns it
    engine::Sprite* m_icon = nullptr;                 // child
    engine::Label* m_nameLabel = nullptr;             // child
    engine::Sprite* m_useMark = nullptr;              // child: unselect or selected
    engine::Label* m_levelLabel = nullptr;            // child: the unlock level of a locked row
};
