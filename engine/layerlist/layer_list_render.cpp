/*
 * Paints the layer list into image_ and then, if a painter is given, onto it. render works out the
 * hover zone and the drop slot once. It draws each row in view into one reused row image through
 * renderRow, copies that to the row's indent and lays clip arrow, gear and drop mark on top. The
 * row image is as wide as image_, so a copy at indent loses its last indent columns; whatever is
 * aligned to the right in a row therefore subtracts indent. Rows are numbered from the bottom of
 * the list, while the painting runs from the top.
 */
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include "engine/base/key_state.h"
#include "engine/base/text_helpers.h"
#include "engine/colour/accent_colours.h"
#include "engine/document/layer_pyramids_rebuild.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/draw/brush_circle.h"
#include "engine/layerlist/layer_list_view.h"
#include "engine/page/manga_settings.h"
#include "engine/pixel/blend_params.h"
#include "engine/view/manga_view.h"
#include "text/engine_text.h"

namespace tolv {

namespace {

// Colours are written 0xAARRGGBB.
constexpr uint32_t listBackground = 0xff4a4747;
constexpr uint32_t rowBackground = 0xff5c5c5c;
constexpr uint32_t rowFrame = 0xff202020;
constexpr uint32_t white = 0xffffffff;
constexpr uint32_t black = 0xff000000;
constexpr uint32_t checkerLight = 0xffe0e0e0;
constexpr uint32_t badgeFrame = 0xff808080;
constexpr uint32_t ctrlTargetShift = 0xfff05050;
// Folder and lock icons leave pure blue out; the draft and edge-effect icons transparent black.
constexpr uint32_t folderIconKey = 0xff0000ff;
constexpr uint32_t clearIconKey = 0;

// Opacities run from 0 to 255, so 12 is a tint of about 5 percent.
constexpr uint8_t hoverOpacity = 12;
constexpr uint8_t eyeOpacity = 160;
constexpr uint8_t thumbnailFrameOpacity = 128;
constexpr uint8_t ctrlTargetOpacity = 128;
constexpr uint8_t folderHoverOpacity = 196;
constexpr uint8_t dragFadeOpacity = 128;
constexpr uint8_t gearHoverOpacity = 96;
constexpr uint8_t gearActiveOpacity = 210;
// The checkerboard behind thumbnails: cells of 4 pixels, a period of 8.
constexpr int32_t checkerPeriod = 8;

// Engine texts of the row labels.
constexpr int32_t textMask = 3;
constexpr int32_t textStencil = 4;
// The three screen texts receive halftoneLine first and the density second, through two chained
// arg calls.
constexpr int32_t textNet = 34;
constexpr int32_t textVertical = 35;
constexpr int32_t textHorizontal = 36;
constexpr int32_t textPercent = 37;
constexpr char16_t ideographicSpace = u'\u3000';

// The hover zones of the row under the pointer.
enum class HoverZone { none = 0, eye = 1, otherEyes = 2, folderIcon = 3, lock = 4 };

int32_t scaled(double n, double s)
{
    return LayerListGeometry::scaled(n, s);
}

// Pixels of the icon equal to key are left out, so the row shows through them; opacity applies to
// the rest.
bool blitKeyed(CImage32& target, int32_t x, int32_t y, const CImage32& icon, uint32_t key, uint8_t opacity)
{
    TLayerBlend keyed;
    keyed.op = PasteOp::PASTE_KEYED;
    keyed.colorKey = key;
    keyed.opacity = opacity;
    return target.blitAll(keyed, x, y, icon);
}

// colour matters to an op that paints in a given colour, such as PASTE_COLOR_BY_ALPHA; the callers
// with other ops leave it 0.
bool blitOp(CImage32& target, int32_t x, int32_t y, const CImage32& source, PasteOp op, uint8_t opacity,
            uint32_t colour = 0)
{
    TLayerBlend blend;
    blend.op = op;
    blend.opacity = opacity;
    blend.color = colour;
    return target.blitAll(blend, x, y, source);
}

// An 8-bit image as coverage of the colour, each value the opacity of a plain blend.
void blitCoverage8(CImage32& target, int32_t x, int32_t y, const CImage8& coverage, uint32_t colour)
{
    for (int32_t j = 0; j < coverage.height; ++j) {
        const uint8_t* row = coverage.rowRead(j);
        // A row without data counts as empty and leaves the ground as it is.
        if (!row)
            continue;
        for (int32_t i = 0; i < coverage.width; ++i) {
            if (row[i])
                target.blendPixel(x + i, y + j, colour, row[i]);
        }
    }
}

QString engineQText(int32_t id)
{
    return QString::fromStdU16String(getEngineText(id));
}

// The bracket labels of a row: a mask or stencil, or an 8-bit layer's halftone screen.
QString bracketText(const CMangaLayer& layer)
{
    const TLayerAttributes& a = layer.attributes;
    // Masking is tested first, so an 8-bit layer used as a mask shows the mask label and not its
    // screen.
    if (a.masking)
        return QStringLiteral("[") + engineQText(a.maskingType == 1 ? textStencil : textMask) + QStringLiteral("]");
    if (layer.kind != CMangaLayer::kind8 || a.halftoneType == 0)
        return QString();
    // With another density type the empty string still goes through the second arg call, so a
    // place marker for it is replaced by nothing and does not show in the label.
    const QString density =
        a.halftoneDensityType == 1 ? engineQText(textPercent).arg(a.halftoneDensityValue) : QString();
    switch (a.halftoneType) {
    case 1:
        return engineQText(textNet).arg(a.halftoneLine).arg(density);
    case 2:
        return engineQText(textHorizontal).arg(a.halftoneLine).arg(density) + QChar(ideographicSpace);
    case 3:
        return engineQText(textVertical).arg(a.halftoneLine).arg(density) + QChar(ideographicSpace);
    default:
        return QString();
    }
}

// y is the baseline of the text, not its top. Qt accepts only pixel sizes above 0, and a quarter
// of a very small row height would truncate to 0, hence the lower bound of 1.
void drawText(QPainter& painter, int32_t pixelSize, int weight, int32_t x, int32_t baseline, const QString& text)
{
    QFont font;
    font.setPixelSize(std::max(1, pixelSize));
    font.setWeight(QFont::Weight(weight));
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 255));
    painter.drawText(QPoint(x, baseline), text);
}

