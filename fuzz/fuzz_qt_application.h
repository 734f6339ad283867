#pragma once

#include <string>

// The Qt application object the target's readers need (fonts, pixmaps, widgets, the event loop): Qt allows one
// per process and the fuzzer calls a target many times, so it is made at the first call and lives to the end
// of the run.
template <class Application>
void startFuzzApplication(const char* name)
{
    static int argc = 1;
    static std::string programName = name;
    static char* argv[] = {programName.data(), nullptr};
    static Application* application = new Application(argc, argv);
    (void)application;
}
