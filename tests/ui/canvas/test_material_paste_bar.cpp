/*
 * Takes the floating paste bar from the drop of a picture file to OK or to one of the ways out, on
 * a real canvas window. beginPaste loads the file and captures a preview; drags on the canvas and
 * the bar's sliders then adjust the paste without touching the layer. OK draws it as one undo
 * step, and every other exit has to leave the history empty. Host, canvas and bar are tied
 * together by the materialPasteOwns callback, which tells whether the bar currently targets a
 * given canvas.
 */
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QImage>
#include <QKeyEvent>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/tool/manga_material_paste.h"
#include "engine/view/manga_view.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/canvas/widget_material_paste.h"
#include "ui/common/widget_combo_slider.h"

namespace {

// A host whose paste bar is real.
class PasteBarHost : public FakeCanvasHost {
public:
    // The callback tests bar first because canvases exist before the bar is made and after it is
    // gone; the answer is then false. It captures this, so the host must stay at one address.
    PasteBarHost()
    {
        surroundings().materialPasteOwns = [this](const WidgetChild* canvas) {
            return bar && bar->targetCanvas() == canvas;
        };
    }

    // A reference to the slot in surroundings(), not a copy: assigning host.bar changes what users
    // of that slot see. It is bound before the constructor body runs.
    WidgetMaterialPaste*& bar = surroundings().materialPasteBar;
};

class MaterialPasteBarTest : public ::testing::Test {
protected:
    // The picture is written before any paste needs it, and the bar is entered in the host last,
    // once it is fully built.
    void SetUp() override
    {
        uiTestApplication();
        ASSERT_TRUE(dir.isValid());
        host.dataPath = dir.path() + QLatin1Char('/');
        // One opaque colour in a lossless format, so a drawn pixel can be compared exactly.
        QImage picture(2, 2, QImage::Format_ARGB32);
        picture.fill(0xFF336699u);
        ASSERT_TRUE(picture.save(material(), "PNG"));
        canvas = makeCanvas();
        host.current = canvas.get();
        bar = std::make_unique<WidgetMaterialPaste>(TFloatingBarHost{&host, &host}, nullptr);
        host.bar = bar.get();
    }
    // The host forgets the bar first, so the callback cannot reach it while it is being destroyed.
    // The bar then goes before the canvases it may target.
    void TearDown() override
    {
        host.bar = nullptr;
        bar.reset();
        other.reset();
        canvas.reset();
    }
    // Uses EXPECT because gtest's ASSERT macros work only in functions that return void.
    std::unique_ptr<WidgetChild> makeCanvas()
    {
        auto made = std::make_unique<WidgetChild>(&host);
        host.follow(*made);
        EXPECT_TRUE(made->initDocument(64, 48, 600, 2));
        made->resize(320, 240);
        made->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(made.get()));
        made->readyToRedud = true;
        made->rebuildView();
        return made;
    }
    QString material() const { return dir.filePath(QStringLiteral("tone.png")); }
    const tolv::CMangaMaterialPaste& tool() const { return *bar->pasteTool(); }
    // Counts the undo steps of the main canvas only, not those of other.
    int entries() const { return canvasEngine(*canvas).history->getUndoCount(); }
    // Hands the key straight to the canvas's input handler, so the result does not depend on
    // keyboard focus.
    void key(int code)
    {
        QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier);
        canvas->input().keyPress(&event);
    }

    QTemporaryDir dir;
    PasteBarHost host;
    std::unique_ptr<WidgetChild> canvas;
    std::unique_ptr<WidgetChild> other;
    std::unique_ptr<WidgetMaterialPaste> bar;
};

TEST_F(MaterialPasteBarTest, APasteStartsAtTheDropPointWithFreshSliders)
{
    EXPECT_EQ(bar->mRot->mSlider->minimum(), -180);
    EXPECT_EQ(bar->mRot->mSlider->maximum(), 180);
    EXPECT_EQ(bar->mZoom->mSlider->minimum(), 10);
    EXPECT_EQ(bar->mZoom->mSlider->maximum(), 200);
    bar->beginPaste(*canvas, 20, 10, material(), false);
    ASSERT_TRUE(bar->isActive());
    EXPECT_EQ(bar->targetCanvas(), canvas.get());
    EXPECT_FALSE(bar->isHidden());
    EXPECT_TRUE(canvasEngine(*canvas).view->preview.isCaptured());
    // Moves both sliders off their start values; otherwise the reset by the second drop could not
    // be seen.
    bar->mRot->showValue(45);
    bar->mZoom->showValue(150);
    // A second drop cancels the first and starts over.
    bar->beginPaste(*canvas, 30, 5, material(), false);
    EXPECT_TRUE(bar->isActive());
    EXPECT_EQ(bar->mRot->value(), 0);
    EXPECT_EQ(bar->mZoom->value(), 100);
    EXPECT_EQ(tool().centreX(), 30.0);
    EXPECT_EQ(tool().centreY(), 5.0);
}

