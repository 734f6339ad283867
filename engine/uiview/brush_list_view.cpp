/*
 * Flattens the groups and brush records into rows, and uses that same row order for hit tests, the
 * scroll range and painting, so what is clicked matches what is drawn. A press notes the source
 * brush and clears the travel, moves add up travel and record the hovered row, and the release
 * uses both to decide whether and where the brush is dropped. Rows are computed anew on each
 * request, so edits to the records or groups show at the next call. Active, hover and drag state
 * are indices into the records and do not follow a brush that other code moves.
 */
#include "engine/uiview/brush_list_view.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "engine/base/number_text.h"
#include "engine/base/text_helpers.h"
#include "engine/colour/accent_colours.h"
#include "engine/paint/brush_info.h"
#include "engine/pixel/fill_param.h"
#include "engine/uiview/list_scroll.h"

namespace tolv {

namespace {

constexpr uint32_t listHeaderFill = 0xffdbdbdb;
constexpr uint32_t listHeaderHover = 0xffff0000;
constexpr uint32_t listRowFill = 0xff5c5c5c;
constexpr uint32_t listRowFrame = 0xff808080;
constexpr uint32_t listBlack = 0xff000000;
constexpr uint32_t listWhite = 0xffffffff;
constexpr uint32_t listDropFrame = 0xff0000ff;
// A size that differs from the registered one.
const QColor listChangedSize(255, 128, 128);
// Opacities run from 0 to 255, so the hover tint of 12 is about 5 percent.
constexpr uint8_t listHoverOpacity = 12;
constexpr uint8_t listEmptyGroupOpacity = 32;
constexpr uint8_t listChipFrameOpacity = 128;
constexpr uint8_t listDragVeilOpacity = 128;
constexpr uint8_t listGearHoverOpacity = 96;
constexpr uint8_t listGearActiveOpacity = 210;
// Logical pixels: row height and indent, font, the size and name columns and their baseline.
constexpr double listRowHeight = 20.0;
constexpr double listIndent = 20.0;
constexpr double listFontSize = 12.0;
constexpr double listSizeColumn = 22.0;
constexpr double listNameColumn = 54.0;
constexpr double listBaseline = 15.0;
// Taken as device pixels: gearX() subtracts it without applying the ratio.
constexpr int32_t listGearMargin = 4;
// Fractions of the row height: the vertical travel that makes a press a drag, the kind chip's side
// and where a header's name begins.
constexpr double listDragThreshold = 0.65;
constexpr double listChipSide = 0.7;
constexpr double listHeaderText = 1.5;
// Sizes above this are written without decimals.
constexpr int32_t listWholeSizes = 14;

// Indexed by brush kind, so the order matters. A kind added without a colour here would get 0,
// since C++ zero-fills the rest of the table.
const uint32_t listKindColours[kBrushKindCount] = {
    0xff303030, 0xffd0d0d0, 0xff83e6ff, 0xffffffff, 0xff1bbb00, 0xffffffff, 0xffffb4fe, 0xffffe4cf,
    0xffc0b5ff, 0xffff3a3a, 0xffeee323, 0xffc6ed74, 0xff3a59f8, 0xffbe22ff, 0xffffac00, 0xffc7aa72,
};

QString listSizeText(double size)
{
    // The whole part is compared and then cut, not rounded: 14.9 keeps its decimal, 15.7 reads 15.
    // The finite and 1e9 checks come first because converting NaN or a huge double to an integer
    // is undefined.
    if (std::isfinite(size) && std::abs(size) < 1e9 && int64_t(size) > listWholeSizes)
        return QString::number(int64_t(size));
    return QString::fromStdU16String(doubleToWString(size, 1));
}

} // namespace

uint32_t brushKindColour(uint32_t kind)
{
    return kind < kBrushKindCount ? listKindColours[kind] : listWhite;
}

// Both pointers are kept, not owned, and may be null. The active and hover indices stay as they
// were, so call setActive() after attaching other records, and updateScrollBar() for the new row
// count.
void BrushListView::attach(IListScroll* scrollBar, int32_t topOffset, std::vector<TBrushInfo>* brushes)
{
    scrollBar_ = scrollBar;
    topOffset_ = topOffset;
    brushes_ = brushes;
}

void BrushListView::setActive(int32_t index)
{
    const bool valid = brushes_ && index >= 0 && index < int32_t(brushes_->size());
    active_ = valid ? index : -1;
    // Hovering the same brush means that a release without any move finds source and target equal
    // and drops nothing. hoverIndex_ and hoverIsGroup_ keep what the last move found.
    hoverBrush_ = active_;
}

int32_t BrushListView::rowHeight() const
{
    // Cut to whole pixels, and every row position is a multiple of this value; painting and hit
    // testing must both use it, or rows would drift apart at fractional ratios.
    return int32_t(listRowHeight * devicePixelRatio());
}

int32_t BrushListView::indent() const
{
    return int32_t(listIndent * devicePixelRatio());
}

int32_t BrushListView::fontPixelSize() const
{
    return int32_t(listFontSize * devicePixelRatio());
}

int32_t BrushListView::gearX() const
{
    // With a panel 300 wide and an icon 16 wide this is 280. Without an icon it is 0, which every
    // x in the panel passes, so callers check gear_ first.
    return gear_ ? width - gear_->width - listGearMargin : 0;
}

int32_t BrushListView::scrollOffset() const
{
    return scrollBar_ ? scrollBar_->value() : 0;
}

bool BrushListView::dragActive() const
{
    // At ratio 1 the limit is 13 pixels, so a drag starts at 14. Travel is a sum of absolute
    // steps: 7 down and 7 back up also reach it.
    return travel_ > int32_t(rowHeight() * listDragThreshold);
}

void BrushListView::resize(int32_t w, int32_t h, double ratio)
{
    // The ratio comes first because the row height depends on it, and the scroll range last
    // because it needs the new height.
    setDevicePixelRatio(ratio);
    CImageView::resize(std::max(w, 1), std::max(h, 1));
    updateScrollBar();
}

// Within the view only resize() calls this. Opening or closing a group changes the row count, so
// the range must be refreshed from outside after that.
void BrushListView::updateScrollBar()
{
    if (scrollBar_)
        scrollBar_->setScrollRange(rowCount(), rowHeight(), height);
}

std::vector<int32_t> BrushListView::brushesOfGroup(int32_t group) const
{
    std::vector<int32_t> out;
    if (!brushes_)
        return out;
    for (size_t i = 0; i < brushes_->size(); ++i) {
        if ((*brushes_)[i].group == group)
            out.push_back(int32_t(i));
    }
    return out;
}

int32_t BrushListView::memberCount(int32_t group) const
{
    if (!brushes_)
        return 0;
    return int32_t(
        std::count_if(brushes_->begin(), brushes_->end(), [group](const TBrushInfo& b) { return b.group == group; }));
}

std::vector<BrushListView::Row> BrushListView::layoutRows() const
{
    // One pass sorts the records into their groups, keeping list order. With group 0 open, group 1
    // closed and records in groups 1, 0, -1, 0, the rows are header 0, brush 1, brush 3, header 1,
    // brush 2. A brush naming a group that does not exist gets no row.
    const int32_t groupCount = int32_t(groups_.size());
    std::vector<std::vector<int32_t>> members(groups_.size());
    std::vector<int32_t> loose;
    if (brushes_) {
        for (size_t i = 0; i < brushes_->size(); ++i) {
            const int32_t g = (*brushes_)[i].group;
            if (g == -1)
                loose.push_back(int32_t(i));
            else if (g >= 0 && g < groupCount)
                members[size_t(g)].push_back(int32_t(i));
        }
    }
    std::vector<Row> rows;
    for (int32_t g = 0; g < groupCount; ++g) {
        rows.push_back({g, true});
        if (groups_[size_t(g)].open) {
            for (const int32_t b : members[size_t(g)])
                rows.push_back({b, false});
        }
    }
    for (const int32_t b : loose)
        rows.push_back({b, false});
    return rows;
}

BrushListView::Hit BrushListView::hitTest(int32_t y) const
{
    const int32_t h = rowHeight();
    // With top offset 30, scroll value 40 and y 50, from is 60, which is row 3 at height 20.
    // Negative values must be refused before the division, which rounds toward zero and would turn
    // -5 into row 0.
    const int64_t from = int64_t(y) - (topOffset_ - scrollOffset());
    if (h <= 0 || from < 0)
        return {};
    const std::vector<Row> rows = layoutRows();
    const int64_t k = from / h;
    if (k >= int64_t(rows.size()))
        return {};
    return {rows[size_t(k)].index, rows[size_t(k)].isGroup};
}

BrushListResult BrushListView::mousePress(int32_t x, int32_t y, int32_t button)
{
    lastX_ = x;
    lastY_ = y;
    travel_ = 0;
    const Hit hit = hitTest(y);
    BrushListResult result;
    if (hit.index == -1)
        return result;
    if (!hit.isGroup) {
        // Only the primary button activates, and pressing the brush already active reports
        // nothing. Either button can start a drag.
        if (button == primaryButton && hit.index != active_) {
            setActive(hit.index);
            result = {BrushListAction::activated, hit.index};
        }
        if (button == primaryButton || button == secondaryButton) {
            dragging_ = true;
            dragSource_ = hit.index;
        }
        return result;
    }
    // A group without brushes does not toggle.
    if (button == primaryButton && memberCount(hit.index) > 0)
        groups_[size_t(hit.index)].open = !groups_[size_t(hit.index)].open;
    return result;
}

void BrushListView::mouseMove(int32_t x, int32_t y)
{
    // Only vertical movement counts toward a drag. lastX_ is kept for the gear highlight.
    travel_ += std::abs(y - lastY_);
    lastX_ = x;
    lastY_ = y;
    const Hit hit = hitTest(y);
    hoverIndex_ = hit.index;
    hoverIsGroup_ = hit.isGroup;
    hoverBrush_ = hit.index != -1 && !hit.isGroup ? hit.index : -1;
}

BrushListResult BrushListView::mouseRelease(int32_t x, int32_t y)
{
    BrushListResult result;
    const int32_t source = dragSource_;
    // The records may have changed since the press, so the source index is checked again.
    const bool validSource = brushes_ && source >= 0 && source < int32_t(brushes_->size());
    if (dragging_ && dragActive() && validSource) {
        std::vector<TBrushInfo>& brushes = *brushes_;
        // Dropped on a header, the brush joins that group but keeps its place in the records; the
        // group opens so the brush stays visible. No activation is reported.
        if (hoverIsGroup_ && hoverIndex_ >= 0 && hoverIndex_ < int32_t(groups_.size())) {
            brushes[size_t(source)].group = hoverIndex_;
            groups_[size_t(hoverIndex_)].open = true;
        } else if (hoverBrush_ != -1 && hoverBrush_ != source && hoverBrush_ < int32_t(brushes.size())) {
            const int32_t target = hoverBrush_;
            // The copy must be taken before the shift, whose first step overwrites the source
            // slot. The brush takes the target's group and index: in A B C D, moving 0 to 2 gives
            // B C A D, and moving 3 to 1 gives A D B C.
            TBrushInfo moved = brushes[size_t(source)];
            moved.group = brushes[size_t(target)].group;
            if (target < source) {
                for (int32_t i = source; i > target; --i)
                    brushes[size_t(i)] = brushes[size_t(i) - 1];
            } else {
                for (int32_t i = source; i < target; ++i)
                    brushes[size_t(i)] = brushes[size_t(i) + 1];
            }
            brushes[size_t(target)] = moved;
            // The dragged brush becomes active at its new index, even when the secondary button
            // dragged it.
            setActive(target);
            result = {BrushListAction::activated, target};
        }
    }
    if (gear_) {
        // Tested again because a drop can have changed the rows. Only the kind is replaced; index
        // keeps the drop's value, or 0.
        const Hit hit = hitTest(y);
        if (hit.index != -1 && !hit.isGroup && x >= gearX())
            result.kind = BrushListAction::gear;
    }
    dragging_ = false;
    dragSource_ = -1;
    return result;
}

int32_t BrushListView::rowOfActive() const
{
    if (active_ < 0 || !brushes_ || active_ >= int32_t(brushes_->size()))
        return 0;
    const int32_t group = (*brushes_)[size_t(active_)].group;
    const bool closed = group >= 0 && group < int32_t(groups_.size()) && !groups_[size_t(group)].open;
    const std::vector<Row> rows = layoutRows();
    for (size_t k = 0; k < rows.size(); ++k) {
        const Row& row = rows[k];
        // In a closed group the brush has no row of its own, so its header is looked for instead.
        if (closed ? (row.isGroup && row.index == group) : (!row.isGroup && row.index == active_))
            return int32_t(k);
    }
    return 0;
}

void BrushListView::render(QPainter* painter)
{
    fill(background_);
    // This painter stays open on the image while fills and outlines go into the same image
    // directly, so each row must draw its shapes before its text. It ends before the image is
    // drawn to the panel.
    QPainter text;
    if (!image() || !text.begin(image()))
        return;
    QFont font;
    font.setPixelSize(std::max(1, fontPixelSize()));
    text.setFont(font);

    const int32_t h = rowHeight();
    const std::vector<Row> rows = layoutRows();
    // Counted once for all headers, closed groups included, instead of scanning the records again
    // for each header.
    std::vector<int32_t> members(groups_.size(), 0);
    if (brushes_) {
        for (const TBrushInfo& b : *brushes_) {
            if (b.group >= 0 && b.group < int32_t(groups_.size()))
                ++members[size_t(b.group)];
        }
    }
    // Image coordinates: the top offset is left out here and applied only when the image is drawn
    // into the panel.
    int32_t y = -scrollOffset();
    for (const Row& row : rows) {
        // Rows wholly outside the image leave nothing in it.
        if (y + h > 0 && y < height) {
            if (row.isGroup) {
                drawHeader(text, row.index, members[size_t(row.index)], y);
            } else {
                const int32_t group = (*brushes_)[size_t(row.index)].group;
                drawBrushRow(text, row.index, group == -1 ? 0 : indent(), y, row.index == active_,
                             row.index == hoverBrush_);
            }
        }
        y += h;
    }
    drawDragFeedback(text, rows);
    text.end();
    if (painter)
        drawAt(painter, 0, topOffset_);
}

void BrushListView::drawHeader(QPainter& text, int32_t group, int32_t members, int32_t y)
{
    const int32_t h = rowHeight();
    const int32_t w = width;
    fillRect(0, y, w, h, listHeaderFill);
    if (hoverIsGroup_ && hoverIndex_ == group)
        blendRect(0, y, w, h, listHeaderHover, listHoverOpacity);

    // A triangle pointing right for a closed group, down for an open one.
    const BrushGroup& entry = groups_[size_t(group)];
    const double cx = h / 2;
    const double cy = y + h / 2;
    const double s = h / 4;
    // The first corner lies at angle theta, clockwise from straight up. In a row 20 high at y 0,
    // the centre is (10, 10) and s is 5: a closed group's tip is at (15, 10), an open one's at
    // (10, 15).
    const double theta = entry.open ? std::numbers::pi : std::numbers::pi / 2;
    TPointList corners;
    for (int k = 0; k < 3; ++k) {
        const double a = theta + k * 2 * std::numbers::pi / 3;
        corners.push_back({cx + s * std::sin(a), cy - s * std::cos(a)});
    }
    TFillParam param;
    param.antialias = 1;
    param.supersample = 1;
    fillPolygon(corners, listBlack, members > 0 ? 255 : listEmptyGroupOpacity, param);
    // The extra pixel puts the bottom line on the next row's top line, so neighbours share one
    // line.
    drawRectOutline(0, y, w, h + 1, listRowFrame, 255);

    // Names from brush files or the service: only what a row shows is laid out.
    QString label = QString::fromStdU16String(shownText(entry.name, kShownNameUnits));
    // Added after the name is shortened, so the count is not cut off with it.
    if (members > 0)
        label += QStringLiteral(" [") + QString::number(members) + QLatin1Char(']');
    // The painter is shared by all rows and an active brush row leaves it bold, so the weight is
    // set again.
    QFont font = text.font();
    font.setWeight(QFont::Normal);
    text.setFont(font);
    text.setPen(QColor(0, 0, 0, 255));
    text.drawText(QRect(int32_t(listHeaderText * h), y, w, h), Qt::AlignLeft | Qt::AlignVCenter, label);
}

void BrushListView::drawBrushRow(QPainter& text, int32_t brush, int32_t x0, int32_t y, bool active, bool hovered)
{
    const int32_t h = rowHeight();
    const int32_t w = width;
    const double r = devicePixelRatio();
    if (!fillRect(x0, y, w, h, listRowFill))
        return;
    if (active)
        fillRect(x0, y, w - x0, h, accentColor());
    else if (hovered)
        blendRect(x0, y, w - x0, h, listWhite, listHoverOpacity);
    drawRectOutline(x0, y, w - x0, h + 1, listRowFrame, 255);

    // Needs attached records and a valid index; render() gets both from layoutRows(), and the drag
    // feedback checks them itself.
    const TBrushInfo& record = (*brushes_)[size_t(brush)];
    // In a row 20 high the chip is 14 wide and starts 3 pixels in from the row's left and top.
    const int32_t m = int32_t(h * listChipSide);
    const int32_t chipX = x0 + h / 2 - m / 2;
    const int32_t chipY = y + h / 2 - m / 2;
    fillRect(chipX, chipY, m, m, brushKindColour(record.kind));
    drawRectOutline(chipX, chipY, m, m, listBlack, listChipFrameOpacity);

    QFont font = text.font();
    font.setWeight(active ? QFont::Bold : QFont::Normal);
    text.setFont(font);
    const int32_t baseline = y + int32_t(listBaseline * r);
    text.setPen(record.size != record.storedSize ? listChangedSize : QColor(Qt::white));
    text.drawText(QPoint(x0 + int32_t(listSizeColumn * r), baseline), listSizeText(record.size));
    text.setPen(Qt::white);
    text.drawText(QPoint(x0 + int32_t(listNameColumn * r), baseline),
                  QString::fromStdU16String(shownText(record.name, kShownNameUnits)));

    if (!gear_)
        return;
    const int32_t gx = gearX();
    const int32_t gy = y + h / 2 - gear_->height / 2 + 1;
    // Only x is compared here. The active row always shows its gear, brighter with the pointer
    // that far right; another row shows it only while hovered there.
    const bool overGear = lastX_ >= gx;
    if (active)
        blendImage(gx, gy, *gear_, overGear ? 255 : listGearActiveOpacity);
    else if (hovered && overGear)
        blendImage(gx, gy, *gear_, listGearHoverOpacity);
}

void BrushListView::drawDragFeedback(QPainter& text, const std::vector<Row>& rows)
{
    const bool overBrush = hoverBrush_ != -1;
    const bool overHeader = hoverIsGroup_ && hoverIndex_ != -1;
    // Nothing is drawn unless the pointer is over a row and the source index still fits the
    // records.
    if (!dragging_ || (!overBrush && !overHeader) || !brushes_ || dragSource_ < 0
        || dragSource_ >= int32_t(brushes_->size()))
        return;
    // The veil needs no minimum travel; it appears as soon as the pointer is off the source row.
    // The moving row and its frame wait for dragActive().
    if (hoverBrush_ != dragSource_)
        blendRect(0, 0, width, height, listWhite, listDragVeilOpacity);
    if (!dragActive())
        return;
    const bool wantGroup = !overBrush;
    // Brush and group indices overlap, so the search must match the row's type as well as its
    // number.
    const int32_t want = overBrush ? hoverBrush_ : hoverIndex_;
    int32_t row = -1;
    for (size_t k = 0; k < rows.size(); ++k) {
        if (rows[k].isGroup == wantGroup && rows[k].index == want) {
            row = int32_t(k);
            break;
        }
    }
    if (row < 0)
        return;
    const int32_t h = rowHeight();
    const int32_t top = row * h - scrollOffset();
    // The indent follows the dragged brush's present group, not the one it would join.
    const int32_t x0 = (*brushes_)[size_t(dragSource_)].group == -1 ? 0 : indent();
    drawBrushRow(text, dragSource_, x0, top, true, false);
    drawRectOutline(x0, top, width, h, listDropFrame, 255);
    // A second outline one pixel further in makes the drop frame two pixels thick.
    drawRectOutline(x0 + 1, top + 1, width - 2, h - 2, listDropFrame, 255);
}

} // namespace tolv
