#include "ui/filters/dialog_radial_blur.h"

#include <QVBoxLayout>

DialogRadialBlur::DialogRadialBlur(QWidget* parent) : DialogFilterFrame(tolv::EFilterId::radialBlur, parent)
{
    // Nothing to preview.
    setPreviewOnShow(false);
    setWindowTitle(QStringLiteral("Radial Blur"));
    addOkCancelRow(*this, *new QVBoxLayout(this));
}
