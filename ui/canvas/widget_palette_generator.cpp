/*
 * Sets up an empty panel widget that carries only an object name.
 */
#include "ui/canvas/widget_palette_generator.h"

WidgetPaletteGenerator::WidgetPaletteGenerator(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WidgetPaletteGenerator"));
}
