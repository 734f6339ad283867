#pragma once

#include <utility>

// A function one library installs at start for another to call (a dialog, a message box, a runner),
// and that tests replace. Each hook is a type of its own, `struct TFooHook : THookSlot<TFooHook, TFoo> {}`,
// so that two hooks of the same signature never share a slot; the slot stays empty until installed.
template <class Self, class Function>
struct THookSlot {
    static Function& slot()
    {
        static Function function;
        return function;
    }
    // Installs the function and hands back the one it replaced, so that a test can put it back.
    static Function replace(Function function) { return std::exchange(slot(), std::move(function)); }
};
