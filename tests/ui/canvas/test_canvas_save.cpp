/*
 * Runs the canvas's save command against a temporary folder and checks what reaches the disk,
 * which questions are asked and what the canvas remembers afterwards. Message boxes, the Save As
 * dialog and the image options are replaced by functions that record each request and return an
 * answer the test has set, so no window waits for a user. The native and PSD writers are swapped
 * through the shared table of formats in the same way. The lock tests start real helper processes,
 * which must report ready before the save is tried and be released before the path can be saved.
 * The replacements outlive a single canvas, so each test's teardown puts them back.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

#include "engine/document/manga_document.h"
#include "engine/history/manga_undo.h"
#include "engine/tool/manga_event.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/canvasfiles/document_formats.h"
#include "ui/canvasfiles/image_save_options.h"
#include "ui/canvasfiles/locking_processes.h"
#include "ui/common/file_dialogs.h"

class CanvasSaveTest : public ::testing::Test {
protected:
    // The replacements go in before the canvas is made, so nothing the canvas does can reach a
    // real dialog.
    void SetUp() override
    {
        uiTestApplication();
        ASSERT_TRUE(dir.isValid());
        // The answer is read when the box is asked, not when it is installed, so a test can change
        // it between two saves.
        setCanvasBox([this](const TCanvasBoxRequest& request) {
            boxes.push_back(request.text);
            informative.push_back(request.informativeText);
            return answer;
        });
        // Caption and proposed path are kept as one string split by a bar. No test sets the
        // returned path, so each Save As here ends as if the user had chosen no file.
        setSaveFileDialog([this](QWidget*, const QString& caption, const QString& proposed, const QString&) {
            dialogs.push_back(caption + QLatin1Char('|') + proposed);
            return savePath;
        });
        // The choices arrive with the caller's defaults and are changed only on request, which
        // lets a test observe those defaults as well.
        setImageSaveOptionsAsker([this](QWidget*, const QString& suffix, TImageSaveChoices& choices) {
            optionSuffixes.push_back(suffix);
            if (chooseTransparent >= 0)
                choices.transparent = chooseTransparent != 0;
            return acceptOptions;
        });
        makeCanvas(8, 6);
    }
    void TearDown() override
    {
        // These functions hold the fixture's address, and some format writers hold references to a
        // test's local variables. Left installed, they would be called by a later test after both
        // are gone.
        setCanvasBox({});
        setSaveFileDialog({});
        setImageSaveOptionsAsker({});
        documentFormats() = TDocumentFormats();
    }

    // Gives the test a fresh canvas with one layer. The host and the recorded lists carry over, so
    // a test that calls this again clears the lists it is going to check.
    void makeCanvas(int32_t w, int32_t h)
    {
        canvas = std::make_unique<WidgetChild>(&host);
        ASSERT_TRUE(canvas->initDocument(w, h, 350, 2));
        canvasEngine(*canvas).document->checkerBG = 0;
        // The components run blue, green, red, alpha: the PNG test reads this colour back as
        // qRgb(0x10, 0x20, 0x30).
        canvasEngine(*canvas).document->background = tolv::TBackgroundColour{0x30, 0x20, 0x10, 0xFF};
    }
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    FakeCanvasHost host;
    // Declared after the host it points to, so it is destroyed first.
    std::unique_ptr<WidgetChild> canvas;
    std::vector<QString> boxes;
    std::vector<QString> informative;
    std::vector<QString> dialogs;
    std::vector<QString> optionSuffixes;
    QString savePath;
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    bool acceptOptions = true;
    // -1 leaves the transparency choice as it was offered, 0 turns it off and 1 turns it on.
    int chooseTransparent = -1;
};

// The start of the failure message; the tests append the full path that was being saved.
const QString saveFailedText =
    QStringLiteral("Failed to save\n\n(There is a possibility to be saved under a different name)\n\n");

TEST_F(CanvasSaveTest, CapitalPngIsPngAndTheCanvasTakesThePath)
{
    // Raised by hand so that the check after the save can show it being cleared.
    canvas->colourSettingsChanged = true;
    const QString path = file("pic.PNG");
    ASSERT_TRUE(canvas->files().saveToPath(path, true));
    EXPECT_TRUE(boxes.empty());
    // The options are asked with the suffix in lower case although the file name has it in
    // capitals.
    EXPECT_EQ(optionSuffixes, std::vector<QString>{QStringLiteral("png")});
    const QImage image(path, "PNG");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(8, 6));
    // No checkerboard: the empty layer over the background colour, written without alpha.
    EXPECT_FALSE(image.hasAlphaChannel());
    EXPECT_EQ(image.pixel(3, 3), qRgb(0x10, 0x20, 0x30));
    // 350 dpi as dots per metre: 350 / 0.0254 = 13779.5 -> 13780 or 13779.
    EXPECT_NEAR(image.dotsPerMeterX(), 13780, 1);
    EXPECT_EQ(canvas->documentPath(), path);
    EXPECT_EQ(canvas->windowTitle(), QStringLiteral("pic.PNG"));
    // With this setting on, the title gains the folder after the file name; it changes only once
    // the title is updated.
    host.settings.insert(QStringLiteral("env/fullPath"), true);
    canvas->updateWindowTitle();
    EXPECT_EQ(canvas->windowTitle(), QStringLiteral("pic.PNG - ") + QFileInfo(path).absolutePath());
    EXPECT_FALSE(canvas->hasUnsavedChanges());
    EXPECT_FALSE(canvas->colourSettingsChanged);
    EXPECT_EQ(host.settings.value(QStringLiteral("main/saveFolder")).toString(), dir.path());
    EXPECT_EQ(host.recent, std::vector<QString>{path});
    EXPECT_EQ(host.savedNotices, 1);
}

TEST_F(CanvasSaveTest, TransparentPngKeepsAlpha)
{
    chooseTransparent = 1;
    const QString path = file("t.png");
    ASSERT_TRUE(canvas->files().saveToPath(path, false));
    const QImage image(path, "PNG");
    ASSERT_TRUE(image.hasAlphaChannel());
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    // With false as the second argument the save writes the file but leaves the recent list and
    // the remembered folder alone; the test above passes true and sees both filled.
    EXPECT_TRUE(host.recent.empty());
    EXPECT_FALSE(host.settings.contains(QStringLiteral("main/saveFolder")));
}

TEST_F(CanvasSaveTest, SuffixDecidesWhatHappens)
{
    struct Case {
        const char* name;
        bool dialog;
        bool failure;
    };
    // Two suffixes lead to the Save As dialog, while an unknown suffix or none at all gives the
    // failure message.
    const Case cases[] = {
        {"a.gif", true, false},
        {"a.dci", true, false},
        {"a.txt", false, true},
        {"noext", false, true},
    };
    for (const Case& c : cases) {
        boxes.clear();
        dialogs.clear();
        // The result is false on both routes: the dialog returns an empty path, and the failure
        // has nothing to write. One canvas serves every case, so a path wrongly taken in one would
        // show in the next.
        EXPECT_FALSE(canvas->files().saveToPath(file(c.name), true)) << c.name;
        ASSERT_EQ(dialogs.size(), c.dialog ? 1u : 0u) << c.name;
        // Save As proposes the desktop for an untitled canvas under the "Save Image" caption.
        if (c.dialog) {
            EXPECT_TRUE(dialogs[0].startsWith(QStringLiteral("Save Image|"))) << c.name;
        }
        if (c.failure) {
            ASSERT_EQ(boxes.size(), 1u) << c.name;
            EXPECT_EQ(boxes[0], saveFailedText + file(c.name));
        } else {
            EXPECT_TRUE(boxes.empty()) << c.name;
        }
        EXPECT_EQ(canvas->documentPath(), QStringLiteral("Untitled"));
    }
}

TEST_F(CanvasSaveTest, FlatteningSavesAskAndKeepTheLayersUnsaved)
{
    // The second layer is what makes the PNG save ask, and adding it also leaves a change that a
    // flattened file cannot count as saved.
    canvasEngine(*canvas).event->addLayer(32);
    ASSERT_EQ(canvasEngine(*canvas).document->layers.count(), 2);
    answer = QMessageBox::Cancel;
    EXPECT_FALSE(canvas->files().saveToPath(file("two.png"), true));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], QStringLiteral("Layers cannot be saved with this format. Do you want to proceed?"));
    EXPECT_FALSE(QFile::exists(file("two.png")));
    answer = QMessageBox::Ok;
    ASSERT_TRUE(canvas->files().saveToPath(file("two.png"), true));
    EXPECT_TRUE(QFile::exists(file("two.png")));
    // The file holds one flattened image: the layers themselves were never saved.
    EXPECT_EQ(canvas->documentPath(), file("two.png"));
    // The canvas takes the new path yet still counts as changed, so closing it can still warn
    // about the layers. A single-layer PNG save, by contrast, clears the flag.
    EXPECT_TRUE(canvas->hasUnsavedChanges());

    makeCanvas(4, 4);
    // A lone draft layer is enough to bring up a question, with a different text from the one for
    // several layers. The answer is still Ok from above, so the save goes on, and BMP asks for no
    // options.
    canvasEngine(*canvas).document->getLayer(0)->attributes.draft = 1;
    boxes.clear();
    optionSuffixes.clear();
    ASSERT_TRUE(canvas->files().saveToPath(file("draft.bmp"), true));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("Saving as this file type will flatter the layers")));
    EXPECT_TRUE(optionSuffixes.empty());
}

TEST_F(CanvasSaveTest, CancelledOptionsWriteNothingSilently)
{
    acceptOptions = false;
    // A cancelled options dialog returns false just as a failure does; the absence of a message
    // box is what tells them apart.
    EXPECT_FALSE(canvas->files().saveToPath(file("q.jpg"), true));
    EXPECT_EQ(optionSuffixes, std::vector<QString>{QStringLiteral("jpg")});
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(QFile::exists(file("q.jpg")));
}

TEST_F(CanvasSaveTest, WebpSideLimit)
{
    // One pixel over the limit: 16384 is refused before the options are asked, and 16383 below
    // gets as far as the options.
    makeCanvas(16384, 1);
    EXPECT_FALSE(canvas->files().saveToPath(file("wide.webp"), true));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], QStringLiteral("WebP files under 16383 pixels in height and width cannot be saved. "));
    EXPECT_TRUE(optionSuffixes.empty());
    makeCanvas(16383, 1);
    boxes.clear();
    canvas->files().saveToPath(file("ok.webp"), true);
    // Allowed: the options are asked; whether a WebP writer exists is the platform's matter.
    EXPECT_EQ(optionSuffixes, std::vector<QString>{QStringLiteral("webp")});
}

TEST_F(CanvasSaveTest, NativeSaveGoesThroughTheFormatAndRemovesItsParts)
{
    QString partFolder;
    bool writes = true;
    // The writer holds its flag and folder by reference, so the test can make the second save fail
    // without installing another writer.
    documentFormats().saveNative = [&](tolv::CMangaDocument&, const QString& path, const QString& parts,
                                       bool zlibTiles) {
        // A user save packs its tiles with zlib.
        EXPECT_TRUE(zlibTiles);
        partFolder = parts;
        if (!writes)
            return false;
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write("kzp") == 3;
    };
    documentFormats().isNative = [](const QString& path) { return QFile::exists(path); };
    // Two layers again, but the native format keeps them: no question is asked and the canvas
    // counts as saved.
    canvasEngine(*canvas).event->addLayer(32);
    const QString path = file("doc.kzp");
    ASSERT_TRUE(canvas->files().saveToPath(path, true));
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(canvas->hasUnsavedChanges());
    EXPECT_TRUE(partFolder.startsWith(CanvasFileCommands::tempFolderPath()));
    // The writer was handed this folder for its parts; the save command removes it once the writer
    // returns. The variable is overwritten by each save, so the same check below is about the
    // failed one.
    EXPECT_FALSE(QDir(partFolder).exists());
    // A failed save: the failure message, and its part folder is gone too.
    writes = false;
    EXPECT_FALSE(canvas->files().saveToPath(file("bad.kzp"), true));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], saveFailedText + file("bad.kzp"));
    EXPECT_FALSE(QDir(partFolder).exists());
    // The failed save leaves the canvas on the path of the last good one.
    EXPECT_EQ(canvas->documentPath(), path);
}

namespace {

// Another program holding path as its descriptor 3 until its input is closed: only open, as a viewer holds
// a picture, or under a shared flock taken through flock(1), which then holds the lock itself and runs
// the waiting shell without the descriptor. Ready once the open or the lock is in place.
std::unique_ptr<QProcess> holdFile(const QString& path, bool lock)
{
    // The lock is shared so that several holders can have it at once, as the cases with three and
    // four need. Without a lock, the path is passed as the shell's $0, so it needs no quoting
    // inside the script.
    auto holder = std::make_unique<QProcess>();
    if (lock)
        holder->start(QStringLiteral("flock"),
                      {QStringLiteral("-s"), QStringLiteral("-o"), path, QStringLiteral("/bin/sh"),
                       QStringLiteral("-c"), QStringLiteral("echo ready; read line")});
    else
        holder->start(QStringLiteral("/bin/sh"),
                      {QStringLiteral("-c"), QStringLiteral("exec 3<\"$0\"; echo ready; read line"), path});
    // Waits for the word "ready", which is printed only after the open or the lock has succeeded;
    // a save tried earlier could find the file still free.
    if (!holder->waitForReadyRead(10000))
        ADD_FAILURE() << "the holder did not start";
    return holder;
}

// Closing the input ends the shell's read, so the holder exits and its lock goes with it. One that
// does not end within ten seconds is killed, and the last wait makes sure it is gone before the
// caller goes on.
void releaseFile(QProcess& holder)
{
    holder.closeWriteChannel();
    if (!holder.waitForFinished(10000))
        holder.kill();
    holder.waitForFinished();
}

// Compares the eight signature bytes, which tells a written picture from the "old" or empty file
// the tests put there first.
bool isPngFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(8) == QByteArray("\x89PNG\r\n\x1a\n", 8);
}

} // namespace

// On Linux a file another program only has open is not locked: the save renames over it and that program
// keeps what it read. Only a real lock counts, as named holders up to three.
TEST_F(CanvasSaveTest, OnlyAFileLockedByAnotherProgramStopsTheSave)
{
    // Symbolic links are resolved because the holders are expected under the path of the real
    // executable. The result is empty when the program is not found, which skips the test.
    const QString flock = QFileInfo(QStandardPaths::findExecutable(QStringLiteral("flock"))).canonicalFilePath();
    if (flock.isEmpty())
        GTEST_SKIP() << "flock(1) is not installed";
    struct TCase {
        const char* what;
        int holders;
        bool lock;
        int found;
        bool saves;
    };
    const TCase cases[] = {
        {"open in one other program", 1, false, 0, true},
        {"open in four other programs", 4, false, 0, true},
        {"locked by one", 1, true, 1, false},
        {"locked by three", 3, true, 3, false},
        // More than three cannot be told apart: the answer is unknown and the save goes ahead.
        {"locked by four", 4, true, -1, true},
    };
    answer = QMessageBox::Cancel;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = file("held.png");
        {
            // The inner block closes the test's own handle before any holder starts. Truncating
            // matters because the previous case may have left a PNG at the same path.
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
            old.write("old");
        }
        std::vector<std::unique_ptr<QProcess>> holders;
        for (int i = 0; i < c.holders; ++i)
            holders.push_back(holdFile(path, c.lock));
        // The entry already in the list shows that the search appends to it instead of replacing
        // it.
        QStringList programs{QStringLiteral("before")};
        EXPECT_EQ(findLockingProcesses(programs, path), c.found);
        QStringList named{QStringLiteral("before")};
        // An unknown count of -1 adds no names: three lockers give "before" and three entries,
        // four give "before" alone.
        for (int i = 0; i < std::max(c.found, 0); ++i)
            named << flock;
        EXPECT_EQ(programs, named);
        boxes.clear();
        informative.clear();
        EXPECT_EQ(canvas->files().saveToPath(path, false), c.saves);
        // A refused save must leave the old content in place, so the signature is present exactly
        // when the save went ahead.
        EXPECT_EQ(isPngFile(path), c.saves);
        if (c.saves) {
            EXPECT_TRUE(boxes.empty());
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0], QStringLiteral("The file cannot be saved because it is locked."));
            EXPECT_EQ(informative[0],
                      path + QStringLiteral(" is locked by \n\n") + named.mid(1).join(QLatin1Char('\n'))
                          + QStringLiteral("\n\n. Please close the program and try to save again, or "
                                           "save the file with a different name. Save the file with "
                                           "a different name?"));
        }
        // Released within each round, since the next case uses the same path and would count these
        // holders too.
        for (const std::unique_ptr<QProcess>& holder : holders)
            releaseFile(*holder);
    }
    QStringList none;
    EXPECT_EQ(findLockingProcesses(none, file("missing")), 0);
    EXPECT_TRUE(none.empty());
}

TEST_F(CanvasSaveTest, ALockedFileOffersSaveAsRetryAndCancel)
{
    if (QStandardPaths::findExecutable(QStringLiteral("flock")).isEmpty())
        GTEST_SKIP() << "flock(1) is not installed";
    const QString path = file("held.png");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const std::unique_ptr<QProcess> holder = holdFile(path, true);
    // Retry asks again for the same path; Cancel then ends it.
    std::vector<QMessageBox::StandardButton> answers{QMessageBox::Retry, QMessageBox::Cancel};
    // Hands out its answers in order, one for each box. The list holds exactly two, so a third
    // question must not come while this function is installed.
    setCanvasBox([&](const TCanvasBoxRequest& request) {
        boxes.push_back(request.text);
        const QMessageBox::StandardButton next = answers.front();
        answers.erase(answers.begin());
        return next;
    });
    EXPECT_FALSE(canvas->files().saveToPath(path, false));
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(answers.empty());
    setCanvasBox([this](const TCanvasBoxRequest& request) {
        boxes.push_back(request.text);
        return answer;
    });
    // Yes is Save As.
    answer = QMessageBox::Yes;
    // The dialog opens once and returns an empty path, so the save still ends in false.
    EXPECT_FALSE(canvas->files().saveToPath(path, false));
    EXPECT_EQ(dialogs.size(), 1u);
    releaseFile(*holder);
    // The lock gone, the same path saves.
    boxes.clear();
    // The answer is still Yes, so the empty box list is what shows that no question was asked this
    // time.
    EXPECT_TRUE(canvas->files().saveToPath(path, false));
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(isPngFile(path));
}

// Only a document that loses nothing without alpha is asked whether to leave it out; any other PSD
// keeps its alpha channel without a question.
TEST_F(CanvasSaveTest, PsdAsksAboutTheAlphaChannelOnlyWhenNothingCanBeLost)
{
    struct TCase {
        const char* what;
        // A plain function pointer, so the preparing lambdas below capture nothing and work only
        // on the document and event handler they are given.
        void (*prepare)(tolv::CMangaDocument&, tolv::CMangaEvent&);
        bool asked;
    };
    const TCase cases[] = {
        {"one opaque layer of canvas size",
         [](tolv::CMangaDocument& d, tolv::CMangaEvent&) { d.getLayer(0)->image32.fillRect(0, 0, 8, 6, 0xFF336699u); },
         true},
        {"one pixel below full opacity",
         [](tolv::CMangaDocument& d, tolv::CMangaEvent&) {
             d.getLayer(0)->image32.fillRect(0, 0, 8, 6, 0xFF336699u);
             // The last pixel of the 8 x 6 layer, with alpha 0xFE instead of 0xFF: a check that
             // stopped early or allowed for near-opaque pixels would miss it.
             d.getLayer(0)->image32.setPixel(7, 5, 0xFE336699u);
         },
         false},
        {"an empty layer", [](tolv::CMangaDocument&, tolv::CMangaEvent&) {}, false},
        {"a layer off the origin",
         [](tolv::CMangaDocument& d, tolv::CMangaEvent&) {
             d.getLayer(0)->image32.fillRect(0, 0, 8, 6, 0xFF336699u);
             // Shifted right by one, the opaque layer no longer covers the canvas's first column,
             // so the flattened picture needs its alpha.
             d.getLayer(0)->attributes.ofsx = 1;
         },
         false},
        {"two layers",
         [](tolv::CMangaDocument& d, tolv::CMangaEvent& e) {
             d.getLayer(0)->image32.fillRect(0, 0, 8, 6, 0xFF336699u);
             e.addLayer(32);
         },
         false},
    };
    for (const TCase& c : cases) {
        // A new canvas for each case keeps one preparation from adding to the next.
        makeCanvas(8, 6);
        c.prepare(*canvasEngine(*canvas).document, *canvasEngine(*canvas).event);
        optionSuffixes.clear();
        std::vector<bool> omitted;
        // Records the alpha choice and reports success without writing a file; only the decision
        // handed to the writer is under test.
        documentFormats().savePsd = [&](tolv::CMangaDocument&, const QString&, bool omitAlpha) {
            omitted.push_back(omitAlpha);
            return true;
        };
        ASSERT_TRUE(canvas->files().saveToPath(file("a.psd"), false)) << c.what;
        EXPECT_EQ(optionSuffixes.size(), c.asked ? 1u : 0u) << c.what;
        // The dialog's box starts on; the test's asker leaves it so.
        EXPECT_EQ(omitted, std::vector<bool>{c.asked}) << c.what;
    }
}
