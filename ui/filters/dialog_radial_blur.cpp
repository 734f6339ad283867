/*
 * Builds a titled dialog that holds just an OK and Cancel row and previews nothing.
 */
#include "ui/filters/dialog_radial_blur.h"

#include <QVBoxLayout>

DialogRadialBlur::DialogRadialBlur(WidgetChild* canvas) : DialogFilterFrame(tolv::EFilterId::radialBlur, canvas)
{
    // Nothing to preview.
    setPreviewOnShow(false);
    setWindowTitle(QStringLiteral("Radial Blur"));
    addOkCancelRow(*this, *new QVBoxLayout(this));
}
