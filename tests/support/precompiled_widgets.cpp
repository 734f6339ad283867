// The widget tests' shared precompiled header is built by a target of its own, and CMake builds a
// target's precompiled header only when the target has a source: this empty one.
