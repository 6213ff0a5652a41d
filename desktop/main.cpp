/*
 * Hands the command line on and returns the program's exit code.
 */
#include "desktop/DesktopProgram.h"

int main(int argc, char** argv)
{
    return runDesktopProgram(argc, argv);
}
