#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMdiArea>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>

#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"

#include "tests/support/picture_side_cases.h"
#include "tests/ui/shell/fresh_main_window_test.h"
#include "ui/canvas/canvas_command_dialogs.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/commandgroups/edit_commands.h"
#include "ui/commandgroups/file_commands.h"
#include "ui/common/file_dialogs.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_ui.h"
#include "ui/shell/window_groups.h"

namespace {

class FileCommandsTest : public FreshMainWindowTest {
protected:
    bool enabled(const char* name) const { return window->ui->action(QString::fromLatin1(name))->isEnabled(); }
    // The boxes shown from here on, each with the number of layers the document had when it came up.
    void tellInto(std::vector<std::pair<QString, int32_t>>& told, const tolv::CMangaDocument& document)
    {
        setCanvasBox([&told, &document](const TCanvasBoxRequest& request) {
            told.emplace_back(request.text, document.layers.count());
            return QMessageBox::Ok;
        });
    }
    // "Failed to open", then each path with the sentence of its reason, as File > Open says it.
    static QString refusal(std::initializer_list<std::pair<QString, int>> files)
    {
        QString text = AppContext::instance().uiText(67);
        for (const auto& [file, reason] : files)
            text += QStringLiteral("\n\n") + file + QStringLiteral("\n\n") + AppContext::instance().uiText(reason);
        return text;
    }
};
using TToldBoxes = std::vector<std::pair<QString, int32_t>>;

TEST_F(FileCommandsTest, TheFileMenuFollowsTheCanvasTheClipboardAndTheRecentList)
{
    const char* const documentCommands[] = {"action_FileSave",   "action_FileSaveAs",     "action_FileSaveAsCloud",
                                            "action_FileExport", "action_FileExportCMYK", "action_FileRasterize",
                                            "action_FilePrint",  "action_FileClose",      "action_FileOpenAsLayer"};
    QGuiApplication::clipboard()->clear();
    window->onFileMenu();
    for (const char* name : documentCommands)
        EXPECT_FALSE(enabled(name)) << name << " without a canvas";
    EXPECT_FALSE(enabled("action_FileNewClip"));
    EXPECT_TRUE(enabled("action_FileOpenCloud"));
    EXPECT_FALSE(enabled("action_FileRecent"));

    window->newDefaultCanvas();
    QImage picture(2, 2, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    QGuiApplication::clipboard()->setImage(picture);
    window->onFileMenu();
    for (const char* name : documentCommands)
        EXPECT_TRUE(enabled(name)) << name << " with a local canvas";
    EXPECT_TRUE(enabled("action_FileNewClip"));
    QGuiApplication::clipboard()->clear();
}

TEST_F(FileCommandsTest, RecentEntriesShowTheListAndOpenOnlyWhatItHolds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (int i = 0; i < 5; ++i) {
        const QString path = dir.filePath(QStringLiteral("r%1.png").arg(i));
        QImage picture(2, 2, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(path, "PNG"));
        window->recentFiles.append(path);
    }
    window->onFileMenu();
    for (int i = 0; i < 8; ++i) {
        QAction* entry = window->ui->action(QStringLiteral("action_File%1").arg(i));
        EXPECT_EQ(entry->isVisible(), i < 5) << i;
        if (i < 5) {
            EXPECT_TRUE(entry->text().endsWith(window->recentFiles[i])) << i;
        }
    }
    EXPECT_TRUE(enabled("action_FileRecent"));
    // Entry 5 of five is past the list: nothing opens.
    window->onFileMRU5();
    EXPECT_EQ(window->canvasArea()->mdiArea->subWindowList().size(), 0);
    window->onFileMRU4();
    ASSERT_EQ(window->canvasArea()->mdiArea->subWindowList().size(), 1);
    EXPECT_EQ(window->currentChild()->documentPath(), dir.filePath(QStringLiteral("r4.png")));
}

TEST_F(FileCommandsTest, OpenAsLayerAddsEveryImageAsOneUndoStep)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WidgetChild* child = window->newDefaultCanvas();
    tolv::CMangaDocument& document = *canvasEngine(*child).document;
    tolv::CMangaUndo& history = *canvasEngine(*child).history;
    const int32_t layers = document.layers.count();
    const int32_t undos = history.getUndoCount();
    window->settings().remove(QStringLiteral("main/openAsLayer_DefaultDir"));

    // Cancelled: no Undo that does nothing, no folder.
    QString askedFolder;
    window->groups().file.layerFilesChooser = [&askedFolder](const QString& folder, const QString&) {
        askedFolder = folder;
        return QStringList();
    };
    window->onFileOpenAsLayer();
    EXPECT_FALSE(askedFolder.isEmpty());
    EXPECT_EQ(history.getUndoCount(), undos);
    EXPECT_EQ(document.layers.count(), layers);
    EXPECT_FALSE(window->settings().contains(QStringLiteral("main/openAsLayer_DefaultDir")));

    QStringList chosen;
    for (const char* name : {"one.png", "two.JPG", "three.bmp"}) {
        QImage picture(6, 5, QImage::Format_ARGB32);
        picture.fill(Qt::magenta);
        const QString path = dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(picture.save(path, QFileInfo(path).suffix().toUpper() == "JPG" ? "JPG" : nullptr));
        chosen << path;
    }
    // Files of kinds the command does not take (a text, and a TIFF and a WebP that File > Open would open)
    // and a picture that cannot be read are passed over; once the others are in, one box names each with
    // why, in the order chosen.
    QFile notes(dir.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("text");
    notes.close();
    QImage other(6, 5, QImage::Format_ARGB32);
    other.fill(Qt::cyan);
    ASSERT_TRUE(other.save(dir.filePath(QStringLiteral("four.tif")), "TIFF"));
    ASSERT_TRUE(other.save(dir.filePath(QStringLiteral("five.webp")), "WEBP"));
    QFile broken(dir.filePath(QStringLiteral("broken.gif")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("GIF89a");
    broken.close();
    chosen.insert(1, notes.fileName());
    chosen << dir.filePath(QStringLiteral("four.tif")) << broken.fileName()
           << dir.filePath(QStringLiteral("five.webp"));
    window->groups().file.layerFilesChooser = [&chosen](const QString&, const QString&) { return chosen; };
    TToldBoxes told;
    tellInto(told, document);
    window->onFileOpenAsLayer();
    EXPECT_EQ(document.layers.count(), layers + 3);
    EXPECT_EQ(told,
              (TToldBoxes{{refusal({{notes.fileName(), 266},
                                    {dir.filePath(QStringLiteral("four.tif")), 266},
                                    {broken.fileName(), 265},
                                    {dir.filePath(QStringLiteral("five.webp")), 266}}),
                           layers + 3}}));
    EXPECT_EQ(window->settings().value(QStringLiteral("main/openAsLayer_DefaultDir")).toString(), dir.path());
    // The next dialog starts in that folder.
    window->groups().file.layerFilesChooser = [&askedFolder](const QString& folder, const QString&) {
        askedFolder = folder;
        return QStringList();
    };
    window->onFileOpenAsLayer();
    EXPECT_EQ(askedFolder, dir.path());

    // The undo step holds the three layers alone.
    window->groups().edit.onEditUndo();
    EXPECT_EQ(document.layers.count(), layers);
    window->groups().file.layerFilesChooser = {};
}

// Open as layers takes pictures up to the largest canvas, read as File > Open reads them: 20000 and 20001
// wide, a strip of 800 x 30000 and a grey JPEG of 5800 x 5800 each become a layer holding the whole
// picture; 32761 wide, and a PNG whose data inflates to 4 GiB past its one row, add none and are named as
// File > Open names them: too large, damaged or no picture; WebP and TIFF, whether they open elsewhere or
// not, are named as kinds the command cannot use. (That the flood is read no further than its row is the readers' own
// tests', which count the bytes read.)
TEST_F(FileCommandsTest, OpenAsLayerTakesPicturesUpToTheLargestCanvas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WidgetChild* child = window->newDefaultCanvas();
    tolv::CMangaDocument& document = *canvasEngine(*child).document;
    int32_t layers = document.layers.count();
    TToldBoxes told;
    tellInto(told, document);
    for (const TPictureSideCase& c : pictureSideCases) {
        SCOPED_TRACE(c.name);
        const QString path = writePictureSideCase(dir.path(), c);
        ASSERT_FALSE(path.isEmpty());
        window->groups().file.layerFilesChooser = [&path](const QString&, const QString&) { return QStringList{path}; };
        told.clear();
        window->onFileOpenAsLayer();
        // The command does not take WebP or TIFF, which it names as kinds it cannot use.
        const bool notTaken = pictureSideWebp(c) || pictureSideTiff(c);
        const bool opens = c.opens && !notTaken;
        layers += opens ? 1 : 0;
        EXPECT_EQ(document.layers.count(), layers);
        const QString refused = notTaken ? refusal({{path, 266}}) : pictureSideRefusal(c, path);
        EXPECT_EQ(told, (opens ? TToldBoxes{} : TToldBoxes{{refused, layers}}));
        if (opens) {
            // The new layer holds the whole picture, from the corner on: its far pixel is the picture's.
            const tolv::CMangaLayer& added = *document.getActiveLayer();
            EXPECT_GE(added.image32.width(), int32_t(c.width));
            EXPECT_GE(added.image32.height(), int32_t(c.height));
            EXPECT_EQ(added.image32.getPixel32(int32_t(c.width) - 1, int32_t(c.height) - 1), 0xff000000u);
        }
    }
    window->groups().file.layerFilesChooser = {};
}

TEST_F(FileCommandsTest, NewFromClipboardKeepsTheDepthOfThePicture)
{
    using tolv::CMangaLayer;
    QGuiApplication::clipboard()->clear();
    window->onFileNewClip();
    EXPECT_EQ(window->currentChild(), nullptr);

    QImage colour(3, 2, QImage::Format_ARGB32);
    colour.fill(qRgba(10, 20, 30, 255));
    QImage bits(2, 1, QImage::Format_Mono);
    bits.setPixel(0, 0, 1);
    bits.setPixel(1, 0, 0);
    QImage indexed(2, 1, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    indexed.setPixel(0, 0, 0);
    indexed.setPixel(1, 0, 1);
    QImage rgb(2, 1, QImage::Format_RGB888);
    rgb.fill(qRgb(64, 64, 64));
    const struct {
        const char* what;
        QImage picture;
        int32_t kind;
        uint32_t first;  // pixel (0, 0) of the layer
        uint32_t second; // pixel (1, 0)
    } cases[] = {
        {"32-bit", colour, CMangaLayer::kind32, 0xFF0A141Eu, 0xFF0A141Eu},
        // 1-bit pictures come in with their bits inverted.
        {"1-bit", bits, CMangaLayer::kind1, 0, 1},
        // Other depths become grey ink: black full, white none.
        {"indexed", indexed, CMangaLayer::kind8, 255, 0},
        {"24-bit", rgb, CMangaLayer::kind8, 191, 191},
    };
    for (const auto& c : cases) {
        QGuiApplication::clipboard()->setImage(c.picture);
        window->onFileNewClip();
        WidgetChild* child = window->currentChild();
        ASSERT_NE(child, nullptr) << c.what;
        const tolv::CMangaDocument& document = *canvasEngine(*child).document;
        EXPECT_EQ(child->documentPath(), QStringLiteral("Untitled"));
        EXPECT_EQ(document.getDpi(), 600u) << c.what;
        EXPECT_EQ(document.width, c.picture.width()) << c.what;
        ASSERT_EQ(document.layers.count(), 1) << c.what;
        const CMangaLayer& layer = *document.getLayer(0);
        ASSERT_EQ(layer.kind, c.kind) << c.what;
        for (int32_t x = 0; x < 2; ++x) {
            const uint32_t expected = x == 0 ? c.first : c.second;
            const uint32_t got = c.kind == CMangaLayer::kind32 ? layer.image32.getPixel32(x, 0)
                : c.kind == CMangaLayer::kind8                 ? layer.image8.getPixel8(x, 0)
                                                               : layer.image1.getPixel1(x, 0);
            EXPECT_EQ(got, expected) << c.what << " at " << x;
        }
    }
    QGuiApplication::clipboard()->clear();
}

TEST_F(FileCommandsTest, ExportsRunOnTheCurrentCanvasFromTheMenu)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::vector<QString> boxes;
    setCanvasBox([&](const TCanvasBoxRequest& request) {
        boxes.push_back(request.text);
        return QMessageBox::Ok;
    });
    QString chosen = dir.filePath(QStringLiteral("menu.png"));
    setSaveFileDialog([&](QWidget*, const QString&, const QString&, const QString&) { return chosen; });
    setExportDialog([](const tolv::CMangaDocument&) { return std::optional<TExportChoices>(TExportChoices()); });

    // Without a canvas nothing is asked.
    window->ui->action(QStringLiteral("action_FileExport"))->trigger();
    EXPECT_FALSE(QFile::exists(chosen));

    window->newDefaultCanvas();
    window->ui->action(QStringLiteral("action_FileExport"))->trigger();
    EXPECT_EQ(QImage(chosen).size(), QSize(1600, 1200));

    chosen = dir.filePath(QStringLiteral("menu.psd"));
    window->ui->action(QStringLiteral("action_FileExportCMYK"))->trigger();
    EXPECT_FALSE(QFile::exists(chosen));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], QStringLiteral("Please activate CMYK Soft Proof from the View menu and preview the CMYK."));

    setCanvasBox({});
    setSaveFileDialog({});
    setExportDialog({});
}

// File > New runs the new-canvas dialog: Cancel makes and stores nothing; OK adds its canvas as
// "Untitled" and stores the inputs in Config.ini and the size history.
TEST_F(FileCommandsTest, NewMakesTheDialogsCanvasOnlyWhenAccepted)
{
    window->show();
    const int before = int(window->canvasArea()->mdiArea->subWindowList().size());
    std::vector<QString> dialogs;
    window->hooks().dialogRunner = [&dialogs](QDialog& dialog) {
        dialogs.push_back(dialog.objectName());
        return false;
    };
    window->ui->action(QStringLiteral("action_FileNew"))->trigger();
    EXPECT_EQ(dialogs, std::vector<QString>({QStringLiteral("DialogNew2")}));
    EXPECT_EQ(int(window->canvasArea()->mdiArea->subWindowList().size()), before);
    EXPECT_FALSE(window->settings().contains(QStringLiteral("newDialog/tabIndex")));

    window->hooks().dialogRunner = [](QDialog&) { return true; };
    window->ui->action(QStringLiteral("action_FileNew"))->trigger();
    ASSERT_EQ(int(window->canvasArea()->mdiArea->subWindowList().size()), before + 1);
    WidgetChild* canvas = window->currentChild();
    ASSERT_NE(canvas, nullptr);
    EXPECT_NE(canvas->parentWidget(), nullptr);
    EXPECT_EQ(canvasEngine(*canvas).document->width, 1600);
    EXPECT_EQ(canvasEngine(*canvas).document->height, 1200);
    EXPECT_EQ(window->settings().value(QStringLiteral("newDialog/tabIndex")).toInt(), 0);
    EXPECT_EQ(window->settings().value(QStringLiteral("newDialog/width")).toInt(), 1600);
    EXPECT_TRUE(QFile::exists(window->dataFolder() + QStringLiteral("NewHistory.ini")));
}

} // namespace
