/*
 * Two radio buttons under one parent hold the choice, and their captions come from the application
 * context when the widget is built.
 */
#include "ui/dialogs/widget_tiff_options.h"

#include <QRadioButton>
#include <QVBoxLayout>

#include "app/app_context.h"

namespace {

enum class TiffText { plain = 6, compressed = 7 };

} // namespace

WidgetTiffOptions::WidgetTiffOptions(QWidget* parent) : QWidget(parent)
{
    const AppContext& context = AppContext::instance();
    auto* layout = new QVBoxLayout(this);
    plain_ = new QRadioButton(context.saveOptionsText(int(TiffText::plain)), this);
    plain_->setChecked(true);
    compressed_ = new QRadioButton(context.saveOptionsText(int(TiffText::compressed)), this);
    layout->addWidget(plain_);
    layout->addWidget(compressed_);
    // Listening to one button is enough: as siblings the two exclude each other, so a switch
    // either way toggles this one once.
    connect(compressed_, &QRadioButton::toggled, this, &WidgetTiffOptions::onRadioToggled);
}

bool WidgetTiffOptions::isCompressed() const
{
    return compressed_->isChecked();
}

void WidgetTiffOptions::setCompressed(bool compressed)
{
    compressed_->setChecked(compressed);
    // An exclusive group refuses to uncheck its checked button, so for false the call above does
    // nothing and this one makes the switch.
    plain_->setChecked(!compressed);
}

void WidgetTiffOptions::onRadioToggled()
{
    emit changed();
}
