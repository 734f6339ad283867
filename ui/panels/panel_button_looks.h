#pragma once

#include <QAction>
#include <QString>

#include <initializer_list>

class QMenu;
class QObject;
class QToolBar;
class QToolButton;

// One button of a panel's tool bar: the action or tool button, its icon's resource path and its tip.
struct TPanelButtonLook {
    QObject* target;
    const char* icon;
    QString tip;
};

// Gives each button its icon (at the interface's pixel ratio) and tip; the container takes the icon size.
void setPanelButtonLooks(QObject* container, std::initializer_list<TPanelButtonLook> looks, int iconSize);

// An action of the bar or menu that runs the owner's slot; its look comes from setPanelButtonLooks.
template <class TContainer, class TOwner>
QAction* addPanelAction(TContainer* container, TOwner* owner, void (TOwner::*slot)())
{
    QAction* action = container->addAction(QString());
    QObject::connect(action, &QAction::triggered, owner, slot);
    return action;
}

// A button of the bar that opens the menu at once and, like the bar's actions, never takes the focus.
QToolButton* addPanelMenuButton(QToolBar* bar, QMenu* menu);
