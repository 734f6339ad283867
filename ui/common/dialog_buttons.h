#pragma once

class QBoxLayout;
class QDialog;
class QDialogButtonBox;

// The OK / Cancel row most dialogs end with: the box added to layout, its buttons wired to the dialog's
// accept and reject (the dialog's own overrides), and the title bar's help button removed, since the
// program has no context help.
QDialogButtonBox* addOkCancelRow(QDialog& dialog, QBoxLayout& layout);
