#pragma once

#include "engine/base/Ref.h"
#include "model/ModelProperty.h"

// A note started through the output bridge and not ended yet.
class MidiPlayerNote : public engine::Ref {
public:
    // Seconds a started note sounds before the bridge ends it.
    static constexpr float NOTE_LIFE = 2.0f;

    MidiPlayerNote() = default;
    ~MidiPlayerNote() override = default;

    MODEL_PROPERTY(int, m_Channel, Channel, 0)               // MIDI channel 0 to 15
    MODEL_PROPERTY(int, m_NoteNum, NoteNum, 0)               // MIDI note number
    MODEL_PROPERTY(int, m_Vol, Vol, 0)                       // velocity of the note-on, reused for the note-off
    MODEL_PROPERTY(float, m_LeftTime, LeftTime, NOTE_LIFE)   // seconds of life left
};
