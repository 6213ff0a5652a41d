#pragma once

// The desktop program: the launch options, the drivers, the shipped fallback fonts, the game's
// application and the desktop's stand-ins of the Java side, run until the window closes, the
// game ends or the frame limit is reached. Returns the process exit code.
int runDesktopProgram(int argc, char** argv);
