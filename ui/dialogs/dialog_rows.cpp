#include "ui/dialogs/dialog_rows.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

QSpinBox* addPixelWidthRow(QDialog& dialog, QVBoxLayout& layout)
{
    auto* row = new QHBoxLayout;
    auto* spin = new QSpinBox(&dialog);
    spin->setRange(1, 100);
    spin->setAttribute(Qt::WA_InputMethodEnabled, false);
    row->addWidget(spin);
    // The unit is the same word in every language.
    row->addWidget(new QLabel(QStringLiteral("pixel"), &dialog));
    layout.addLayout(row);
    return spin;
}

QDialogButtonBox* addUnfocusedOkCancel(QDialog& dialog, QWidget& row, QBoxLayout& rowLayout)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &row);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    buttons->button(QDialogButtonBox::Ok)->setFocusPolicy(Qt::NoFocus);
    buttons->button(QDialogButtonBox::Cancel)->setFocusPolicy(Qt::NoFocus);
    rowLayout.addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}
