/*
 * Builds the main window's form from a table of entries in two passes. The first creates the menus
 * and the menu bar takes its own in a fixed order; the second walks the table again and fills them
 * with separators, submenus and actions. Objects are stored by name, and actions also by position,
 * which is how a typed id finds its action.
 */
#include "ui/shell/main_window_ui.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include "ui/shell/main_window_form_table.h"

// Call once: order_ is appended to, so after a second run a typed id would still give the first
// set's action.
void MainWindowUi::setupUi(QMainWindow* window)
{
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("MainWindow"));
    window->resize(800, 600);
    window->setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
    window->setWindowTitle(QStringLiteral("MainWindow"));
    centralWidget = new QWidget(window);
    centralWidget->setObjectName(QStringLiteral("centralWidget"));
    window->setCentralWidget(centralWidget);
    menuBar = new QMenuBar(window);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    window->setMenuBar(menuBar);
    statusBar = new QStatusBar(window);
    statusBar->setObjectName(QStringLiteral("statusBar"));
    window->setStatusBar(statusBar);

    // First every menu, so that a submenu entry finds its menu whatever the order of the lines.
    for (const TFormEntry* e = mainWindowFormTable; e != mainWindowFormEnd; ++e)
        if (e->kind == TFormEntry::menu && e->text) {
            auto* m = new QMenu(window);
            m->setObjectName(QString::fromLatin1(e->name));
            m->setTitle(QString::fromUtf8(e->text));
            menus_.insert(m->objectName(), m);
        }
    for (const char* name : mainWindowMenuBarOrder) {
        QMenu* m = menus_.value(QString::fromLatin1(name));
        // setParent without flags would clear the popup window type, so the menu's own flags are
        // passed again.
        m->setParent(menuBar, m->windowFlags());
        menuBar->addAction(m->menuAction());
    }
    // The menu being filled. It is null until a menu line with a text is met; separator and
    // submenu lines need one before them.
    QMenu* current = nullptr;
    for (const TFormEntry* e = mainWindowFormTable; e != mainWindowFormEnd; ++e) {
        switch (e->kind) {
        case TFormEntry::menu:
            current = menus_.value(QString::fromLatin1(e->name));
            break;
        case TFormEntry::separator:
            current->addSeparator();
            break;
        case TFormEntry::submenu: {
            QMenu* sub = menus_.value(QString::fromLatin1(e->name));
            sub->setParent(current, sub->windowFlags());
            current->addAction(sub->menuAction());
            sub->menuAction()->setVisible(!(e->flags & TFormEntry::hidden));
            break;
        }
        case TFormEntry::action: {
            auto* a = new QAction(window);
            a->setObjectName(QString::fromLatin1(e->name));
            a->setText(QString::fromUtf8(e->text));
            a->setCheckable(e->flags & TFormEntry::checkable);
            actions_.insert(a->objectName(), a);
            // The position is the numeric ActionId, so action lines must stand in the order of the
            // enumerators.
            order_.push_back(a);
            if (current) {
                current->addAction(a);
                a->setVisible(!(e->flags & TFormEntry::hidden));
            }
            break;
        }
        }
    }
    // On macOS Qt can give an action a platform role from its text. NoRole keeps these three as
    // ordinary entries.
    for (ActionId id : {ActionId::EditCut, ActionId::EditCopy, ActionId::EditPaste})
        action(id)->setMenuRole(QAction::NoRole);
}
