#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The least of the engine that the readers need, made once per fuzzing process: quiet logs,
// no message boxes, and a resource root and writable folder of their own (on a memory file
// system where there is one), both removed when the process ends.
namespace fuzz {

void setUp();
// Writes the bytes as the packaged file of that name (relative to the resource root), where
// the reader under test finds it through the file layer.
void putResource(const std::string& name, const uint8_t* data, size_t size);
// Removes a packaged file, so that a reader finds it missing.
void removeResource(const std::string& name);
// Writes a one-pixel PNG image as the packaged file of that name.
void putImage(const std::string& name);
// Writes the bytes as a file of the writable folder.
void putWritable(const std::string& name, const uint8_t* data, size_t size);
// Releases what the readers autoreleased.
void drain();

} // namespace fuzz
