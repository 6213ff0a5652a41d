#pragma once

namespace engine {
class Action;
}

// The endless hop of reward icons and labels: a pause, a squash, a jump of `height` points with
// a stretch, and a small second bounce of half that height.
engine::Action* getDiamondJumpAni(float height);
