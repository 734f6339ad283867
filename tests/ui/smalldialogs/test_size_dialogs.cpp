/*
 * Tests the canvas size and image size dialogs, first alone and then through the commands of a
 * real canvas. The fixture's window opens a document, a dialog is built on it, text is typed or
 * buttons are clicked, and the fields are compared as strings in pixels, centimetres and inches.
 * The preview is checked apart from the dialogs, by its outline rectangle and its rendered pixels.
 * The last test installs the dialogs behind the canvas commands and judges them by the undo
 * history and the document, and TearDown removes them again.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "tests/ui/smalldialogs/small_dialog_test_window.h"
#include "ui/canvas/canvas_command_dialogs.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/smalldialogs/dialog_resize.h"
#include "ui/smalldialogs/dialog_reso.h"
#include "ui/smalldialogs/size_dialogs.h"
#include "ui/smalldialogs/widget_resize_image.h"

namespace {

// Types the text into the field as a user would: the field's textEdited reaches the dialog.
void type(QLineEdit* field, const QString& text)
{
    // setText() does not emit textEdited, so the signal is emitted by hand. This also reaches
    // fields that are disabled because another unit is chosen.
    field->setText(text);
    emit field->textEdited(text);
}

// Expected texts of one dimension. They are compared as strings, so "2" as typed and "2.000" as
// derived are different results, and "" means an emptied field.
struct TShown {
    const char* px;
    const char* cm;
    const char* inch;
};

void expectDimension(const SizeFields::TDimension& d, const TShown& shown, const char* what)
{
    EXPECT_EQ(d.px->text(), QString::fromLatin1(shown.px)) << what;
    EXPECT_EQ(d.cm->text(), QString::fromLatin1(shown.cm)) << what;
    EXPECT_EQ(d.inch->text(), QString::fromLatin1(shown.inch)) << what;
}

bool okEnabled(QDialogButtonBox* buttons)
{
    return buttons->button(QDialogButtonBox::Ok)->isEnabled();
}

class SizeDialogsTest : public ::testing::Test {
protected:
    // The window holds one canvas at a time and each call replaces it, so a document reference
    // from an earlier call must not be used after the next one.
    tolv::CMangaDocument& documentOf(int width, int height, int dpi)
    {
        WidgetChild& canvas = window.open(width, height, dpi);
        return *canvasEngine(canvas).document;
    }
    // Runs the canvas command while answer works the modal dialog.
    template <class Dialog>
    void runModal(const std::function<void()>& command, const std::function<void(Dialog&)>& answer)
    {
        bool answered = false;
        // The zero timer is queued before the command starts and fires inside the dialog's own
        // event loop. The captures by reference hold because command() blocks until the dialog
        // closes, so answer has to accept or reject it.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            // A failed assertion leaves only this lambda, not the test; answered then stays false
            // and the check after the command fails too.
            ASSERT_NE(dialog, nullptr);
            answered = true;
            answer(*dialog);
        });
        command();
        EXPECT_TRUE(answered);
    }
    void TearDown() override
    {
        // The installed dialogs are kept outside the fixture, so they are cleared here to keep one
        // test from affecting the next.
        setCanvasResizeDialog({});
        setResolutionDialog({});
    }

    SmallDialogTestWindow window;
};

TEST_F(SizeDialogsTest, CanvasSizeShowsTheCanvasInEveryUnit)
{
    tolv::CMangaDocument& document = documentOf(1600, 1200, 600);
    DialogResize dialog(&document);
    dialog.setSize(1600, 1200);
    // 1600 px / 600 dpi = 2.667 inch, and times 2.54 that is 6.77, shown as 6.8 cm.
    expectDimension(dialog.fields->width, {"1600", "6.8", "2.667"}, "width");
    expectDimension(dialog.fields->height, {"1200", "5.1", "2.000"}, "height");
    EXPECT_TRUE(dialog.anchors[4]->isChecked());
    // Anchors are numbered row by row from the top left: 0 is top left, 3 middle left, 4 the
    // centre and 8 bottom right.
    EXPECT_EQ(dialog.anchor(), 4);
    EXPECT_TRUE(dialog.deleteOutsideCanvas());
    EXPECT_TRUE(okEnabled(dialog.buttons));
    EXPECT_TRUE(dialog.fields->width.px->isEnabled());
    EXPECT_FALSE(dialog.fields->width.cm->isEnabled());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Canvas Size"));
    // Only the chosen unit's fields take input.
    dialog.fields->unitButtons[1]->click();
    // Unit button 1 is centimetres, and one click switches the width and the height together.
    EXPECT_FALSE(dialog.fields->width.px->isEnabled());
    EXPECT_TRUE(dialog.fields->width.cm->isEnabled());
    EXPECT_TRUE(dialog.fields->height.cm->isEnabled());
    EXPECT_FALSE(dialog.fields->height.inch->isEnabled());
}

TEST_F(SizeDialogsTest, CanvasSizeDerivesEachDimensionAndHoldsItToTheLargestCanvas)
{
    tolv::CMangaDocument& document = documentOf(1600, 1200, 600);
    DialogResize dialog(&document);
    dialog.setSize(1600, 1200);
    // 90 cm at 600 dpi: int(600 x 90 / 2.54) = 21259, held to 20000 = 84.7 cm, 33.333 inch.
    type(dialog.fields->width.cm, QStringLiteral("90"));
    // Holding to the limit rewrites the edited field too: the typed 90 becomes 84.7.
    expectDimension(dialog.fields->width, {"20000", "84.7", "33.333"}, "90 cm");
    // The height is not linked to the width.
    expectDimension(dialog.fields->height, {"1200", "5.1", "2.000"}, "height kept");
    // 2 inch: 1200 px, 5.1 cm.
    type(dialog.fields->height.inch, QStringLiteral("2"));
    // Within the limit the edited field keeps its text as typed, 2 and not 2.000; only the other
    // two are derived.
    expectDimension(dialog.fields->height, {"1200", "5.1", "2"}, "2 inch");
    // 0.0 cm empties the two others and blocks OK; accepting then does nothing.
    type(dialog.fields->height.cm, QStringLiteral("0.0"));
    expectDimension(dialog.fields->height, {"", "0.0", ""}, "0.0 cm");
    EXPECT_FALSE(okEnabled(dialog.buttons));
    // Calling accept() directly goes past the disabled OK button, so the dialog itself has to
    // refuse the empty size.
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    type(dialog.fields->height.px, QStringLiteral("300"));
    expectDimension(dialog.fields->height, {"300", "1.3", "0.500"}, "300 px");
    EXPECT_TRUE(okEnabled(dialog.buttons));
}

TEST_F(SizeDialogsTest, CanvasSizeFitsTheComicGuideAndSwapsWithinTheLargestCanvas)
{
    struct TCase {
        const char* what;
        double outerWidth;
        double outerHeight;
        // A spread is two pages, the spine and the bleed on both sides: 2 x 18.2 + 1.0 + 2 x 0.3 =
        // 38.0 cm. One page leaves out the spine: 18.2 + 0.6 = 18.8 cm. The height is 25.7 + 0.6 =
        // 26.3 cm either way.
        bool spread;
        TShown width;
        TShown height;
    };
    // At 600 dpi: 38.0 cm = int(600 x 38 / 2.54) = 8976 px, 26.3 cm = 6212 px; a guide of more than
    // 20000 px is held to it like a typed size.
    const TCase cases[] = {
        {"spread", 18.2, 25.7, true, {"8976", "38.0", "14.961"}, {"6212", "26.3", "10.354"}},
        {"one page", 18.2, 25.7, false, {"4440", "18.8", "7.402"}, {"6212", "26.3", "10.354"}},
        {"huge spread", 100.0, 25.7, true, {"20000", "84.7", "33.333"}, {"6212", "26.3", "10.354"}},
    };
    for (const TCase& c : cases) {
        tolv::CMangaDocument& document = documentOf(1600, 1200, 600);
        document.comicGuide.present = 1;
        document.comicGuide.spread = c.spread ? 1 : 0;
        document.comicGuide.outerWidth = c.outerWidth;
        document.comicGuide.outerHeight = c.outerHeight;
        document.comicGuide.spineWidth = 1.0;
        document.comicGuide.bleed = 0.3;
        DialogResize dialog(&document);
        dialog.setSize(1600, 1200);
        // click() does nothing on a disabled button, so the test stops here rather than comparing
        // sizes that were never fitted.
        ASSERT_TRUE(dialog.fitButton->isEnabled());
        dialog.fitButton->click();
        expectDimension(dialog.fields->width, c.width, c.what);
        expectDimension(dialog.fields->height, c.height, c.what);
    }
    tolv::CMangaDocument& document = documentOf(1600, 1200, 600);
    DialogResize dialog(&document);
    dialog.setSize(1600, 1200);
    dialog.swapButton->click();
    expectDimension(dialog.fields->width, {"1200", "5.1", "2.000"}, "swapped width");
    expectDimension(dialog.fields->height, {"1600", "6.8", "2.667"}, "swapped height");
    // A side beyond the largest canvas is held to it when swapped.
    dialog.setSize(30000, 100);
    dialog.swapButton->click();
    EXPECT_EQ(dialog.fields->width.px->text(), QStringLiteral("100"));
    EXPECT_EQ(dialog.fields->height.px->text(), QStringLiteral("20000"));
}

TEST_F(SizeDialogsTest, CanvasSizeWithoutADocumentWorksAtSeventyTwoDpi)
{
    // A null document is accepted: the dialog falls back to 72 dpi and, having no comic guide,
    // offers no fit.
    DialogResize dialog(nullptr);
    EXPECT_EQ(dialog.workingDpi(), 72);
    EXPECT_FALSE(dialog.fitButton->isEnabled());
    dialog.setSize(720, 144);
    expectDimension(dialog.fields->width, {"720", "25.4", "10.000"}, "72 dpi");
    // A side of 0 fills nothing.
    dialog.setSize(0, 50);
    // The whole call is ignored, not just the zero side: the valid 50 is dropped and the height
    // stays 144.
    EXPECT_EQ(dialog.fields->height.px->text(), QStringLiteral("144"));
}

TEST_F(SizeDialogsTest, ThePreviewOutlinesTheNewCanvasWhereTheAnchorPutsIt)
{
    // 400 x 200 in a 200 x 200 view: a 200 x 100 thumbnail at (0, 50), half a view pixel per document pixel.
    tolv::CMangaDocument& document = documentOf(400, 200, 600);
    document.checkerBG = 0;
    document.getActiveLayer()->image32.fillRect(0, 0, 400, 200, 0xFF0000FFu);
    // The fill writes straight into the layer's image, so the pyramid is rebuilt before the
    // preview is given the document.
    document.getActiveLayer()->rebuildPyramid();
    WidgetResizeImage preview;
    // All coordinates below assume a view 200 pixels wide.
    ASSERT_EQ(preview.viewImage().width, 200);
    preview.setDocument(document);
    struct TCase {
        const char* what;
        int anchor;
        int width;
        int height;
        // In view pixels, whereas width and height above are document pixels.
        tolv::TRect outline;
    };
    // The new size is halved and then placed against the thumbnail. Centred, 200 x 100 becomes 100
    // x 50 at x = (200 - 100) / 2 = 50 and y = 50 + (100 - 50) / 2 = 75. For the larger canvas,
    // 400 x 200 ending at (200, 150) starts at (-200, -50).
    const TCase cases[] = {
        // Half the canvas, bottom right: flush with the thumbnail's right and bottom edges.
        {"smaller, bottom right", 8, 200, 100, tolv::TRect(100, 100, 100, 50)},
        // Twice the canvas, bottom right: beyond the thumbnail to the left and top.
        {"larger, bottom right", 8, 800, 400, tolv::TRect(-200, -50, 400, 200)},
        {"smaller, top left", 0, 200, 100, tolv::TRect(0, 50, 100, 50)},
        {"smaller, centre", 4, 200, 100, tolv::TRect(50, 75, 100, 50)},
    };
    for (const TCase& c : cases) {
        preview.setTarget(c.anchor, c.width, c.height);
        const tolv::TRect r = preview.targetRect();
        EXPECT_EQ(r.x, c.outline.x) << c.what;
        EXPECT_EQ(r.y, c.outline.y) << c.what;
        EXPECT_EQ(r.w, c.outline.w) << c.what;
        EXPECT_EQ(r.h, c.outline.h) << c.what;
    }
    // Drawn: red at half opacity on the edge over the blue thumbnail, white at half opacity inside it.
    preview.setTarget(8, 200, 100);
    preview.render();
    const auto channels = [&](int x, int y) { return preview.viewImage().getPixel(x, y) & 0xFFFFFFu; };
    // Allows each colour channel to be off by one, because half of 255 can round to 0x7F or 0x80.
    const auto near = [](uint32_t got, uint32_t want) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)) > 1)
                return false;
        return true;
    };
    // The outline covers x 100 to 199 and y 100 to 149, so this point is on the top edge and (199,
    // 149) is the last corner pixel. One row down, at y 101, the white inside begins.
    EXPECT_TRUE(near(channels(150, 100), 0x80007Fu)) << std::hex << channels(150, 100);
    EXPECT_TRUE(near(channels(199, 149), 0x80007Fu)) << std::hex << channels(199, 149);
    EXPECT_TRUE(near(channels(150, 101), 0x8080FFu)) << std::hex << channels(150, 101);
    // One row above the outline and a point to its left: the thumbnail must be untouched there, so
    // the match is exact.
    EXPECT_EQ(channels(150, 99), 0x0000FFu);
    EXPECT_EQ(channels(50, 120), 0x0000FFu);
}

TEST_F(SizeDialogsTest, ImageSizeKeepsTheProportionsWithinTheLargestCanvas)
{
    tolv::CMangaDocument& document = documentOf(1600, 1200, 600);
    DialogReso dialog;
    dialog.setDocument(document);
    EXPECT_EQ(dialog.maxWidth(), 20000);
    // The document is 4:3, so a width held to 20000 limits the height to 20000 x 1200 / 1600 =
    // 15000.
    EXPECT_EQ(dialog.maxHeight(), 15000);
    EXPECT_EQ(dialog.currentDpiLabel->text(), QStringLiteral("600"));
    EXPECT_EQ(dialog.percentBox->currentText(), QStringLiteral("200"));
    type(dialog.fields->width.px, QStringLiteral("4000"));
    expectDimension(dialog.fields->height, {"3000", "12.7", "5.000"}, "4000 wide");
    // 200 % four times: 3200 x 2400, 6400 x 4800, 12800 x 9600, 25600 x 19200 held to 20000 x 15000.
    dialog.onResetButtonClicked();
    // The percentage applies to the size now in the fields, not to the document's, so repeated
    // clicks multiply. The reset before it brings back 1600 x 1200.
    dialog.applyButton->click();
    EXPECT_EQ(dialog.widthPx(), 3200);
    EXPECT_EQ(dialog.heightPx(), 2400);
    for (int i = 0; i < 3; ++i)
        dialog.applyButton->click();
    EXPECT_EQ(dialog.widthPx(), 20000);
    EXPECT_EQ(dialog.heightPx(), 15000);
    // Without the proportions: one fit button, no percentage, 20000 for both.
    dialog.show();
    dialog.constrainBox->click();
    // isVisible() is false for every child of a hidden window, so the dialog has to be shown
    // before these checks.
    EXPECT_FALSE(dialog.percentRow->isVisible());
    EXPECT_TRUE(dialog.fitOneRow->isVisible());
    EXPECT_FALSE(dialog.fitPairRow->isVisible());
    EXPECT_EQ(dialog.maxHeight(), 20000);
    type(dialog.fields->height.px, QStringLiteral("18000"));
    // The width stays at 20000 because the sides are no longer linked, and 18000 passes although
    // it is above the earlier height limit of 15000.
    EXPECT_EQ(dialog.widthPx(), 20000);
    EXPECT_EQ(dialog.heightPx(), 18000);
    // Text that is no number scales to nothing, which blocks OK.
    dialog.constrainBox->click();
    dialog.percentBox->setEditText(QStringLiteral("abc"));
    dialog.applyButton->click();
    EXPECT_EQ(dialog.fields->width.px->text(), QStringLiteral("0"));
    EXPECT_TRUE(dialog.fields->width.cm->text().isEmpty());
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

TEST_F(SizeDialogsTest, ImageSizeResolutionKeepsThePrintOrThePixelSize)
{
    struct TCase {
        const char* what;
        int width;
        int height;
        int dpi;
        // When set, the centimetres are kept and the pixels recalculated; otherwise the pixels
        // stay and the print size changes, as in 1600 / 300 = 5.333 inch.
        bool fixedPrint;
        const char* newDpi;
        TShown shownWidth;
        TShown shownHeight;
    };
    // Fixed print starts from the rounded centimetres in the fields, which is why halving 600 dpi
    // gives 803 px and not 800.
    const TCase cases[] = {
        // From the 6.8 cm shown: int(300 x 6.8 / 2.54) = 803.
        {"fixed print", 1600, 1200, 600, true, "300", {"803", "6.8", "2.677"}, {"602", "5.1", "2.008"}},
        {"fixed pixels", 1600, 1200, 600, false, "300", {"1600", "13.5", "5.333"}, {"1200", "10.2", "4.000"}},
        // 84.7 x 42.3 cm at 900 dpi would be 30011 x 14988: both shrink by 20000 / 30011 to 20000 x 9988.
        {"beyond the largest canvas",
         10000,
         5000,
         300,
         true,
         "900",
         {"20000", "56.4", "22.222"},
         {"9988", "28.2", "11.098"}},
    };
    for (const TCase& c : cases) {
        tolv::CMangaDocument& document = documentOf(c.width, c.height, c.dpi);
        DialogReso dialog;
        dialog.setDocument(document);
        // The mode is set first because typing the resolution is what triggers the recalculation.
        dialog.fixedPrintBox->setChecked(c.fixedPrint);
        type(dialog.dpiField, QString::fromLatin1(c.newDpi));
        expectDimension(dialog.fields->width, c.shownWidth, c.what);
        expectDimension(dialog.fields->height, c.shownHeight, c.what);
        EXPECT_EQ(dialog.workingDpi(), QString::fromLatin1(c.newDpi).toInt()) << c.what;
    }
    tolv::CMangaDocument& document = documentOf(1600, 1200, 600);
    DialogReso dialog;
    dialog.setDocument(document);
    // An empty resolution blocks OK and keeps the working resolution.
    type(dialog.dpiField, QString());
    EXPECT_FALSE(okEnabled(dialog.buttons));
    EXPECT_EQ(dialog.workingDpi(), 600);
}

// The size commands of a real canvas with the installed dialogs.
TEST_F(SizeDialogsTest, TheCanvasCommandsApplyOnlyWhatChanged)
{
    installSizeDialogs();
    WidgetChild& canvas = window.open(1600, 1200, 600);
    tolv::CMangaUndo& history = *canvasEngine(canvas).history;
    // Later counts are relative to this one, so entries made while opening the canvas do not
    // matter.
    const int32_t entries = history.getUndoCount();
    // Same size, delete off: nothing.
    runModal<DialogResize>([&] { canvas.edit().resizeCanvas(); },
                           [](DialogResize& d) {
                               // Deleting outside the canvas is on by default, so it is switched
                               // off to leave the command nothing to do.
                               d.deleteBox->setChecked(false);
                               d.accept();
                           });
    EXPECT_EQ(history.getUndoCount(), entries);
    // A new resolution alone: one resolution entry, the pixels kept.
    runModal<DialogReso>([&] { canvas.edit().changeResolution(); },
                         [](DialogReso& d) {
                             // With the print size fixed, 350 dpi would also change the pixels, to
                             // int(350 x 6.8 / 2.54) = 937 wide.
                             d.fixedPrintBox->setChecked(false);
                             type(d.dpiField, QStringLiteral("350"));
                             d.accept();
                         });
    // The next line reads the newest entry, so the test stops here if none was added.
    ASSERT_EQ(history.getUndoCount(), entries + 1);
    // The head is one past the last applied entry, hence the - 1.
    EXPECT_EQ(history.entryAt(history.getHead() - 1).kind, tolv::UndoKind::resolution);
    EXPECT_EQ(canvasEngine(canvas).document->getDpi(), 350u);
    EXPECT_EQ(canvasEngine(canvas).document->width, 1600);
    // A wider canvas anchored at the left.
    runModal<DialogResize>([&] { canvas.edit().resizeCanvas(); },
                           [](DialogResize& d) {
                               type(d.fields->width.px, QStringLiteral("2000"));
                               // Anchor 3 is middle left, so the 400 new columns go on the right.
                               d.anchors[3]->click();
                               d.accept();
                           });
    EXPECT_EQ(canvasEngine(canvas).document->width, 2000);
    EXPECT_EQ(canvasEngine(canvas).document->height, 1200);
    // Resizing adds a single entry, although both the width and the anchor were changed.
    EXPECT_EQ(history.getUndoCount(), entries + 2);
    // Cancel changes nothing.
    runModal<DialogReso>([&] { canvas.edit().changeResolution(); }, [](DialogReso& d) { d.reject(); });
    EXPECT_EQ(history.getUndoCount(), entries + 2);
}

} // namespace
