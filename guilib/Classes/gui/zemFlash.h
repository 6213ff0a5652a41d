#pragma once

namespace engine {
class CallFunc;
}

// Flashes the running scene white: a full-window white layer whose opacity drops by `step`
// each frame (modulo 256). Once it is below twice the step the layer goes and the call
// action, retained until then, runs. A new flash replaces a pending one's call action.
// A step that is not positive would never fade: the flash then ends at once.
void zem_DoFlash(int step, engine::CallFunc* callAction);
