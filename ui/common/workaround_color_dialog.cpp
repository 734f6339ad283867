#include "ui/common/workaround_color_dialog.h"

workaroundColorDialog::workaroundColorDialog(QWidget* parent)
    : QColorDialog(parent)
{
}

workaroundColorDialog::workaroundColorDialog(const QColor& initial, QWidget* parent)
    : QColorDialog(initial, parent)
{
}

workaroundColorDialog::~workaroundColorDialog() = default;