// Measures in the normal weight. Text placed by this width has to be drawn with QFont::Normal and
// the same pixel size, or its right end moves.
int32_t textWidth(int32_t pixelSize, const QString& text)
{
    QFont font;
    font.setPixelSize(std::max(1, pixelSize));
    return QFontMetrics(font).horizontalAdvance(text);
}

} // namespace

// Needs a view with a document as soon as there is a row to show. With a null painter image_ is
// still brought up to date, just not drawn anywhere.
void LayerListView::render(QPainter* painter, const CMangaView* view)
{
    dropIndicatorShown_ = false;
    image_.fillRect(0, 0, image_.width, image_.height, listBackground);
    const ShownRows rows = shownRows(view);
    const int32_t n = rows.count();
    const LayerListGeometry& g = geometry_;
    const double s = g.ratio;

    HoverZone zone = HoverZone::none;
    if (hoveredRow_ >= 0 && hoveredRow_ < n) {
        // The zones move with the row's indent. At ratio 1 and indent 20, pointer 45 gives x = 25,
        // which is past the 20 pixels of the eye and inside the 16 of the lock (20 to 35); on a
        // folder 36 to 76 is the icon.
        const int32_t x = pointerX_ - rowIndent(view, rows, hoveredRow_);
        if (x >= 0 && x < g.eyeColumnWidth)
            zone = isKeyDown(keyCodeShift) ? HoverZone::otherEyes : HoverZone::eye;
        else if (x >= g.eyeColumnWidth && x < g.eyeColumnWidth + g.lockColumnWidth)
            zone = HoverZone::lock;
        else if (rows.layers[size_t(hoveredRow_)]->isFolder() && x >= g.eyeColumnWidth + g.lockColumnWidth
                 && x < g.eyeColumnWidth + g.lockColumnWidth + g.folderIconWidth)
            zone = HoverZone::folderIcon;
    }

    const DropTarget drop = dropTarget(view, rows);
    bool intoFolder = false;
    const int32_t slot = dropSlot(rows, intoFolder);
    // Decided before the rows are drawn, because renderRow fades the dragged rows only while a
    // drop is shown.
    dropIndicatorShown_ = slot >= 0 && drop.allowed;

    if (n > 0) {
        // Has to precede the loop: drawThumbnail only reads the thumbnails and does not build
        // them.
        settleShownThumbnails(rows);
        // One image serves all rows; renderRow starts by filling its whole height, so nothing of
        // the row before remains.
        CImageView rowImage(image_.width, g.rowHeight);
        rowImage.setDevicePixelRatio(s);
        int32_t previousIndent = 0;
        for (int32_t r = 0; r < n; ++r) {
            // With 3 rows, r = 0 at the top draws row 2 and r = 2 at the bottom draws row 0.
            const int32_t row = n - 1 - r;
            const int32_t rowY = r * g.rowHeight - scrollOffset();
            if (rowY + g.rowHeight <= 0 || rowY >= image_.height)
                continue;
            QPainter text;
            if (!rowImage.image() || !text.begin(rowImage.image()))
                return;
            renderRow(text, rowImage, view, rows, row, int32_t(zone), dropIndicatorShown_);
            // The painter is ended before the row image is copied and before the next turn opens a
            // new one on the same image.
            text.end();
            const int32_t indent = rowIndent(view, rows, row);
            image_.copy(indent, rowY, rowImage);
            // The line starts at the indent of the row above, so that it also closes that row's
            // bottom edge. With indents 0 and then 20, it covers the 20 pixels to the left of the
            // lower row as well.
            image_.drawHLine(previousIndent, image_.width - 1, rowY, rowFrame, 255);
            previousIndent = indent;

            const CMangaLayer& layer = *rows.layers[size_t(row)];
            if (layer.isClippingOrMasking()) {
                const int32_t depth = view->document->getLayerDepth(rows.indices[size_t(row)]);
                // Drawn on image_ after the copy, so the row cannot cover it. At ratio 1 and depth
                // 1 its left edge is 20 - 5 + 5 = 20, and its top is 18 below the row's.
                blitOp(image_, depth * g.depthIndent - g.clipIndent / 2 + scaled(5, s), rowY + scaled(18, s),
                       icons_[int32_t(Icon::clipArrow)], PasteOp::PASTE_MUL, 255);
            }
            const int32_t index = rows.indices[size_t(row)];
            const bool active = index == view->document->getActiveIndex();
            const bool highlighted = active || view->document->layers.isSelected(index);
            if (gear_ && (highlighted || row == hoveredRow_)) {
                const bool overGear = pointerX_ >= gearX();
                // Stays -1 where no gear is wanted: a row that is only selected, or a hovered,
                // inactive one with the pointer left of the gear. The active row has its gear at
                // all times, opaque under the pointer.
                int32_t opacity = -1;
                if (active)
                    opacity = overGear ? 255 : gearActiveOpacity;
                else if (row == hoveredRow_ && overGear)
                    opacity = gearHoverOpacity;
                if (opacity >= 0)
                    blitOp(image_, gearX(), rowY + gearTop(), *gear_, PasteOp::PASTE_NORMAL, uint8_t(opacity));
            }
        }
        // Comes after all rows, since the mark reaches over the rows on both sides of the slot.
        if (slot >= 0 && dropIndicatorShown_)
            drawDropIndicator(slot, intoFolder, n);
    }
    if (painter)
        image_.draw(painter);
}

