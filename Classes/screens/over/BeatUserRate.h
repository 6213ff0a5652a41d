#pragma once

// The share of players a result beats, from 0 to 0.9999: zero without a world record or a
// result; a log curve of the result against the world record below it.
double beatUserRate(int worldRecord, int playerValue, bool lowerIsBetter);
