#pragma once

// A placeholder of the reader's model: a channel carries no state of its own.
class MIDIChannel {
public:
    MIDIChannel() = default;
    ~MIDIChannel() = default;
    void Parse(void*) {}
};
