#include "ui/panels/widget_color.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "engine/document/manga_engine.h"
#include "engine/geometry/display_scale.h"
#include "engine/paint/redud_state.h"
#include "ui/panels/widget_color_grad.h"

namespace {

constexpr int colorSwatchSide = 24;
constexpr int colorPanelMinimumHeight = 120;
constexpr int colorPanelHintWidth = 200;
constexpr int colorInfoStretch = 1;
constexpr int colorSelectorStretch = 100;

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
    colorInfo = new QWidget;
    foreSwatch = new QLabel(colorInfo);
    backSwatch = new QLabel(colorInfo);
    foreSwatch->setObjectName(QStringLiteral("colorForeSwatch"));
    backSwatch->setObjectName(QStringLiteral("colorBackSwatch"));
    auto* swatches = new QVBoxLayout(colorInfo);
    swatches->setContentsMargins(0, 0, 0, 0);
    swatches->addWidget(foreSwatch);
    swatches->addWidget(backSwatch);
    swatches->addStretch(1);
    gradImage = new WidgetColorGradImage;
    gradImage->setObjectName(QStringLiteral("colorGradImage"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(colorInfo, colorInfoStretch);
    layout->addWidget(gradImage, colorSelectorStretch);
    setMinimumHeight(colorPanelMinimumHeight);
    connect(gradImage, &WidgetColorGradImage::mousePressed, this, &WidgetColor::mousePressed);
    connect(gradImage, &WidgetColorGradImage::mouseReleased, this, &WidgetColor::mouseReleased);
    connect(gradImage, &WidgetColorGradImage::mouseMoved, this, &WidgetColor::mouseMoved);
    connect(gradImage, &WidgetColorGradImage::colorChanged, this, &WidgetColor::refreshSwatches);
    connect(gradImage, &WidgetColorGradImage::colorChanged, this, &WidgetColor::colorChanged);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    refreshSwatches();
}

QSize WidgetColor::sizeHint() const
{
    return QSize(int(colorPanelHintWidth * tolv::uiScale()), int(colorPanelMinimumHeight * tolv::uiScale()));
}

void WidgetColor::refreshSwatches()
{
    const tolv::CMangaRedudState* state = tolv::CMangaEngine::instance().redudState();
    if (!state)
        return;
    fillColorSwatch(foreSwatch, state->getForeColor());
    fillColorSwatch(backSwatch, state->getBackColor());
}

void WidgetColor::rebuild()
{
    gradImage->reloadColor();
    refreshSwatches();
}

void WidgetColor::refresh()
{
    refreshSwatches();
    gradImage->repaint();
}

void WidgetColor::setSelectorMode(int mode)
{
    tolv::CColorSelector& selector = gradImage->selector;
    // The colour under the marker is found again in the new layout.
    selector.locateColor(selector.pickedColor());
    selector.setMode(mode);
    gradImage->rebuildImage();
    repaint();
}

int WidgetColor::selectorMode() const
{
    return gradImage->selector.mode();
}

void WidgetColor::onColorChanged()
{
    rebuild();
}
