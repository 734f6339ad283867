#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

// One message box of the canvas windows, as it would be shown.
struct TCanvasBoxRequest {
    QWidget* parent = nullptr;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Empty for most boxes of the canvas windows.
    QString title;
    QString text;
    QString informativeText;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // Buttons that carry a text of their own instead of the standard one.
    std::vector<std::pair<QMessageBox::StandardButton, QString>> buttonTexts;
};

// Shows boxes; tests replace it so that no box blocks them.
using TCanvasBox = std::function<QMessageBox::StandardButton(const TCanvasBoxRequest&)>;

// Shows the box through the current shower: by default a modal box.
QMessageBox::StandardButton showCanvasBox(const TCanvasBoxRequest& request);
// Replaces the shower; an empty function brings back the default. Returns the previous one.
TCanvasBox setCanvasBox(TCanvasBox shower);

// The question of a close with unsaved changes, asked through the box shower.
QMessageBox::StandardButton askCanvasQuestion(QWidget* parent, const QString& text, QMessageBox::StandardButtons);
// A warning with the text alone and an OK button, through the box shower.
void showCanvasWarning(QWidget* parent, const QString& text);