TEST_F(MaterialPasteBarTest, PressDragsAndReleaseMoveByTheWholeTravel)
{
    bar->beginPaste(*canvas, 20, 10, material(), false);
    ASSERT_TRUE(bar->isActive());
    const double zoom = canvasEngine(*canvas).view->transform.zoom;
    const double r = canvas->viewRatio();
    // Hovering moves nothing.
    QTest::mouseMove(canvas.get(), QPoint(100, 100));
    EXPECT_EQ(tool().centreX(), 20.0);
    QTest::mousePress(canvas.get(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseMove(canvas.get(), QPoint(110, 104));
    QTest::mouseMove(canvas.get(), QPoint(120, 108));
    QTest::mouseRelease(canvas.get(), Qt::LeftButton, Qt::NoModifier, QPoint(124, 110));
    // Only the way from press (100, 100) to release (124, 110) counts, and the release adds its
    // own last 4 and 2 pixels. Window pixels become document pixels through r / zoom: with a ratio
    // of 1 and a zoom of 0.5, 24 would move the centre by 48.
    EXPECT_NEAR(tool().centreX(), 20 + 24 * r / zoom, 1e-6);
    EXPECT_NEAR(tool().centreY(), 10 + 10 * r / zoom, 1e-6);
    // The engine saw none of it.
    EXPECT_EQ(entries(), 0);
}

TEST_F(MaterialPasteBarTest, OkDrawsOneUndoStepAndRefreshesTheNavigator)
{
    bar->beginPaste(*canvas, 20, 10, material(), false);
    bar->mZoom->mSlider->setValue(50);
    bar->buttonBox->button(QDialogButtonBox::Ok)->click();
    EXPECT_FALSE(bar->isActive());
    EXPECT_TRUE(bar->isHidden());
    EXPECT_FALSE(canvasEngine(*canvas).view->preview.isCaptured());
    ASSERT_EQ(entries(), 1);
    EXPECT_EQ(canvasEngine(*canvas).history->entryAt(0).name, "Fill (Texture)");
    ASSERT_FALSE(host.refreshes.empty());
    // A mask test, so other refresh flags may be set alongside this one.
    EXPECT_TRUE(host.refreshes.back() & 0x20);
    tolv::CMangaLayer* layer = canvasEngine(*canvas).document->getActiveLayer();
    // The drop point shows the picture's colour even at 50 percent, and undo returns it to 0, the
    // clear pixel it was before.
    EXPECT_EQ(layer->image32.getPixel32(20, 10), 0xFF336699u);
    canvas->undo();
    EXPECT_EQ(layer->image32.getPixel32(20, 10), 0u);
}

TEST_F(MaterialPasteBarTest, EveryWayOutCancelsAndDrawsNothing)
{
    // Each new start also shows that the exit before it left the bar ready for use. The ASSERT
    // inside ends only the lambda, not the test.
    const auto start = [this] {
        bar->beginPaste(*canvas, 20, 10, material(), false);
        ASSERT_TRUE(bar->isActive());
    };
    start();
    key(Qt::Key_Escape);
    EXPECT_FALSE(bar->isActive());
    EXPECT_FALSE(canvasEngine(*canvas).view->preview.isCaptured());

    start();
    QTest::mouseDClick(canvas.get(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_FALSE(bar->isActive());

    start();
    bar->buttonBox->button(QDialogButtonBox::Cancel)->click();
    EXPECT_FALSE(bar->isActive());

    // After a switch to another canvas, the next bar action cancels instead of acting there.
    start();
    other = makeCanvas();
    host.current = other.get();
    // The paste belongs to the first canvas while the host now names the other one. The slider's
    // signal makes the bar notice this and cancel, and the other canvas gets no preview.
    bar->mRot->mSlider->setValue(90);
    emit bar->mRot->valueChanged(90);
    EXPECT_FALSE(bar->isActive());
    EXPECT_FALSE(canvasEngine(*other).view->preview.isCaptured());
    host.current = canvas.get();

    start();
    // Closing hides the window but does not destroy the object, so entries() can still read its
    // history. The count of 0 covers all the exits above.
    canvas->close();
    EXPECT_FALSE(bar->isActive());
    EXPECT_EQ(entries(), 0);
}

TEST_F(MaterialPasteBarTest, AFailedStartLeavesNoPasteBehind)
{
    bar->beginPaste(*canvas, 20, 10, dir.filePath(QStringLiteral("missing.png")), false);
    EXPECT_FALSE(bar->isActive());
    EXPECT_TRUE(bar->isHidden());
    // The canvas takes its pointer again: no bar owns it.
    EXPECT_FALSE(host.surroundings().materialPasteOwns(canvas.get()));
    // Return without a paste only hides the bar.
    key(Qt::Key_Return);
    EXPECT_FALSE(bar->isActive());
    EXPECT_EQ(entries(), 0);
}

} // namespace
