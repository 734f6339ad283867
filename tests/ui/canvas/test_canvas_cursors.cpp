/*
 * Checks which cursor the canvas shows, first in the cursor set alone and then on a whole widget.
 * The first three tests build a CanvasCursors for a given pixel ratio and compare its answers with
 * tables of codes and with the pixels of its images. The fixture's tests drive a WidgetChild: they
 * change the engine's tool or a flag of the fake host, call updateCursor() and read back the
 * widget's cursor. The engine is one shared instance, so a tool left set would carry over into
 * later tests; the fixture puts the brush back each time.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QString>

#include <memory>
#include <vector>

#include "engine/document/manga_engine.h"
#include "engine/paint/manga_tool.h"
#include "engine/view/manga_view.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "tests/ui/canvas/widget_child_probe.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_cursors.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"

namespace {

// The hot spot is in device-independent pixels, counted from the image's top left corner, and does
// not change with the pixel ratio.
struct TCursorImageCase {
    uint32_t code;
    const char* file;
    int hotX;
    int hotY;
};

// The cursor codes that have images of their own, with the image and hot spot each must get.
const TCursorImageCase cursorImageCases[] = {
    {1, "cursor_brush.png", 1, 1},           {29, "cursor_brush_str.png", 1, 1},
    {32, "cursor_brush_str.png", 1, 1},      {27, "cursor_brush_dis.png", 1, 1},
    {5, "cursor_brush_size.png", 0, 0},      {18, "cursor_bucket.png", 4, 23},
    {30, "cursor_grad.png", 11, 11},         {2, "cursor_move.png", 11, 11},
    {26, "cursor_move.png", 11, 11},         {33, "cursor_moveselect.png", 11, 11},
    {10, "cursor_eraser.png", 1, 1},         {35, "cursor_layer.png", 0, 8},
    {4, "cursor_rot.png", 11, 12},           {62, "cursor_div.png", 1, 4},
    {12, "cursor_select.png", 0, 0},         {13, "cursor_select_plus.png", 0, 0},
    {14, "cursor_select_minus.png", 0, 0},   {43, "cursor_sellipse.png", 0, 0},
    {44, "cursor_sellipse_plus.png", 6, 6},  {45, "cursor_sellipse_minus.png", 6, 6},
    {40, "cursor_spolygon.png", 0, 0},       {41, "cursor_spolygon_plus.png", 0, 0},
    {42, "cursor_spolygon_minus.png", 0, 0}, {37, "cursor_srope.png", 0, 0},
    {38, "cursor_srope_plus.png", 0, 0},     {39, "cursor_srope_minus.png", 0, 0},
    {28, "cursor_select_move.png", 0, 0},    {15, "cursor_wand.png", 6, 7},
    {16, "cursor_wand_plus.png", 6, 7},      {17, "cursor_wand_minus.png", 6, 7},
    {19, "cursor_spoit.png", 4, 26},         {6, "cursor_zoomin.png", 7, 7},
    {7, "cursor_zoomout.png", 7, 7},
};

TEST(CanvasCursorChoice, CodesWithImagesGetTheirImageAndHotSpot)
{
    uiTestApplication();
    const CanvasCursors cursors(1.0);
    for (const TCursorImageCase& c : cursorImageCases) {
        SCOPED_TRACE(c.code);
        const int index = CanvasCursors::imageIndexOf(tolv::CursorKind(c.code));
        // Stops here on -1, the answer for a code without an image: as a size_t it would index far
        // past the end of the table.
        ASSERT_GE(index, 0);
        const TCanvasCursorImage& row = CanvasCursors::table()[size_t(index)];
        EXPECT_EQ(QString::fromLatin1(row.file), QStringLiteral(":/images/") + QString::fromLatin1(c.file));
        const QCursor cursor = cursors.forCode(tolv::CursorKind(c.code), false, -1);
        EXPECT_EQ(cursor.hotSpot(), QPoint(c.hotX, c.hotY));
        // The hot spot cannot tell the images apart, since many share (0, 0) or (1, 1), so the
        // pixels are compared with the resource itself.
        EXPECT_EQ(cursor.pixmap().toImage(), QPixmap(QString::fromLatin1(row.file)).toImage());
    }
}

TEST(CanvasCursorChoice, OtherCodesGetQtShapes)
{
    struct TCase {
        uint32_t code;
        bool dragged;
        int32_t handle;
        Qt::CursorShape shape;
    };
    // The handle matters for code 52 alone. Handles 0 to 7 go round a frame, so two that are 4
    // apart face each other and share a shape: 1 and 5 give the vertical arrows, 2 and 6 one
    // diagonal. Handles 8 and -1 lie outside that range and give the plain arrow.
    std::vector<TCase> cases = {
        {3, false, -1, Qt::OpenHandCursor},   {3, true, -1, Qt::ClosedHandCursor}, {59, false, -1, Qt::OpenHandCursor},
        {59, true, -1, Qt::ClosedHandCursor}, {8, false, -1, Qt::CrossCursor},     {21, false, -1, Qt::ForbiddenCursor},
        {47, false, -1, Qt::SizeAllCursor},   {55, false, -1, Qt::SizeHorCursor},  {56, false, -1, Qt::SizeVerCursor},
        {57, false, -1, Qt::IBeamCursor},     {52, false, 1, Qt::SizeVerCursor},   {52, false, 5, Qt::SizeVerCursor},
        {52, false, 3, Qt::SizeHorCursor},    {52, false, 7, Qt::SizeHorCursor},   {52, false, 2, Qt::SizeBDiagCursor},
        {52, false, 6, Qt::SizeBDiagCursor},  {52, false, 0, Qt::SizeFDiagCursor}, {52, false, 4, Qt::SizeFDiagCursor},
        {52, false, 8, Qt::ArrowCursor},      {52, false, -1, Qt::ArrowCursor},
    };
    // With these, the rows above and cursorImageCases, each code from 0 to 63 is covered; 1000
    // stands for codes beyond them. A code that gains an image or a shape has to leave this list.
    for (uint32_t code : {0u,  9u,  11u, 20u, 22u, 23u, 24u, 25u, 31u, 34u, 36u,  46u,
                          48u, 49u, 50u, 51u, 53u, 54u, 58u, 60u, 61u, 63u, 1000u})
        cases.push_back({code, false, -1, Qt::ArrowCursor});
    uiTestApplication();
    const CanvasCursors cursors(1.0);
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " handle " << c.handle << " dragged " << c.dragged);
        EXPECT_EQ(CanvasCursors::imageIndexOf(tolv::CursorKind(c.code)), -1);
        EXPECT_EQ(cursors.forCode(tolv::CursorKind(c.code), c.dragged, c.handle).shape(), c.shape);
    }
}

TEST(CanvasCursorImages, AreDrawnAtBothScalesWithInkUnderTheHotSpot)
{
    uiTestApplication();
    for (double ratio : {1.0, 2.0}) {
        const CanvasCursors cursors(ratio);
        for (size_t i = 0; i < CanvasCursors::table().size(); ++i) {
            const TCanvasCursorImage& row = CanvasCursors::table()[i];
            SCOPED_TRACE(testing::Message() << row.file << " at " << ratio);
            const QPixmap pixmap = cursors.image(int(i)).pixmap();
            ASSERT_FALSE(pixmap.isNull());
            // The pixmap grows with the ratio, 64 pixels wide at 2.0, while its device-independent
            // size stays 32 x 32. The hot spot stays in the small units too.
            EXPECT_EQ(pixmap.width(), int(32 * ratio));
            EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(32.0, 32.0));
            EXPECT_EQ(cursors.image(int(i)).hotSpot(), QPoint(row.hotX, row.hotY));
            // The acting point is drawn: some pixel touching the hot spot is mostly opaque.
            const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
            // The hot spot is scaled to real pixels before the image is read: (4, 23) becomes (8,
            // 46) at ratio 2.0, and the pixels from (7, 45) to (9, 47) are searched.
            const int hx = int(row.hotX * ratio);
            const int hy = int(row.hotY * ratio);
            int strongest = 0;
            // A hot spot at 0 has no neighbour to the left or above, so the search is cut off at
            // the edge there.
            for (int y = std::max(0, hy - 1); y <= hy + 1; ++y)
                for (int x = std::max(0, hx - 1); x <= hx + 1; ++x)
                    strongest = std::max(strongest, qAlpha(image.pixel(x, y)));
            EXPECT_GE(strongest, 128);
        }
    }
}

// A canvas window whose cursor follows the engine's tool and the bars that take the pointer.
class CanvasCursorUpdateTest : public ::testing::Test {
protected:
    // The application object has to exist before any widget is created.
    void SetUp() override
    {
        uiTestApplication();
        canvas = std::make_unique<WidgetChild>(&host);
        ASSERT_TRUE(canvas->initDocument(200, 150, 600, 2));
    }
    void TearDown() override { tolv::CMangaEngine::instance().tool()->setBrushTool(); }

    // Cursors made from images all report the same bitmap shape, so tests tell them apart by their
    // pixels. imageOf() reads the canvas's own set, so both sides are drawn at the same ratio.
    QImage shownImage() const { return canvas->cursor().pixmap().toImage(); }
    QImage imageOf(int index) const { return TWidgetChildTestProbe::cursors(*canvas).image(index).pixmap().toImage(); }

    // Declared before the canvas, which is given its address, and so destroyed after it.
    FakeCanvasHost host;
    std::unique_ptr<WidgetChild> canvas;
};

TEST_F(CanvasCursorUpdateTest, FollowsTheToolAndTheHandDrag)
{
    tolv::CMangaTool& tool = *tolv::CMangaEngine::instance().tool();
    tool.setEraserTool();
    canvas->updateCursor();
    EXPECT_EQ(canvas->cursor().hotSpot(), QPoint(1, 1));
    // The hot spot (1, 1) also belongs to the brush cursors; the image is what proves that this is
    // the eraser's.
    EXPECT_EQ(shownImage(), imageOf(CanvasCursors::imageIndexOf(tolv::CursorKind(10))));

    tool.setHandTool();
    canvas->updateCursor();
    EXPECT_EQ(canvas->cursor().shape(), Qt::OpenHandCursor);
    // The drag is set directly in the view's state, without mouse events, so that only the choice
    // of cursor is tested.
    canvasEngine(*canvas).view->control.handDragging = 1;
    canvas->updateCursor();
    EXPECT_EQ(canvas->cursor().shape(), Qt::ClosedHandCursor);
    canvasEngine(*canvas).view->control.handDragging = 0;
}

// The host's flags are switched on one after another and none is switched off, so each step shows
// which of the conditions then active wins.
TEST_F(CanvasCursorUpdateTest, BarsThatTakeThePointerComeFirst)
{
    tolv::CMangaTool& tool = *tolv::CMangaEngine::instance().tool();
    tool.setEraserTool();
    host.gradMapBar = true;
    canvas->updateCursor();
    EXPECT_EQ(canvas->cursor().shape(), Qt::ForbiddenCursor);

    host.materialPaste = true;
    canvas->updateCursor();
    // The gradient map bar is still on here, so the paste bar comes before it.
    EXPECT_EQ(shownImage(), imageOf(CanvasCursors::materialMove));
    // With a view tool the paste bar leaves the pointer to it.
    tool.setHandTool();
    EXPECT_TRUE(canvas->isViewToolCursor());
    canvas->updateCursor();
    // The paste bar steps back, but the gradient map bar does not: the result is its forbidden
    // sign, not the open hand.
    EXPECT_EQ(canvas->cursor().shape(), Qt::ForbiddenCursor);

    // Placing annotations needs both the annotation mode and the main window's button.
    host.annotationAdd = true;
    canvas->updateCursor();
    EXPECT_EQ(canvas->cursor().shape(), Qt::ForbiddenCursor);
    TWidgetChildTestProbe::setAnnotationMode(*canvas, true);
    EXPECT_TRUE(canvas->annotations().isAddingAnnotation());
    canvas->updateCursor();
    // Adding an annotation wins over both bars, which are still on, and over the hand tool.
    EXPECT_EQ(shownImage(), imageOf(CanvasCursors::annotationAdd));
}

} // namespace
