/*
 * Records the active tool as a group plus a sub-tool number, and answers questions about it. The
 * setters write the group and, where it has variants, that group's own sub-tool field; the tests
 * read the same pair back. Broader tests build on the simple ones, and some also look at the shape
 * mode in the paint state, since a brush drawing a polygon is handled unlike one drawing freehand.
 * beginStroke and endStroke bracket a stroke and share keepStrokeMask, which decides whether the
 * masks last into the next stroke.
 */
#include "engine/paint/manga_tool.h"

#include "engine/base/key_state.h"
#include "engine/paint/manga_stroke_buffers.h"
#include "engine/paint/redud_state.h"

namespace tolv {

namespace {

constexpr int kToolKeyCtrl = 17;

// Values of the paint state's shapeMode that the tests below tell apart. They matter only while
// the brush group is active.
constexpr int32_t kToolShapeLine = 1;
constexpr int32_t kToolShapePolyline = 2;
constexpr int32_t kToolShapePolygon = 3;
constexpr int32_t kToolShapeCurve = 6;

} // namespace

CMangaTool::CMangaTool() : info_(std::make_unique<TToolInfo>())
{
}

CMangaTool::~CMangaTool() = default;

void CMangaTool::setBrushTool()
{
    info_->group = kToolGroupBrush;
    // The number written here is the one isBrushTool compares with, so setter and test must change
    // together; the same holds for the other pairs. The sub-tool fields of other groups keep their
    // values.
    info_->brushSubTool = 0;
}

void CMangaTool::setDotTool()
{
    info_->group = kToolGroupBrush;
    info_->brushSubTool = 1;
}

void CMangaTool::setCloneBrushTool()
{
    info_->group = kToolGroupBrush;
    info_->brushSubTool = 2;
}

void CMangaTool::setEraserTool()
{
    // The eraser belongs to the brush group, so isBrushGroup is true for it while isBrushTool is
    // not.
    info_->group = kToolGroupBrush;
    info_->brushSubTool = 3;
}

void CMangaTool::setFillRectTool()
{
    info_->group = kToolGroupFill;
    info_->fillSubTool = 0;
}

void CMangaTool::setFillEllipseTool()
{
    info_->group = kToolGroupFill;
    info_->fillSubTool = 1;
}

void CMangaTool::setFillPolygonTool()
{
    info_->group = kToolGroupFill;
    info_->fillSubTool = 2;
}

void CMangaTool::setFillLineTool()
{
    info_->group = kToolGroupFill;
    info_->fillSubTool = 3;
}

void CMangaTool::setBucketTool()
{
    info_->group = kToolGroupFill;
    info_->fillSubTool = 4;
}

void CMangaTool::setFillFrameTool()
{
    info_->group = kToolGroupFill;
    info_->fillSubTool = 5;
}

void CMangaTool::setFillRectFrameTool()
{
    info_->group = kToolGroupFill;
    info_->fillSubTool = 6;
}

void CMangaTool::setPathTool()
{
    // pathSubTool is left alone, so the path tool comes back with the sub-tool it had before.
    info_->group = kToolGroupPath;
}

void CMangaTool::setDivTool()
{
    info_->group = kToolGroupDiv;
}

void CMangaTool::setSelectGroup()
{
    // Selects the group without naming a sub-tool, which brings back the last one: after
    // setWandTool and then setBrushTool, this call makes isWandTool true again.
    info_->group = kToolGroupSelect;
}

void CMangaTool::setSelectRectTool()
{
    info_->group = kToolGroupSelect;
    info_->selectionSubTool = 0;
}

void CMangaTool::setSelectEllipseTool()
{
    info_->group = kToolGroupSelect;
    info_->selectionSubTool = 1;
}

void CMangaTool::setSelectPolygonTool()
{
    info_->group = kToolGroupSelect;
    info_->selectionSubTool = 2;
}

void CMangaTool::setLassoTool()
{
    info_->group = kToolGroupSelect;
    info_->selectionSubTool = 3;
}

void CMangaTool::setWandTool()
{
    info_->group = kToolGroupSelect;
    info_->selectionSubTool = 4;
}

void CMangaTool::setSelectPenTool()
{
    // This pen sits in the selection group although it is used like a brush, so the stroke tests
    // further down have to name it separately.
    info_->group = kToolGroupSelect;
    info_->selectionSubTool = 5;
}

void CMangaTool::setLassoEraserTool()
{
    info_->group = kToolGroupSelect;
    info_->selectionSubTool = 6;
}

void CMangaTool::setMoveTool()
{
    info_->group = kToolGroupMove;
    info_->moveSubTool = 0;
}

void CMangaTool::setRotateTool()
{
    info_->group = kToolGroupMove;
    info_->moveSubTool = 1;
}

void CMangaTool::setHandTool()
{
    info_->group = kToolGroupView;
    info_->viewSubTool = 0;
}

void CMangaTool::setRotateViewTool()
{
    info_->group = kToolGroupView;
    info_->viewSubTool = 1;
}

void CMangaTool::setSpoitTool()
{
    info_->group = kToolGroupView;
    info_->viewSubTool = 2;
}

void CMangaTool::setZoomInTool()
{
    info_->group = kToolGroupView;
    info_->viewSubTool = 3;
}

void CMangaTool::setZoomOutTool()
{
    info_->group = kToolGroupView;
    info_->viewSubTool = 4;
}

void CMangaTool::setViewLineTool()
{
    info_->group = kToolGroupView;
    info_->viewSubTool = 5;
}

void CMangaTool::setTextTool()
{
    info_->group = kToolGroupText;
}

void CMangaTool::setGradationTool()
{
    info_->group = kToolGroupGradation;
}

bool CMangaTool::isBrushGroup() const
{
    // Covers the dot, clone and eraser tools as well as the brush itself.
    return info_->group == kToolGroupBrush;
}

bool CMangaTool::isBrushTool() const
{
    // The group has to be tested too, because brushSubTool keeps its value while another group is
    // active. With the hand tool chosen after the brush it is still 0.
    return info_->group == kToolGroupBrush && info_->brushSubTool == 0;
}

bool CMangaTool::isDotTool() const
{
    return info_->group == kToolGroupBrush && info_->brushSubTool == 1;
}

bool CMangaTool::isCloneBrushTool() const
{
    return info_->group == kToolGroupBrush && info_->brushSubTool == 2;
}

bool CMangaTool::isEraserTool() const
{
    return info_->group == kToolGroupBrush && info_->brushSubTool == 3;
}

bool CMangaTool::isFillGroup() const
{
    return info_->group == kToolGroupFill;
}

bool CMangaTool::isFillRectTool() const
{
    return info_->group == kToolGroupFill && info_->fillSubTool == 0;
}

bool CMangaTool::isFillEllipseTool() const
{
    return info_->group == kToolGroupFill && info_->fillSubTool == 1;
}

bool CMangaTool::isFillPolygonTool() const
{
    return info_->group == kToolGroupFill && info_->fillSubTool == 2;
}

bool CMangaTool::isFillLineTool() const
{
    return info_->group == kToolGroupFill && info_->fillSubTool == 3;
}

bool CMangaTool::isBucketTool() const
{
    return info_->group == kToolGroupFill && info_->fillSubTool == 4;
}

bool CMangaTool::isFillFrameTool() const
{
    return info_->group == kToolGroupFill && info_->fillSubTool == 5;
}

bool CMangaTool::isFillRectFrameTool() const
{
    return info_->group == kToolGroupFill && info_->fillSubTool == 6;
}

bool CMangaTool::isPathTool() const
{
    return info_->group == kToolGroupPath;
}

bool CMangaTool::isPathSubTool0() const
{
    // A sub-tool number outside 0 to 3 makes all four of these tests false, while isPathTool stays
    // true.
    return info_->group == kToolGroupPath && info_->pathSubTool == 0;
}

bool CMangaTool::isPathSubTool1() const
{
    return info_->group == kToolGroupPath && info_->pathSubTool == 1;
}

bool CMangaTool::isPathSubTool2() const
{
    return info_->group == kToolGroupPath && info_->pathSubTool == 2;
}

bool CMangaTool::isPathSubTool3() const
{
    return info_->group == kToolGroupPath && info_->pathSubTool == 3;
}

bool CMangaTool::isDivTool() const
{
    return info_->group == kToolGroupDiv;
}

bool CMangaTool::isSelectGroup() const
{
    return info_->group == kToolGroupSelect;
}

bool CMangaTool::isSelectRectTool() const
{
    return info_->group == kToolGroupSelect && info_->selectionSubTool == 0;
}

bool CMangaTool::isSelectEllipseTool() const
{
    return info_->group == kToolGroupSelect && info_->selectionSubTool == 1;
}

bool CMangaTool::isSelectPolygonTool() const
{
    return info_->group == kToolGroupSelect && info_->selectionSubTool == 2;
}

bool CMangaTool::isLassoTool() const
{
    return info_->group == kToolGroupSelect && info_->selectionSubTool == 3;
}

bool CMangaTool::isWandTool() const
{
    return info_->group == kToolGroupSelect && info_->selectionSubTool == 4;
}

bool CMangaTool::isSelectPenTool() const
{
    return info_->group == kToolGroupSelect && info_->selectionSubTool == 5;
}

bool CMangaTool::isLassoEraserTool() const
{
    return info_->group == kToolGroupSelect && info_->selectionSubTool == 6;
}

bool CMangaTool::isMoveGroup() const
{
    return info_->group == kToolGroupMove;
}

bool CMangaTool::isMoveTool() const
{
    return info_->group == kToolGroupMove && info_->moveSubTool == 0;
}

bool CMangaTool::isRotateTool() const
{
    return info_->group == kToolGroupMove && info_->moveSubTool == 1;
}

bool CMangaTool::isViewGroup() const
{
    return info_->group == kToolGroupView;
}

bool CMangaTool::isHandTool() const
{
    return info_->group == kToolGroupView && info_->viewSubTool == 0;
}

bool CMangaTool::isRotateViewTool() const
{
    return info_->group == kToolGroupView && info_->viewSubTool == 1;
}

bool CMangaTool::isSpoitTool() const
{
    return info_->group == kToolGroupView && info_->viewSubTool == 2;
}

bool CMangaTool::isZoomInTool() const
{
    return info_->group == kToolGroupView && info_->viewSubTool == 3;
}

bool CMangaTool::isZoomOutTool() const
{
    return info_->group == kToolGroupView && info_->viewSubTool == 4;
}

bool CMangaTool::isViewLineTool() const
{
    return info_->group == kToolGroupView && info_->viewSubTool == 5;
}

bool CMangaTool::isTextTool() const
{
    return info_->group == kToolGroupText;
}

bool CMangaTool::isGradationTool() const
{
    return info_->group == kToolGroupGradation;
}

bool CMangaTool::isExtraTool(int32_t id) const
{
    // Extra tools are told apart by an id instead of a sub-tool number, and the id counts only
    // while their group is active.
    return info_->group == kToolGroupExtra && info_->extraToolId == id;
}

bool CMangaTool::isStrokeTool() const
{
    // Narrower than the two tests that follow: the dot, clone and eraser tools are left out.
    return isBrushTool() || isSelectPenTool();
}

bool CMangaTool::isBrushGroupOrSelectPen() const
{
    // Takes in the whole brush group, whatever its sub-tool.
    return isBrushGroup() || isSelectPenTool();
}

bool CMangaTool::isBrushPaintingTool() const
{
    // Of the brush sub-tools set above, the dot tool is the one missing here.
    return isBrushTool() || isEraserTool() || isCloneBrushTool() || isSelectPenTool();
}

bool CMangaTool::needsEditableLayer() const
{
    // The selection, view and extra groups end in the default. A new group gets false until it is
    // listed here.
    switch (info_->group) {
    case kToolGroupBrush:
    case kToolGroupFill:
    case kToolGroupGradation:
    case kToolGroupText:
    case kToolGroupMove:
    case kToolGroupPath:
    case kToolGroupDiv:
        return true;
    default:
        return false;
    }
}

bool CMangaTool::isCurveShapeBrush(const CMangaRedudState& state) const
{
    return isBrushGroup() && state.shapeMode == kToolShapeCurve;
}

bool CMangaTool::isMultiClickTool(const CMangaRedudState& state) const
{
    // The curve shape is not part of this and has its own test in isCurveShapeBrush. The brush
    // shapes count for every sub-tool of the group, so an eraser drawing a polygon is included.
    return isSelectPolygonTool() || isFillPolygonTool() || isFillLineTool() || isFillFrameTool()
        || (isBrushGroup() && (state.shapeMode == kToolShapePolyline || state.shapeMode == kToolShapePolygon));
}

bool CMangaTool::scrollsAtCanvasEdge(const CMangaRedudState& state) const
{
    // Tools outside the brush group pass whatever they are. Inside it, the plain brush passes with
    // a polyline or polygon shape, so an eraser drawing a polygon gives false here but true in
    // isMultiClickTool.
    return !isBrushGroup()
        || (isBrushTool() && (state.shapeMode == kToolShapePolyline || state.shapeMode == kToolShapePolygon));
}

bool CMangaTool::isBoxDragTool() const
{
    // The rectangular frame belongs here, while the other frame tool is in isMultiClickTool.
    return isSelectRectTool() || isSelectEllipseTool() || isFillRectTool() || isFillEllipseTool()
        || isFillRectFrameTool();
}

bool CMangaTool::isLineDragTool(const CMangaRedudState& state) const
{
    // The line shape counts for the whole brush group; the other three tools qualify whatever the
    // shape mode. The fill group's line tool is not among them, as it is a multi-click tool.
    return (isBrushGroup() && state.shapeMode == kToolShapeLine) || isGradationTool() || isDivTool()
        || isViewLineTool();
}

// Decides whether this stroke adds to the masks of the last one. Take an edge brush of plain
// opacity: a first stroke with Ctrl held throughout leaves its masks, a second one begun with Ctrl
// still down finds them, and a stroke begun after Ctrl is released has them emptied first.
void CMangaTool::beginStroke(CMangaStrokeBuffers& buffers, const TBrushInfo& brush)
{
    // The flag still holds the previous stroke's answer here, so this test has to come before the
    // reset below.
    if (info_->keepStrokeMask && !isKeyDown(kToolKeyCtrl))
        buffers.clearMasks();
    info_->keepStrokeMask = 0;
    // For other brushes the flag stays 0, and endStroke then empties the masks whether or not Ctrl
    // is down.
    if (brush.kind == kBrushEdge && brush.isPlainOpacity())
        info_->keepStrokeMask = isKeyDown(kToolKeyCtrl) ? 1 : 0;
}

void CMangaTool::endStroke(CMangaStrokeBuffers& buffers)
{
    // The masks outlive the stroke only if Ctrl was down both when it began and now. Pressing Ctrl
    // midway does not keep them, because the flag was settled in beginStroke.
    if (!info_->keepStrokeMask || !isKeyDown(kToolKeyCtrl)) {
        buffers.clearMasks();
        info_->keepStrokeMask = 0;
    }
    // The coverage and colour planes are emptied in either case, so the next stroke starts on
    // blank ones even when the masks are kept.
    buffers.clearStrokePlanes();
}

} // namespace tolv
