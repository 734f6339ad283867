/*
 * Holds the bindings as a flat list searched by id, with reserved keys in a second list that
 * editing never touches. rebuildFromActions has to come first, because defaults, texts and the
 * file's values only land on entries that already exist and unknown ids are dropped. load and save
 * exchange the list with an INI file of numbered groups. keySequenceText is where a binding
 * becomes text, and it is also where a reserved key is taken away from a command.
 */
#include "app/shortcut_table.h"

#include <QDebug>
#include <QFile>
#include <QSettings>

#include <array>

namespace {

// One built-in binding, held as plain literals so that the table can be constexpr;
// applyDefaultBindings converts them to QString.
struct TDefaultBinding {
    const char* id;
    const char* key;
    bool ctrl;
    bool shift;
    bool alt;
};

// Ids must match the registered ones exactly, as a row with an unknown id has no effect. Nothing
// checks these rows against each other, so two rows must not share a key with the same modifiers:
// "S" appears with Ctrl, Ctrl+Shift, Ctrl+Alt, alone and with Shift. The size has to follow the
// number of rows, since a smaller one does not compile and a larger one adds rows with null
// pointers.
constexpr std::array<TDefaultBinding, 69> defaultBindings{{
    {"FileNew", "N", true, false, false},           {"FileNewClip", "N", true, true, false},
    {"FileOpen", "O", true, false, false},          {"FileSave", "S", true, false, false},
    {"FileSaveAs", "S", true, true, false},         {"FilePrint", "P", true, false, false},
    {"FileEnv", "K", true, false, false},           {"FileNewProject", "N", true, false, true},
    {"FileOpenCloud", "O", true, false, true},      {"FileSaveAsCloud", "S", true, false, true},
    {"FileCloseProject", "W", true, false, true},   {"EditUndo", "Z", true, false, false},
    {"EditRedo", "Y", true, false, false},          {"EditCut", "X", true, false, false},
    {"EditCopy", "C", true, false, false},          {"EditPaste", "V", true, false, false},
    {"EditResolution", "I", true, false, true},     {"EditResize", "C", true, false, true},
    {"LayerFill", "Insert", false, false, false},   {"LayerClear", "Delete", false, false, false},
    {"LayerDuplicate", "J", true, false, false},    {"LayerMerge", "E", true, false, false},
    {"FilterLevel", "L", true, false, false},       {"FilterHue", "U", true, false, false},
    {"SelectAll", "A", true, false, false},         {"SelectDeselect", "D", true, false, false},
    {"SelectInverse", "I", true, true, false},      {"SelectTransform", "T", true, false, false},
    {"SelectBorder", "B", true, false, false},      {"SnapOff", "1", false, false, false},
    {"SnapParallel", "2", false, false, false},     {"SnapCrisscross", "3", false, false, false},
    {"SnapFour", "4", false, false, false},         {"SnapRadial", "5", false, false, false},
    {"SnapCircle", "6", false, false, false},       {"SnapCurve", "7", false, false, false},
    {"SnapEllipse", "8", false, false, false},      {"Snap3D", "9", false, false, false},
    {"ColorTransparent", "Z", false, true, false},  {"ColorSwap", "X", false, false, false},
    {"ColorInit", "D", false, false, false},        {"ViewZoomIn", "+", true, false, false},
    {"ViewZoomOut", "-", true, false, false},       {"ViewZoomAdjust", "0", true, false, false},
    {"ViewRight", "Right", false, false, false},    {"ViewLeft", "Left", false, false, false},
    {"ViewFlipInit", "Up", false, false, false},    {"ViewFlip", "Down", false, false, false},
    {"ViewGrid", "G", true, false, false},          {"ToolBrush", "B", false, false, false},
    {"ToolDotBrush", "B", false, true, false},      {"ToolShapeBrush", "U", false, false, false},
    {"ToolEraser", "E", false, false, false},       {"ToolMove", "V", false, false, false},
    {"ToolBucket", "G", false, false, false},       {"ToolGradient", "G", false, true, false},
    {"ToolFill", "N", false, false, false},         {"ToolSelect", "M", false, false, false},
    {"ToolLasso", "L", false, false, false},        {"ToolWand", "W", false, false, false},
    {"ToolSelectPen", "S", false, false, false},    {"ToolSelectErase", "S", false, true, false},
    {"ToolObject", "O", false, false, false},       {"ToolDivide", "O", false, true, false},
    {"ToolText", "T", false, false, false},         {"ToolSpoit", "I", false, false, false},
    {"ToolHand", "H", false, false, false},         {"OtherBrushWiden", "]", false, false, false},
    {"OtherBrushShrink", "[", false, false, false},
}};

// Longer ids and key names than any command or key has come from a damaged or foreign file.
constexpr qsizetype shortcutTextLimit = 64;

// The pointer leads into the vector and is valid only until entries are added or removed. Null
// means that the id is unknown.
ShortcutEntry* shortcutFirstWithId(std::vector<ShortcutEntry>& entries, const QString& id)
{
    for (ShortcutEntry& entry : entries)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

// The first match in list order is copied out, and found stays untouched when there is none. Two
// unbound entries compare equal, so searching with an unbound binding finds the first unbound
// command.
bool shortcutFindBinding(const std::vector<ShortcutEntry>& list, const ShortcutEntry& binding, ShortcutEntry& found)
{
    for (const ShortcutEntry& entry : list) {
        if (entry.sameBinding(binding)) {
            found = entry;
            return true;
        }
    }
    return false;
}

} // namespace

// The flags go with the key, as sameBinding compares them too and keySequenceText would still
// print a modifier left set.
void ShortcutEntry::unbind()
{
    key.clear();
    ctrl = shift = alt = false;
}

void ShortcutTable::resetToDefaults(const QStringList& ids)
{
    rebuildFromActions(ids);
    applyDefaultBindings();
}

// Starts from nothing: earlier bindings and texts are lost, and each label is the id until
// setTexts replaces it.
void ShortcutTable::rebuildFromActions(const QStringList& ids)
{
    entries.clear();
    for (const QString& id : ids) {
        ShortcutEntry entry;
        entry.id = id;
        entry.label = id;
        entries.push_back(entry);
    }
    // Reserved entries stay out of the main list, so they are neither saved nor changed by
    // setBinding or the clearing methods.
    reserved.clear();
    ShortcutEntry close;
    close.id = QStringLiteral("Researved::FileClose");
    close.key = QStringLiteral("W");
    // The match is exact: Ctrl+W is reserved, while the default Ctrl+Alt+W of FileCloseProject
    // differs in alt and stays usable.
    close.ctrl = true;
    reserved.push_back(close);
}

void ShortcutTable::applyDefaultBindings()
{
    // Without this, a command that has no built-in row would keep its earlier key, which a default
    // might now give to another command.
    clearAllBindings();
    for (const TDefaultBinding& binding : defaultBindings) {
        ShortcutEntry entry;
        entry.id = QString::fromLatin1(binding.id);
        entry.key = QString::fromLatin1(binding.key);
        entry.ctrl = binding.ctrl;
        entry.shift = binding.shift;
        entry.alt = binding.alt;
        setBinding(entry);
    }
}

void ShortcutTable::setTexts(const QString& id, const QString& label, const QString& section)
{
    if (ShortcutEntry* entry = shortcutFirstWithId(entries, id)) {
        entry->label = label;
        entry->section = section;
    }
}

// Not a pure query, hence not const: asking for the text of an entry on a reserved key changes the
// table, and a later save stores it unbound.
QString ShortcutTable::keySequenceText(const QString& id)
{
    ShortcutEntry* entry = shortcutFirstWithId(entries, id);
    if (!entry)
        return QString();
    ShortcutEntry reservedEntry;
    if (findReserved(*entry, reservedEntry)) {
        entry->unbind();
        return QString();
    }
    QStringList parts;
    if (entry->ctrl)
        parts << QStringLiteral("Ctrl");
    if (entry->shift)
        parts << QStringLiteral("Shift");
    if (entry->alt)
        parts << QStringLiteral("Alt");
    if (!entry->key.isEmpty())
        parts << entry->key;
    // FileSaveAs with its default gives "Ctrl+Shift+S", ToolBrush just "B", and an unbound entry
    // has no parts and so gives an empty text.
    return parts.join(QLatin1Char('+'));
}

bool ShortcutTable::findByBinding(const ShortcutEntry& binding, ShortcutEntry& found) const
{
    return shortcutFindBinding(entries, binding, found);
}

bool ShortcutTable::findReserved(const ShortcutEntry& binding, ShortcutEntry& found) const
{
    return shortcutFindBinding(reserved, binding, found);
}

// Does not look for other holders of the same binding or for reserved keys; a caller that needs
// unique bindings has to free the old holder first, as load does.
void ShortcutTable::setBinding(const ShortcutEntry& binding)
{
    if (ShortcutEntry* entry = shortcutFirstWithId(entries, binding.id)) {
        entry->key = binding.key;
        entry->ctrl = binding.ctrl;
        entry->shift = binding.shift;
        entry->alt = binding.alt;
    }
}

// Goes through the whole list, so it also reaches entries that repeat the id, where setBinding
// stops at the first.
void ShortcutTable::clearBinding(const QString& id)
{
    for (ShortcutEntry& entry : entries)
        if (entry.id == id)
            entry.unbind();
}

void ShortcutTable::clearAllBindings()
{
    for (ShortcutEntry& entry : entries)
        entry.unbind();
}

// Appends copies to what out already holds, so several prefixes can be collected into one list;
// changing the copies does not alter the table.
void ShortcutTable::entriesWithPrefix(const QString& prefix, std::vector<ShortcutEntry>& out) const
{
    for (const ShortcutEntry& entry : entries)
        if (entry.id.startsWith(prefix))
            out.push_back(entry);
}

bool ShortcutTable::load(const QString& path)
{
    if (!QFile::exists(path))
        return true;
    const QSettings file(path, QSettings::IniFormat);
    // Checked before anything is cleared, so that a failed read leaves the current bindings in
    // place.
    if (file.status() != QSettings::NoError) {
        qDebug() << "Shortcut.ini could not be read, the key bindings stay as they were:" << path;
        return false;
    }
    // The file replaces the bindings rather than adding to them: a command it does not name ends
    // up unbound, not on its default.
    clearAllBindings();
    // Each group names one entry at most: more groups than entries can only repeat or name strangers.
    const size_t groupLimit = entries.size();
    for (size_t i = 0; i < groupLimit; ++i) {
        const QString group = QString::number(i) + QLatin1Char('/');
        const QVariant id = file.value(group + QStringLiteral("id"));
        // A gap in the numbering ends the reading: with groups 0, 1 and 3, group 3 is never looked
        // at. Groups rejected further down are merely skipped, though they still count towards the
        // limit.
        if (!id.isValid())
            break;
        ShortcutEntry entry;
        entry.id = id.toString();
        entry.key = file.value(group + QStringLiteral("key")).toString();
        if (entry.id.size() > shortcutTextLimit || entry.key.size() > shortcutTextLimit)
            continue;
        // INI values come back as text, which toBool converts; a missing flag counts as not set.
        entry.ctrl = file.value(group + QStringLiteral("ctrl"), false).toBool();
        entry.shift = file.value(group + QStringLiteral("shift"), false).toBool();
        entry.alt = file.value(group + QStringLiteral("alt"), false).toBool();
        // Entries without an id belong to actions whose key cannot be changed.
        if (entry.id.isEmpty() || !shortcutFirstWithId(entries, entry.id))
            continue;
        // A hand-edited file may give one key to two commands: the later keeps it.
        if (!entry.key.isEmpty())
            for (ShortcutEntry& other : entries)
                if (other.id != entry.id && other.sameBinding(entry))
                    other.unbind();
        // Set only after the other holders are unbound. If group 0 gives Ctrl+S to FileSave and
        // group 1 gives it to FilePrint, FileSave ends up unbound and FilePrint has the key.
        // Reserved keys are let through here and dropped once keySequenceText is asked for them.
        setBinding(entry);
    }
    return true;
}

bool ShortcutTable::save(const QString& path) const
{
    QSettings file(path, QSettings::IniFormat);
    // Drops groups left from a longer table, which the loop below would not overwrite.
    file.clear();
    for (size_t i = 0; i < entries.size(); ++i) {
        const ShortcutEntry& entry = entries[i];
        // Numbers run from 0 without gaps, as load stops at the first group that has no id.
        const QString group = QString::number(i) + QLatin1Char('/');
        file.setValue(group + QStringLiteral("id"), entry.id);
        file.setValue(group + QStringLiteral("key"), entry.key);
        file.setValue(group + QStringLiteral("ctrl"), entry.ctrl);
        file.setValue(group + QStringLiteral("shift"), entry.shift);
        file.setValue(group + QStringLiteral("alt"), entry.alt);
    }
    // Qt writes beside the file and renames over it, so a failed write leaves the last good file.
    file.sync();
    // The status is meaningful only after the sync; otherwise the write could wait until the
    // object is destroyed, too late to report a failure.
    if (file.status() != QSettings::NoError) {
        qDebug() << "Shortcut.ini could not be written, the key bindings are kept for this run only:" << path;
        return false;
    }
    return true;
}
