#pragma once

#include "engine/nodes/Sprite.h"
#include "model/ModelProperty.h"

class SongNoteModel;

// The small flash that runs up a held long tile: an inner and an outer glow that burst
// outwards when a light spot is reached.
class BlockSpot : public engine::Sprite {
public:
    static constexpr float kInnerDuration = 0.2f;
    static constexpr float kOuterScaleDuration = 0.2f;
    static constexpr float kOuterFadeDuration = 0.3f;
    static constexpr float kInnerEndScale = 0.01f;
    static constexpr float kOuterEndScale = 3.0f;

    static BlockSpot* create();
    bool init() override;

    void startSpot();

    MODEL_PROPERTY(SongNoteModel*, m_note, Note, nullptr) // never set by the game; not owned

protected:
    engine::Sprite* m_inner = nullptr; // child
    engine::Sprite* m_outer = nullptr; // child
};
