#include "ui/dialogs/dialog_rows.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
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

void addOkCancelRow(QDialog& dialog, QVBoxLayout& layout)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout.addWidget(buttons);
}
