/*
 * Fills the panel with a single colour grid, laid out with a margin of two pixels all round.
 */
#include "ui/panels/widget_palette_generator.h"

#include <QVBoxLayout>

#include "ui/panels/widget_palette.h"

WidgetPaletteGenerator::WidgetPaletteGenerator(QWidget* parent)
    : QWidget(parent)
{
    colors = new WidgetPaletteList(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(colors);
}
