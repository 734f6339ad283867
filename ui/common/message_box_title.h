#pragma once

class QMessageBox;
class QWidget;

// The width a window needs for the window manager to show its whole title (the program's name where it
// has none of its own) beside the title bar's icon and buttons: narrower, the title is elided.
int titleFitWidth(const QWidget& window);

// A message box is as wide as its text, so a short text left the title bar too narrow for the title
// and the window manager elided it: the box widens to the whole title.
void fitMessageBoxToTitle(QMessageBox& box);
