#include "engine/base/Log.h"

int main()
{
    engine::log::debug("main", "lumbrastel starting");
    return 0;
}
