/*
 * Checks the export dialog from its single fields up to whole exports that write image files. The
 * first tests set fields or JSON presets and read the accessors; the later ones follow settings
 * from one dialog to the next and through a real canvas. The fixture's window registers itself as
 * main window and canvas host and keeps its data in a temporary folder, so saved settings stay
 * within one test. Whatever answers a modal dialog must be set up before the export starts,
 * because the export returns only after its dialogs have closed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QValidator>

#include <functional>
#include <memory>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/io/png_read.h"
#include "tests/support/interop_tools.h"
#include "tests/support/ui_test_application.h"
#include "tests/support/when_modal.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "ui/canvas/canvas_command_dialogs.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/common/file_dialogs.h"
#include "ui/common/window_services.h"
#include "ui/dialogs/dialog_export.h"
#include "ui/dialogs/dialog_position.h"
#include "ui/dialogs/widget_jpeg_options.h"
#include "ui/dialogs/widget_tiff_options.h"
#include "ui/dialogs/widget_webp_options.h"

namespace {

// Listed as the first base of the window below, so its constructor runs before QWidget's, which
// needs an existing application.
struct ExportTestApplication {
    ExportTestApplication() { uiTestApplication(); }
};

// The main window: its data folder holds the presets, and it hosts the canvas.
class ExportTestWindow : private ExportTestApplication, public QWidget, public FakeCanvasHost {
public:
    ExportTestWindow()
    {
        AppContext::instance().mainWindow = this;
        AppContext::instance().canvasHost = this;
        setWindowServices({this, this});
        // The slash at the end is needed because defaultJson() appends its relative path without
        // adding one.
        dataPath = data.path() + QLatin1Char('/');
        setGeometry(100, 100, 800, 600);
    }
    ~ExportTestWindow() override
    {
        // Clears the entries only while they still name this window, so one registered later keeps
        // its place.
        if (AppContext::instance().mainWindow == this) {
            AppContext::instance().mainWindow = nullptr;
            AppContext::instance().canvasHost = nullptr;
            setWindowServices({});
        }
    }
    // The file in which an accepted dialog leaves its settings; the tests look for it to tell
    // accept from cancel.
    QString defaultJson() const { return dataPath + QStringLiteral("dialogSettings/DialogExport/default.json"); }

    // The folder is deleted with the window, and the saved settings go with it.
    QTemporaryDir data;
};

class DialogExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The remembered format and the window positions outlive a dialog and also a test, so both
        // are dropped before each one.
        DialogExport::resetRemembered();
        forgetDialogPositions();
        document.width = 600;
        document.height = 400;
    }
    // The format box as a user picks it.
    static void choose(DialogExport& dialog, ExportFormat format)
    {
        // Finds the item by the enum number stored as its data, so the order of the box does not
        // matter here.
        const int index = dialog.formatBox->findData(int(format));
        dialog.formatBox->setCurrentIndex(index);
        // Setting an index from code does not send the signal of a user's pick, and an unchanged
        // index sends none at all, so the handler is called directly.
        dialog.onFormat(index);
    }
    // Gives the largest number the field accepts. The cast is unchecked, so the field must carry a
    // QIntValidator.
    static int acceptedTop(const QLineEdit& field)
    {
        return static_cast<const QIntValidator*>(field.validator())->top();
    }

    // A member, so the window is built and registered before SetUp and before any dialog of a
    // test.
    ExportTestWindow window;
    tolv::CMangaDocument document{nullptr, nullptr};
};

TEST_F(DialogExportTest, TheSizeFieldsAreBoundedByTheCanvas)
{
    struct TCase {
        int width;
        int height;
        const char* label;
        const char* shownWidth;
        const char* shownHeight;
    };
    // Each field starts at the canvas size or at 800, whichever is smaller: 600 and 400 stay, 3000
    // and 2000 become 800. The limit for typing is the canvas size in both cases, so 3000 can
    // still be entered.
    const TCase cases[] = {{600, 400, "600px x 400px", "600", "400"}, {3000, 2000, "3000px x 2000px", "800", "800"}};
    for (const TCase& c : cases) {
        document.width = c.width;
        document.height = c.height;
        // Built anew for each case, after the document has got its size.
        DialogExport dialog(&document);
        EXPECT_EQ(dialog.currentSizeLabel->text(), QString::fromLatin1(c.label));
        EXPECT_EQ(dialog.widthField->text(), QString::fromLatin1(c.shownWidth));
        EXPECT_EQ(dialog.heightField->text(), QString::fromLatin1(c.shownHeight));
        EXPECT_EQ(acceptedTop(*dialog.widthField), c.width);
        EXPECT_EQ(acceptedTop(*dialog.heightField), c.height);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Export Settings"));
        EXPECT_EQ(dialog.formatBox->itemText(0), QStringLiteral("PNG (24-bit PNG)"));
        EXPECT_EQ(dialog.formatBox->itemText(7), QStringLiteral("Copy to Clipboard"));
    }
    // Without a document: 800 in both fields up to the largest canvas, no size shown.
    DialogExport none(nullptr);
    EXPECT_EQ(none.widthField->text(), QStringLiteral("800"));
    EXPECT_EQ(acceptedTop(*none.heightField), 20000);
    EXPECT_TRUE(none.currentSizeLabel->text().isEmpty());
}

TEST_F(DialogExportTest, EachFormatShowsOnlyItsOwnOptions)
{
    DialogExport dialog(&document);
    // isVisible() is true only if the parents are shown as well, so without this every option
    // would count as hidden.
    dialog.show();
    // The expected state after a format is picked: a null shown means no option at all, and a
    // quality of -1 means that the format has none.
    struct TCase {
        ExportFormat format;
        QWidget* shown;
        bool dpiChoice;
        int quality;
    };
    const TCase cases[] = {
        {ExportFormat::Tiff, dialog.tiffOptions, true, -1},
        {ExportFormat::Bmp, nullptr, true, -1},
        {ExportFormat::PngTransparent, nullptr, true, -1},
        {ExportFormat::Jpeg, dialog.jpegOptions, true, 90},
        {ExportFormat::Webp, dialog.webpOptions, false, 100},
        {ExportFormat::Psd, dialog.psdNote, true, -1},
        {ExportFormat::Clipboard, dialog.clipboardAlphaBox, true, -1},
    };
    // All the widgets that belong to particular formats. Each case checks the whole list, so an
    // option left over from the format before is noticed.
    const QWidget* options[] = {dialog.jpegOptions, dialog.tiffOptions, dialog.webpOptions, dialog.psdNote,
                                dialog.clipboardAlphaBox};
    // Filled by the TIFF case, which must therefore stand before BMP in the table: BMP has no
    // options, so the dialog has to become lower than it was for TIFF.
    int tiffHeight = 0;
    for (const TCase& c : cases) {
        choose(dialog, c.format);
        for (const QWidget* option : options)
            EXPECT_EQ(option->isVisible(), option == c.shown) << int(c.format);
        EXPECT_EQ(dialog.changeDpiBox->isEnabled(), c.dpiChoice) << int(c.format);
        // The resolution stays off while its box is off.
        EXPECT_FALSE(dialog.dpiBox->isEnabled()) << int(c.format);
        // JPEG starts at 90, while WebP starts as lossless and reports 100 for it.
        EXPECT_EQ(dialog.quality(), c.quality) << int(c.format);
        if (c.format == ExportFormat::Tiff)
            tiffHeight = dialog.height();
        if (c.format == ExportFormat::Bmp) {
            EXPECT_LT(dialog.height(), tiffHeight);
        }
    }
    dialog.changeDpiBox->click();
    EXPECT_TRUE(dialog.dpiBox->isEnabled());
    // WebP must switch off the resolution box too, although its check box was turned on just
    // before.
    choose(dialog, ExportFormat::Webp);
    EXPECT_FALSE(dialog.changeDpiBox->isEnabled());
    EXPECT_FALSE(dialog.dpiBox->isEnabled());
    // Only the clipboard's box decides its alpha.
    choose(dialog, ExportFormat::Clipboard);
    EXPECT_FALSE(dialog.keepsAlpha());
    dialog.clipboardAlphaBox->setChecked(true);
    EXPECT_TRUE(dialog.keepsAlpha());
    // The clipboard's box was checked a moment ago, yet it must have no effect on JPEG.
    choose(dialog, ExportFormat::Jpeg);
    EXPECT_FALSE(dialog.keepsAlpha());
}

TEST_F(DialogExportTest, AccessorsReadTheFieldsAsTyped)
{
    DialogExport dialog(&document);
    struct TCase {
        bool limit;
        const char* width;
        const char* height;
        bool fits;
        int fitWidth;
        int fitHeight;
    };
    // An empty width makes limitSize fail, but "0" is a number and is passed on as 0. With the
    // limit switched off it returns false whatever the fields hold.
    const TCase cases[] = {{true, "300", "200", true, 300, 200},
                           {true, "", "200", false, 0, 0},
                           {true, "0", "5", true, 0, 5},
                           {false, "300", "200", false, 0, 0}};
    for (const TCase& c : cases) {
        dialog.limitBox->setChecked(c.limit);
        dialog.widthField->setText(QString::fromLatin1(c.width));
        dialog.heightField->setText(QString::fromLatin1(c.height));
        int w = 0;
        int h = 0;
        ASSERT_EQ(dialog.limitSize(w, h), c.fits) << c.width;
        // The sizes are compared only on success; the zeros in the failing rows of the table are
        // never looked at.
        if (c.fits) {
            EXPECT_EQ(w, c.fitWidth);
            EXPECT_EQ(h, c.fitHeight);
        }
    }
    struct TDpiCase {
        const char* text;
        int dpi;
    };
    // The text must be a whole number to count: an empty field and "3a" both fall back to 72, and
    // 3 is not taken from the latter.
    for (const TDpiCase& c : {TDpiCase{"350", 350}, TDpiCase{"", 72}, TDpiCase{"3a", 72}, TDpiCase{"1200", 1200}}) {
        dialog.dpiBox->setEditText(QString::fromLatin1(c.text));
        EXPECT_EQ(dialog.dpi(), c.dpi) << c.text;
    }
}

TEST_F(DialogExportTest, PresetsRestoreWhatTheyHold)
{
    // A preset and what the dialog must show after reading it. As above, a quality of -1 stands
    // for a format without one.
    struct TCase {
        const char* what;
        QJsonObject json;
        int format;
        int quality;
        bool lossless;
        bool compressed;
        const char* width;
    };
    // Formats are stored by number: 2 is JPEG, 4 TIFF and 5 WebP. A JPEG quality of 3 or none at
    // all ends as 5. A width of "9000" does not fit the canvas and leaves 600, while "450" is
    // taken. The unknown format 42 leaves format 0 in place, which has no use for the quality
    // beside it.
    const TCase cases[] = {
        {"JPEG quality 3", QJsonObject{{"format", 2}, {"quality", 3}}, 2, 5, true, false, "600"},
        {"JPEG quality missing", QJsonObject{{"format", 2}}, 2, 5, true, false, "600"},
        {"WebP lossless", QJsonObject{{"format", 5}, {"quality", 100}, {"lossLess", true}, {"keepAlpha", true}}, 5, 100,
         true, false, "600"},
        {"TIFF compressed", QJsonObject{{"format", 4}, {"compress", true}}, 4, -1, true, true, "600"},
        {"wider than the canvas", QJsonObject{{"width", "9000"}, {"height", "120"}}, 0, -1, true, false, "600"},
        {"narrower", QJsonObject{{"width", "450"}}, 0, -1, true, false, "450"},
        {"unknown format keeps the format", QJsonObject{{"format", 42}, {"quality", 60}}, 0, -1, true, false, "600"},
    };
    for (const TCase& c : cases) {
        // Keeps a format from an earlier case out of the next one; the rows without a format count
        // on starting at 0.
        DialogExport::resetRemembered();
        DialogExport dialog(&document);
        dialog.fromJson(c.json);
        EXPECT_EQ(dialog.format(), c.format) << c.what;
        EXPECT_EQ(dialog.quality(), c.quality) << c.what;
        EXPECT_EQ(dialog.webpOptions->isLossless(), c.lossless) << c.what;
        EXPECT_EQ(dialog.tiffOptions->isCompressed(), c.compressed) << c.what;
        EXPECT_EQ(dialog.widthField->text(), QString::fromLatin1(c.width)) << c.what;
        if (c.format == 5) {
            // The preset's 100 stands for lossless: the slider keeps its lossy quality (the default 90).
            EXPECT_EQ(dialog.webpOptions->quality(), 90) << c.what;
        }
        if (c.format == 2) {
            EXPECT_EQ(dialog.jpegOptions->quality(), 5) << c.what;
        }
    }
    // A quality set by the user survives a lossless preset: 70, then lossless on and saved, then restored
    // and lossless off again gives 70.
    {
        DialogExport first(&document);
        first.fromJson(QJsonObject{{"format", 5}, {"quality", 70}, {"lossLess", false}, {"keepAlpha", true}});
        EXPECT_EQ(first.quality(), 70);
        // Passes the slider's own 70 back in and changes only the lossless switch, which is the
        // second argument.
        first.webpOptions->setValues(first.webpOptions->quality(), true, true);
        const QJsonObject lossless = first.toJson();
        // The saved quality is 100 while the slider still stands at 70, so the 70 must reach the
        // second dialog by another way than this key.
        EXPECT_EQ(lossless.value("quality").toInt(), 100);
        DialogExport second(&document);
        second.fromJson(lossless);
        EXPECT_EQ(second.quality(), 100);
        second.webpOptions->setValues(second.webpOptions->quality(), false, true);
        EXPECT_EQ(second.quality(), 70);
    }
    // A WebP preset stores lossless as quality 100 and reads back the same.
    DialogExport dialog(&document);
    // Row 2 of the table is the lossless WebP preset; changing the order of the rows would change
    // what is tested here.
    dialog.fromJson(cases[2].json);
    const QJsonObject saved = dialog.toJson();
    EXPECT_EQ(saved.value("quality").toInt(), 100);
    EXPECT_TRUE(saved.value("lossLess").toBool());
    EXPECT_EQ(saved.value("format").toInt(), 5);
    // The compression key belongs to TIFF and must not appear in a WebP preset.
    EXPECT_FALSE(saved.contains("compress"));
    choose(dialog, ExportFormat::Png24);
    const QJsonObject plain = dialog.toJson();
    // keys() returns the names sorted, so the list is in that order. PNG adds no key of its own:
    // quality, lossless, alpha and compression are all absent.
    EXPECT_EQ(plain.keys(), QStringList({"LC", "changeDpi", "dpi", "format", "height", "sizeLimit", "width"}));
}

TEST_F(DialogExportTest, MalformedPresetsChangeNothingHarmful)
{
    // Values of the wrong type or far out of range: text for a number, a number for text, null, an
    // array and an object. The last row has the smallest int as format, a negative width and a
    // resolution too large for an int.
    const QJsonObject cases[] = {
        QJsonObject{{"format", "2"}, {"quality", "high"}},
        QJsonObject{{"format", QJsonValue()}, {"width", 12}, {"height", QJsonArray{1, 2}}},
        QJsonObject{{"dpi", 350}, {"changeDpi", "yes"}, {"sizeLimit", 1}},
        QJsonObject{{"format", 7}, {"keepAlpha", QJsonObject{}}},
        QJsonObject{{"format", -2147483647 - 1}, {"width", "-5"}, {"dpi", "99999999999"}},
    };
    for (const QJsonObject& json : cases) {
        DialogExport dialog(&document);
        dialog.fromJson(json);
        int w = 0;
        int h = 0;
        // The return value does not matter here. If no size is delivered, the zeros set above
        // still lie within the limits checked next.
        dialog.limitSize(w, h);
        EXPECT_LE(w, 600);
        EXPECT_LE(h, 400);
        // The box runs from 0, 24-bit PNG, to 7, the clipboard, so the format must always stay one
        // of its items.
        EXPECT_GE(dialog.format(), 0);
        EXPECT_LE(dialog.format(), 7);
    }
}

TEST_F(DialogExportTest, TheLastAcceptedSettingsOutliveTheDialogButCancelOnlyWithoutThem)
{
    {
        DialogExport first(&document);
        first.show();
        choose(first, ExportFormat::Jpeg);
        first.reject();
    }
    // Cancel saved nothing: the process-wide format carries.
    EXPECT_FALSE(QFile::exists(window.defaultJson()));
    {
        DialogExport second(&document);
        second.show();
        EXPECT_EQ(second.format(), int(ExportFormat::Jpeg));
        choose(second, ExportFormat::Tiff);
        second.tiffOptions->setCompressed(true);
        // Accepting writes the settings file, which was still absent after the cancelled dialog
        // before.
        second.accept();
    }
    ASSERT_TRUE(QFile::exists(window.defaultJson()));
    {
        DialogExport third(&document);
        third.show();
        choose(third, ExportFormat::Bmp);
        third.reject();
    }
    DialogExport fourth(&document);
    fourth.show();
    // The cancelled third dialog had switched to BMP, but once accepted settings are saved they
    // win over a cancelled choice.
    EXPECT_EQ(fourth.format(), int(ExportFormat::Tiff));
    // The compressed box that the second dialog set comes back as 1.
    EXPECT_EQ(fourth.compression(), 1);
}

// File > Export as a painter meets it, through the real export and file dialogs, typing key by key: JPEG
// picked from the format box, "panel.png" typed over the proposed name: the file box shows PNG as its type
// while the name is typed, the file is a PNG, as its name says, and the next export starts from PNG. So
// with "scan.tif", kept as the last accepted settings for the next run too. A name without a suffix takes
// the chosen format's.
TEST_F(DialogExportTest, ANameTypedWithAnotherFormatsSuffixGetsThatFormatAndTheNextExportStartsFromIt)
{
    WidgetChild canvas(&window);
    ASSERT_TRUE(canvas.initDocument(40, 20, 350, 2));
    window.current = &canvas;
    QTemporaryDir out;
    // Makes the file dialog start in the temporary folder, so the bare names typed below end up
    // there.
    window.settings.insert(QStringLiteral("main/exportFolder"), out.path());
    installExportDialog();
    QStringList proposed;
    QStringList opensOn;
    QStringList typeShown;
    // Runs one export as a user would. exportImage() blocks while its dialogs are open, so the
    // steps for the export dialog and then for the file dialog are prepared first. Both note what
    // they find before they change it.
    const auto exportTyping = [&](bool pickJpeg, const QString& name) {
        whenModal<DialogExport>([pickJpeg, &opensOn](DialogExport& dialog) {
            // Read before any key is pressed, so it shows the format the dialog opened with and
            // not the one picked now.
            opensOn << dialog.formatBox->currentText();
            if (pickJpeg) {
                dialog.formatBox->setFocus();
                // A combo box jumps to the item that begins with the typed letter, here JPEG.
                QTest::keyClick(dialog.formatBox, Qt::Key_J);
            }
            QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        whenModal<QFileDialog>([&proposed, &typeShown, name](QFileDialog& files) {
            // The object name that Qt's own file dialog gives its name field.
            auto* field = files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(field, nullptr);
            proposed << field->text();
            // Selects the proposed name, so that typing replaces it instead of adding to it.
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, name);
            // Taken after the typing and before Return closes the dialog, since the type has to
            // follow the suffix while the name is being typed.
            typeShown << files.selectedNameFilter() + QStringLiteral(" ") + field->text();
            QTest::keyClick(field, Qt::Key_Return);
        });
        return canvas.files().exportImage();
    };
    // Reads the first four bytes, which show the real format whatever the file is called. A file
    // that cannot be opened gives an empty array, so the comparison fails.
    const auto magic = [&](const char* name) {
        QFile file(out.filePath(QString::fromLatin1(name)));
        return file.open(QIODevice::ReadOnly) ? file.read(4) : QByteArray();
    };
    ASSERT_TRUE(exportTyping(true, QStringLiteral("panel.png")));
    EXPECT_EQ(magic("panel.png"), QByteArray("\x89PNG", 4));
    ASSERT_TRUE(exportTyping(false, QStringLiteral("cover.jpeg")));
    // The JPEG signature is only three bytes long, so the fourth is cut off.
    EXPECT_EQ(magic("cover.jpeg").left(3), QByteArray("\xFF\xD8\xFF", 3));
    ASSERT_TRUE(exportTyping(false, QStringLiteral("scan.tif")));
    // The length is given because the signature ends in a zero byte, at which a plain string would
    // stop.
    EXPECT_EQ(magic("scan.tif"), QByteArray("II*\0", 4));
    // The next run of the program starts from the last accepted settings.
    DialogExport::resetRemembered();
    ASSERT_TRUE(exportTyping(false, QStringLiteral("plain")));
    // The name had no suffix; .tif is added for the TIFF format read back from the saved settings.
    EXPECT_EQ(magic("plain.tif"), QByteArray("II*\0", 4));
    // The second export opens on PNG although JPEG was picked in the first: the typed panel.png
    // decided. In the same way cover.jpeg makes the third open on JPEG, and scan.tif the fourth on
    // TIFF.
    EXPECT_EQ(opensOn,
              QStringList({QStringLiteral("PNG (24-bit PNG)"), QStringLiteral("PNG (24-bit PNG)"),
                           QStringLiteral("JPEG"), QStringLiteral("TIFF")}));
    EXPECT_EQ(
        typeShown,
        QStringList({QStringLiteral("PNG (*.png) panel.png"), QStringLiteral("JPEG (*.jpg *.jpeg) cover.jpeg"),
                     QStringLiteral("TIFF (*.tif *.tiff) scan.tif"), QStringLiteral("TIFF (*.tif *.tiff) plain")}));
    // The proposed suffix follows the format on leaving the export dialog: .jpg after the pick of
    // JPEG, then .png, .jpg and .tif, each from the name typed the time before.
    EXPECT_EQ(proposed,
              QStringList({QStringLiteral("Untitled.jpg"), QStringLiteral("Untitled.png"),
                           QStringLiteral("Untitled.jpg"), QStringLiteral("Untitled.tif")}));
    // These hooks are global and would stay for the tests that follow, after this canvas and
    // window are gone.
    setExportDialog({});
    setExportWritten({});
}

// File > Export from a real canvas through the installed dialog: the file holds the size and the
// resolution chosen, for our reader and for ImageMagick.
TEST_F(DialogExportTest, AnExportWritesTheChosenSizeAndResolution)
{
    WidgetChild canvas(&window);
    ASSERT_TRUE(canvas.initDocument(400, 200, 350, 2));
    canvasEngine(canvas).document->getActiveLayer()->image32.fillRect(0, 0, 400, 200, 0xFF2060A0u);
    window.current = &canvas;
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("export.png"));
    // Answers the question for a file name at once, without opening a dialog. It holds a reference
    // to path and must be removed before path goes out of scope.
    setSaveFileDialog([&path](QWidget*, const QString&, const QString&, const QString&) { return path; });
    installExportDialog();
    // The timer fires only when events are processed, which is inside the export dialog's own
    // loop, once exportImage() has opened it.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<DialogExport*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        choose(*dialog, ExportFormat::Png24);
        dialog->limitBox->setChecked(true);
        // setChecked does not send the clicked signal, so the handler is called directly; the
        // resolution box below gets the same treatment.
        dialog->onCheckLimit(true);
        dialog->widthField->setText(QStringLiteral("100"));
        dialog->heightField->setText(QStringLiteral("100"));
        dialog->changeDpiBox->setChecked(true);
        dialog->onChangeDpiChanged();
        // Entry 2 of the resolution list is 600, the number read back from the file below.
        dialog->dpiBox->setCurrentIndex(2);
        dialog->accept();
    });
    // The result is kept and checked only after both hooks are removed, so a failed assertion
    // cannot leave them installed.
    const bool exported = canvas.files().exportImage();
    setExportDialog({});
    setSaveFileDialog({});
    ASSERT_TRUE(exported);
    tolv::CImageTile<tolv::CImage32> pixels;
    tolv::TPNGReadInfo info(nullptr, nullptr, &pixels);
    ASSERT_EQ(tolv::readPngFile(path.toStdU16String(), info), 0);
    // 400 x 200 fitted into 100 x 100.
    EXPECT_EQ(info.getWidth(), 100);
    // The tighter of 100/400 and 100/200 sets the scale: 0.25 makes 400 x 200 into 100 x 50, so
    // the proportions are kept and the height stays under its limit.
    EXPECT_EQ(info.getHeight(), 50);
    EXPECT_EQ(info.getResolution(), 600);
    // The checks with our own reader stand above this line, so they do not depend on ImageMagick
    // being installed.
    REDUD_NEED_INTEROP_TOOLS(QFile::exists(REDUD_IMAGEMAGICK_IDENTIFY), "ImageMagick");
    // PNG stores whole pixels per metre: 600 dpi become 23622, which is 599.9988 dpi when read
    // back. Hence the rounding in the format string.
    const interop::TRun read = interop::run(
        REDUD_IMAGEMAGICK_IDENTIFY, {"-units", "PixelsPerInch", "-format", "%w %h %[fx:round(resolution.x)]", path});
    ASSERT_EQ(read.exitCode, 0);
    EXPECT_EQ(read.out.trimmed(), QByteArray("100 50 600"));
}

} // namespace
