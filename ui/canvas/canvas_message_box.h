#pragma once

#include <QMessageBox>

#include <functional>

// The question boxes of the canvas windows. Tests replace the asker so that no box blocks them.
using TCanvasQuestion =
    std::function<QMessageBox::StandardButton(QWidget* parent, const QString& text, QMessageBox::StandardButtons)>;

// Asks through the current asker: by default a question box with an empty title and no default button.
QMessageBox::StandardButton askCanvasQuestion(QWidget* parent, const QString& text, QMessageBox::StandardButtons);
// Replaces the asker; an empty function brings back the default. Returns the previous one.
TCanvasQuestion setCanvasQuestion(TCanvasQuestion asker);
