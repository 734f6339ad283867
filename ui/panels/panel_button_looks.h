#pragma once

#include <QString>

#include <initializer_list>

class QObject;

// One button of a panel's tool bar: the action or tool button, its icon's resource path and its tip.
struct TPanelButtonLook {
    QObject* target;
    const char* icon;
    QString tip;
};

// Gives each button its icon (at the interface's pixel ratio) and tip; the container takes the icon size.
void setPanelButtonLooks(QObject* container, std::initializer_list<TPanelButtonLook> looks, int iconSize);
