#pragma once

// The engine's key code (a Windows virtual-key number) of a Qt key, with the keypad flag of the
// event's modifiers; 0 for a key the engine has no code for.
int virtualKeyOfQtKey(int qtKey, bool keypad = false);