void LayerListView::settleShownThumbnails(const ShownRows& rows) const
{
    // A file read leaves each layer's levels and thumbnail owed to their first reader; a view that
    // never reads a reduced level (a small canvas at 100 %) would leave the rows blank for good.
    std::vector<CMangaLayer*> owed;
    const int32_t n = rows.count();
    for (int32_t r = 0; r < n; ++r) {
        const int32_t rowY = r * geometry_.rowHeight - scrollOffset();
        CMangaLayer* layer = rows.layers[size_t(n - 1 - r)];
        // The same visibility test as in render; the two must agree, or a row could be drawn with
        // its thumbnail still owed. Rows out of sight stay owed until they are scrolled in.
        if (rowY + geometry_.rowHeight > 0 && rowY < image_.height && layer->isPyramidOwed())
            owed.push_back(layer);
    }
    // The layers are collected first and handed over in one call.
    rebuildLayerPyramids(owed);
}

// Draws in the row's own coordinates, without its indent. text is open on the same rowImage that
// the pixel calls write to, so the order of the steps is the stacking order: ground, eye, icon or
// thumbnail, name, frame, right-hand texts, small icons and last the drag fade.
void LayerListView::renderRow(QPainter& text, CImageView& rowImage, const CMangaView* view, const ShownRows& rows,
                              int32_t row, int32_t hoverZone, bool dropShown)
{
    const LayerListGeometry& g = geometry_;
    const double s = g.ratio;
    const int32_t w = rowImage.width;
    const int32_t h = g.rowHeight;
    const int32_t eye = g.eyeColumnWidth;
    const int32_t lock = g.lockColumnWidth;
    const CMangaDocument& document = *view->document;
    const CMangaLayer& layer = *rows.layers[size_t(row)];
    const TLayerAttributes& a = layer.attributes;
    const int32_t index = rows.indices[size_t(row)];
    const int32_t indent = rowIndent(view, rows, row);
    const bool hovered = row == hoveredRow_;
    const HoverZone zone = HoverZone(hoverZone);

    rowImage.fillRect(0, 0, w, h, rowBackground);
    const bool highlighted = index == document.getActiveIndex() || document.layers.isSelected(index);
    // Starts after the eye column, which keeps the plain ground in a highlighted row too. The
    // hover tint gives way to a running drag and to a zone with a hover sign of its own.
    if (highlighted)
        rowImage.blendRect(eye, 0, w, h, accentColor(), 255);
    else if (hovered && dragSource_ < 0 && zone == HoverZone::none)
        rowImage.blendRect(eye, 0, w, h, white, hoverOpacity);

    if (a.visible) {
        TDabStyle style = widgetDabStyle(white);
        style.opacity = eyeOpacity;
        // The second disc is half the size and lies over the first; both are translucent, so the
        // centre comes out brighter than the rim.
        drawBrushCircle(rowImage, eye / 2, h / 2, 5 * s, style);
        drawBrushCircle(rowImage, eye / 2, h / 2, 2.5 * s, style);
    }
    // hoverZone is the same for every row of a pass. With Shift held it is otherEyes, and the tint
    // goes to the eye cells of all rows but the hovered one.
    if ((zone == HoverZone::eye && hovered) || (zone == HoverZone::otherEyes && !hovered))
        rowImage.blendRect(0, 0, eye, h, white, hoverOpacity);

    const int32_t shift = -(eye / 3);
    // The icon cell is a square of the row height. At ratio 1 it starts at 20 + 16 - 6 + 2 = 32,
    // and folder icons and thumbnails are centred in it.
    const int32_t cellX = eye + lock + shift + scaled(2, s);
    if (layer.isFolder()) {
        const CImage32& icon = icons_[int32_t(layer.isFolderOpen() ? Icon::folderOpen : Icon::folderClosed)];
        blitKeyed(rowImage, cellX + (h - icon.width) / 2, (h - icon.height) / 2, icon, folderIconKey,
                  hovered && zone == HoverZone::folderIcon ? folderHoverOpacity : 255);
    } else {
        drawThumbnail(rowImage, layer, cellX);
    }

    if (ctrlTarget_ >= 0 && hovered) {
        const int32_t side = g.folderIconWidth;
        const int32_t x = cellX + (h - side) / 2;
        const int32_t y = (h - side) / 2;
        const uint32_t frame = isKeyDown(keyCodeShift) ? ctrlTargetShift : accentColorDark();
        rowImage.blendRect(x, y, side, side, white, ctrlTargetOpacity);
        rowImage.drawRectOutline(x, y, side, side, frame, 255);
        // A second outline one pixel further in makes the frame two pixels thick.
        rowImage.drawRectOutline(x + 1, y + 1, side - 2, side - 2, frame, 255);
    }

    // A name from a file can be megabytes long: only what a row shows is laid out.
    QString name = QString::fromStdU16String(shownText(a.name, kShownNameUnits));
    if (layer.materials.hasMaterials())
        name += QStringLiteral(" @") + QString::number(layer.materials.list.count());
    // Without settings the name simply starts further left. At ratio 1 and a thumbnail size of 40
    // it starts at 20 + 16 + 40 + 14 = 90.
    const int32_t thumbnailSide = document.settings ? document.settings->getThumbnailSize() : 0;
    drawText(text, h / 3, highlighted ? QFont::Bold : QFont::Normal, eye + lock + thumbnailSide + scaled(14, s),
             scaled(13, s) + scaled(12, s), name);

    const bool lastRow = row == 0;
    // Rows other than the lowest get a frame one pixel too high, so its bottom edge falls outside
    // and the top line of the next row serves as the border. The width w - indent puts the right
    // edge on that of image_ after the copy.
    rowImage.drawRectOutline(0, 0, w - indent, lastRow ? h : h + 1, rowFrame, 255);

    // Room for the gear is kept in every highlighted row, even one whose gear is not drawn, so its
    // texts do not jump when the pointer enters.
    const int32_t margin = highlighted && gear_ ? gear_->width + scaled(4, s) : 0;
    drawRightTexts(text, rowImage, layer, indent, margin);

    if (a.draft) {
        blitKeyed(rowImage, w - scaled(15, s) - margin - indent, scaled(4, s), icons_[int32_t(Icon::draft)],
                  clearIconKey, 255);
    }
    if (a.locked) {
        blitKeyed(rowImage, eye + lock + shift - scaled(3, s), scaled(14, s), icons_[int32_t(Icon::lock)],
                  folderIconKey, 255);
    }
    // Last, so that it fades the finished row with its texts and icons.
    if (dragArmed_ && highlighted && dropShown)
        rowImage.blendRect(0, 0, w, h, white, dragFadeOpacity);
}

