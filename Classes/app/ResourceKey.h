#pragma once

// The key that scrambles the packaged ".png" and ".jpg" files; only its low 8 bits take
// effect. tools/ must scramble with the same value: both read it from the build setting
// LUMBRASTEL_RESOURCE_KEY, and fall back to this default when it is not set.
#ifndef LUMBRASTEL_RESOURCE_KEY
#define LUMBRASTEL_RESOURCE_KEY 4718263
#endif

constexpr int kResourceKey = LUMBRASTEL_RESOURCE_KEY;
