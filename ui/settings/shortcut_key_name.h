#pragma once

#include <QString>

// The name a captured key press goes by in the shortcut table; empty for a key that cannot be bound
// (Escape, Tab, Space, Home, End, the page keys, keypad Enter, the modifiers themselves, ...).
QString shortcutKeyName(int qtKey);
// Whether Shift is part of the binding for this key: for punctuation Shift only picks the character.
bool shortcutKeyTakesShift(int qtKey);
