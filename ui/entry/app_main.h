#pragma once

// The program: one instance per user; a second start hands its files to the first and ends with 0.
// Returns the process exit code.
int appMain(int argc, char** argv);
