#include "engine/paint/manga_tool.h"

#include "engine/paint/redud_state.h"

namespace tolv {

namespace {

constexpr int32_t kToolGroupBrush = 0;
constexpr int32_t kToolGroupFill = 1;
constexpr int32_t kToolGroupPath = 3;
constexpr int32_t kToolGroupSelection = 5;
constexpr int32_t kToolGroupView = 7;
constexpr int32_t kToolGroupGradation = 9;

constexpr int32_t kToolBrush = 0;
constexpr int32_t kToolEraser = 3;
constexpr int32_t kToolFillRect = 0;
constexpr int32_t kToolSelectRect = 0;
constexpr int32_t kToolHand = 0;
constexpr int32_t kToolSelectionPen = 5;
constexpr int32_t kToolSelectPolygon = 2;
constexpr int32_t kToolFillPolygon = 2;
constexpr int32_t kToolFillLine = 3;
constexpr int32_t kToolFillFrame = 5;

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

void CMangaTool::setFillPolygonTool()
{
    info_->group = kToolGroupFill;
    info_->fillSubTool = kToolFillPolygon;
}

void CMangaTool::setFillLineTool()
{
    info_->group = kToolGroupFill;
    info_->fillSubTool = kToolFillLine;
}

void CMangaTool::setFillFrameTool()
{
    info_->group = kToolGroupFill;
    info_->fillSubTool = kToolFillFrame;
}

void CMangaTool::setSelectPolygonTool()
{
    info_->group = kToolGroupSelection;
    info_->selectionSubTool = kToolSelectPolygon;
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
    return info_->group == kToolGroupBrush
           || (info_->group == kToolGroupSelection && info_->selectionSubTool == kToolSelectionPen);
}

bool CMangaTool::isBrushGroup() const
{
    return info_->group == kToolGroupBrush;
}

bool CMangaTool::isPathTool() const
{
    return info_->group == kToolGroupPath;
}

bool CMangaTool::isCurveShapeBrush(const CMangaRedudState& state) const
{
    return isBrushGroup() && state.shapeMode == kShapeCurve;
}

bool CMangaTool::isMultiClickTool(const CMangaRedudState& state) const
{
    const TToolInfo& t = *info_;
    if (t.group == kToolGroupSelection)
        return t.selectionSubTool == kToolSelectPolygon;
    if (t.group == kToolGroupFill)
        return t.fillSubTool == kToolFillPolygon || t.fillSubTool == kToolFillLine || t.fillSubTool == kToolFillFrame;
    return isBrushGroup() && (state.shapeMode == kShapePolyline || state.shapeMode == kShapePolygon);
}

} // namespace tolv
