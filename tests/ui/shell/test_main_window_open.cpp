/*
 * Opens files through MainWindow::openDocumentPath and checks the outcome from outside: the return
 * value, the number of canvases, the current child, the recent files and the texts of message
 * boxes. Inputs are made on the spot in a temporary folder, as saved documents, as pictures
 * written by Qt, or as byte strings that are cut or forged. Boxes go to a hook that records them
 * and answers Ok, so no test waits for a user. The last tests need no window and check the wording
 * of the problem texts directly.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "tests/support/hostile_image_files.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/opening/open_problem_text.h"
#include "ui/shell/main_window.h"

// Gives each test its own window and temporary folder. The boxes vector gathers over the whole
// test, so a test that counts boxes per file clears it before each opening.
class MainWindowOpenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uiTestApplication();
        ASSERT_TRUE(dir.isValid());
        // Hooked before the window is built, so that a box raised during construction is recorded
        // too.
        setCanvasBox([this](const TCanvasBoxRequest& request) {
            boxes.push_back(request.text);
            return QMessageBox::Ok;
        });
        window = std::make_unique<MainWindow>();
        window->show();
    }
    void TearDown() override
    {
        // The window goes while the hook is still in place, so a box raised on its way out is
        // still answered. The hook is then cleared because its lambda holds this fixture's
        // address, which is about to become invalid.
        window.reset();
        setCanvasBox({});
    }

    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    int canvasCount() const { return int(window->canvasArea()->mdiArea->subWindowList().size()); }
    // Replaces whatever the file held, and the bytes are on disk on return because QFile closes in
    // its destructor. A failed ASSERT here leaves only this helper; the calling test goes on.
    void writeBytes(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir dir;
    std::vector<QString> boxes;
    std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowOpenTest, NativeDocumentRoundTripsThroughSaveAndOpen)
{
    WidgetChild* drawn = window->newDefaultCanvas();
    ASSERT_NE(drawn, nullptr);
    tolv::CMangaDocument& doc = *canvasEngine(*drawn).document;
    doc.setDpi(350);
    tolv::CMangaLayer& layer = *doc.getLayer(0);
    // Draws a shallow diagonal in which each pixel has its own colour, so a shifted or swapped
    // pixel shows. The last one, i = 49, is at (149, 224) with 0xFF102061; the blue byte climbs
    // from 0x30 to 0x61 and never carries into green.
    for (int i = 0; i < 50; ++i)
        layer.image32.setPixel(100 + i, 200 + i / 2, 0xFF102030u + uint32_t(i));
    const QString path = file("round.kzp");
    ASSERT_TRUE(drawn->files().saveToPath(path, true));
    ASSERT_TRUE(boxes.empty());
    EXPECT_EQ(window->recentFiles.first(), path);

    ASSERT_TRUE(window->openDocumentPath(path, true, false));
    WidgetChild* opened = window->currentChild();
    // The drawn canvas stays open beside the new one, so the comparisons below are between two
    // live documents, not one document with itself.
    ASSERT_NE(opened, drawn);
    const tolv::CMangaDocument& back = *canvasEngine(*opened).document;
    EXPECT_EQ(opened->documentPath(), path);
    EXPECT_EQ(back.width, 1600);
    EXPECT_EQ(back.height, 1200);
    EXPECT_EQ(back.getDpi(), 350u);
    ASSERT_EQ(back.layers.count(), 1);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(back.getLayer(0)->image32.getPixel32(100 + i, 200 + i / 2), 0xFF102030u + uint32_t(i));
    // The pixel just left of the line was never drawn on. It is compared with the source layer
    // instead of a literal, so the test does not depend on the background colour.
    EXPECT_EQ(back.getLayer(0)->image32.getPixel32(99, 200), layer.image32.getPixel32(99, 200));
    EXPECT_FALSE(opened->hasUnsavedChanges());
}

TEST_F(MainWindowOpenTest, ImagesOpenInTheirReaders)
{
    QImage source(5, 4, QImage::Format_ARGB32);
    source.fill(qRgba(200, 100, 50, 255));
    // One blue pixel off the centre of an even fill reveals swapped channels, a flipped picture or
    // a shifted row.
    source.setPixel(1, 1, qRgba(0, 0, 255, 255));
    struct Case {
        const char* name;
        const char* format;
        bool exact;
    };
    // Pixels are compared only where exact is set, since JPEG for one does not keep them. For the
    // others the opening and the size are enough.
    const Case cases[] = {{"a.png", "PNG", true},
                          {"a.bmp", "BMP", true},
                          {"a.tif", "TIFF", true},
                          {"a.webp", "WEBP", false},
                          {"a.jpg", "JPG", false}};
    for (const Case& c : cases) {
        // TIFF and WebP are written by Qt's image format plugins, so this step fails where those
        // are not installed.
        ASSERT_TRUE(source.save(file(c.name), c.format, 100)) << c.name;
        const int before = canvasCount();
        ASSERT_TRUE(window->openDocumentPath(file(c.name), true, false)) << c.name;
        EXPECT_EQ(canvasCount(), before + 1);
        const tolv::CMangaDocument& doc = *canvasEngine(*window->currentChild()).document;
        EXPECT_EQ(doc.width, 5);
        EXPECT_EQ(doc.height, 4);
        if (c.exact) {
            EXPECT_EQ(doc.getLayer(0)->image32.getPixel32(1, 1), 0xFF0000FFu) << c.name;
            // The fill as opaque ARGB: 200, 100 and 50 are 0xC8, 0x64 and 0x32.
            EXPECT_EQ(doc.getLayer(0)->image32.getPixel32(3, 2), 0xFFC86432u) << c.name;
        }
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MainWindowOpenTest, BrokenFilesOpenNothing)
{
    WidgetChild* good = window->newDefaultCanvas();
    ASSERT_TRUE(good->files().saveToPath(file("good.kzp"), false));
    QFile kzp(file("good.kzp"));
    ASSERT_TRUE(kzp.open(QIODevice::ReadOnly));
    const QByteArray whole = kzp.readAll();
    // Makes sure that the 20-byte header and the copy short of 7 bytes are real cuts of a longer
    // file.
    ASSERT_GT(whole.size(), 40);
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(file("good.png"), "PNG"));
    QFile png(file("good.png"));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    const QByteArray pngBytes = png.readAll();

    struct Case {
        const char* name;
        QByteArray bytes;
    };
    QByteArray flipped = whole;
    // XOR with a non-zero mask changes the byte whatever it was, so the copy certainly differs
    // from the good file.
    flipped[whole.size() / 2] = char(flipped[whole.size() / 2] ^ 0x5A);
    // The cases cover a file cut near its end, one cut early, noise and an empty file. The PSD and
    // JPG noise starts with the true signature of its format, so a look at the first bytes is not
    // enough to refuse it.
    const Case cases[] = {
        {"cut.kzp", whole.left(whole.size() - 7)},
        {"header.kzp", whole.left(20)},
        {"garbage.kzp", QByteArray(300, 'x')},
        {"empty.kzp", QByteArray()},
        {"cut.png", pngBytes.left(pngBytes.size() / 2)},
        {"garbage.png", QByteArray(64, '\x7f')},
        {"garbage.psd", QByteArray("8BPS") + QByteArray(40, '\xff')},
        {"garbage.jpg", QByteArray("\xff\xd8\xff") + QByteArray(20, '\0')},
    };
    for (const Case& c : cases) {
        writeBytes(file(c.name), c.bytes);
        boxes.clear();
        const int before = canvasCount();
        // A refused file must leave the user where they were: the same canvas current, none added,
        // one box shown and no entry among the recent files.
        WidgetChild* current = window->currentChild();
        EXPECT_FALSE(window->openDocumentPath(file(c.name), true, false)) << c.name;
        EXPECT_EQ(canvasCount(), before) << c.name;
        EXPECT_EQ(window->currentChild(), current) << c.name;
        EXPECT_EQ(boxes.size(), 1u) << c.name;
        EXPECT_FALSE(window->recentFiles.contains(file(c.name))) << c.name;
    }
    // A bit flipped inside the document may still be readable; whatever it gives, it never crashes.
    writeBytes(file("flipped.kzp"), flipped);
    // The result is left unchecked on purpose, as either answer is acceptable; reaching the end of
    // the test is the check.
    window->openDocumentPath(file("flipped.kzp"), false, true);
}

// A PSD or package the reader refuses says why below the path: a feature named, or the byte where
// the file is damaged; a picture's name on a file of another kind says that kind is not taken.
TEST_F(MainWindowOpenTest, RefusedFilesSayWhy)
{
    // The expected reasons are English literals, while the language belongs to the shared
    // AppContext and may have been changed by another test.
    AppContext::instance().setLanguageFromName(QStringLiteral("English"));
    // A 26-byte header of 16 bits per channel, then empty sections.
    QByteArray deep("8BPS\x00\x01", 6);
    deep += QByteArray(6, '\0');
    // The length is passed because the literal contains zero bytes, at which a plain C string
    // would end. The fields are big-endian: 3 channels, height 2, width 2, depth 16 and mode 3
    // (RGB).
    deep += QByteArray("\x00\x03\x00\x00\x00\x02\x00\x00\x00\x02\x00\x10\x00\x03", 14);
    deep += QByteArray(12, '\0');
    QByteArray cut = deep;
    // Byte 23 is the low byte of the depth, so this copy has 8 bits per channel and is not refused
    // for its depth.
    cut[23] = 8;
    // The whole is 26 + 12 = 38 bytes, three empty sections of one 4-byte length each. Without the
    // last length 34 remain, which is the offset the message names.
    cut.chop(4);
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"deep.psd", deep, "The file uses 16 bits per channel, which cannot be read."},
        // Colour data and resource lengths read, the layer section length cut: damaged where it ends.
        {"cut.psd", cut, "The file is damaged at byte 34."},
        {"garbage.dci", QByteArray(64, 'z'), nullptr},
        // Another kind of file named as a picture is not handed to Qt, which would read it by its content: an
        // MNG declaring the largest frame, an icon holding a PNG whose image data inflates to 64 MiB.
        {"frame.png", hostileMng(32760, 32760), "This kind of file cannot be used here."},
        {"flood.jpg", hostileIconHolding(hostilePng(1, 1, hostileZeroFlood(64)), 1),
         "This kind of file cannot be used here."},
    };
    for (const Case& c : cases) {
        writeBytes(file(c.name), c.bytes);
        boxes.clear();
        EXPECT_FALSE(window->openDocumentPath(file(c.name), false, false)) << c.name;
        ASSERT_EQ(boxes.size(), 1u) << c.name;
        // The box is expected to hold the general text, a blank line and the path, then another
        // blank line and the reason. A null reason means that the text ends at the path.
        QString expected = AppContext::instance().uiText(67) + QStringLiteral("\n\n") + file(c.name);
        if (c.reason)
            expected += QStringLiteral("\n\n") + QString::fromUtf8(c.reason);
        EXPECT_EQ(boxes[0].toStdString(), expected.toStdString()) << c.name;
    }
}

// Every reason a reader gives has its sentence, with the feature or the offset in it.
TEST(OpenProblemText, EveryReasonHasItsSentence)
{
    AppContext::instance().setLanguageFromName(QStringLiteral("English"));
    using tolv::TOpenFailure;
    using tolv::TOpenFeature;
    struct Case {
        TOpenFailure failure;
        TOpenFeature feature;
        uint64_t offset;
        const char* text;
    };
    // The offset 5000000000 does not fit in 32 bits; cut down to them it would read 705032704. The
    // first case shows that no failure gives an empty text, not a sentence.
    const Case cases[] = {
        {TOpenFailure::none, TOpenFeature::none, 0, ""},
        {TOpenFailure::damaged, TOpenFeature::none, 5000000000ull, "The file is damaged at byte 5000000000."},
        {TOpenFailure::tooLarge, TOpenFeature::none, 0, "The image is larger than can be opened."},
        {TOpenFailure::noMemory, TOpenFeature::none, 0, "There is not enough memory to open the file."},
        {TOpenFailure::unreadable, TOpenFeature::none, 0, "The file is damaged or is not a picture that can be read."},
        {TOpenFailure::notTaken, TOpenFeature::none, 0, "This kind of file cannot be used here."},
        {TOpenFailure::unsupported, TOpenFeature::largeDocumentFormat, 0,
         "The file uses the large document format (PSB), which cannot be read."},
        {TOpenFailure::unsupported, TOpenFeature::depth32, 0,
         "The file uses 32 bits per channel, which cannot be read."},
        {TOpenFailure::unsupported, TOpenFeature::colourModeLab, 0, "The file uses Lab color, which cannot be read."},
        {TOpenFailure::unsupported, TOpenFeature::colourModeMultichannel, 0,
         "The file uses multichannel color, which cannot be read."},
        {TOpenFailure::unsupported, TOpenFeature::colourModeDuotone, 0,
         "The file uses duotone color, which cannot be read."},
        {TOpenFailure::unsupported, TOpenFeature::colourModeOther, 0,
         "The file uses a color mode that is not supported, which cannot be read."},
        {TOpenFailure::unsupported, TOpenFeature::zipChannels, 0,
         "The file uses ZIP-compressed channels, which cannot be read."},
        {TOpenFailure::unsupported, TOpenFeature::bzip2Entries, 0,
         "The file uses bzip2-compressed entries, which cannot be read."},
        {TOpenFailure::unsupported, TOpenFeature::lzmaEntries, 0,
         "The file uses LZMA-compressed entries, which cannot be read."},
        {TOpenFailure::unsupported, TOpenFeature::otherEntryCompression, 0,
         "The file uses an unsupported compression method, which cannot be read."},
    };
    for (const Case& c : cases) {
        tolv::TOpenProblem problem;
        problem.failure = c.failure;
        problem.feature = c.feature;
        problem.offset = c.offset;
        EXPECT_EQ(openProblemText(AppContext::instance(), problem).toStdString(), c.text);
    }
}

// A document that opened with damaged layers names them: those left empty, and those recovered in
// part up to the damage.
TEST(OpenProblemText, DamagedLayersSayWhetherAPartCameBack)
{
    AppContext::instance().setLanguageFromName(QStringLiteral("English"));
    tolv::TLoadOption report;
    EXPECT_EQ(damagedLayersText(AppContext::instance(), report), QString());
    // A layer recovered in part is listed in both places, and the text has to name it once. Colour
    // is therefore taken out of the first sentence, which leaves Ink and Sky, and appears only in
    // the second.
    report.unreadableLayers = {u"Ink", u"Colour", u"Sky"};
    report.partlyReadLayers = {u"Colour"};
    EXPECT_EQ(damagedLayersText(AppContext::instance(), report).toStdString(),
              "These damaged layers could not be read and were left empty: Ink, Sky\n"
              "These damaged layers were recovered in part, up to where they are damaged: Colour");
    // Now the only unreadable layer is also a partly read one, so nothing is left for the first
    // sentence and it drops out, line break included.
    report.unreadableLayers = {u"Colour"};
    EXPECT_EQ(damagedLayersText(AppContext::instance(), report).toStdString(),
              "These damaged layers were recovered in part, up to where they are damaged: Colour");
}
