#pragma once

// The app's own Java classes, by their JNI class paths in the app's package.
namespace AppJavaPackage {

constexpr const char* SOUND_NOTE_PLAYER = "cn/quendrix/lumbrastel/SoundNotePlayer";
constexpr const char* MIDI_DRIVE_LIBRARY = "cn/quendrix/lumbrastel/MidiDriveLibrary";

} // namespace AppJavaPackage
