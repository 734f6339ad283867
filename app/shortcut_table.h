#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// One command's key binding and its display texts. A binding is the key with its three modifier flags;
// an unbound entry has an empty key and no flags.
struct ShortcutEntry {
    QString id;
    QString section;
    QString label;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    // As Qt's key-sequence text names it: "A".."Z", "0".."9", "F1".."F12", punctuation, "Delete", ...
    QString key;

    bool sameBinding(const ShortcutEntry& other) const
    {
        return key == other.key && ctrl == other.ctrl && shift == other.shift && alt == other.alt;
    }
    void unbind();
};

// The user's key bindings of the main window's commands by their ids ("FileNew"), kept in Shortcut.ini.
// It knows nothing of actions: the main window gives it the ids and turns each binding into a key sequence.
class ShortcutTable {
public:
    // Entries for the given ids (the visible registered actions, in registration order), then the
    // built-in bindings.
    void resetToDefaults(const QStringList& ids);
    void rebuildFromActions(const QStringList& ids);
    void applyDefaultBindings();

    // The first entry of the id takes the texts; nothing without one.
    void setTexts(const QString& id, const QString& label, const QString& section);
    // "Ctrl", "Shift" and "Alt" where set, then the key, joined by "+"; empty for an unknown id or an
    // unbound entry. An entry bound to a reserved key is unbound here and answers empty.
    QString keySequenceText(const QString& id);
    bool findByBinding(const ShortcutEntry& binding, ShortcutEntry& found) const;
    bool findReserved(const ShortcutEntry& binding, ShortcutEntry& found) const;
    // The first entry of the argument's id takes its binding; its texts stay.
    void setBinding(const ShortcutEntry& binding);
    void clearBinding(const QString& id);
    void clearAllBindings();
    void entriesWithPrefix(const QString& prefix, std::vector<ShortcutEntry>& out) const;

    // A missing file keeps the bindings; otherwise every entry is unbound, then takes what the file
    // stores for its id (groups 0, 1, 2 ... up to the first without an id, and no more groups than the
    // table has entries). A binding another entry already holds moves to the later one, as the editor
    // would do. A file that cannot be read is logged and changes nothing; false then.
    bool load(const QString& path);
    // Rewrites the whole file, one group per entry in table order, unbound entries included. A file
    // that cannot be written is logged and keeps its last content; false then.
    bool save(const QString& path) const;

    std::vector<ShortcutEntry> entries;
    // The entries as they were when the editor opened, to undo its edits.
    std::vector<ShortcutEntry> savedEntries;
    std::vector<ShortcutEntry> reserved;
};
