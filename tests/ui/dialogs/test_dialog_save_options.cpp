#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <memory>

#include "ui/dialogs/dialog_save_options.h"

static QApplication& dialogTestApplication()
{
    static int argc = 1;
    static char name[] = "test_ui_dialogs";
    static char* argv[] = {name, nullptr};
    // Another case of this binary may have made the one application already.
    static QApplication* app = qobject_cast<QApplication*>(QApplication::instance())
                                   ? qobject_cast<QApplication*>(QApplication::instance())
                                   : new QApplication(argc, argv);
    return *app;
}

TEST(DialogSaveOptions, EachDialogShowsAndReadsBackItsChoices)
{
    dialogTestApplication();
    TImageSaveChoices start;
    start.transparent = true;
    start.quality = 73;
    start.lossless = true;
    start.compress = true;

    DialogPng png(nullptr, start);
    EXPECT_EQ(png.windowTitle(), QStringLiteral("Save Settings"));
    EXPECT_TRUE(png.transparent->isChecked());
    EXPECT_EQ(png.grey->text(), QStringLiteral("Grayscale PNG"));
    png.grey->setChecked(true);
    TImageSaveChoices out = start;
    png.readChoices(out);
    EXPECT_TRUE(out.grey);
    EXPECT_FALSE(out.transparent);

    DialogJpeg jpeg(nullptr, start);
    EXPECT_EQ(jpeg.quality->value(), 73);
    jpeg.quality->setValue(40);
    jpeg.readChoices(out);
    EXPECT_EQ(out.quality, 40);

    DialogTiff tiff(nullptr, start);
    EXPECT_TRUE(tiff.compressed->isChecked());
    EXPECT_EQ(tiff.plain->text(), QStringLiteral("Don’t compress"));
    tiff.plain->setChecked(true);
    tiff.readChoices(out);
    EXPECT_FALSE(out.compress);

    DialogWebP webp(nullptr, start);
    EXPECT_TRUE(webp.lossless->isChecked());
    EXPECT_FALSE(webp.quality->isEnabled());
    webp.lossless->setChecked(false);
    EXPECT_TRUE(webp.quality->isEnabled());
    webp.keepAlpha->setChecked(true);
    webp.readChoices(out);
    EXPECT_FALSE(out.lossless);
    EXPECT_TRUE(out.keepAlpha);

    DialogPsd psd(nullptr, start);
    EXPECT_EQ(psd.windowTitle(), QStringLiteral("Save PSD Settings"));
    EXPECT_EQ(psd.omitAlpha->text(), QStringLiteral("Do not save alpha channel (24bpp)"));
    EXPECT_TRUE(psd.omitAlpha->isChecked());
    EXPECT_EQ(std::unique_ptr<DialogSaveOptions>(makeSaveOptionsDialog(nullptr, QStringLiteral("bmp"), start)), nullptr);
}

TEST(DialogSaveOptions, CancelKeepsTheChoicesAndOkTakesThem)
{
    dialogTestApplication();
    TImageSaveChoices choices;
    choices.quality = 55;
    // Answers the dialog once it shows: the first time with Cancel, then with OK after a change.
    bool accept = false;
    const auto answer = [&] {
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<DialogJpeg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->quality->setValue(12);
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
