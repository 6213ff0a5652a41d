#pragma once

#include <functional>
#include <memory>

// What both results scenes offer alike: the rate-us prompt and the rewarded video for gold.

// Adds the rate-us dialog to the running scene at `zOrder`; its yes opens the store rating.
void showResultsRateDialog(int zOrder);

// Shows the rewarded video. When it has been watched, the analytics `event` is sent and
// `onViewed` runs, unless the results scene is gone (`alive` expired) or no longer on top: then
// no scene is touched, and the player still hears the bonus and gets `reward` gold.
void showResultsVideo(const char* event, std::weak_ptr<bool> alive, int reward, std::function<void()> onViewed);
