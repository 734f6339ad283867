#pragma once

#include <QSize>

class QDialog;
class QVBoxLayout;

// How every timelapse dialog starts: named (the style sheet finds it by its name), at its first size, with
// an outer column of a 4-pixel margin and the spacing given, which the dialog then fills.
QVBoxLayout* startTimelapseDialog(QDialog& dialog, const char* name, QSize size, int spacing);
