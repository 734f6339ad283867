#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

// The main window's reference panel and its command that shows it, which keeps the menu in step: a version
// list that opens a version as a reference runs the command while the panel is hidden.
struct TVersionReferencePanel {
    QPointer<QWidget> panel;
    std::function<void()> show;
};
