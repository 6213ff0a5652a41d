#pragma once

// The local time of day, as the challenge and song timings take it.

// Seconds since local midnight: hour × 3600 + minute × 60 + second.
long getCurrentSeconds();
// Milliseconds since local midnight. It restarts at midnight, so durations that must not
// stall there are measured on the monotonic clock instead.
int getCurrentMilliSeconds();
