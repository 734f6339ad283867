#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

class ICommandWindow;
class QAction;
class QMenu;

// The menus' texts and the shortcut registry: what each registered action shows and the key name its
// binding is kept under, the keys from the shortcut table onto the actions, the actions bound to Delete
// held silent while a shape is being entered, and File > Shortcut Setting. It owns the registry; the
// actions and menus are the form's.
class ShortcutCommands {
public:
    // What a registered action shows and the key name its binding is kept under (empty: its key cannot
    // be changed).
    struct TEntry {
        QString itemText;
        QString sectionText;
        QString keyName;
    };

    explicit ShortcutCommands(ICommandWindow& window) : window_(window) {}
    ShortcutCommands(const ShortcutCommands&) = delete;
    ShortcutCommands& operator=(const ShortcutCommands&) = delete;

    // Menu and action texts from the catalogs, and the registry filled in registration order.
    void applyMenuTexts();
    // The item text replaces the action's text when it is not empty; the first registration of an
    // action is the one kept.
    void registerAction(QAction* action, const QString& itemText, const QString& sectionText, const QString& keyName);
    static void setMenuTitle(QMenu* menu, const QString& text);
    // The shortcut table's display texts of every entry with a key name.
    void describeShortcuts();
    void clearActionShortcuts();
    void applyMenuRolesAndShortcuts();
    // Binds every registered action with a key name to its key from the shortcut table.
    void applyShortcuts();
    // Blocks (or releases) the actions bound to the plain Delete key, and undo and redo.
    void blockDeleteShortcut(bool block);
    void blockUndoRedoSignals(bool block);
    // Default bindings, their texts, the user's shortcut file, then the keys on the actions.
    void setUpShortcuts(const QString& shortcutFile);
    // The shortcut editor; OK binds the edited keys and saves them into the file.
    void editShortcuts(const QString& shortcutFile);

    const std::map<QAction*, TEntry>& registry() const { return registry_; }
    const std::vector<QAction*>& registrationOrder() const { return registrationOrder_; }
    bool isDeleteBlocked() const { return deleteBlocked_; }

private:
    // The key names of the visible registered actions, in registration order.
    QStringList visibleShortcutIds() const;

    ICommandWindow& window_;
    std::map<QAction*, TEntry> registry_;
    std::vector<QAction*> registrationOrder_;
    bool deleteBlocked_ = false;
};
