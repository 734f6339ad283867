/*
 * Creates brushes from files, scripts and the open canvas, then checks the brush list, the data
 * folder and the recorded message boxes. Inputs are written into a temporary folder, handed to the
 * list, the panel or the button row, and the resulting copies are looked up under brush_bitmap and
 * brush_script in the data folder. BrushAddingTest replaces the message box hook, so a test reads
 * the boxes vector instead of meeting a dialog. BrushBottomTest adds a list, the button row
 * working on it and a canvas opened on demand. The hooks, the engine's script folder and its
 * current tool are set outside the fixture object, so TearDown has to reset them.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/format/brush_file.h"
#include "engine/format/kzp_container.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/script/script_folder.h"
#include "tests/support/fifo_deadline.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "tests/ui/panels/panel_test_window.h"
#include "ui/brush/widget_brush_list.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/common/file_dialogs.h"
#include "ui/panels/widget_brush.h"
#include "ui/panels/widget_brush_bottom.h"

namespace {

// The brush panel over a window whose data folder is private to the test; message boxes are
// recorded and answered with Ok.
class BrushAddingTest : public ::testing::Test {
protected:
    // The data path ends in a slash because file names are built by plain concatenation, as in
    // dataPath + "brush_bitmap/". A fatal failure here keeps the test body from running, so the
    // tests can rely on the folder and on tip.png.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        window.dataPath = folder.path() + QStringLiteral("/data/");
        QDir().mkpath(window.dataPath + QStringLiteral("brush_script"));
        // The engine keeps a script folder setting of its own, so it is pointed at the same
        // directory the panels reach through dataPath.
        tolv::setBrushScriptFolder((window.dataPath + QStringLiteral("brush_script/")).toStdU16String());
        // Each request is stored before it is answered, so boxes[n] is the n-th question in order.
        // The lambda captures this and must not stay installed after the test object is gone.
        setCanvasBox([this](const TCanvasBoxRequest& request) {
            boxes.push_back(request);
            return QMessageBox::Ok;
        });
        // A QImage made from a size has undefined pixels; the fill turns tip.png into a fixed
        // picture, opaque black and 4 by 3.
        QImage tip(4, 3, QImage::Format_ARGB32);
        tip.fill(0xFF000000u);
        ASSERT_TRUE(tip.save(path("tip.png")));
    }
    // Empty hooks drop the lambdas that hold this or a test's locals, which would dangle once the
    // test ends. The brush tool is chosen again because the export test switches the shared engine
    // to the eraser.
    void TearDown() override
    {
        setCanvasBox({});
        setSaveFileDialog({});
        tolv::setBrushScriptFolder(u"");
        tolv::CMangaEngine::instance().tool()->setBrushTool();
    }

    QString path(const QString& name) const { return folder.path() + QLatin1Char('/') + name; }
    // ASSERT_TRUE returns from this helper alone: a failed open marks the test as failed, but the
    // caller goes on. The QFile closes at the end of the scope, so the bytes are on disk when the
    // caller imports the file.
    void writeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A folder that does not exist lists as empty, so an empty result holds both when nothing was
    // left in the folder and when it was never made. SetUp creates brush_script but not
    // brush_bitmap.
    QStringList filesIn(const char* sub) const
    {
        return QDir(window.dataPath + QLatin1String(sub)).entryList(QDir::Files);
    }
    // A native document of the size with that many 32-bit layers, its cloud link set to artwork 5.
    void writeDocument(const QString& name, int32_t width, int32_t height, int32_t layers) const
    {
        // The document is given pointers to snap and settings, so both are declared before it and
        // destroyed after it.
        tolv::CMangaSnap snap;
        tolv::TMangaSettings settings;
        tolv::CMangaDocument document(&snap, &settings);
        ASSERT_TRUE(document.clearToEmpty(width, height));
        // Counting starts from the layers the cleared document already has. If it has one, a
        // request for 33 adds 32. The loop can add but not remove, so the check after it also
        // catches a document that starts with too many.
        for (int32_t i = document.layers.count(); i < layers; ++i) {
            int32_t index = -1;
            document.addLayer32(index, false, false);
        }
        ASSERT_EQ(document.layers.count(), layers);
        // These values differ from the -1 and the empty type expected in an imported copy, so a
        // copy that kept the link would show.
        document.setArtworkType("illust");
        document.artworkId = 5;
        document.version = 2;
        ASSERT_TRUE(tolv::saveKzpFile(document, path(name).toStdU16String(), tolv::TSaveOption()));
    }

    // Members are built in this order. A QWidget cannot be constructed without a QApplication, so
    // the application has to come before the window.
    QApplication& application = uiTestApplication();
    QTemporaryDir folder;
    PanelTestWindow window;
    std::vector<TCanvasBoxRequest> boxes;
};

// Native documents larger than 2048 pixels a side or with more than 32 layers cannot become
// multi-image brushes; the box names the limit and the file.
TEST_F(BrushAddingTest, DocumentsAreCheckedForMultiImageBrushes)
{
    WidgetBrushList list{[this] { return WidgetBrushList::THost(&window); }};
    // Each refused case is one step over a single limit, 2049 against 2048 or 33 against 32, while
    // most.kzp sits exactly on both and must pass. Its null texts are never read, because the loop
    // continues before the text checks.
    const struct {
        const char* name;
        int32_t width;
        int32_t height;
        int32_t layers;
        bool passes;
        const char* text;
        const char* limit;
    } cases[] = {
        {"wide.kzp", 2049, 100, 1, false, "Image size is too large.", "2048 pixel(s)"},
        {"tall.kzp", 100, 2049, 1, false, "Image size is too large.", "2048 pixel(s)"},
        {"most.kzp", 2048, 2048, 32, true, nullptr, nullptr},
        {"layers.kzp", 64, 64, 33, false, "You have too many layers.", "32 layer(s)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeDocument(c.name, c.width, c.height, c.layers);
        // Cleared per case, so the count of one below belongs to this file, and the quiet check
        // that follows must leave it at one.
        boxes.clear();
        EXPECT_EQ(list.checkDocumentBrush(path(c.name), true), c.passes);
        if (c.passes) {
            EXPECT_TRUE(boxes.empty());
            continue;
        }
        // Fatal on purpose: the next lines index boxes[0], which an empty vector does not have.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
        EXPECT_EQ(boxes[0].text, QString(c.text));
        EXPECT_TRUE(boxes[0].informativeText.contains(c.limit));
        EXPECT_TRUE(boxes[0].informativeText.endsWith("\n\n" + path(c.name)));
        // Quietly too.
        EXPECT_FALSE(list.checkDocumentBrush(path(c.name), false));
        EXPECT_EQ(boxes.size(), 1u);
    }
    // A picture and a path with no file behind it are refused too. Just the return value is fixed
    // here, not whether a box appears.
    EXPECT_FALSE(list.checkDocumentBrush(path("tip.png"), true));
    EXPECT_FALSE(list.checkDocumentBrush(path("missing.kzp"), true));
}

// One document too large for a brush voids the whole drop; otherwise every kind of file becomes a
// brush, in order, and a brush file that does not read still adds its record.
TEST_F(BrushAddingTest, DroppedFilesBecomeBrushesInOrder)
{
    writeDocument("layers.kzp", 64, 64, 33);
    writeDocument("doc.kzp", 64, 64, 2);
    writeFile("broken.kzb", "no brush here");
    tolv::TBrushInfo air;
    air.setKind(tolv::kBrushAir);
    air.name = u"Air";
    ASSERT_TRUE(tolv::writeBrushFile(path("air.kzb").toStdU16String(), air, u""));
    // param1 returns a name followed by 0, 60 and 40. After the import the brush must have one
    // parameter, and its value must be the last number, 40.
    writeFile("wide.bs", "function param1() return 'Width', 0, 60, 40 end\nfunction main(x, y, p) return 0 end\n");
    WidgetBrush panel;
    window.hand(panel);
    // tip.png would be accepted alone and comes first, so importing file by file would have added
    // it before layers.kzp was met. The empty list and the empty folder prove that the refusal
    // covers files ahead of the bad one.
    panel.importFiles({path("tip.png"), path("layers.kzp")});
    EXPECT_TRUE(panel.list->brushes.empty());
    EXPECT_TRUE(filesIn("brush_bitmap").isEmpty());
    ASSERT_EQ(boxes.size(), 1u);

    // Six names give five brushes: notes.txt is never written and adds nothing, while broken.kzb
    // still takes its place as the third entry, under the name NONAME.
    panel.importFiles(
        {path("tip.png"), path("doc.kzp"), path("broken.kzb"), path("air.kzb"), path("wide.bs"), path("notes.txt")});
    const std::vector<tolv::TBrushInfo>& brushes = panel.list->brushes;
    ASSERT_EQ(brushes.size(), 5u);
    EXPECT_EQ(brushes[0].name, u"tip");
    EXPECT_EQ(brushes[0].kind, uint32_t(tolv::kBrushBitmap));
    EXPECT_EQ(brushes[1].name, u"doc");
    // The copy's name ends in the source's name behind a prefix that the test leaves open, so it
    // compares the ending alone.
    EXPECT_TRUE(QString::fromStdU16String(brushes[1].tipFile).endsWith("_doc.kzp"));
    EXPECT_EQ(brushes[2].name, u"NONAME");
    EXPECT_EQ(brushes[3].name, u"Air");
    EXPECT_EQ(brushes[3].kind, uint32_t(tolv::kBrushAir));
    EXPECT_EQ(brushes[4].kind, uint32_t(tolv::kBrushScript));
    EXPECT_EQ(brushes[4].name, u"wide");
    EXPECT_EQ(brushes[4].params.count, 1);
    EXPECT_EQ(brushes[4].params.value[0], 40);
    // Without default_size the script's brush is 10 pixels wide.
    EXPECT_EQ(brushes[4].size, 10.0);
    // Still the one box from the refused drop: neither the unreadable brush file nor notes.txt
    // raised another.
    EXPECT_EQ(boxes.size(), 1u);
    // The document copy carries no cloud link.
    tolv::CMangaSnap snap;
    tolv::TMangaSettings settings;
    tolv::CMangaDocument copy(&snap, &settings);
    tolv::TLoadOption option;
    // tipFile is a bare file name, so the folder has to be put in front of it before the copy can
    // be loaded.
    ASSERT_TRUE(tolv::loadKzpFile(copy, (window.dataPath + "brush_bitmap/").toStdU16String() + brushes[1].tipFile,
                                  nullptr, option, nullptr));
    EXPECT_EQ(copy.artworkId, -1);
    EXPECT_EQ(copy.version, -1);
    EXPECT_TRUE(copy.artworkType.empty());
    EXPECT_EQ(copy.layers.count(), 2);
}

// A file picked as a FIFO, through a file dialog or by a drop on the panel, is refused at once, whatever
// kind its name gives it, and nothing of it lands in the brush folders, where opening it would wait for a
// writer for ever.
TEST_F(BrushAddingTest, AFilePickedAsAFifoIsRefusedAtOnce)
{
    QList<QByteArray> fifos;
    // One FIFO for each file ending the import handles, since the ending decides which code gets
    // the file. An empty result from makeFifo means there is nothing to test with, so the test
    // stops there.
    for (const char* name : {"picked.png", "picked.kzp", "picked.kzb", "picked.bs"}) {
        fifos.append(makeFifo(path(QLatin1String(name))));
        ASSERT_FALSE(fifos.last().isEmpty()) << name;
    }
    WidgetBrush panel;
    window.hand(panel);
    WidgetBrushList& list = *panel.list;
    // The editor hook declines, so a pick that got as far as editing would neither open a dialog
    // nor be accepted.
    list.brushEditor = [](tolv::TBrushInfo&) { return false; };
    QString picked;
    // The hook refers to the local variable picked and TearDown does not reset this one, so the
    // earlier hook is kept and put back at the end. Use EXPECT between the two calls: an ASSERT
    // would return before the hook is restored.
    const TFileDialogHook before =
        setOpenFileDialog([&picked](QWidget*, const QString&, const QString&, const QString&) { return picked; });
    // Four picks go through the list and four through a drop on the panel. The tip picture and the
    // document share addBitmapBrushFromFile, so there the name alone sets them apart.
    const struct {
        const char* way;
        const char* name;
        std::function<void()> pick;
    } ways[] = {
        {"tip picture chosen", "picked.png", [&list] { list.addBitmapBrushFromFile(nullptr); }},
        {"document chosen", "picked.kzp", [&list] { list.addBitmapBrushFromFile(nullptr); }},
        {"script chosen", "picked.bs", [&list] { list.addScriptBrushFromFile(nullptr); }},
        {"brush file chosen", "picked.kzb", [this, &list] { list.importBrushFiles({path("picked.kzb")}); }},
        {"tip picture dropped", "picked.png", [this, &panel] { panel.importFiles({path("picked.png")}); }},
        {"document dropped", "picked.kzp", [this, &panel] { panel.importFiles({path("picked.kzp")}); }},
        {"brush file dropped", "picked.kzb", [this, &panel] { panel.importFiles({path("picked.kzb")}); }},
        {"script dropped", "picked.bs", [this, &panel] { panel.importFiles({path("picked.bs")}); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        // The dialog hook reads picked when it is called, so it must be set before the pick runs.
        picked = path(QLatin1String(way.name));
        EXPECT_TRUE(endsBeforeDeadline(fifos, way.pick));
        EXPECT_TRUE(filesIn("brush_bitmap").isEmpty());
        EXPECT_TRUE(filesIn("brush_script").isEmpty());
    }
    setOpenFileDialog(before);
}

// Scripts are tried from a copy in the script folder; a failing or endless one gives a warning, no
// brush and no copy, and the engine's script folder is the same afterwards.
TEST_F(BrushAddingTest, ScriptsAreTriedBeforeTheyBecomeBrushes)
{
    // The first two scripts are well formed and go wrong only while main runs, so they can be
    // refused only by trying them out.
    writeFile("bad.bs", "function main(x, y, p) error('broken brush') end\n");
    writeFile("slow.bs", "function main(x, y, p) while true do end end\n");
    writeFile("good.bs", "function main(x, y, p) return 0 end\n");
    const std::u16string engineFolder = tolv::brushScriptFolder();
    WidgetBrushList list{[this] { return WidgetBrushList::THost(&window); }};
    EXPECT_FALSE(list.importScriptBrush(path("bad.bs")));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(
        boxes[0].text.startsWith("The script is invalid or cannot be used in this version of the application.\n\n"));
    // The script's own error message follows the fixed sentence, so the user can see why it was
    // refused.
    EXPECT_TRUE(boxes[0].text.contains("broken brush"));
    EXPECT_FALSE(list.importScriptBrush(path("slow.bs")));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, QString("Adding a file will be canceled due to high-load script file."));
    EXPECT_TRUE(list.brushes.empty());
    EXPECT_TRUE(filesIn("brush_script").isEmpty());
    EXPECT_EQ(tolv::brushScriptFolder(), engineFolder);

    // Two copies made within the same second get names of their own.
    EXPECT_TRUE(list.importScriptBrush(path("good.bs")));
    EXPECT_TRUE(list.importScriptBrush(path("good.bs")));
    ASSERT_EQ(list.brushes.size(), 2u);
    EXPECT_NE(list.brushes[0].scriptFile, list.brushes[1].scriptFile);
    // Different names in the list would not prove that both files exist; two files in the folder
    // do.
    EXPECT_EQ(filesIn("brush_script").size(), 2);
    EXPECT_EQ(tolv::brushScriptFolder(), engineFolder);
}

// The export writes the brush the controls show, the eraser's own while the eraser tool is
// current; the import appends every chosen file in order and keeps the active brush.
TEST_F(BrushAddingTest, ExportWritesTheCurrentBrushAndImportAppends)
{
    WidgetBrushList list{[this] { return WidgetBrushList::THost(&window); }};
    list.appendDefaultBrushes();
    // Brush 1 is made active so that the import below has an index to preserve, one that differs
    // from the first entry.
    list.selectBrush(1);
    QString proposed;
    // The third argument carries the whole proposed path, file name included, which is why its end
    // is compared with the brush's name later. The hook captures locals by reference, and TearDown
    // removes it.
    setSaveFileDialog([&](QWidget*, const QString& caption, const QString& folder, const QString& filter) {
        EXPECT_EQ(caption, QString("Save Brush File"));
        EXPECT_EQ(filter, QString("Kestrova Redud Brush Format (*.kzb)"));
        proposed = folder;
        return path("out.kzb");
    });
    // The tool has to change before the export: it decides that the eraser's own brush is written
    // and not brush 1 of the list.
    tolv::CMangaEngine::instance().tool()->setEraserTool();
    tolv::CMangaEngine::instance().redudState()->eraserBrush.name = u"The Eraser";
    list.onMenuExport();
    EXPECT_TRUE(proposed.endsWith("/The Eraser"));
    tolv::TBrushInfo written;
    const QString out = path("out.kzb");
    ASSERT_TRUE(tolv::readBrushFile(out.toStdU16String(), written, u""));
    EXPECT_EQ(written.name, u"The Eraser");
    EXPECT_EQ(written.kind, uint32_t(tolv::kBrushEraser));

    // With the brush tool current again, currentBrush refers to an entry of the list, as the last
    // check expects.
    tolv::CMangaEngine::instance().tool()->setBrushTool();
    const size_t before = list.brushes.size();
    tolv::TBrushInfo one;
    one.name = u"One";
    tolv::TBrushInfo two;
    two.setKind(tolv::kBrushBlur);
    two.name = u"Two";
    ASSERT_TRUE(tolv::writeBrushFile(path("one.kzb").toStdU16String(), one, u""));
    ASSERT_TRUE(tolv::writeBrushFile(path("two.kzb").toStdU16String(), two, u""));
    // two.kzb is named twice and the order is not alphabetical, so the three new entries show that
    // duplicates are kept and nothing is sorted: Two, One, Two.
    list.importBrushFiles({path("two.kzb"), path("one.kzb"), path("two.kzb")});
    ASSERT_EQ(list.brushes.size(), before + 3);
    EXPECT_EQ(list.brushes[before].name, u"Two");
    EXPECT_EQ(list.brushes[before + 1].name, u"One");
    EXPECT_EQ(list.brushes[before + 2].kind, uint32_t(tolv::kBrushBlur));
    EXPECT_EQ(list.activeIndex(), 1);
    // Appending may move the vector's elements, so the address is taken from the list now and not
    // remembered from before the import.
    EXPECT_EQ(list.currentBrush(), &list.brushes[1]);
}

// The button row's canvas commands over a canvas of the given size; the brush editor accepts.
class BrushBottomTest : public BrushAddingTest {
protected:
    // The base set-up runs first because it prepares the data folder and the box hook. The editor
    // hook keeps a copy of each brush it is shown, so an empty edited vector proves that the
    // editor was not reached.
    void SetUp() override
    {
        BrushAddingTest::SetUp();
        window.hand(bottom);
        list.brushEditor = [this](tolv::TBrushInfo& brush) {
            edited.push_back(brush);
            return true;
        };
    }
    // The window lets go of the canvas before it is destroyed, and the base tear-down comes last.
    void TearDown() override
    {
        window.current = nullptr;
        canvas.reset();
        BrushAddingTest::TearDown();
    }
    // Replaces any earlier canvas, whose document is destroyed with it, so a reference from a
    // previous call must not be used afterwards.
    tolv::CMangaDocument& openCanvas(int32_t width, int32_t height)
    {
        canvas = std::make_unique<WidgetChild>(&window);
        // EXPECT and not ASSERT, because an ASSERT returns without a value and does not compile in
        // a function that returns a reference.
        EXPECT_TRUE(canvas->initDocument(width, height, 350, 2));
        window.current = canvas.get();
        return *canvasEngine(*canvas).document;
    }

    // The button row is built with a pointer to the list, so the list must be declared before it.
    WidgetBrushList list{[this] { return WidgetBrushList::THost(&window); }};
    WidgetBrushBottom bottom{&list};
    std::unique_ptr<WidgetChild> canvas;
    std::vector<tolv::TBrushInfo> edited;
};

// Above 512 pixels the user is asked first and Cancel adds nothing; a smaller canvas becomes a
// brush without a question.
TEST_F(BrushBottomTest, CanvasBrushesAskAboutLargePictures)
{
    // No canvas: nothing happens and nothing is asked.
    bottom.onAddBitmapBrushFromCanvas();
    bottom.onAddMultiBrushFromCanvas();
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(edited.empty());

    openCanvas(600, 300);
    // This answer stays in force for the rest of the test, so the 300 x 200 canvas below can give
    // a brush only if no question is asked.
    setCanvasBox([this](const TCanvasBoxRequest& request) {
        boxes.push_back(request);
        return QMessageBox::Cancel;
    });
    bottom.onAddBitmapBrushFromCanvas();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QString("The image is above the recommended (512pixel) size."));
    EXPECT_EQ(boxes[0].defaultButton, QMessageBox::Cancel);
    EXPECT_TRUE(edited.empty());
    EXPECT_TRUE(list.brushes.empty());

    openCanvas(300, 200);
    bottom.onAddBitmapBrushFromCanvas();
    EXPECT_EQ(boxes.size(), 1u);
    ASSERT_EQ(list.brushes.size(), 1u);
    EXPECT_EQ(list.brushes[0].name, u"From Canvas");
    EXPECT_EQ(list.brushes[0].kind, uint32_t(tolv::kBrushBitmap));
    const QString tip = QString::fromStdU16String(list.brushes[0].tipFile);
    EXPECT_TRUE(tip.endsWith("_canvas.png"));
    // A QImage that cannot be loaded is 0 x 0, so comparing the size also proves that the file was
    // written.
    EXPECT_EQ(QImage(window.dataPath + "brush_bitmap/" + tip).size(), QSize(300, 200));
    EXPECT_EQ(list.activeIndex(), 0);
}

// Multi-image brushes: at most 2048 pixels a side and 32 layers, something on a raster layer; the
// canvas keeps its cloud link and no scratch folder stays.
TEST_F(BrushBottomTest, MultiImageBrushesCopyTheCanvas)
{
    openCanvas(2049, 100);
    bottom.onAddMultiBrushFromCanvas();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QString("Image size is too large."));
    EXPECT_TRUE(boxes[0].informativeText.contains("2048"));

    // Exactly 2048 passes the size check, so the blank canvas gets as far as the search for a
    // picture and fails there.
    tolv::CMangaDocument& document = openCanvas(2048, 2048);
    bottom.onAddMultiBrushFromCanvas();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, QString("Could not add brush because no image for it could be found."));
    for (int32_t i = document.layers.count(); i < 33; ++i) {
        int32_t index = -1;
        document.addLayer32(index, false, false);
    }
    // The canvas is still blank, yet the answer is now about layers, so the layer limit is checked
    // before the content.
    bottom.onAddMultiBrushFromCanvas();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[2].text, QString("You have too many layers."));
    EXPECT_TRUE(boxes[2].informativeText.contains("32"));
    EXPECT_TRUE(edited.empty());

    tolv::CMangaDocument& small = openCanvas(64, 48);
    // A single opaque pixel is enough to count as content.
    small.getLayer(0)->image32.setPixel(3, 4, 0xff102030u);
    small.setArtworkType("illust");
    small.artworkId = 7;
    small.parentArtworkId = 3;
    small.version = 4;
    small.parentVersion = 2;
    bottom.onAddMultiBrushFromCanvas();
    EXPECT_EQ(boxes.size(), 3u);
    ASSERT_EQ(list.brushes.size(), 1u);
    const QString tip = QString::fromStdU16String(list.brushes[0].tipFile);
    EXPECT_TRUE(tip.endsWith("_canvas.kzp"));
    EXPECT_TRUE(tolv::isKzpFile((window.dataPath + "brush_bitmap/" + tip).toStdU16String()));
    // The link is removed from the copy alone: all five values of the open document must be as
    // they were set above.
    EXPECT_EQ(small.artworkType, "illust");
    EXPECT_EQ(small.artworkId, 7);
    EXPECT_EQ(small.parentArtworkId, 3);
    EXPECT_EQ(small.version, 4);
    EXPECT_EQ(small.parentVersion, 2);
    // Without NoDotAndDotDot an existing empty folder would list "." and ".." and never count as
    // empty.
    EXPECT_TRUE(QDir(window.dataPath + "brush_temp").entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    // The copy has no cloud link.
    tolv::CMangaSnap snap;
    tolv::TMangaSettings settings;
    tolv::CMangaDocument copy(&snap, &settings);
    tolv::TLoadOption option;
    ASSERT_TRUE(
        tolv::loadKzpFile(copy, (window.dataPath + "brush_bitmap/" + tip).toStdU16String(), nullptr, option, nullptr));
    EXPECT_EQ(copy.artworkId, -1);
}

// Deleting asks with the brush's name; without brushes only adding stays possible.
TEST_F(BrushBottomTest, DeletingAsksWithTheBrushName)
{
    list.appendDefaultBrushes();
    // Removing index 1 moves the later brushes down, so the loop ends with the first default brush
    // alone at index 0.
    while (list.brushes.size() > 1)
        list.removeBrush(1);
    list.brushes[0].name = u"Last Pen";
    list.selectBrush(0);
    // The list was changed directly, so the button row is refreshed by hand before its actions are
    // checked. After onRemove no such call is made: it must refresh them itself.
    bottom.updatePanel();
    EXPECT_TRUE(bottom.removeAction->isEnabled());
    setCanvasBox([this](const TCanvasBoxRequest& request) {
        boxes.push_back(request);
        return QMessageBox::Cancel;
    });
    bottom.onRemove();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QString("Delete this brush?\n\nLast Pen"));
    EXPECT_EQ(list.brushes.size(), 1u);
    setCanvasBox([this](const TCanvasBoxRequest& request) {
        boxes.push_back(request);
        return QMessageBox::Ok;
    });
    bottom.onRemove();
    EXPECT_TRUE(list.brushes.empty());
    EXPECT_FALSE(bottom.removeAction->isEnabled());
    EXPECT_FALSE(bottom.duplicateAction->isEnabled());
    EXPECT_TRUE(bottom.addAction->isEnabled());
    // With no brush left the command returns without asking, so the count stays at the two boxes
    // from before.
    bottom.onRemove();
    EXPECT_EQ(boxes.size(), 2u);

    // "Add Brush" appends what the editor accepted and makes it active.
    bottom.onAdd();
    ASSERT_EQ(list.brushes.size(), 1u);
    EXPECT_EQ(list.brushes[0].name, u"NONAME");
    EXPECT_EQ(list.activeIndex(), 0);
    EXPECT_TRUE(bottom.removeAction->isEnabled());
}

} // namespace
