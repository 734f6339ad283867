#pragma once

class QMessageBox;

// A message box is as wide as its text, so a short text left the title bar too narrow for the title
// (the program's name where the box has none of its own) and the window manager elided it: the box
// widens to the whole title.
void fitMessageBoxToTitle(QMessageBox& box);
