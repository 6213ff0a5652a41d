#pragma once

#include "engine/scene/SceneManager.h"
#include "tests/support/AppTest.h"

namespace menustest {

// The real application booted headless on the shipped resources, with the desktop's Java
// stand-ins and a fresh writable folder that a test may keep across a reboot to check what was
// saved.
class MenusTest : public enginetest::AppTest {
protected:
    MenusTest() : AppTest(enginetest::AppOptions().withDesktopStandIns()) {}
};

} // namespace menustest
