/*
 * Checks which tool CMangaTool reports after each setter, which sub-tools the groups remember, and
 * how the stroke hooks treat the stroke masks. Two tables drive the first part: one lists
 * predicates, the other lists setters with the names of the predicates that must then be true, and
 * a test compares the two in full. The stroke tests go through beginStroke and endStroke, which
 * share a keep flag inside the tool and depend on the global state of the Ctrl key, so what is
 * held at each call decides whether the masks survive.
 */
#include "engine/paint/manga_tool.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/base/key_state.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/manga_stroke_buffers.h"
#include "engine/paint/redud_state.h"

namespace {

using tolv::CMangaTool;
using Setter = void (CMangaTool::*)();
using Predicate = bool (CMangaTool::*)() const;

// A predicate with its name. The name is the key looked up in TToolSetterCase::holds, so the two
// spellings must match exactly.
struct TToolPredicate {
    const char* name;
    Predicate is;
};

// Takes the name and the member pointer from one token, so a row cannot pair a predicate with the
// name of another.
#define TOOL_PREDICATE(p)                                                                                              \
    TToolPredicate                                                                                                     \
    {                                                                                                                  \
#p, &CMangaTool::p                                                                                             \
    }

// The list is built on the first call and then shared, so the reference stays valid after the
// return. A new predicate has to be entered here to be checked against the setters, since the test
// loops walk this list.
const std::vector<TToolPredicate>& toolPredicates()
{
    static const std::vector<TToolPredicate> all = {
        TOOL_PREDICATE(isBrushGroup),
        TOOL_PREDICATE(isBrushTool),
        TOOL_PREDICATE(isDotTool),
        TOOL_PREDICATE(isCloneBrushTool),
        TOOL_PREDICATE(isEraserTool),
        TOOL_PREDICATE(isFillGroup),
        TOOL_PREDICATE(isFillRectTool),
        TOOL_PREDICATE(isFillEllipseTool),
        TOOL_PREDICATE(isFillPolygonTool),
        TOOL_PREDICATE(isFillLineTool),
        TOOL_PREDICATE(isBucketTool),
        TOOL_PREDICATE(isFillFrameTool),
        TOOL_PREDICATE(isFillRectFrameTool),
        TOOL_PREDICATE(isPathTool),
        TOOL_PREDICATE(isPathSubTool0),
        TOOL_PREDICATE(isPathSubTool1),
        TOOL_PREDICATE(isPathSubTool2),
        TOOL_PREDICATE(isPathSubTool3),
        TOOL_PREDICATE(isDivTool),
        TOOL_PREDICATE(isSelectGroup),
        TOOL_PREDICATE(isSelectRectTool),
        TOOL_PREDICATE(isSelectEllipseTool),
        TOOL_PREDICATE(isSelectPolygonTool),
        TOOL_PREDICATE(isLassoTool),
        TOOL_PREDICATE(isWandTool),
        TOOL_PREDICATE(isSelectPenTool),
        TOOL_PREDICATE(isLassoEraserTool),
        TOOL_PREDICATE(isMoveGroup),
        TOOL_PREDICATE(isMoveTool),
        TOOL_PREDICATE(isRotateTool),
        TOOL_PREDICATE(isViewGroup),
        TOOL_PREDICATE(isHandTool),
        TOOL_PREDICATE(isRotateViewTool),
        TOOL_PREDICATE(isSpoitTool),
        TOOL_PREDICATE(isZoomInTool),
        TOOL_PREDICATE(isZoomOutTool),
        TOOL_PREDICATE(isViewLineTool),
        TOOL_PREDICATE(isTextTool),
        TOOL_PREDICATE(isGradationTool),
        TOOL_PREDICATE(isStrokeTool),
        TOOL_PREDICATE(isBrushGroupOrSelectPen),
        TOOL_PREDICATE(isBrushPaintingTool),
        TOOL_PREDICATE(needsEditableLayer),
        TOOL_PREDICATE(isBoxDragTool),
    };
    return all;
}

// Each setter on a fresh tool state: the group it selects and every predicate that must hold.
struct TToolSetterCase {
    const char* name;
    Setter set;
    int32_t group;
    // This set is complete, not a sample: a predicate of toolPredicates that is missing here must
    // be false. A name that stands only here is never compared.
    std::set<std::string> holds;
};

// Expands to two initialisers, the name and the member pointer, and so fills the first two fields
// of TToolSetterCase.
#define TOOL_SETTER(s) #s, &CMangaTool::s

// Some patterns run through the rows. Selection and view tools do not need an editable layer,
// while the other tools do. The select pen belongs to group 5 yet counts as a stroke and brush
// painting tool, whereas the dot tool is in the brush group without being a painting tool.
// setSelectGroup gives the rectangle only because a fresh state has no other selection tool to
// return to.
std::vector<TToolSetterCase> toolSetterCases()
{
    const std::string brush = "isBrushGroup", edit = "needsEditableLayer", pen = "isBrushGroupOrSelectPen";
    return {
        {TOOL_SETTER(setBrushTool), 0, {brush, "isBrushTool", "isStrokeTool", pen, "isBrushPaintingTool", edit}},
        {TOOL_SETTER(setDotTool), 0, {brush, "isDotTool", pen, edit}},
        {TOOL_SETTER(setCloneBrushTool), 0, {brush, "isCloneBrushTool", pen, "isBrushPaintingTool", edit}},
        {TOOL_SETTER(setEraserTool), 0, {brush, "isEraserTool", pen, "isBrushPaintingTool", edit}},
        {TOOL_SETTER(setFillRectTool), 1, {"isFillGroup", "isFillRectTool", edit, "isBoxDragTool"}},
        {TOOL_SETTER(setFillEllipseTool), 1, {"isFillGroup", "isFillEllipseTool", edit, "isBoxDragTool"}},
        {TOOL_SETTER(setFillPolygonTool), 1, {"isFillGroup", "isFillPolygonTool", edit}},
        {TOOL_SETTER(setFillLineTool), 1, {"isFillGroup", "isFillLineTool", edit}},
        {TOOL_SETTER(setBucketTool), 1, {"isFillGroup", "isBucketTool", edit}},
        {TOOL_SETTER(setFillFrameTool), 1, {"isFillGroup", "isFillFrameTool", edit}},
        {TOOL_SETTER(setFillRectFrameTool), 1, {"isFillGroup", "isFillRectFrameTool", edit, "isBoxDragTool"}},
        {TOOL_SETTER(setPathTool), 3, {"isPathTool", "isPathSubTool0", edit}},
        {TOOL_SETTER(setDivTool), 4, {"isDivTool", edit}},
        {TOOL_SETTER(setSelectGroup), 5, {"isSelectGroup", "isSelectRectTool", "isBoxDragTool"}},
        {TOOL_SETTER(setSelectRectTool), 5, {"isSelectGroup", "isSelectRectTool", "isBoxDragTool"}},
        {TOOL_SETTER(setSelectEllipseTool), 5, {"isSelectGroup", "isSelectEllipseTool", "isBoxDragTool"}},
        {TOOL_SETTER(setSelectPolygonTool), 5, {"isSelectGroup", "isSelectPolygonTool"}},
        {TOOL_SETTER(setLassoTool), 5, {"isSelectGroup", "isLassoTool"}},
        {TOOL_SETTER(setWandTool), 5, {"isSelectGroup", "isWandTool"}},
        {TOOL_SETTER(setSelectPenTool),
         5,
         {"isSelectGroup", "isSelectPenTool", "isStrokeTool", pen, "isBrushPaintingTool"}},
        {TOOL_SETTER(setLassoEraserTool), 5, {"isSelectGroup", "isLassoEraserTool"}},
        {TOOL_SETTER(setMoveTool), 6, {"isMoveGroup", "isMoveTool", edit}},
        {TOOL_SETTER(setRotateTool), 6, {"isMoveGroup", "isRotateTool", edit}},
        {TOOL_SETTER(setHandTool), 7, {"isViewGroup", "isHandTool"}},
        {TOOL_SETTER(setRotateViewTool), 7, {"isViewGroup", "isRotateViewTool"}},
        {TOOL_SETTER(setSpoitTool), 7, {"isViewGroup", "isSpoitTool"}},
        {TOOL_SETTER(setZoomInTool), 7, {"isViewGroup", "isZoomInTool"}},
        {TOOL_SETTER(setZoomOutTool), 7, {"isViewGroup", "isZoomOutTool"}},
        {TOOL_SETTER(setViewLineTool), 7, {"isViewGroup", "isViewLineTool"}},
        {TOOL_SETTER(setTextTool), 8, {"isTextTool", edit}},
        {TOOL_SETTER(setGradationTool), 9, {"isGradationTool", edit}},
    };
}

TEST(MangaTool, EverySetterSelectsItsToolAndNoOther)
{
    const CMangaTool fresh;
    for (const TToolPredicate& p : toolPredicates()) {
        // These are the same six names as in the row for setBrushTool: a new CMangaTool starts out
        // as the brush.
        const bool brushFamily = std::string(p.name) == "isBrushGroup" || std::string(p.name) == "isBrushTool"
            || std::string(p.name) == "isStrokeTool" || std::string(p.name) == "isBrushGroupOrSelectPen"
            || std::string(p.name) == "isBrushPaintingTool" || std::string(p.name) == "needsEditableLayer";
        EXPECT_EQ((fresh.*p.is)(), brushFamily) << p.name;
    }
    EXPECT_FALSE(fresh.isShapeBrush());
    EXPECT_EQ(fresh.getKeepStrokeMask(), 0);

    for (const TToolSetterCase& c : toolSetterCases()) {
        // Each row gets a new tool, because a group keeps its last sub-tool and an earlier row
        // could otherwise show up in a later one.
        CMangaTool tool;
        (tool.*c.set)();
        EXPECT_EQ(tool.info().group, c.group) << c.name;
        // For a set, count is 1 or 0, so the listed predicates must hold and the rest must not.
        // After setWandTool, for instance, exactly two are true: isSelectGroup and isWandTool.
        for (const TToolPredicate& p : toolPredicates())
            EXPECT_EQ((tool.*p.is)(), c.holds.count(p.name) == 1) << c.name << " " << p.name;
        EXPECT_FALSE(tool.isExtraTool(0)) << c.name;
    }
}

TEST(MangaTool, GroupsRememberTheirSubTools)
{
    CMangaTool tool;
    tool.setSelectPolygonTool();
    tool.setBrushTool();
    // Returns to the group without naming a tool, so the polygon chosen before the brush comes
    // back and not the rectangle of a fresh state.
    tool.setSelectGroup();
    EXPECT_TRUE(tool.isSelectPolygonTool());
    // Each of these five setters leaves the sub-tools of the other groups alone. The selection
    // therefore still reads 2 at the end, and the eraser's 3 outlives the moves to the view, fill,
    // path and division tools.
    tool.setEraserTool();
    tool.setZoomOutTool();
    tool.setBucketTool();
    tool.setPathTool();
    tool.setDivTool();
    EXPECT_EQ(tool.info().pathSubTool, 0);
    EXPECT_EQ(tool.info().brushSubTool, 3);
    EXPECT_EQ(tool.info().viewSubTool, 4);
    EXPECT_EQ(tool.info().fillSubTool, 4);
    EXPECT_EQ(tool.info().selectionSubTool, 2);
    // Unlike setSelectGroup, this setter names a tool, so the remembered eraser is replaced by the
    // brush.
    tool.setBrushTool();
    EXPECT_TRUE(tool.isBrushTool());
    tool.setShapeBrush(1);
    EXPECT_TRUE(tool.isShapeBrush());
    tool.setGradationTool();
    EXPECT_TRUE(tool.isShapeBrush()); // the flag lives between tools
}

// The answers depend on the tool and on state.shapeMode together. With the brush, mode 1 is a line
// drag, 2 and 3 take several clicks and 6 is a curve. The polygon fill takes several clicks and is
// no curve even at mode 6. Brush and eraser part ways at mode 3: both take several clicks, but
// only the brush scrolls at the edge.
TEST(MangaTool, ShapeModePredicates)
{
    tolv::CMangaRedudState state;
    const struct {
        Setter set;
        int32_t mode;
        bool curve, multiClick, lineDrag, scrollsAtEdge;
    } cases[] = {
        {&CMangaTool::setBrushTool, 0, false, false, false, false},
        {&CMangaTool::setBrushTool, 1, false, false, true, false},
        {&CMangaTool::setBrushTool, 2, false, true, false, true},
        {&CMangaTool::setBrushTool, 3, false, true, false, true},
        {&CMangaTool::setBrushTool, 4, false, false, false, false},
        {&CMangaTool::setBrushTool, 6, true, false, false, false},
        {&CMangaTool::setEraserTool, 3, false, true, false, false},
        {&CMangaTool::setDotTool, 6, true, false, false, false},
        {&CMangaTool::setGradationTool, 0, false, false, true, true},
        {&CMangaTool::setGradationTool, 3, false, false, true, true},
        {&CMangaTool::setDivTool, 5, false, false, true, true},
        {&CMangaTool::setViewLineTool, 0, false, false, true, true},
        {&CMangaTool::setHandTool, 1, false, false, false, true},
        {&CMangaTool::setSelectPolygonTool, 0, false, true, false, true},
        {&CMangaTool::setFillPolygonTool, 6, false, true, false, true},
        {&CMangaTool::setFillLineTool, 0, false, true, false, true},
        {&CMangaTool::setFillFrameTool, 0, false, true, false, true},
        {&CMangaTool::setFillRectTool, 2, false, false, false, true},
        {&CMangaTool::setSelectPenTool, 2, false, false, false, true},
    };
    for (const auto& c : cases) {
        CMangaTool tool;
        (tool.*c.set)();
        // The state is shared by all rows, so the mode has to be written before any predicate is
        // asked.
        state.shapeMode = c.mode;
        EXPECT_EQ(tool.isCurveShapeBrush(state), c.curve) << tool.info().group << " " << c.mode;
        EXPECT_EQ(tool.isMultiClickTool(state), c.multiClick) << tool.info().group << " " << c.mode;
        EXPECT_EQ(tool.isLineDragTool(state), c.lineDrag) << tool.info().group << " " << c.mode;
        EXPECT_EQ(tool.scrollsAtCanvasEdge(state), c.scrollsAtEdge) << tool.info().group << " " << c.mode;
    }
}

// The stroke hooks against the document's stroke buffers: a mark in the first mask and in the
// coverage plane shows what was emptied.
struct ToolStrokeFixture {
    tolv::CMangaStrokeBuffers buffers;
    CMangaTool tool;
    tolv::TBrushInfo edge;

