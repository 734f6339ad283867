#include "ui/panels/widget_color.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "engine/document/manga_engine.h"
#include "engine/paint/redud_state.h"
#include "ui/panels/widget_color_selector.h"

namespace {

constexpr int colorSwatchSide = 24;

void fillColorSwatch(QLabel* swatch, uint32_t argb)
{
    QPixmap pixmap(colorSwatchSide, colorSwatchSide);
    pixmap.fill(QColor::fromRgba(argb));
    swatch->setPixmap(pixmap);
}

} // namespace

WidgetColor::WidgetColor(QWidget* parent)
    : QWidget(parent)
{
    selector = new WidgetColorSelector(this);
    foreSwatch = new QLabel(this);
    backSwatch = new QLabel(this);
    auto* swatches = new QHBoxLayout;
    swatches->addWidget(foreSwatch);
    swatches->addWidget(backSwatch);
    swatches->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(swatches);
    layout->addWidget(selector, 1);
    refresh();
}

void WidgetColor::refresh()
{
    const tolv::CMangaRedudState* state = tolv::CMangaEngine::instance().redudState();
    if (!state)
        return;
    fillColorSwatch(foreSwatch, state->getForeColor());
    fillColorSwatch(backSwatch, state->getBackColor());
    selector->rebuildImage();
}

void WidgetColor::onColorChanged()
{
    refresh();
}
