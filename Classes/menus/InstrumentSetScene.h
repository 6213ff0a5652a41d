#pragma once

#include "menus/BaseScene.h"

namespace engine {
class Ref;
}

// The instrument screen: every instrument of the catalogue, with a random song playing through
// the instrument in use for as long as the screen is shown.
class InstrumentSetScene : public BaseScene {
public:
    static constexpr const char* NOTIFY_INSTRUMENT = "instrument";

    static InstrumentSetScene* create();
    // A random song of the catalogue as the preview; ids run from 1 to the song count.
    static void startPreview();

    InstrumentSetScene();
    ~InstrumentSetScene() override;

    void onEnter() override;
    void onExit() override;
    void initView();
    void _cellProcess(zemUITableView* tableView) override;
    void onInstrumentNotified(engine::Ref* object);
};
