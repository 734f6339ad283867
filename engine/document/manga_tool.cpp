/*
 * Keeps the active tool as numbers in one TToolInfo, a group plus a separate sub-tool for the
 * groups that have one, and answers questions about them. A setter writes the group and at most
 * that group's own sub-tool, so the sub-tools of other groups keep their last values. The queries
 * therefore compare the group as well, since a sub-tool number left from earlier says nothing
 * about the tool in use. The preview queries also read the shape input mode from the paint state.
 */
#include "engine/document/manga_tool.h"

#include "engine/document/redud_state.h"

namespace tolv {

namespace {

constexpr int32_t kToolGroupBrush = 0;
constexpr int32_t kToolGroupFill = 1;
constexpr int32_t kToolGroupPath = 3;
constexpr int32_t kToolGroupSelection = 5;
constexpr int32_t kToolGroupView = 7;
constexpr int32_t kToolGroupGradation = 9;

// Sub-tool numbers count within their group, so they repeat: 0 is the brush, rectangle fill,
// rectangle selection or hand, depending on the group.
constexpr int32_t kToolBrush = 0;
constexpr int32_t kToolEraser = 3;
constexpr int32_t kToolFillRect = 0;
constexpr int32_t kToolSelectRect = 0;
constexpr int32_t kToolHand = 0;
constexpr int32_t kToolSelectionPen = 5;

constexpr int32_t kShapePolyline = 2;
constexpr int32_t kShapePolygon = 3;
constexpr int32_t kShapeCurve = 6;

} // namespace

CMangaTool::CMangaTool()
    : info_(std::make_unique<TToolInfo>())
{
}

CMangaTool::~CMangaTool() = default;

void CMangaTool::setBrushTool()
{
    info_->group = kToolGroupBrush;
    info_->brushSubTool = kToolBrush;
}

void CMangaTool::setEraserTool()
{
    info_->group = kToolGroupBrush;
    info_->brushSubTool = kToolEraser;
}

void CMangaTool::setFillRectTool()
{
    info_->group = kToolGroupFill;
    info_->fillSubTool = kToolFillRect;
}

void CMangaTool::setSelectRectTool()
{
    info_->group = kToolGroupSelection;
    info_->selectionSubTool = kToolSelectRect;
}

void CMangaTool::setHandTool()
{
    info_->group = kToolGroupView;
    info_->viewSubTool = kToolHand;
}

void CMangaTool::setGradationTool()
{
    info_->group = kToolGroupGradation;
}

void CMangaTool::setPathTool()
{
    info_->group = kToolGroupPath;
}

bool CMangaTool::isBrushTool() const
{
    return info_->group == kToolGroupBrush && info_->brushSubTool == kToolBrush;
}

bool CMangaTool::isEraserTool() const
{
    return info_->group == kToolGroupBrush && info_->brushSubTool == kToolEraser;
}

bool CMangaTool::isFillRectTool() const
{
    return info_->group == kToolGroupFill && info_->fillSubTool == kToolFillRect;
}

bool CMangaTool::isSelectRectTool() const
{
    return info_->group == kToolGroupSelection && info_->selectionSubTool == kToolSelectRect;
}

bool CMangaTool::isHandTool() const
{
    return info_->group == kToolGroupView && info_->viewSubTool == kToolHand;
}

bool CMangaTool::isGradationTool() const
{
    return info_->group == kToolGroupGradation;
}

bool CMangaTool::isDrawingTool() const
{
    // The selection pen counts as drawing here but fails isBrushGroupTool, so it never asks for a
    // curve or polyline preview.
    return info_->group == kToolGroupBrush
           || (info_->group == kToolGroupSelection && info_->selectionSubTool == kToolSelectionPen);
}

bool CMangaTool::isBrushGroupTool() const
{
    return info_->group == kToolGroupBrush;
}

bool CMangaTool::isPathTool() const
{
    return info_->group == kToolGroupPath;
}

bool CMangaTool::wantsCurvePreview(const CMangaRedudState& state) const
{
    return isBrushGroupTool() && state.shapeInputMode == kShapeCurve;
}

bool CMangaTool::wantsPolylinePreview(const CMangaRedudState& state) const
{
    // The eraser passes too, as only the group is compared, not the brush sub-tool.
    return isBrushGroupTool() && (state.shapeInputMode == kShapePolyline || state.shapeInputMode == kShapePolygon);
}

} // namespace tolv
