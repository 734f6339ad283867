/*
 * Checks the option widgets for JPEG, TIFF and WebP, then the save dialogs built around such
 * choices. A dialog is filled by showChoices() from a TImageSaveChoices and written back by
 * readChoices(), and askSaveOptionsWithDialogs() joins both steps around a modal dialog. The last
 * test answers that modal dialog from a timer. Positions and the main window are kept outside the
 * dialogs, so the position test clears the old positions first and the window pointers at its end.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTimer>

#include <memory>

#include "app/app_context.h"
#include "tests/support/ui_test_application.h"
#include "ui/common/window_services.h"
#include "ui/dialogs/dialog_position.h"
#include "ui/dialogs/dialog_save_options.h"
#include "ui/dialogs/widget_jpeg_options.h"
#include "ui/dialogs/widget_tiff_options.h"
#include "ui/dialogs/widget_webp_options.h"

static QApplication& dialogTestApplication()
{
    return uiTestApplication();
}

namespace {

// Returns an empty string when no label holds a number, so a missing value label fails the
// comparison instead of crashing the test.
QString valueLabelText(QWidget& widget)
{
    // The value label is the one label whose text is a number.
    for (QLabel* label : widget.findChildren<QLabel*>()) {
        bool number = false;
        label->text().toInt(&number);
        if (number)
            return label->text();
    }
    return QString();
}

} // namespace

TEST(WidgetJpegOptions, QualityIsHeldToFiveToOneHundred)
{
    dialogTestApplication();
    // The value passed to the setter and the one the widget is expected to keep, which differ just
    // outside 5 to 100.
    struct TCase {
        int asked;
        int held;
    };
    const TCase cases[] = {{0, 5}, {3, 5}, {5, 5}, {73, 73}, {100, 100}, {150, 100}};
    for (const TCase& c : cases) {
        WidgetJpegOptions options;
        QSignalSpy changed(&options, &WidgetJpegOptions::changed);
        options.setQuality(c.asked);
        EXPECT_EQ(options.quality(), c.held) << c.asked;
        EXPECT_EQ(valueLabelText(options), QString::number(c.held)) << c.asked;
        // At least one signal is required; the exact number is left open.
        EXPECT_GE(changed.count(), 1) << c.asked;
    }
}

TEST(WidgetTiffOptions, ChangedFollowsEachRealChangeOnce)
{
    dialogTestApplication();
    WidgetTiffOptions options;
    EXPECT_FALSE(options.isCompressed());
    EXPECT_TRUE(options.plainButton()->isChecked());
    EXPECT_EQ(options.plainButton()->text(), QStringLiteral("Don’t compress"));
    QSignalSpy changed(&options, &WidgetTiffOptions::changed);
    options.setCompressed(true);
    EXPECT_TRUE(options.compressedButton()->isChecked());
    EXPECT_FALSE(options.plainButton()->isChecked());
    // Two buttons change state here, one on and one off, yet a single signal must come out.
    EXPECT_EQ(changed.count(), 1);
    options.setCompressed(true);
    // Setting the state it already has is no change and emits nothing.
    EXPECT_EQ(changed.count(), 1);
    // A click on the other button turns compression off: a change too.
    options.plainButton()->click();
    EXPECT_FALSE(options.isCompressed());
    EXPECT_EQ(changed.count(), 2);
}

TEST(WidgetWebPOptions, LosslessStandsForOneHundredAndDisablesTheQualityRow)
{
    dialogTestApplication();
    WidgetWebPOptions options;
    EXPECT_FALSE(options.isLossless());
    EXPECT_TRUE(options.keepsAlpha());
    // The arguments are quality, lossless and keep alpha. Because 100 is reserved for lossless, a
    // quality of 100 is held at 99.
    options.setValues(100, true, false);
    EXPECT_EQ(options.quality(), 99);
    EXPECT_EQ(valueLabelText(options), QStringLiteral("99"));
    EXPECT_TRUE(options.isLossless());
    EXPECT_FALSE(options.keepsAlpha());
    EXPECT_FALSE(options.qualityRow()->isEnabled());
    options.setValues(40, true, true);
    // The spy is created after setValues(), so it counts the clicks alone.
    QSignalSpy changed(&options, &WidgetWebPOptions::changed);
    options.losslessBox()->click();
    EXPECT_TRUE(options.qualityRow()->isEnabled());
    // The quality set while the row was disabled is kept and applies again once lossless is turned
    // off.
    EXPECT_EQ(options.quality(), 40);
    EXPECT_EQ(changed.count(), 1);
    options.keepAlphaBox()->click();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(options.keepsAlpha());
    options.setValues(2, false, true);
    // The lower bound is the same as for JPEG: 2 is raised to 5.
    EXPECT_EQ(options.quality(), 5);
}

TEST(DialogSaveOptions, EachDialogShowsAndReadsBackItsChoices)
{
    dialogTestApplication();
    TImageSaveChoices start;
    start.quality = 73;
    start.lossless = true;
    start.compress = true;

    struct TPngCase {
        bool transparentBackground;
        bool transparentOn;
    };
    for (const TPngCase& c : {TPngCase{true, true}, TPngCase{false, false}}) {
        DialogPng png;
        // A new dialog has no colour mode chosen; showChoices() has to run before the buttons mean
        // anything.
        EXPECT_FALSE(png.transparentButton->isChecked() || png.rgbButton->isChecked()
                     || png.grayscaleButton->isChecked());
        TImageSaveChoices choices;
        choices.transparent = c.transparentBackground;
        png.showChoices(choices);
        EXPECT_EQ(png.transparentButton->isChecked(), c.transparentOn);
        EXPECT_EQ(png.rgbButton->isChecked(), !c.transparentOn);
        EXPECT_FALSE(png.grayscaleButton->isChecked());
        png.grayscaleButton->setChecked(true);
        png.readChoices(choices);
        EXPECT_TRUE(choices.grey);
        // Grayscale must also clear the transparent flag, which was true on entry in the first
        // case.
        EXPECT_FALSE(choices.transparent);
        EXPECT_EQ(png.windowTitle(), QStringLiteral("Save Settings"));
    }

    // A copy takes the results, so the later dialogs are still filled from the unchanged start
    // values.
    TImageSaveChoices out = start;
    DialogJpeg jpeg;
    jpeg.showChoices(start);
    EXPECT_EQ(jpeg.quality(), 73);
    jpeg.setQuality(40);
    jpeg.readChoices(out);
    EXPECT_EQ(out.quality, 40);

    // TIFF starts uncompressed whatever was chosen before.
    DialogTiff tiff;
    tiff.showChoices(start);
    EXPECT_FALSE(tiff.isCompressed());
    tiff.options->setCompressed(true);
    tiff.readChoices(out);
    EXPECT_TRUE(out.compress);

    DialogWebP webp;
    webp.showChoices(start);
    EXPECT_TRUE(webp.isLossless());
    EXPECT_EQ(webp.quality(), 73);
    // Quality 73 is shown but cannot be edited, since the start values ask for lossless.
    EXPECT_FALSE(webp.options->qualityRow()->isEnabled());
    webp.setValues(60, false, true);
    webp.readChoices(out);
    EXPECT_EQ(out.quality, 60);
    EXPECT_FALSE(out.lossless);
    EXPECT_TRUE(out.keepAlpha);

    DialogPsd psd;
    EXPECT_EQ(psd.windowTitle(), QStringLiteral("Save PSD Settings"));
    EXPECT_EQ(psd.dropAlphaBox->text(), QStringLiteral("Do not save alpha channel (24bpp)"));
    EXPECT_TRUE(psd.dropsAlpha());
    EXPECT_EQ(psd.sizeHint(), QSize(100, 1));
    // This format has no options dialog, so the factory returns null. The unique_ptr would delete
    // a dialog if one came back.
    EXPECT_EQ(std::unique_ptr<DialogSaveOptions>(makeSaveOptionsDialog(nullptr, QStringLiteral("bmp"))), nullptr);
}

TEST(DialogSaveOptions, EachKindReopensWhereItWasClosed)
{
    dialogTestApplication();
    // Remembered positions outlive the dialogs, and one left over would replace the centring
    // expected below.
    forgetDialogPositions();
    QWidget window;
    window.setGeometry(100, 100, 800, 600);
    AppContext::instance().mainWindow = &window;
    setWindowServices({&window, nullptr});
    {
        DialogJpeg first;
        first.show();
        // The window's geometry has its centre at (499, 399), since QRect takes the middle of 100
        // to 899 and 100 to 699 in whole numbers.
        EXPECT_EQ(first.pos(), window.geometry().center() - first.rect().center());
        first.move(QPoint(150, 170));
        first.hide();
    }
    DialogJpeg again;
    again.show();
    // A different object of the same kind opens there, so the position belongs to the kind and not
    // to the instance.
    EXPECT_EQ(again.pos(), QPoint(150, 170));
    // A TIFF dialog keeps its own position.
    DialogTiff tiff;
    tiff.show();
    EXPECT_EQ(tiff.pos(), window.geometry().center() - tiff.rect().center());
    again.hide();
    tiff.hide();
    // The window is a local object, so the pointers to it are cleared before it goes out of scope.
    AppContext::instance().mainWindow = nullptr;
    setWindowServices({});
}

TEST(DialogSaveOptions, CancelKeepsTheChoicesAndOkTakesThem)
{
    dialogTestApplication();
    TImageSaveChoices choices;
    choices.quality = 55;
    // Answers the dialog once it shows: the first time with Cancel, then with OK after a change.
    bool accept = false;
    // Must be called before the blocking request: the timer fires once the dialog's own event loop
    // runs. The flag is captured by reference and read at that moment, so setting it between two
    // requests changes the answer.
    const auto answer = [&] {
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<DialogJpeg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // 55 is expected both times, because the cancelled first round must leave the choices
            // as they were.
            EXPECT_EQ(dialog->quality(), 55);
            // Changed before Cancel as well, so the first round proves that an edited value is
            // dropped.
            dialog->setQuality(12);
            accept ? dialog->accept() : dialog->reject();
        });
    };
    answer();
    EXPECT_FALSE(askSaveOptionsWithDialogs(nullptr, QStringLiteral("jpg"), choices));
    EXPECT_EQ(choices.quality, 55);
    accept = true;
    answer();
    EXPECT_TRUE(askSaveOptionsWithDialogs(nullptr, QStringLiteral("jpg"), choices));
    EXPECT_EQ(choices.quality, 12);
    // No dialog for BMP: nothing to ask.
    EXPECT_TRUE(askSaveOptionsWithDialogs(nullptr, QStringLiteral("bmp"), choices));
}