    // The buffers need a size before paint can mark the pixel at 5, 5. The keys are cleared
    // because their state is global and may be left over from another test.
    ToolStrokeFixture()
    {
        EXPECT_TRUE(buffers.resize(256, 256));
        edge.setEdgeKind();
        tolv::clearPhysicalKeys();
    }
    // Lets go of Ctrl even when a test ends with it held, so that it does not reach the next one.
    ~ToolStrokeFixture() { tolv::clearPhysicalKeys(); }
    void paint()
    {
        // The two planes get different values at the same pixel, and maskKept and coverageKept
        // each look for their own.
        buffers.firstMask().setPixel(5, 5, 200);
        buffers.coverage8().setPixel(5, 5, 100);
    }
    bool maskKept() { return buffers.firstMask().getPixel8(5, 5) == 200; }
    bool coverageKept() { return buffers.coverage8().getPixel8(5, 5) == 100; }
    // Changes the key state that the stroke hooks go by, so a test can press or release Ctrl
    // between pen-down and pen-up.
    void ctrl(bool held) { tolv::setPhysicalKeyHeld(17, held); }
};

TEST(MangaTool, EdgeStrokesWithCtrlShareTheirMasks)
{
    ToolStrokeFixture f;
    f.ctrl(true);
    // An edge brush together with Ctrl raises the keep flag at pen-down.
    f.tool.beginStroke(f.buffers, f.edge);
    EXPECT_EQ(f.tool.getKeepStrokeMask(), 1);
    f.paint();
    f.tool.endStroke(f.buffers);
    EXPECT_TRUE(f.maskKept());
    EXPECT_FALSE(f.coverageKept()); // the stroke planes go whatever the flag
    EXPECT_EQ(f.tool.getKeepStrokeMask(), 1);

    // The next edge stroke with Ctrl still held starts on the same masks.
    f.paint();
    // With the flag already up and Ctrl down, pen-down empties nothing, not even the coverage
    // plane that paint has just filled again. That plane is cleared at pen-up.
    f.tool.beginStroke(f.buffers, f.edge);
    EXPECT_TRUE(f.maskKept());
    EXPECT_TRUE(f.coverageKept());
    // Ctrl let go before pen-up: the masks go.
    f.ctrl(false);
    // Pen-up goes by Ctrl as it is now and not as it was at pen-down, and it lowers the flag along
    // with emptying the masks.
    f.tool.endStroke(f.buffers);
    EXPECT_FALSE(f.maskKept());
    EXPECT_EQ(f.tool.getKeepStrokeMask(), 0);
}

// Each block has its own fixture, whose destructor clears the keys, so Ctrl held in one block does
// not carry into the next.
TEST(MangaTool, StrokesWithoutCtrlOrOfOtherBrushesStartFromEmptyMasks)
{
    {
        // A kept mask is emptied by a stroke begun without Ctrl.
        ToolStrokeFixture f;
        // Raises the flag by hand in place of playing an earlier edge stroke with Ctrl.
        f.tool.setKeepStrokeMask(1);
        f.paint();
        f.tool.beginStroke(f.buffers, f.edge);
        EXPECT_FALSE(f.maskKept());
        EXPECT_EQ(f.tool.getKeepStrokeMask(), 0);
    }
    {
        // An edge brush that is not of plain opacity never keeps its masks.
        ToolStrokeFixture f;
        // Ctrl is held and the brush is of the edge kind, so the alpha is the one thing that keeps
        // the flag down.
        f.edge.alpha = 0.9;
        f.ctrl(true);
        f.tool.beginStroke(f.buffers, f.edge);
        EXPECT_EQ(f.tool.getKeepStrokeMask(), 0);
        f.paint();
        // The flag is down, so pen-up empties the masks although Ctrl is still held.
        f.tool.endStroke(f.buffers);
        EXPECT_FALSE(f.maskKept());
    }
    {
        // Another kind clears the flag; the masks set by Ctrl before stay for this stroke.
        ToolStrokeFixture f;
        tolv::TBrushInfo pen;
        f.tool.setKeepStrokeMask(1);
        f.ctrl(true);
        f.paint();
        // The mask survives this call even though the flag reads 0 afterwards: what counts for the
        // masks is the flag as it stood on entry. Lowering it before that decision would empty the
        // mask this stroke is to start on.
        f.tool.beginStroke(f.buffers, pen);
        EXPECT_TRUE(f.maskKept());
        EXPECT_EQ(f.tool.getKeepStrokeMask(), 0);
        // With the flag down, holding Ctrl no longer helps, and nothing is passed on to the next
        // stroke.
        f.tool.endStroke(f.buffers);
        EXPECT_FALSE(f.maskKept());
    }
}

} // namespace
