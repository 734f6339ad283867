/*
 * Exports a small canvas through files().exportImage() and exportPsdCmyk() and reads the result
 * back from disk or the clipboard. The fixture puts functions in place of the export dialog, the
 * save dialog and the message box; they answer from choices and savePath and record what they were
 * asked. A test sets these two answers, runs the export, then checks the return value, the pixels
 * and the recorded texts. Empty choices or an empty savePath act as a cancelled dialog.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>
#include <optional>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "tests/support/interop_tools.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "ui/canvas/canvas_command_dialogs.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/common/file_dialogs.h"

namespace {

// Opaque red as QImage::pixel() returns it, with alpha in the highest byte.
constexpr uint32_t exportInk = 0xFFFF0000u;

class CanvasExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uiTestApplication();
        ASSERT_TRUE(dir.isValid());
        setCanvasBox([this](const TCanvasBoxRequest& request) {
            boxes.push_back(request.text);
            informative.push_back(request.informativeText);
            return QMessageBox::Ok;
        });
        // The three texts are joined with a bar so that a test can check one part, such as the
        // proposed path in section 1. None of them may contain a bar itself.
        setSaveFileDialog([this](QWidget*, const QString& caption, const QString& proposed, const QString& filter) {
            dialogs.push_back(caption + QLatin1Char('|') + proposed + QLatin1Char('|') + filter);
            return savePath;
        });
        setExportDialog([this](const tolv::CMangaDocument&) { return choices; });
        makeCanvas(400, 200);
    }
    void TearDown() override
    {
        // The replacements capture this fixture and are not tied to the canvas. Left in place,
        // they would be called after the fixture is gone.
        setCanvasBox({});
        setSaveFileDialog({});
        setExportDialog({});
    }

    // A checkered page with a red square at (10, 10)-(20, 20) on its one 32-bit layer.
    void makeCanvas(int32_t w, int32_t h)
    {
        canvas = std::make_unique<WidgetChild>(&host);
        ASSERT_TRUE(canvas->initDocument(w, h, 350, 2));
        tolv::CMangaDocument& document = *canvasEngine(*canvas).document;
        document.checkerBG = 1;
        // The square covers pixels 10 to 19 both ways, so (15, 15) is ink and (200, 100), which
        // the tests also read, is bare paper.
        ASSERT_TRUE(document.getActiveLayer()->image32.fillRect(10, 10, 10, 10, exportInk));
    }
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Leaves choices and savePath filled in, so a test can change one option afterwards and export
    // to the same file again.
    bool exportAs(ExportFormat format, const char* name)
    {
        choices = TExportChoices();
        choices->format = format;
        choices->transparent = format == ExportFormat::PngTransparent;
        savePath = file(name);
        return canvas->files().exportImage();
    }

    QTemporaryDir dir;
    FakeCanvasHost host;
    std::unique_ptr<WidgetChild> canvas;
    // Each message box adds one entry here and one to informative, so equal indexes belong to the
    // same box.
    std::vector<QString> boxes;
    std::vector<QString> informative;
    std::vector<QString> dialogs;
    QString savePath;
    std::optional<TExportChoices> choices;
};

// Compares two colours byte by byte, alpha included. With tolerance 3, 0xFFFDFDFD passes for
// white, being 2 off in each colour, while 0xFFFBFFFF fails, being 4 off in red.
bool exportNear(uint32_t got, uint32_t want, int tolerance)
{
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = int(got >> shift & 0xFF);
        const int b = int(want >> shift & 0xFF);
        if (std::abs(a - b) > tolerance)
            return false;
    }
    return true;
}

TEST_F(CanvasExportTest, CheckeredPageIsWhiteUnlessTheFormatKeepsAlpha)
{
    struct Case {
        ExportFormat format;
        const char* name;
        uint32_t paper;
        // JPEG is lossy; the rest keep the pixels.
        int tolerance;
    };
    const Case cases[] = {
        {ExportFormat::Png24, "flat.png", 0xFFFFFFFFu, 0}, {ExportFormat::PngTransparent, "alpha.png", 0x00000000u, 0},
        {ExportFormat::Jpeg, "flat.jpg", 0xFFFFFFFFu, 3},  {ExportFormat::Bmp, "flat.bmp", 0xFFFFFFFFu, 0},
        {ExportFormat::Tiff, "flat.tif", 0xFFFFFFFFu, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(exportAs(c.format, c.name));
        const QImage written(file(c.name));
        ASSERT_EQ(written.size(), QSize(400, 200));
        const uint32_t paper = written.pixel(200, 100);
        // Where the paper is transparent only its alpha is compared, as the colour stored in an
        // invisible pixel does not matter.
        EXPECT_TRUE(exportNear(c.paper == 0 ? paper & 0xFF000000u : paper, c.paper, c.tolerance)) << std::hex << paper;
        // Ink gets four times the tolerance, 12 for JPEG: the 8 x 8 block that holds (15, 15) also
        // holds the square's edge at 10, and compression blurs the two sides. For the lossless
        // formats the product stays 0, so the match is exact.
        EXPECT_TRUE(exportNear(written.pixel(15, 15), exportInk, c.tolerance * 4)) << std::hex << written.pixel(15, 15);
        EXPECT_EQ(written.hasAlphaChannel(), c.format == ExportFormat::PngTransparent);
    }
    EXPECT_TRUE(boxes.empty());
    // The canvas keeps its name and its state.
    EXPECT_EQ(canvas->documentPath(), QStringLiteral("Untitled"));
    // A successful export remembers its folder, from which the next file dialog can start.
    EXPECT_EQ(host.settings.value(QStringLiteral("main/exportFolder")).toString(), dir.path());
}

// Returns the first four bytes, or nothing if the file cannot be opened, which then fails the
// comparison with any signature.
QByteArray exportMagic(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(4) : QByteArray();
}

// A name typed with another format's suffix gets that format, with the options the dialog holds for it;
// a suffix that names none keeps the chosen one.
TEST_F(CanvasExportTest, TheTypedSuffixDecidesTheFormatWritten)
{
    // Lengths are given where the bytes are not plain text. The TIFF signature below needs its
    // length, as it ends in a zero byte that would otherwise be dropped.
    const QByteArray png("\x89PNG", 4);
    const QByteArray jpeg("\xFF\xD8\xFF", 3);
    struct Case {
        ExportFormat chosen;
        bool transparent;
        const char* name;
        QByteArray magic;
        bool alpha;
    };
    // In each row but the last the suffix overrules the chosen format. "keeps.PNG" shows that case
    // does not matter and that the transparent option carries over to PNG, "photo.jpeg" that the
    // option has no effect in a format without alpha. "small.webp" has alpha although the option
    // is off. In "panel.v2" the suffix names no format, so JPEG stays.
    const Case cases[] = {
        {ExportFormat::Jpeg, false, "panel.png", png, false},
        {ExportFormat::Webp, true, "keeps.PNG", png, true},
        {ExportFormat::PngTransparent, true, "photo.jpeg", jpeg, false},
        {ExportFormat::Png24, false, "flat.tif", QByteArray("II*\0", 4), false},
        {ExportFormat::Png24, false, "flat.bmp", QByteArray("BM"), false},
        {ExportFormat::Jpeg, false, "layers.psd", QByteArray("8BPS"), false},
        {ExportFormat::Png24, false, "small.webp", QByteArray("RIFF"), true},
        {ExportFormat::Jpeg, false, "panel.v2", jpeg, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        choices = TExportChoices();
        choices->format = c.chosen;
        choices->transparent = c.transparent;
        choices->quality = c.chosen == ExportFormat::Jpeg ? 90 : c.chosen == ExportFormat::Webp ? 100 : -1;
        savePath = file(c.name);
        ASSERT_TRUE(canvas->files().exportImage());
        const QByteArray magic = exportMagic(savePath);
        // Signatures differ in length, so only as many bytes as the expected one has are compared:
        // two for BMP, three for JPEG.
        EXPECT_EQ(magic.left(c.magic.size()), c.magic);
        // Qt reads no PSD; the independent readers' case opens ours.
        if (c.magic == QByteArray("8BPS"))
            continue;
        const QImage written(savePath);
        ASSERT_EQ(written.size(), QSize(400, 200));
        // The checkered page is white unless the format written keeps alpha.
        EXPECT_EQ(written.hasAlphaChannel(), c.alpha);
        EXPECT_EQ(qAlpha(written.pixel(200, 100)), c.alpha ? 0 : 255);
    }
    EXPECT_TRUE(boxes.empty());
}

// With the checkered background off, the paper is an opaque colour and part of the picture, so
// even the transparent format must write it.
TEST_F(CanvasExportTest, ColouredPageKeepsItsColourEvenAsTransparentPng)
{
    tolv::CMangaDocument& document = *canvasEngine(*canvas).document;
    document.checkerBG = 0;
    document.background = tolv::TBackgroundColour{0x30, 0x20, 0x10, 0xFF};
    ASSERT_TRUE(exportAs(ExportFormat::PngTransparent, "page.png"));
    const QImage written(file("page.png"));
    EXPECT_EQ(written.pixel(200, 100), document.background.value());
}

TEST_F(CanvasExportTest, FitSizeShrinksOnlyWhenSmaller)
{
    struct Case {
        int w, h;
        QSize want;
    };
    // The page is 400 x 200. A 100 x 100 box allows scales of 0.25 and 0.5; the smaller one wins
    // and gives 100 x 50. A 1000 x 1000 box would allow 2.5, but the page is not enlarged, and a
    // box of the page's own size changes nothing.
    const Case cases[] = {{100, 100, QSize(100, 50)}, {1000, 1000, QSize(400, 200)}, {400, 200, QSize(400, 200)}};
    for (const Case& c : cases) {
        choices = TExportChoices();
        choices->fit = true;
        choices->fitWidth = c.w;
        choices->fitHeight = c.h;
        savePath = file("fit.png");
        ASSERT_TRUE(canvas->files().exportImage());
        EXPECT_EQ(QImage(savePath).size(), c.want) << c.w << " x " << c.h;
    }
}

TEST_F(CanvasExportTest, ResolutionIsTheDocumentsOrTheChosenOne)
{
    ASSERT_TRUE(exportAs(ExportFormat::Png24, "doc.png"));
    // Qt gives whole dots per metre, so the way back to dots per inch needs rounding: 350 is about
    // 13780 per metre, which comes back as 350.01.
    EXPECT_EQ(qRound(QImage(file("doc.png")).dotsPerMeterX() * 0.0254), 350);
    // Goes on with the choices and the path that exportAs() left, so the second export replaces
    // the first file.
    choices->changeResolution = true;
    choices->dpi = 72;
    ASSERT_TRUE(canvas->files().exportImage());
    EXPECT_EQ(qRound(QImage(file("doc.png")).dotsPerMeterX() * 0.0254), 72);
}

TEST_F(CanvasExportTest, ClipboardAsksForNoFile)
{
    choices = TExportChoices();
    choices->format = ExportFormat::Clipboard;
    choices->transparent = true;
    ASSERT_TRUE(canvas->files().exportImage());
    // The clipboard has no file name to ask for, so the save dialog must not open.
    EXPECT_TRUE(dialogs.empty());
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_EQ(copied.size(), QSize(400, 200));
    EXPECT_EQ(copied.pixel(15, 15), exportInk);
    EXPECT_EQ(qAlpha(copied.pixel(200, 100)), 0);
}

TEST_F(CanvasExportTest, NothingIsWrittenWithoutAnAnswer)
{
    choices.reset();
    EXPECT_FALSE(canvas->files().exportImage());
    // Cancelling the export dialog ends the export before the save dialog is reached.
    EXPECT_TRUE(dialogs.empty());
    choices = TExportChoices();
    savePath.clear();
    EXPECT_FALSE(canvas->files().exportImage());
    // Now the export dialog is answered and the save dialog is the one cancelled, so it was opened
    // once.
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(dialogs[0].startsWith(QStringLiteral("Export Image|")));
    EXPECT_TRUE(dialogs[0].endsWith(QStringLiteral("|PNG (*.png);;JPEG (*.jpg *.jpeg);;Bitmap (*.bmp);;"
                                                   "TIFF (*.tif *.tiff);;WebP (*.webp);;PSD (*.psd)")));
    // The folder is remembered only when something is written, and a cancelled dialog is no error,
    // so no box appears either.
    EXPECT_FALSE(host.settings.contains(QStringLiteral("main/exportFolder")));
    EXPECT_TRUE(boxes.empty());
}

// The desktop folder as the XDG user folders name it, in the test's own configuration folder.
class DesktopFolder {
public:
    // Writes the one entry that QStandardPaths reads for the desktop. The folder itself is not
    // created, so a test can name a desktop that does not exist.
    explicit DesktopFolder(const QString& path)
    {
        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        QDir().mkpath(config);
        file_.setFileName(config + QStringLiteral("/user-dirs.dirs"));
        if (file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file_.write("XDG_DESKTOP_DIR=\"" + QFile::encodeName(path) + "\"\n");
        // Closed at once so that the line is on disk before Qt looks for it; the object then only
        // keeps the name for removal.
        file_.close();
    }
    // Takes the entry away again, so that later tests do not get a desktop inside a deleted
    // temporary folder.
    ~DesktopFolder() { file_.remove(); }

private:
    QFile file_;
};

TEST_F(CanvasExportTest, TheFileDialogProposesTheDocumentsNameInItsFolderElseAFolderThatExists)
{
    choices = TExportChoices();
    savePath.clear();
    const QString desktop = file("desktop");
    const DesktopFolder desktopFolder(desktop);
    // Makes sure that Qt really took the entry; without it the steps below would test some other
    // desktop folder.
    ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation), desktop);
    // Each call runs an export whose save dialog is cancelled, as savePath is empty. Nothing is
    // written, so the remembered folder stays as the test set it, and the newest recorded dialog
    // holds the proposed path.
    const auto proposed = [&] {
        EXPECT_FALSE(canvas->files().exportImage());
        return dialogs.empty() ? QString() : dialogs.back().section(QLatin1Char('|'), 1, 1);
    };
    // Untitled, with a remembered folder that is gone: the desktop, no name; without a desktop folder
    // either, the home folder.
    host.settings.insert(QStringLiteral("main/exportFolder"), file("gone"));
    // Neither the remembered folder nor the desktop exists yet, so the home folder is all that is
    // left.
    EXPECT_EQ(proposed(), QDir::home().absolutePath() + QLatin1Char('/'));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("desktop")));
    EXPECT_EQ(proposed(), desktop + QLatin1Char('/'));
    // A remembered folder that exists.
    host.settings.insert(QStringLiteral("main/exportFolder"), dir.path());
    // The desktop exists by now as well, so the remembered folder comes before it.
    EXPECT_EQ(proposed(), dir.path() + QLatin1Char('/'));
    // A saved document: its own name in its own folder, whatever was remembered.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("work")));
    canvas->setDocumentPath(dir.filePath(QStringLiteral("work/page.one.kzp")));
    // Only the last suffix is dropped: "page.one.kzp" becomes "page.one". The document file is
    // never created here; its path alone decides.
    EXPECT_EQ(proposed(), dir.filePath(QStringLiteral("work/page.one")));
    EXPECT_EQ(dialogs.size(), 4u);
}

TEST_F(CanvasExportTest, FailedWriteSaysSoWithThePathAndKeepsTheOldFile)
{
    // The folder "missing" is never created, so the file cannot be opened for writing.
    savePath = file("missing/page.png");
    choices = TExportChoices();
    EXPECT_FALSE(canvas->files().exportImage());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].endsWith(savePath));
    EXPECT_FALSE(host.settings.contains(QStringLiteral("main/exportFolder")));

    // A file in the way is kept whole when the export over it fails (here: a folder of that name).
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.png")));
    // The box text and the settings were checked above; here it only counts that the export
    // reports failure and leaves what bears the name untouched.
    savePath = file("taken.png");
    EXPECT_FALSE(canvas->files().exportImage());
    EXPECT_TRUE(QFileInfo(savePath).isDir());
}

TEST_F(CanvasExportTest, CmykWithoutSoftProofOnlyWarns)
{
    savePath = file("cmyk.psd");
    EXPECT_FALSE(canvas->files().exportPsdCmyk());
    // The warning comes before any file dialog, so the user is not asked for a name that could not
    // be used.
    EXPECT_TRUE(dialogs.empty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], QStringLiteral("Please activate CMYK Soft Proof from the View menu and preview the CMYK."));
    // Without CMYK profiles the soft proof cannot be switched on: the box names where they are chosen.
    EXPECT_EQ(informative[0], QStringLiteral("View > Color Management Settings...: Select the CMYK Profile"));
    EXPECT_FALSE(QFile::exists(savePath));
}

TEST_F(CanvasExportTest, ExportedFilesOpenInIndependentReaders)
{
    REDUD_NEED_INTEROP_TOOLS(interop::hasImageMagick(), "ImageMagick");
    for (const auto& [format, name] :
         {std::pair{ExportFormat::Png24, "io.png"}, std::pair{ExportFormat::Jpeg, "io.jpg"},
          std::pair{ExportFormat::Tiff, "io.tif"}, std::pair{ExportFormat::Psd, "io.psd"}}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(exportAs(format, name));
        const interop::TRun size = interop::run(REDUD_IMAGEMAGICK_IDENTIFY, {"-format", "%w %h;", file(name)});
        ASSERT_EQ(size.exitCode, 0);
        // ImageMagick prints one entry for each image in a file, and a PSD can hold its layers
        // beside the merged picture. The semicolon ends an entry, and only the first is compared.
        EXPECT_TRUE(size.out.startsWith("400 200;")) << size.out.constData();
    }
    REDUD_NEED_INTEROP_TOOLS(interop::hasPython("psd_tools"), "psd-tools");
    // Prints the page size and the colours of an ink pixel and a paper pixel, each as red, green,
    // blue and alpha in hex.
    const char* script = "import sys\nfrom psd_tools import PSDImage\np = PSDImage.open(sys.argv[1])\n"
                         "im = p.topil().convert('RGBA')\n"
                         "print(p.width, p.height, '%02x%02x%02x%02x' % im.getpixel((15, 15)), "
                         "'%02x%02x%02x%02x' % im.getpixel((200, 100)))\n";
    const interop::TRun read = interop::run(REDUD_PYTHON3, {"-c", script, file("io.psd")});
    ASSERT_EQ(read.exitCode, 0);
    // The script puts alpha last, so the ink 0xFFFF0000 reads ff0000ff. The checkered paper must
    // come out as opaque white.
    EXPECT_EQ(read.out.trimmed(), QByteArray("400 200 ff0000ff ffffffff"));
}

} // namespace
