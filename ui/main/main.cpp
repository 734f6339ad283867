/*
 * Passes the command line to appMain and returns its result as the exit code.
 */
#include "ui/entry/app_main.h"

int main(int argc, char** argv)
{
    return appMain(argc, argv);
}
