#pragma once

class QDialog;
class QSpinBox;
class QVBoxLayout;

// Rows the small dialogs share.
// A spin box of 1 to 100 (input methods off, so digits go straight in) followed by "pixel".
QSpinBox* addPixelWidthRow(QDialog& dialog, QVBoxLayout& layout);
// OK (accepts) and Cancel (rejects) at the bottom of the layout.
void addOkCancelRow(QDialog& dialog, QVBoxLayout& layout);