// Layers of kind1 and kind8 have their thumbnail as coverage in thumbnailMask, the others as
// pixels in thumbnail. Size and source must come from the same one. A thumbnail 30 wide in a row
// 40 high starts 5 pixels into the cell.
void LayerListView::drawThumbnail(CImage32& rowImage, const CMangaLayer& layer, int32_t cellX)
{
    const int32_t h = geometry_.rowHeight;
    const bool coverage = layer.kind == CMangaLayer::kind1 || layer.kind == CMangaLayer::kind8;
    const int32_t tw = coverage ? layer.thumbnailMask.width : layer.thumbnail.width;
    const int32_t th = coverage ? layer.thumbnailMask.height : layer.thumbnail.height;
    const int32_t x = cellX + (h - tw) / 2;
    const int32_t y = (h - th) / 2;
    const TLayerAttributes& a = layer.attributes;
    if (a.masking) {
        // A mask shows black on white, a stencil white on black.
        const bool stencil = a.maskingType == 1;
        const uint32_t ground = stencil ? black : white;
        const uint32_t ink = stencil ? white : black;
        rowImage.fillRect(x, y, tw, th, ground);
        if (coverage)
            blitCoverage8(rowImage, x, y, layer.thumbnailMask, ink);
        else
            blitOp(rowImage, x, y, layer.thumbnail, PasteOp::PASTE_COLOR_BY_ALPHA, 255, ink);
    } else {
        rowImage.fillCheckerRect(x, y, tw, th, white, checkerLight, checkerPeriod, 0, 0);
        // Coverage is painted in the layer's colour. A kind64 layer gets no image here, only
        // checkerboard and frame.
        if (coverage)
            blitCoverage8(rowImage, x, y, layer.thumbnailMask, a.color);
        else if (layer.kind != CMangaLayer::kind64)
            blitOp(rowImage, x, y, layer.thumbnail, PasteOp::PASTE_NORMAL, 255);
    }
    rowImage.drawRectOutline(x, y, tw, th, black, thumbnailFrameOpacity);
}

