#pragma once

// One note of a note game, taken from a MIDI file: when it starts and stops, and the two
// messages that sound and end it.
struct MIDINoteGame {
    double mStartTime = 0.0;       // seconds
    double mStopTime = 0.0;        // seconds; 0 while the note is open
    unsigned char mOnStatus = 0;   // 0x90 + channel
    unsigned char mNote = 0;
    unsigned char mVelocity = 0;
    unsigned char mOffStatus = 0;  // 0x80 + channel
    unsigned char mOffNote = 0;
    unsigned char mOffVelocity = 0;
};
