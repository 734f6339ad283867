#include "ui/common/slider_row.h"

#include <QAbstractSpinBox>
#include <QHBoxLayout>
#include <QSlider>

void layoutSliderRow(QWidget* owner, QSlider* slider, QAbstractSpinBox* field)
{
    field->setAlignment(Qt::AlignRight);
    field->setAttribute(Qt::WA_InputMethodEnabled, false);
    auto* layout = new QHBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(slider, 1);
    layout->addWidget(field, 0);
}
