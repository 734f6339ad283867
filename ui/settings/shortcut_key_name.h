#pragma once

#include <QString>

#include "app/shortcut_table.h"

// The name a captured key press goes by in the shortcut table; empty for a key that cannot be bound
// (Escape, Tab, Space, Home, End, the page keys, keypad Enter, the modifiers themselves, ...).
QString shortcutKeyName(int qtKey);
// Whether Shift is part of the binding for this key: for punctuation Shift only picks the character.
bool shortcutKeyTakesShift(int qtKey);
// A binding as the menus show it: Qt's native text of the key with its modifiers, so that the editor, the
// capture and the menus name them alike in every language ("Strg+Umschalt+Entf" in German), in the order
// Qt writes them. With no key yet, the modifiers held so far ("Strg+"); empty for an unbound entry.
QString shortcutBindingText(const ShortcutEntry& entry);
// A modifier's own name as the menus write it ("Strg" in German), for a sentence that names the key.
QString modifierKeyName(Qt::KeyboardModifier modifier);
