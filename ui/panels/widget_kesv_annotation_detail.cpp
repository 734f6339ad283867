#include "ui/panels/widget_kesv_annotation_detail.h"

#include <QLabel>
#include <QVBoxLayout>

WidgetKesvAnnotationDetail::WidgetKesvAnnotationDetail(QWidget* parent)
    : QWidget(parent)
{
    text = new QLabel(this);
    text->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
}
