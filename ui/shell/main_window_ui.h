#pragma once

#include <QHash>
#include <QString>

#include <vector>

#include "ui/commands/action_id.h"

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QStatusBar;
class QWidget;

// The main window's form: every action and menu by object name, plus the central widget, the menu
// bar and the status bar. It owns nothing: the window's object tree does.
class MainWindowUi {
public:
    // Builds the form on the window: menu bar with its menus, every action with its default text,
    // a plain central widget and an empty status bar.
    void setupUi(QMainWindow* window);

    // The action or menu of the object name; null for an unknown name.
    QAction* action(const QString& name) const { return actions_.value(name); }
    QMenu* menu(const QString& name) const { return menus_.value(name); }
    // The action of the typed id: the form builds its actions in the order of the ids.
    QAction* action(ActionId id) const { return order_[static_cast<size_t>(id)]; }
    // Every action in form order.
    const std::vector<QAction*>& allActions() const { return order_; }
    int menuCount() const { return int(menus_.size()); }

    QWidget* centralWidget = nullptr;
    QMenuBar* menuBar = nullptr;
    QStatusBar* statusBar = nullptr;

private:
    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
    std::vector<QAction*> order_;
};