void LayerListView::drawRightTexts(QPainter& text, CImage32& rowImage, const CMangaLayer& layer, int32_t indent,
                                   int32_t margin)
{
    const double s = geometry_.ratio;
    const int32_t w = rowImage.width;
    const int32_t h = geometry_.rowHeight;
    const TLayerAttributes& a = layer.attributes;
    const bool coverage = layer.kind == CMangaLayer::kind1 || layer.kind == CMangaLayer::kind8;
    if (coverage && !a.masking) {
        const int32_t b = scaled(10, s);
        // At ratio 1 with w = 300 and no margin or indent, f = 300 - 10 - 4 = 286. The frame
        // starts one pixel before it and is 12 wide, leaving a rim of one pixel around the colour,
        // and the digit begins at 278.
        const int32_t f = w - b - margin - indent - 4;
        rowImage.fillRect(f - 1, h - b - 5, b + 2, b + 2, badgeFrame);
        rowImage.blendRect(f, h - b - 4, b, b, a.color, 255);
        drawText(text, h / 4, QFont::Normal, f - scaled(8, s), h - b + scaled(8, s) - 4,
                 layer.kind == CMangaLayer::kind1 ? QStringLiteral("1") : QStringLiteral("8"));
    }
    // e is the right end of the free space, before margin. With w = 300 at ratio 1 it is 274;
    // brackets 50 wide start at 224 and move e to 222, so the effect icon ends there. Without
    // brackets the icon ends at 274.
    int32_t e = w - scaled(18, s) - indent - 8;
    const QString brackets = bracketText(layer);
    if (!brackets.isEmpty()) {
        const int32_t width = textWidth(h / 4, brackets);
        drawText(text, h / 4, QFont::Normal, e - width - margin, h - scaled(2, s) - 4, brackets);
        e -= width + scaled(2, s);
    }
    if (a.effect != 0) {
        const CImage32& icon = icons_[int32_t(Icon::edgeEffect)];
        blitKeyed(rowImage, e - icon.width - margin, h - scaled(15, s), icon, clearIconKey, 255);
    }
}

