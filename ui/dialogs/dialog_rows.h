#pragma once

class QBoxLayout;
class QDialog;
class QDialogButtonBox;
class QSpinBox;
class QVBoxLayout;
class QWidget;

// Rows the small dialogs share; the OK / Cancel row is addOkCancelRow in ui/common.
// A spin box of 1 to 100 (input methods off, so digits go straight in) followed by "pixel".
QSpinBox* addPixelWidthRow(QDialog& dialog, QVBoxLayout& layout);
// OK and Cancel ("buttonBox") at the end of a row of the preset dialogs, wired to the dialog's accept and
// reject; neither button takes the focus from the fields.
QDialogButtonBox* addUnfocusedOkCancel(QDialog& dialog, QWidget& row, QBoxLayout& rowLayout);
