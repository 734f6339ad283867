#pragma once

#include <QDialogButtonBox>

class QBoxLayout;
class QDialog;

// A row of standard buttons that ends a dialog: the box added to layout, its accepted and rejected signals
// wired to the dialog's accept and reject (the dialog's own overrides; a Close button rejects), and the title
// bar's help button removed, since the program has no context help.
QDialogButtonBox* addButtonRow(QDialog& dialog, QBoxLayout& layout, QDialogButtonBox::StandardButtons buttons);
// The OK / Cancel row most dialogs end with, as addButtonRow builds it.
QDialogButtonBox* addOkCancelRow(QDialog& dialog, QBoxLayout& layout);
