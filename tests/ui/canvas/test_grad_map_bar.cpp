/*
 * Drives the gradient-map bar over a small real canvas and checks the layer's pixels and settings,
 * the undo state and the refreshes recorded by the host. Showing the bar starts a preview on the
 * canvas that host.current names; Apply, Return or Enter then writes the map into the layer, while
 * Cancel or Esc puts the layer back. A test that builds another canvas therefore has to set
 * host.current again before it shows the bar. Blend mode and opacity go into the layer at once,
 * whereas its pixels change only on applying. The later tests edit the bar's own gradient through
 * its anchor controls, the clipboard, the preset list and the colour dialog.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

#include "engine/colour/gradient.h"
#include "engine/colour/gradient_anchor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/page/refresh_flag.h"
#include "engine/view/manga_preview.h"
#include "engine/view/manga_view.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/canvas/widget_grad_map.h"
#include "ui/common/widget_spin_slider.h"
#include "ui/gradation/widget_grad_edit.h"
#include "ui/gradation/widget_grad_map_list.h"

// A 4 x 1 canvas of black, white, half-transparent white and clear white under the bar, and a
// gradient that holds red up to 0.5 and green from there: luminance 255 reads entry 65025, which is
// green, so white turns green and black red.
class GradMapApplyTest : public ::testing::Test {
protected:
    // The order matters: the application has to exist before any widget, and the canvas has its
    // document and view before the host names it as current. A failed ASSERT here makes the test
    // body be skipped.
    void SetUp() override
    {
        uiTestApplication();
        ASSERT_TRUE(folder.isValid());
        host.dataPath = folder.path() + QStringLiteral("/");
        canvas = std::make_unique<WidgetChild>(&host);
        host.follow(*canvas);
        ASSERT_TRUE(canvas->initDocument(4, 1, 96, 2));
        canvas->resize(220, 120);
        canvas->show();
        canvas->readyToRedud = true;
        canvas->rebuildView();
        host.current = canvas.get();
        // The values are alpha, red, green, blue from the top byte down, so the four pixels differ
        // in luminance (0 against 255) and in alpha (255, 128, 0).
        layer().image32.setPixel(0, 0, 0xff000000u);
        layer().image32.setPixel(1, 0, 0xffffffffu);
        layer().image32.setPixel(2, 0, 0x80ffffffu);
        layer().image32.setPixel(3, 0, 0x00ffffffu);
        holder = std::make_unique<QWidget>();
        bar = new WidgetGradMap({&host, &host, &host}, holder.get());
        holder->show();
        // The anchors hold their colour instead of blending, so a mapped pixel is exactly red or
        // green and can be compared as a whole word. Blue lies beyond the entry that white reads,
        // so no pixel here turns blue.
        tolv::TGradient gradient;
        gradient.addColorAnchor(0xffff0000u, 1.0, 0, 0.0);
        gradient.addColorAnchor(0xff00ff00u, 1.0, 0, 0.5);
        gradient.addColorAnchor(0xff0000ffu, 1.0, 0, 1.0);
        bar->gradEdit->setGradient(gradient);
    }
    // The box handler is set outside the fixture and would outlive the test. One test installs a
    // handler that captures its own locals by reference, so it must be gone before the next test
    // starts.
    void TearDown() override { setCanvasBox({}); }

    // Looked up anew on each call, so it follows a test that replaces the canvas. Don't keep the
    // reference across such a replacement.
    tolv::CMangaLayer& layer() const { return *canvasEngine(*canvas).document->getActiveLayer(); }
    // Reads the 32-bit image in row 0, so it fits only canvases whose layer is of that kind.
    uint32_t pixel(int x) const { return layer().image32.getPixel32(x, 0); }

    QTemporaryDir folder;
    FakeCanvasHost host;
    std::unique_ptr<WidgetChild> canvas;
    // Declared after the canvas and the host, so it is destroyed before them and takes the bar
    // with it while both still exist.
    std::unique_ptr<QWidget> holder;
    // Owned by holder as its Qt parent; it must not be deleted here.
    WidgetGradMap* bar = nullptr;
};

// Alpha and mode reach the layer while the bar is open, the pixels only on Apply. A single undo
// has to bring back all three, and canUndo() being false afterwards shows that no second step was
// recorded.
TEST_F(GradMapApplyTest, ApplyMapsByLuminanceAsOneUndoStepWithTheLayerSettings)
{
    bar->show();
    ASSERT_EQ(bar->canvas.data(), canvas.get());
    EXPECT_FALSE(bar->anchorGroup->isEnabled());
    // 50 percent stores 127, which shows as 49 the next time.
    bar->opacitySlider->setValue(50);
    emit bar->opacitySlider->valueChanged(50);
    EXPECT_EQ(layer().attributes.alpha, 127);
    // The box index is one below the stored mode here: index 1 stores mode 2. Qt sends activated
    // only for a choice made by the user, so the test emits it after setCurrentIndex.
    bar->blendBox->setCurrentIndex(1);
    emit bar->blendBox->activated(1);
    EXPECT_EQ(layer().attributes.mode, 2);
    // The layer's own pixels stay while the preview shows.
    EXPECT_EQ(pixel(1), 0xffffffffu);

    QTest::mouseClick(bar->applyButton, Qt::LeftButton);
    EXPECT_FALSE(bar->isVisible());
    // The map replaces the colour under the pixel's own alpha: 0x80ffffff becomes 0x8000ff00. The
    // clear pixel, with alpha 0, keeps even its colour bits.
    EXPECT_EQ(pixel(0), 0xffff0000u);
    EXPECT_EQ(pixel(1), 0xff00ff00u);
    EXPECT_EQ(pixel(2), 0x8000ff00u);
    EXPECT_EQ(pixel(3), 0x00ffffffu);
    EXPECT_EQ(layer().attributes.alpha, 127);

    ASSERT_TRUE(canvas->undo());
    EXPECT_EQ(pixel(1), 0xffffffffu);
    // Undo goes back to the values from before the bar was shown, 255 and 1, not to those set
    // while it was open.
    EXPECT_EQ(layer().attributes.alpha, 255);
    EXPECT_EQ(layer().attributes.mode, 1);
    EXPECT_FALSE(canvasEngine(*canvas).canUndo());

    bar->show();
    layer().attributes.alpha = 127;
    // A plain hide is no cancel: the alpha of 127 stays, and the next show reads it into the
    // slider as 127 x 100 / 255 = 49.8, cut to 49.
    bar->hide();
    bar->show();
    EXPECT_EQ(bar->opacitySlider->value(), 49);
    bar->onButtonCancelClicked();
}

// With an 8-bit layer Apply still closes the preview and keeps the chosen blend mode, but it maps
// nothing and records no undo step.
TEST_F(GradMapApplyTest, OtherLayerKindsKeepTheirPixelsButNotTheirOldSettings)
{
    canvas = std::make_unique<WidgetChild>(&host);
    host.follow(*canvas);
    ASSERT_TRUE(canvas->initDocument(4, 1, 96, 1));
    canvas->show();
    // The host has to name the new canvas before the bar is shown, because the bar picks its
    // target at that moment.
    host.current = canvas.get();
    layer().image8.setPixel(1, 0, 200);
    bar->show();
    bar->blendBox->setCurrentIndex(2);
    emit bar->blendBox->activated(2);
    QTest::mouseClick(bar->applyButton, Qt::LeftButton);
    EXPECT_EQ(layer().image8.getPixel8(1, 0), 200);
    EXPECT_EQ(layer().attributes.mode, 3);
    EXPECT_FALSE(canvasEngine(*canvas).canUndo());
}

TEST_F(GradMapApplyTest, ApplyOnAnotherCanvasWaitsAndCancelPutsTheLayerBack)
{
    bar->show();
    // Stands in for a setting changed during the preview. Cancel must return it to 1, the mode the
    // layer had when the bar was shown.
    layer().attributes.mode = 7;
    // With no current canvas the bar's target no longer matches, so Apply leaves the pixels alone
    // and the bar open. Cancel still works, since it goes to the canvas the bar remembered.
    host.current = nullptr;
    QTest::mouseClick(bar->applyButton, Qt::LeftButton);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(pixel(1), 0xffffffffu);
    bar->onButtonCancelClicked();
    EXPECT_EQ(layer().attributes.mode, 1);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(host.gradMapListShown.back(), false);
}

TEST_F(GradMapApplyTest, EscCancelsAndApplyBringsTheStatusLineAndPanelsUpToDate)
{
    bar->show();
    layer().attributes.mode = 7;
    holder->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(holder.get()));
    // The key goes to the window that holds the bar, not to the bar itself, so Esc works without
    // the bar having the focus. The window has to be active first.
    QTest::keyClick(holder.get(), Qt::Key_Escape);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(layer().attributes.mode, 1);
    EXPECT_EQ(pixel(1), 0xffffffffu);

    bar->show();
    // Cleared after the show, so that whatever is recorded from here on comes from Apply.
    host.refreshes.clear();
    const int statusBefore = host.statusUpdates;
    QTest::mouseClick(bar->applyButton, Qt::LeftButton);
    ASSERT_FALSE(bar->isVisible());
    EXPECT_EQ(pixel(1), 0xff00ff00u);
    EXPECT_GT(host.statusUpdates, statusBefore);
    ASSERT_FALSE(host.refreshes.empty());
    EXPECT_NE(host.refreshes.back() & tolv::RefreshFlag::LAYER.bits(), 0u);
    EXPECT_NE(host.refreshes.back() & tolv::RefreshFlag::NAVI_R.bits(), 0u);
}

// Return or Enter anywhere in the window applies, as a dialog's default button does, and what it writes
// is what the preview showed.
TEST_F(GradMapApplyTest, ReturnAppliesWhatThePreviewShows)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        bar->show();
        // The preview has to be copied before the key is sent, since applying ends it.
        const tolv::CMangaPreview& preview = canvasEngine(*canvas).view->preview;
        std::vector<uint32_t> shown;
        for (int x = 0; x < 4; ++x)
            shown.push_back(preview.image32.getPixel32(x, 0));
        // Makes sure the preview is already mapped. Without this, a preview equal to the untouched
        // layer and an Apply that did nothing would also match each other.
        EXPECT_EQ(shown[1], 0xff00ff00u) << key;
        holder->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(holder.get()));
        QTest::keyClick(holder.get(), key);
        EXPECT_FALSE(bar->isVisible()) << key;
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(pixel(x), shown[size_t(x)]) << key << " at " << x;
        // Puts the white and black pixels back, so the second key starts from the same layer as
        // the first.
        ASSERT_TRUE(canvas->undo());
        EXPECT_EQ(pixel(1), 0xffffffffu) << key;
    }
}

// Seen at a quarter the preview shows the level the applied layer shows, though the map's steps part
// what the level averages: columns of grey 60 and 200 average to 130, which the map would make green
// at the level, while Apply makes them red and green, whose level is the mixture.
TEST_F(GradMapApplyTest, ThePreviewAtAQuarterIsTheAppliedLayersLevel)
{
    canvas = std::make_unique<WidgetChild>(&host);
    host.follow(*canvas);
    ASSERT_TRUE(canvas->initDocument(256, 256, 96, 2));
    canvas->resize(220, 120);
    canvas->show();
    canvas->readyToRedud = true;
    canvas->rebuildView();
    host.current = canvas.get();
    // Even columns are grey 60 (0x3c) and odd ones grey 200 (0xc8). Their average of 130 is just
    // over half of 255, on the green side of the step at 0.5, while 60 alone is on the red side.
    for (int32_t y = 0; y < 256; ++y)
        for (int32_t x = 0; x < 256; ++x)
            layer().image32.setPixel(x, y, x % 2 ? 0xffc8c8c8u : 0xff3c3c3cu);
    // The pixels were written straight into the full-size image, so the smaller levels are rebuilt
    // before the bar captures one of them.
    layer().rebuildPyramid();
    canvasEngine(*canvas).view->control.setZoomKeepCenter(0.25);
    // A zoom of 0.25 is two halvings, hence level 2, where the 256-pixel side is 256 >> 2 = 64.
    constexpr int32_t level = 2;
    bar->show();
    const tolv::CMangaPreview& preview = canvasEngine(*canvas).view->preview;
    ASSERT_TRUE(preview.isCaptured());
    ASSERT_EQ(preview.capturedLevel, level);
    // The captured rectangle may reach past the 64 x 64 level, so it is clipped before reading.
    // The area check below keeps the comparison from passing on no pixels at all.
    tolv::TRect shown = preview.capturedRect;
    shown.clipToSize(256 >> level, 256 >> level);
    ASSERT_GT(shown.w * shown.h, 0);
    std::vector<uint32_t> previewed;
    for (int32_t y = shown.y; y < shown.y + shown.h; ++y)
        for (int32_t x = shown.x; x < shown.x + shown.w; ++x)
            previewed.push_back(preview.image32.getPixel32(x, y));
    QTest::mouseClick(bar->applyButton, Qt::LeftButton);
    // Grey 60 turned red, which proves that Apply ran before the levels are compared.
    ASSERT_EQ(pixel(0), 0xffff0000u);
    // Builds level 2 from the mapped pixels; the comparison needs that and not the level made
    // before Apply.
    layer().rebuildPyramid();
    const tolv::CImageTile<tolv::CImage32>& applied = *layer().getLevel32(level);
    // Differences are counted and reported once, because a check for each pixel could print
    // thousands of failures. The index i relies on both loops walking the rectangle in the same
    // row order.
    int differ = 0;
    size_t i = 0;
    for (int32_t y = shown.y; y < shown.y + shown.h; ++y)
        for (int32_t x = shown.x; x < shown.x + shown.w; ++x)
            differ += previewed[i++] != applied.getPixel32(x, y);
    EXPECT_EQ(differ, 0) << "of " << previewed.size();
}

// Apply hands the canvas's filter step's flags with the layer list and the navigator's picture; a layer it
// does not map asks only for those two.
TEST_F(GradMapApplyTest, ApplyRefreshesWithWhatTheFilterStepReports)
{
    struct TCase {
        const char* what;
        // Passed to initDocument as its last argument: 2 makes a 32-bit layer, 1 an 8-bit one.
        int32_t kind;
        uint32_t flags;
    };
    const TCase cases[] = {
        // LAYER, CONTENT, NAVI_R and CHILD of a filter step.
        {"32-bit layer", 2, 0x123u},
        // LAYER and NAVI_R.
        {"8-bit layer", 1, 0x021u},
    };
    for (const TCase& c : cases) {
        canvas = std::make_unique<WidgetChild>(&host);
        host.follow(*canvas);
        ASSERT_TRUE(canvas->initDocument(4, 1, 96, c.kind));
        canvas->show();
        host.current = canvas.get();
        if (c.kind == 2)
            layer().image32.setPixel(1, 0, 0xffffffffu);
        bar->show();
        host.refreshes.clear();
        QTest::mouseClick(bar->applyButton, Qt::LeftButton);
        ASSERT_FALSE(host.refreshes.empty()) << c.what;
        // Compared for equality and not by mask, so a surplus flag fails as well. The two cases
        // differ by 0x102, the CONTENT and CHILD bits.
        EXPECT_EQ(host.refreshes.back(), c.flags) << c.what;
    }
}

TEST_F(GradMapApplyTest, TheAnchorControlsFollowTheActiveAnchor)
{
    bar->show();
    // A width of 220 leaves a track of 200 between margins of 10, which puts the anchors at 0 and
    // 0.5 on x = 10 and x = 110.
    bar->gradEdit->resize(220, 60);
    bar->gradEdit->resizeAt(1.0);
    // The middle marker at 10 + int(200 x 0.5).
    QTest::mouseClick(bar->gradEdit, Qt::LeftButton, {}, QPoint(110, 30));
    ASSERT_NE(bar->gradEdit->activeAnchor(), nullptr);
    EXPECT_TRUE(bar->anchorGroup->isEnabled());
    EXPECT_TRUE(bar->removeAnchorButton->isEnabled());
    EXPECT_EQ(bar->interpolationBox->currentData().toInt(), 0);
    EXPECT_EQ(bar->colorButton->styleSheet(),
              QStringLiteral("QToolButton{border: 1px solid #CCCCCC;background-color: rgb(0,255,0)}"
                             "QToolButton:hover {border: 1px solid #589DD0;}"));
    // "Strong" is the cosine curve, mode 2.
    bar->interpolationBox->setCurrentIndex(4);
    // The list position is not the mode: position 4 stores mode 2, and position 2 stores mode 3.
    emit bar->interpolationBox->activated(4);
    EXPECT_EQ(bar->gradEdit->activeAnchor()->type, 2);
    // Removing the active anchor leaves none active, so the whole anchor group goes back to
    // disabled.
    QTest::mouseClick(bar->removeAnchorButton, Qt::LeftButton);
    EXPECT_EQ(bar->gradEdit->gradient()->anchorCount(), 2);
    EXPECT_EQ(bar->gradEdit->activeAnchor(), nullptr);
    EXPECT_FALSE(bar->anchorGroup->isEnabled());
    // The end anchors cannot be removed.
    QTest::mouseClick(bar->gradEdit, Qt::LeftButton, {}, QPoint(10, 30));
    EXPECT_FALSE(bar->removeAnchorButton->isEnabled());
    bar->onButtonCancelClicked();
}

TEST_F(GradMapApplyTest, TheClipboardCarriesAGradientIntoTheList)
{
    WidgetGradMapList list(host.dataPath, nullptr);
    // Answers any dialog of the list with false instead of running it, since a modal dialog would
    // block the test.
    list.dialogRunner = [](QDialog&) { return false; };
    host.presetList = &list;
    // The list may already hold presets, so every later count and index is relative to this one.
    const int before = list.gradientCount();
    bar->gradEdit->gradient()->setName(u"carried");
    QTest::mouseClick(bar->exportButton, Qt::LeftButton);
    QTest::mouseClick(bar->importButton, Qt::LeftButton);
    ASSERT_EQ(list.gradientCount(), before + 1);
    // Comparing the written JSON covers everything the gradient stores, the name included, without
    // listing its fields.
    std::string exported;
    std::string imported;
    bar->gradEdit->gradient()->writeJson(exported);
    list.gradientAt(before)->writeJson(imported);
    EXPECT_EQ(imported, exported);

    std::vector<TCanvasBoxRequest> boxes;
    setCanvasBox([&](const TCanvasBoxRequest& request) {
        boxes.push_back(request);
        return QMessageBox::Close;
    });
    QApplication::clipboard()->setText(QStringLiteral("no gradient here"));
    QTest::mouseClick(bar->importButton, Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Failed to import."));
    EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
    EXPECT_EQ(list.gradientCount(), before + 1);

    // Two saves as new give two presets named "----".
    QTest::mouseClick(bar->saveNewButton, Qt::LeftButton);
    QTest::mouseClick(bar->saveNewButton, Qt::LeftButton);
    // One imported gradient and two saved ones. Equal names are allowed, and saving renames the
    // edited gradient too, from "carried" to "----".
    ASSERT_EQ(list.gradientCount(), before + 3);
    EXPECT_EQ(list.gradientAt(before + 1)->name(), u"----");
    EXPECT_EQ(list.gradientAt(before + 2)->name(), u"----");
    EXPECT_EQ(bar->gradEdit->gradient()->name(), u"----");
    // The list is a local object, so the host has to let go of it before it is destroyed.
    host.presetList = nullptr;
}

TEST_F(GradMapApplyTest, FlipInterpolateAllAndHueEditTheWholeGradient)
{
    bar->show();
    QTest::mouseClick(bar->flipButton, Qt::LeftButton);
    // Taken once and read after each later edit, so those edits have to change this gradient in
    // place.
    const tolv::TGradient& gradient = *bar->gradEdit->gradient();
    ASSERT_EQ(gradient.anchorCount(), 3);
    // Flipping turns each position p into 1 - p and so reverses the order: blue at 0.9999 comes
    // first at 0.0001, and red moves from 0 to 1.
    EXPECT_EQ(gradient.anchorAt(0)->color, 0xff0000ffu);
    EXPECT_EQ(gradient.anchorAt(2)->color, 0xffff0000u);
    // The blue end was added to a gradient that had anchors, so it sat at 0.9999 inside the end.
    EXPECT_NEAR(gradient.anchorAt(0)->pos, 0.0001, 1e-12);
    EXPECT_EQ(gradient.anchorAt(2)->pos, 1.0);
    // The anchor group, which holds the button, works once an anchor is active. "Weak" is the
    // gentler S-curve, mode 3, for every anchor.
    bar->gradEdit->bar.setSelectedAnchor(gradient.anchorAt(1));
    bar->UpdateControl();
    ASSERT_TRUE(bar->interpolateAllButton->isEnabled());
    // No activated signal follows, so it is the button that reads the box and gives mode 3 to all
    // three anchors.
    bar->interpolationBox->setCurrentIndex(2);
    QTest::mouseClick(bar->interpolateAllButton, Qt::LeftButton);
    for (int32_t i = 0; i < gradient.anchorCount(); ++i)
        EXPECT_EQ(gradient.anchorAt(i)->type, 3);
    bar->hueSlider->setValue(120);
    emit bar->hueSlider->valueChanging(120);
    EXPECT_EQ(gradient.hue(), 120);
    bar->onButtonCancelClicked();
}

// The colour button's dialog: its live colour shows at once; OK keeps the chosen red, green and blue
// under the anchor's own alpha byte, Cancel puts the old colour back.
TEST_F(GradMapApplyTest, TheAnchorColourDialogKeepsOrRestoresTheColour)
{
    bar->show();
    tolv::TGradientAnchor* middle = bar->gradEdit->gradient()->anchorAt(1);
    // An alpha byte of 0x80 shows whether the dialog's opaque colours overwrite the alpha.
    middle->color = 0x8000ff00u;
    bar->gradEdit->bar.setSelectedAnchor(middle);
    bar->UpdateControl();
    struct Case {
        bool accept;
        uint32_t after;
    };
    // The second case starts from the colour the first one accepted, which is why Cancel also ends
    // at 0x80123456.
    for (const Case c : {Case{true, 0x80123456u}, Case{false, 0x80123456u}}) {
        uint32_t live = 0;
        // The click below does not return until the modal dialog closes, so the steps are queued
        // first and run inside the dialog's own event loop. The captured locals stay alive for
        // that whole time.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->setCurrentColor(QColor(0x65, 0x43, 0x21));
            live = middle->color;
            if (c.accept) {
                // Differs from the live colour, so the result shows that OK takes the last choice.
                dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
                dialog->accept();
            } else {
                dialog->reject();
            }
        });
        QTest::mouseClick(bar->colorButton, Qt::LeftButton);
        EXPECT_EQ(live, 0x80654321u) << c.accept;
        EXPECT_EQ(middle->color, c.after) << c.accept;
    }
    // 0x12, 0x34 and 0x56 are 18, 52 and 86: after the cancel the button shows the restored colour
    // as well.
    EXPECT_TRUE(bar->colorButton->styleSheet().contains(QStringLiteral("rgb(18,52,86)")));
    bar->onButtonCancelClicked();
}
