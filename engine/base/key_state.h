#pragma once

namespace tolv {

// Key codes are Windows virtual-key numbers (Shift 16, Ctrl 17, Alt 18, Space 32, letters and digits
// their ASCII codes); codes outside 0..255 are never held.

inline constexpr int keyCodeShift = 16;
inline constexpr int keyCodeControl = 17;
inline constexpr int keyCodeAlt = 18;

// True while the key is physically held or marked held by an on-screen key. GUI thread only.
bool isKeyDown(int key);
// The same question as asked by the process services.
bool isKeyPressed(int key);

// The modifier states list and panel presses tell apart: none of Shift, Ctrl and Alt, or the one key
// without the other two.
bool noModifierKeys();
bool onlyCtrlKey();
bool onlyShiftKey();

// Marks set by on-screen modifier buttons; a key never marked counts as not held.
void setVirtualKeyDown(int key);
void setVirtualKeyUp(int key);
// Forgets every on-screen mark, as when the application's activation changes.
void clearVirtualKeys();

// None of the keys the tools watch is down: letters, digits, Backspace, Tab, Clear, Return, Shift,
// Ctrl, Alt, Escape, Space, the arrows, Insert, Delete, the keypad's Add and Subtract,
// NonConvert, Page Up and Down and F1..F10.
bool areAllKeysUp();

// The physical key state. The application's event filter feeds it with every press and release that is
// not an auto-repeat and clears it when the application loses activation; tests feed it directly.
void setPhysicalKeyHeld(int key, bool held);
void clearPhysicalKeys();

} // namespace tolv