void LayerListView::drawDropIndicator(int32_t slot, bool intoFolder, int32_t rowCount)
{
    const int32_t h = geometry_.rowHeight;
    // Slots count from the bottom like the rows: slot 0 is the lower edge of the list, slot
    // rowCount the upper. With 3 rows of 40, slot 1 and no scrolling, y = 80, between the second
    // and third row shown.
    const int32_t y = (rowCount - slot) * h - scrollOffset();
    const int32_t w = image_.width;
    const uint32_t colour = accentColorDark();
    if (intoFolder) {
        static constexpr uint8_t insetOpacity[] = {162, 162, 128, 64, 48};
        // Frames the row that ends at y, which is the row numbered slot, with five nested outlines
        // that grow fainter inwards.
        for (int32_t i = 0; i < 5; ++i)
            image_.drawRectOutline(i, y - h + i, w - 2 * i, h - 2 * i, colour, insetOpacity[i]);
        return;
    }
    // The bar covers y - 2 to y + 1. The bands continue it on both sides without a gap, first y -
    // 3 and y + 2, and fade out at y - 5 and y + 4.
    image_.blendRect(0, y - 2, w, 4, colour, 192);
    static constexpr struct {
        int32_t above;
        int32_t below;
        uint8_t opacity;
    } bands[] = {{3, 2, 128}, {4, 3, 64}, {5, 4, 48}};
    for (const auto& band : bands) {
        image_.blendRect(0, y - band.above, w, 1, colour, band.opacity);
        image_.blendRect(0, y + band.below, w, 1, colour, band.opacity);
    }
}

} // namespace tolv
