/*
 * Paints the swatch grid and turns mouse events on it into picked colours. Painting regenerates
 * the grid from settings_ and baseColor and records each colour in cellColors; mouse moves record
 * the hovered cell; clicks and double clicks then look that cell up in cellColors. Picking
 * therefore depends on an earlier move and an earlier paint, not on the position of the click
 * itself.
 */
#include "ui/features/palettegen/widget_generated_palette.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "engine/document/manga_engine.h"
#include "engine/page/manga_palette.h"
#include "engine/paint/redud_state.h"
#include "ui/features/palettegen/palette_grid.h"

namespace {

const QColor paletteHoverColour(QStringLiteral("#2ca9e1"));
const QColor paletteOutlineColour(QStringLiteral("#666666"));
// The hue row ends at 30 and row 1 starts at 40, so these bounds depend on cellSide and rowGap and
// must change with them.
constexpr int paletteHoverGapTop = 31;
constexpr int paletteHoverGapBottom = 39;
constexpr uint32_t paletteOpaque = 0xff000000u;

// Only the hue row is set apart: rows 0, 1 and 2 start at 0, 40 and 70.
int paletteCellTop(int row)
{
    return WidgetGeneratedPalette::cellSide * row + (row > 0 ? WidgetGeneratedPalette::rowGap : 0);
}

} // namespace

WidgetGeneratedPalette::WidgetGeneratedPalette(QWidget* parent) : QWidget(parent)
{
    // Without tracking, moves arrive only while a button is held, and a plain click would find no
    // hovered cell.
    setMouseTracking(true);
    const tolv::CMangaRedudState* state = tolv::CMangaEngine::instance().redudState();
    setBaseColor(state ? state->getForeColor() : paletteOpaque);
}

void WidgetGeneratedPalette::setBaseColor(uint32_t colour)
{
    baseColor = colour;
    repaint();
}

void WidgetGeneratedPalette::setSettings(const QJsonObject& settings)
{
    settings_ = settings;
    repaint();
}

void WidgetGeneratedPalette::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    const TPaletteGridSettings grid = TPaletteGridSettings::fromJson(settings_);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (hoverColumn < grid.hCount && hoverRow <= grid.vCount) {
        painter.setPen(paletteHoverColour);
        painter.setBrush(paletteHoverColour);
        // Drawn before the swatches: the disc's radius is 15 and a swatch's is 13, so a ring of
        // about 2 pixels stays visible.
        painter.drawEllipse(QRect(cellSide * hoverColumn, paletteCellTop(hoverRow), cellSide, cellSide));
    }
    painter.setPen(paletteOutlineColour);
    for (const TPaletteGridCell& cell : generatePaletteGrid(baseColor, grid)) {
        const QColor fill = cell.shownBlack ? QColor(0, 0, 0, 255) : QColor::fromRgb(cell.colour | paletteOpaque);
        painter.setBrush(fill);
        const QPoint centre(cellSide / 2 + cellSide * cell.column, paletteCellTop(cell.row) + cellSide / 2);
        painter.drawEllipse(centre, swatchRadius, swatchRadius);
        // Replaces the colour of the last paint. Entries of a formerly larger grid stay behind,
        // which is why hoveredColour checks the current bounds first. A cell shown black still
        // stores its computed colour, and that is what a click picks.
        cellColors.insert({cell.column, cell.row}, cell.colour);
    }
}

void WidgetGeneratedPalette::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    // The pixel under the pointer: at a fractional screen ratio the position falls between pixels.
    const QPoint at(int(std::floor(event->position().x())), int(std::floor(event->position().y())));
    // The gap under the hue row belongs to no row.
    if (at.y() >= paletteHoverGapTop && at.y() <= paletteHoverGapBottom)
        return;
    const int column = at.x() / cellSide;
    // Takes the gap out before dividing, the reverse of paletteCellTop: y 69 gives 59 / 30 = row
    // 1, y 70 gives 60 / 30 = row 2.
    const int row = (at.y() > cellSide ? at.y() - rowGap : at.y()) / cellSide;
    if (column == hoverColumn && row == hoverRow)
        return;
    hoverColumn = column;
    hoverRow = row;
    repaint();
}

bool WidgetGeneratedPalette::hoveredColour(uint32_t& colour) const
{
    const TPaletteGridSettings grid = TPaletteGridSettings::fromJson(settings_);
    // Row vCount is valid because the hue row comes on top of the vCount rows; column hCount is
    // not.
    if (hoverColumn < 0 || hoverColumn >= grid.hCount || hoverRow < 0 || hoverRow > grid.vCount)
        return false;
    const auto found = cellColors.constFind({hoverColumn, hoverRow});
    if (found == cellColors.cend())
        return false;
    colour = *found | paletteOpaque;
    return true;
}

void WidgetGeneratedPalette::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
}

void WidgetGeneratedPalette::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    uint32_t colour = 0;
    if (event->button() != Qt::LeftButton || !hoveredColour(colour))
        return;
    // The grid keeps its base: the picked colour does not re-centre it.
    if (tolv::CMangaRedudState* state = tolv::CMangaEngine::instance().redudState())
        state->setForeColor(colour);
    emit foregroundPicked();
}

// Qt delivers a release before and after the double click, so mouseReleaseEvent also makes the
// swatch the foreground colour.
void WidgetGeneratedPalette::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
    uint32_t colour = 0;
    if (event->button() != Qt::LeftButton || !hoveredColour(colour))
        return;
    tolv::CMangaPalette entry;
    entry.color = colour;
    // Names the entry by its channels: 0xff2ca9e1 becomes "RGB(44, 169, 225)".
    entry.name = QStringLiteral("RGB(%1, %2, %3)")
                     .arg((colour >> 16) & 0xffu)
                     .arg((colour >> 8) & 0xffu)
                     .arg(colour & 0xffu)
                     .toStdU16String();
    emit paletteEntryChosen(entry);
}
