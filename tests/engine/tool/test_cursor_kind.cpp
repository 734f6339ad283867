/*
 * Sets up one pointer situation after another and checks the cursor code that getCursorKind
 * returns for it. The answer depends on state spread over several objects: the tool, the paint
 * state, the ruler, the active layer and selection, the held keys, the view's overlay buttons and
 * the stored hit test results. The fixture connects these objects to the event object, and each
 * table row changes a few of them before the one query. No mouse events are sent; pointer position
 * and hit results are written directly. Rows that combine two conditions show which one wins.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "edit_command_fixture.h"
#include "engine/base/key_state.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/vector/manga_vector.h"
#include "engine/vector/manga_vector_list.h"
#include "engine/view/overlay_button.h"
#include "tests/engine/paint/tool_test_probe.h"
#include "tests/engine/tool/event_test_probe.h"

namespace {

// The base fixture supplies document, view, settings and events; this one adds the objects that
// cursor selection also consults. Its defaults describe a plain brush over an empty, editable
// 32-bit layer, which gives code 1, so each row needs to state only what differs.
struct CursorFixture : EditCommandFixture {
    tolv::CMangaTool tool;
    tolv::CMangaRedudState paint;
    tolv::CMangaSnap snap;
    tolv::CMangaLayer* layer = nullptr;

    CursorFixture() : EditCommandFixture(64)
    {
        tolv::TEventTestProbe::setTool(events, &tool);
        tolv::TEventTestProbe::setRedudState(events, &paint);
        doc.snapState = &snap;
        // Physical key state is reached through free functions and not through the fixture, so it
        // is shared by all tests in the process. It is cleared here and again in the destructor,
        // or a key held in one row would leak into the next.
        tolv::clearPhysicalKeys();
        layer = add(tolv::CMangaLayer::kind32);
        // The pointer's canvas position is (10, 10). Rows that set a layer or mask pixel there
        // mean the one under the pointer.
        events.toolState().moveCanvasX = 10;
        events.toolState().moveCanvasY = 10;
    }
    ~CursorFixture()
    {
        // Members go before the base class, so snap is destroyed while doc still exists; the
        // document must not keep pointing at it.
        doc.snapState = nullptr;
        tolv::clearPhysicalKeys();
    }
    // A free transform whose hit record found the result (0 handle, 1 inside, 2 outside).
    void transform(int32_t result, int32_t handle)
    {
        // Setting the flag and the hit record stands in for starting a transform and moving the
        // pointer over it. Rows without a handle pass -1 for it.
        view.floatingTransform.active = 1;
        tolv::TEventTestProbe::transformHit(events).result = result;
        tolv::TEventTestProbe::transformHit(events).handle = handle;
    }
    // The path tool with the sub-tool over a vector layer whose current object has the kind,
    // the hover hit test having found an anchor, the outline or the object.
    void pathHover(uint32_t kind, int32_t subTool, uint8_t point, uint8_t segment, uint8_t object)
    {
        // The new layer becomes the active one, replacing the 32-bit layer on which the path tool
        // has nothing to edit.
        tolv::CMangaLayer* vector = add(tolv::CMangaLayer::kindVector);
        tolv::CMangaVector* o = vector->vectors.insertNewSelected(0);
        o->prop.kind = kind;
        tool.setPathTool();
        // As the rows use it, sub-tool 0 is the plain one, 1 adds, 2 deletes and 3 bends.
        tolv::TToolTestProbe::setPathSubTool(tool, subTool);
        tolv::TEventTestProbe::vectorHit(events).pointHit = point;
        tolv::TEventTestProbe::vectorHit(events).segmentHit = segment;
        tolv::TEventTestProbe::vectorHit(events).objectHit = object;
    }
    void pointAt(double vx, double vy)
    {
        // View coordinates are kept apart from the canvas position set in the constructor. Overlay
        // buttons and the ruler's box are tested against this point, while pixels and selection
        // use the canvas one.
        events.toolState().lastViewX = vx;
        events.toolState().lastViewY = vy;
    }
    // The curve ruler's box (0, 0)-(100, 20) with the delete, vertical and horizontal flip
    // buttons at 20, 40 and 60 and the rotate button at 90, a scale handle at (145, 145); the
    // pointer at the view point.
    void curveRuler(double vx, double vy)
    {
        // The buttons leave parts of the title box uncovered: x = 5 is in its left part, and x =
        // 75 falls in the gap between the horizontal flip button, which ends at 70, and the rotate
        // button, which starts at 90.
        snap.mode = tolv::CMangaSnap::modeCurve;
        snap.titleRect = tolv::TRect(0, 0, 100, 20);
        snap.closeRect = tolv::TRect(20, 0, 20, 20);
        snap.flipRect = tolv::TRect(40, 0, 20, 20);
        snap.mirrorRect = tolv::TRect(60, 0, 10, 20);
        snap.rotateRect = tolv::TRect(90, 0, 10, 20);
        // The handle is 10 wide and high, so the row that probes (150, 150) hits its middle.
        snap.cornerHandleRect = tolv::TRect(145, 145, 10, 10);
        // The sampled curve passes under the snap pointer, so brushes find it.
        double sx = 0.0, sy = 0.0;
        // The cached curve holds screen points, so the ruler's canvas position is converted before
        // it is stored as the single sample.
        view.canvasToScreen(snap.cursorX, snap.cursorY, sx, sy);
        snap.curveCache = {{sx, sy}};
        pointAt(vx, vy);
    }
    void hold(std::initializer_list<uint32_t> keys)
    {
        // Each key goes into both the event object's own table and the physical key state, so that
        // the two agree. The rows use 16 for Shift, 17 for Ctrl, 18 for Alt and 32 for Space.
        for (const uint32_t key : keys) {
            events.keyTable().press(key);
            tolv::setPhysicalKeyHeld(int(key), true);
        }
    }
};

using TSetUp = void (*)(CursorFixture&);

} // namespace

TEST(CursorKind, CodesBySituation)
{
    const struct {
        const char* what;
        // A plain function pointer, so the lambdas in the rows cannot capture anything; all they
        // need comes in through the fixture.
        TSetUp setUp;
        // Codes recur across rows. 21, for example, is expected wherever the tool cannot act, be
        // it for a locked layer, a missing frame or a pointer off the canvas.
        uint32_t code;
    } cases[] = {
        {"brush", [](CursorFixture&) {}, 1},
        {"brush over a hidden layer", [](CursorFixture& f) { f.layer->attributes.visible = 0; }, 21},
        {"brush over a locked layer", [](CursorFixture& f) { f.layer->attributes.locked = 1; }, 21},
        {"brush with a ruler", [](CursorFixture& f) { f.snap.mode = tolv::CMangaSnap::modeParallel; }, 29},
        {"brush outside the selection",
         [](CursorFixture& f) { f.doc.activeSelectionMask()->mask.setPixel(40, 40, 255); }, 27},
        {"brush inside the selection",
         [](CursorFixture& f) { f.doc.activeSelectionMask()->mask.setPixel(10, 10, 255); }, 1},
        {"brush on a transparent pixel of an alpha-protected layer",
         [](CursorFixture& f) { f.layer->attributes.protectAlpha = 1; }, 27},
        {"brush on a painted pixel of an alpha-protected layer",
         [](CursorFixture& f) {
             f.layer->attributes.protectAlpha = 1;
             // An opaque pixel under the pointer makes the protected layer paintable there, so the
             // plain brush code returns in place of 27.
             f.layer->image32.setPixel(10, 10, 0xFF112233);
         },
         1},
        {"brush in the line shape mode", [](CursorFixture& f) { f.paint.shapeMode = 1; }, 32},
        {"brush with the pen's eraser end", [](CursorFixture& f) { f.paint.penEraser = 1; }, 32},
        {"eraser", [](CursorFixture& f) { f.tool.setEraserTool(); }, 10},
        {"clone brush", [](CursorFixture& f) { f.tool.setCloneBrushTool(); }, 22},
        {"clone brush with Alt",
         [](CursorFixture& f) {
             // Alt has its own meaning for this tool and gives 23, where the ordinary brush with
             // Alt gives the eyedropper's 19.
             f.tool.setCloneBrushTool();
             f.hold({18});
         },
         23},
        {"brush with Alt picks", [](CursorFixture& f) { f.hold({18}); }, 19},
        {"hand", [](CursorFixture& f) { f.tool.setHandTool(); }, 3},
        {"rotate view", [](CursorFixture& f) { f.tool.setRotateViewTool(); }, 59},
        {"eyedropper", [](CursorFixture& f) { f.tool.setSpoitTool(); }, 19},
        {"zoom in", [](CursorFixture& f) { f.tool.setZoomInTool(); }, 6},
        {"zoom out", [](CursorFixture& f) { f.tool.setZoomOutTool(); }, 7},
        {"move an empty layer", [](CursorFixture& f) { f.tool.setMoveTool(); }, 21},
        {"move a painted layer",
         [](CursorFixture& f) {
             f.tool.setMoveTool();
             // The pixel is away from the pointer at (10, 10): having content somewhere is enough
             // for the layer to be movable.
             f.layer->image32.setPixel(3, 3, 0xFF000000);
         },
         2},
        {"move a linked layer",
         [](CursorFixture& f) {
             f.tool.setMoveTool();
             f.layer->image32.setPixel(3, 3, 0xFF000000);
             // Group 0 is a real group and links the layer; it does not mean that there is none.
             f.layer->group = 0;
         },
         26},
        {"move the selected pixels",
         [](CursorFixture& f) {
             // The layer is still empty here, yet the result is not the 21 of the empty layer row:
             // a selection under the pointer takes precedence.
             f.tool.setMoveTool();
             f.doc.activeSelectionMask()->mask.setPixel(10, 10, 255);
         },
         33},
        {"copy the selected pixels",
         [](CursorFixture& f) {
             f.tool.setMoveTool();
             f.doc.activeSelectionMask()->mask.setPixel(10, 10, 255);
             f.hold({17});
         },
         34},
        {"rectangle fill", [](CursorFixture& f) { f.tool.setFillRectTool(); }, 8},
        {"bucket", [](CursorFixture& f) { f.tool.setBucketTool(); }, 18},
        {"bucket over black",
         [](CursorFixture& f) {
             f.tool.setBucketTool();
             // Painted under the pointer, this pixel turns the bucket's 18 into 21; over the empty
             // layer the bucket may fill.
             f.layer->image32.setPixel(10, 10, 0xFF000000);
         },
         21},
        {"gradation", [](CursorFixture& f) { f.tool.setGradationTool(); }, 30},
        {"text", [](CursorFixture& f) { f.tool.setTextTool(); }, 57},
        {"path tool on a pixel layer", [](CursorFixture& f) { f.tool.setPathTool(); }, 21},
        {"frame division without frames", [](CursorFixture& f) { f.tool.setDivTool(); }, 21},
        {"rectangle selection", [](CursorFixture& f) { f.tool.setSelectRectTool(); }, 12},
        {"rectangle selection adding",
         [](CursorFixture& f) {
             // Shift adds to the selection and Ctrl subtracts from it. The shapes have separate
             // codes for this, 13 for the rectangle adding and 45 for the ellipse subtracting.
             f.tool.setSelectRectTool();
             f.hold({16});
         },
         13},
        {"ellipse selection subtracting",
         [](CursorFixture& f) {
             f.tool.setSelectEllipseTool();
             f.hold({17});
         },
         45},
        {"lasso with Ctrl",
         [](CursorFixture& f) {
             // The lasso has its own pair as well: 39 with Ctrl and 38 with Shift.
             f.tool.setLassoTool();
             f.hold({17});
         },
         39},
        {"lasso with Shift",
         [](CursorFixture& f) {
             f.tool.setLassoTool();
             f.hold({16});
         },
         38},
        {"lasso eraser", [](CursorFixture& f) { f.tool.setLassoEraserTool(); }, 37},
        {"wand", [](CursorFixture& f) { f.tool.setWandTool(); }, 15},
        {"wand off the canvas",
         [](CursorFixture& f) {
             f.tool.setWandTool();
             // One negative coordinate is enough to be off the canvas; y stays at 10.
             f.events.toolState().moveCanvasX = -3;
         },
         21},
        {"selection tool inside the selection",
         [](CursorFixture& f) {
             f.tool.setSelectRectTool();
             // With no modifier held, the selection under the pointer changes the tool's usual 12
             // to 28.
             f.doc.activeSelectionMask()->mask.setPixel(10, 10, 255);
         },
         28},
        {"polygon selection before its first click", [](CursorFixture& f) { f.tool.setSelectPolygonTool(); }, 32},
        {"polygon selection over a point",
         [](CursorFixture& f) {
             f.tool.setSelectPolygonTool();
             // The hover mark alone decides here; no point has actually been entered.
             f.events.enteredShape().hover = 1;
         },
         2},
        {"Alt and Ctrl",
         [](CursorFixture& f) {
             // Together the two keys give 8, the rectangle fill's code, and not the 19 that Alt
             // gives by itself.
             f.hold({17, 18});
         },
         8},
        {"A alone", [](CursorFixture& f) { f.hold({'A'}); }, 35},
        {"Space with the brush", [](CursorFixture& f) { f.hold({32}); }, 3},
        {"Space with the bucket",
         [](CursorFixture& f) {
             f.tool.setBucketTool();
             f.hold({32});
         },
         3},
        {"Space with the polygon fill",
         [](CursorFixture& f) {
             // Space turns the brush and the bucket into the hand, code 3, but the polygon fill
             // keeps its 32.
             f.tool.setFillPolygonTool();
             f.hold({32});
         },
         32},
        {"Space and Ctrl",
         [](CursorFixture& f) {
             // Adding Ctrl to Space gives the zoom in code, and adding Alt to both gives zoom out
             // in the next row.
             f.hold({32, 17});
         },
         6},
        {"Space, Ctrl and Alt",
         [](CursorFixture& f) {
             f.hold({32, 17, 18});
         },
         7},
        {"path tool over an anchor of a polygon",
         [](CursorFixture& f) { f.pathHover(tolv::CMangaVector::kindPolygon, 0, 1, 0, 0); }, 46},
        {"path tool adding over an anchor",
         [](CursorFixture& f) { f.pathHover(tolv::CMangaVector::kindPolygon, 1, 1, 0, 0); }, 53},
        {"path tool over an anchor of a rectangle",
         [](CursorFixture& f) { f.pathHover(tolv::CMangaVector::kindRect, 0, 1, 0, 0); }, 21},
        {"path tool over a polygon's outline",
         [](CursorFixture& f) { f.pathHover(tolv::CMangaVector::kindPolygon, 0, 0, 1, 0); }, 52},
        {"path tool deleting on a polygon's outline",
         [](CursorFixture& f) { f.pathHover(tolv::CMangaVector::kindPolygon, 2, 0, 1, 0); }, 54},
        {"path tool bending a polygon",
         [](CursorFixture& f) { f.pathHover(tolv::CMangaVector::kindPolygon, 3, 0, 1, 0); }, 21},
        {"path tool bending a stroke",
         [](CursorFixture& f) { f.pathHover(tolv::CMangaVector::kindStroke, 3, 0, 1, 0); }, 52},
        {"path tool over an object", [](CursorFixture& f) { f.pathHover(tolv::CMangaVector::kindPolygon, 0, 0, 0, 1); },
         2},
        {"path tool with Ctrl over nothing",
         [](CursorFixture& f) {
             // No hit flag is set, so the 49 comes from Ctrl alone.
             f.pathHover(tolv::CMangaVector::kindPolygon, 0, 0, 0, 0);
             f.hold({17});
         },
         49},
        {"right button picking colours",
         [](CursorFixture& f) {
             // An accepted press with button 2 stands for a right button being held. The setting
             // decides between picking, 19 here, and erasing, 10 in a later row.
             f.settings.rightButtonEyedropper = 1;
             f.events.toolState().pressAccepted = 1;
             f.events.toolState().button = 2;
         },
         19},
        {"right button of a fill tool with corner points entered: no pick, no edit",
         [](CursorFixture& f) {
             f.tool.setFillRectTool();
             f.settings.rightButtonEyedropper = 1;
             f.events.toolState().pressAccepted = 1;
             f.events.toolState().button = 2;
             // One entered corner point is enough to suppress the colour pick that the same
             // settings give in the row before.
             f.events.enteredShape().clickPoints.push_back({3, 3});
         },
         21},
        {"right button erasing",
         [](CursorFixture& f) {
             f.events.toolState().pressAccepted = 1;
             f.events.toolState().button = 2;
         },
         10},
        {"selection pen painting",
         [](CursorFixture& f) {
             f.tool.setSelectPenTool();
             // In this mode the selection pen shows the brush's 1 and, with the erase setting, the
             // eraser's 10.
             f.settings.selectionPenMode = 1;
         },
         1},
        {"selection eraser painting",
         [](CursorFixture& f) {
             f.tool.setSelectPenTool();
             f.settings.selectionPenMode = 1;
             f.settings.selectionPenErase = 1;
         },
         10},
        {"eyedropper of the current layer on an 8-bit layer",
         [](CursorFixture& f) {
             f.tool.setSpoitTool();
             f.paint.spoitTarget = 1;
             // The added layer becomes active, so an eyedropper limited to the current layer meets
             // an 8-bit one and is refused.
             f.add(tolv::CMangaLayer::kind8);
         },
         21},
        {"free transform, inside", [](CursorFixture& f) { f.transform(1, -1); }, 2},
        {"free transform, outside", [](CursorFixture& f) { f.transform(2, -1); }, 4},
        {"free transform, nothing there", [](CursorFixture& f) { f.transform(-1, -1); }, 21},
        {"free transform, side handle", [](CursorFixture& f) { f.transform(0, 7); }, 55},
        {"free transform, bottom handle", [](CursorFixture& f) { f.transform(0, 5); }, 56},
        {"free transform, corner handle", [](CursorFixture& f) { f.transform(0, 2); }, 47},
        {"free transform in four-corner mode, edge handle",
         [](CursorFixture& f) {
             f.transform(0, 5);
             // In this mode an edge handle gets the same 47 as a corner; handle 5 gives 56 in the
             // default mode.
             f.view.floatingTransform.mode = tolv::CMangaTransform::modeFree;
         },
         47},
        {"over an overlay button",
         [](CursorFixture& f) {
             auto button = std::make_unique<tolv::TOverlayButton>();
             button->rect = tolv::TRect(0, 0, 8, 8);
             // The button's own code is returned as it stands, ahead of what the brush would show.
             button->cursorKind = 4;
             f.view.overlayButtons.push_back(std::move(button));
             f.pointAt(3, 3);
         },
         4},
        {"beside a disabled overlay button",
         [](CursorFixture& f) {
             auto button = std::make_unique<tolv::TOverlayButton>();
             button->rect = tolv::TRect(0, 0, 8, 8);
             button->cursorKind = 4;
             // The pointer is inside the button's rectangle, as in the row before; the disabled
             // flag alone makes the button be passed over, leaving the brush's 1.
             button->enabled = 0;
             f.view.overlayButtons.push_back(std::move(button));
             f.pointAt(3, 3);
         },
         1},
        {"curve ruler box, left part", [](CursorFixture& f) { f.curveRuler(5, 5); }, 29},
        {"brush far from the curve ruler",
         [](CursorFixture& f) {
             f.curveRuler(300, 300);
             // Must follow curveRuler, which fills the cache. With no sample near the pointer the
             // brush has no curve to follow and gets 27.
             f.snap.curveCache.clear();
         },
         27},
        {"curve ruler box, delete button", [](CursorFixture& f) { f.curveRuler(25, 5); }, 0},
        {"curve ruler box, horizontal flip button", [](CursorFixture& f) { f.curveRuler(65, 5); }, 0},
        {"curve ruler box, right part", [](CursorFixture& f) { f.curveRuler(75, 5); }, 2},
        {"curve ruler box, rotate button", [](CursorFixture& f) { f.curveRuler(95, 5); }, 4},
        {"curve ruler scale handle", [](CursorFixture& f) { f.curveRuler(150, 150); }, 0},
        {"curve ruler point in reach with Ctrl",
         [](CursorFixture& f) {
             f.curveRuler(300, 300);
             // The second point decides this row and the next. From (10, 10) it is 6 across and 3
             // down here, about 6.7 away, and 6 across and 6 down there, about 8.5 away.
             f.snap.controlPoints = {{40, 40}, {16, 13}};
             f.hold({17});
         },
         52},
        {"curve ruler point out of reach with Ctrl",
         [](CursorFixture& f) {
             f.curveRuler(300, 300);
             f.snap.controlPoints = {{40, 40}, {16, 16}};
             f.hold({17});
         },
         29},
    };
    for (const auto& c : cases) {
        // A new fixture for each row keeps tool, layer and key changes from carrying over.
        CursorFixture f;
        ASSERT_NE(f.layer, nullptr);
        c.setUp(f);
        // An expectation and not an assertion, so one wrong code does not hide the rows after it;
        // the row's text names the failing case.
        EXPECT_EQ(uint32_t(f.events.getCursorKind()), c.code) << c.what;
    }
}

TEST(CursorKind, NoActiveLayerGivesTheArrow)
{
    // Uses the base fixture because CursorFixture adds a layer in its constructor.
    EditCommandFixture f(64);
    tolv::CMangaTool tool;
    tolv::CMangaRedudState paint;
    // Tool and paint state are still connected, so the 0 comes from the missing layer and not from
    // a missing tool.
    tolv::TEventTestProbe::setTool(f.events, &tool);
    tolv::TEventTestProbe::setRedudState(f.events, &paint);
    EXPECT_EQ(uint32_t(f.events.getCursorKind()), 0u);
}
