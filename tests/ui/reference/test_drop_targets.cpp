#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/brush_tip.h"
#include "engine/paint/redud_state.h"
#include "tests/support/picture_side_cases.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "tests/ui/panels/panel_test_window.h"
#include "ui/brush/widget_brush_list.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/panels/widget_brush.h"
#include "ui/panels/widget_layer_list.h"
#include "ui/reference/widget_reference_main.h"

namespace {

// The drop targets of the panels over a window hosting one 400 x 300 canvas with one 32-bit layer,
// and a folder with a 3 x 2 PNG, a second PNG, a file of garbage named .png and a text file.
class DropTargetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        canvas = std::make_unique<WidgetChild>(&window);
        window.follow(*canvas);
        ASSERT_TRUE(canvas->initDocument(400, 300, 600, 2));
        window.current = canvas.get();
        QImage picture(3, 2, QImage::Format_ARGB32);
        const uint32_t pixels[2][3] = {{0xFF102030u, 0x80FF0000u, 0x00000000u},
                                       {0xFFFFFFFFu, 0xFF00FF00u, 0x400000FFu}};
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                picture.setPixel(x, y, pixels[y][x]);
        ASSERT_TRUE(picture.save(path("a.png")));
        QImage other(5, 4, QImage::Format_ARGB32);
        other.fill(0xFF0000FFu);
        ASSERT_TRUE(other.save(path("b.png")));
        writeFile("broken.png", QByteArray("\x89PNG\r\n\x1a\n garbage"));
        writeFile("notes.txt", "text");
    }

    QString path(const char* name) const { return folder.path() + QLatin1Char('/') + QString::fromLatin1(name); }
    void writeFile(const char* name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    std::unique_ptr<QMimeData> urlsOf(const std::vector<const char*>& names) const
    {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const char* name : names)
            urls.append(QUrl::fromLocalFile(path(name)));
        data->setUrls(urls);
        return data;
    }
    // A drag entering the target and dropped there.
    static void drop(QWidget& target, const QMimeData& data)
    {
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&target, &enter);
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&target, &event);
    }
    tolv::CMangaDocument& document() { return *canvasEngine(*canvas).document; }
    // What every reader of the user's files says of those it could not read: "Failed to open", then each
    // path with the sentence of its reason (0: none), as File > Open says it.
    QString refusal(std::initializer_list<std::pair<QString, int>> files) const
    {
        QString text = AppContext::instance().uiText(67);
        for (const auto& [file, reason] : files)
            text += QStringLiteral("\n\n") + file
                + (reason ? QStringLiteral("\n\n") + AppContext::instance().uiText(reason) : QString());
        return text;
    }
    // The boxes shown from here on, each with the number of layers the document had when it came up.
    void tellInto(std::vector<std::pair<QString, int32_t>>& told)
    {
        setCanvasBox([this, &told](const TCanvasBoxRequest& request) {
            told.emplace_back(request.text, document().layers.count());
            return QMessageBox::Ok;
        });
    }
    void TearDown() override { setCanvasBox({}); }

    QApplication& application = uiTestApplication();
    QTemporaryDir folder;
    PanelTestWindow window;
    std::unique_ptr<WidgetChild> canvas;
};

TEST_F(DropTargetsTest, EachTargetTakesItsOwnSuffixesAndNamesItsDrop)
{
    WidgetLayerList layers;
    window.hand(layers);
    layers.setDropHost(&window);
    WidgetReferenceMain reference;
    window.hand(reference);
    reference.setDropHost(&window);
    WidgetBrush brush;
    window.hand(brush);
    brush.setDropHost(&window);
    struct Case {
        const char* file;
        bool layer;
        bool reference;
        bool brush;
    };
    // Brushes come from tip pictures, native documents, brush files and scripts.
    const Case cases[] = {
        {"/d/a.png", true, true, true},    {"/d/a.JPG", true, true, false},    {"/d/a.jpeg", true, true, false},
        {"/d/a.gif", true, true, false},   {"/d/a.bmp", true, false, false},   {"/d/a.kzp", false, true, true},
        {"/d/a.tif", false, false, false}, {"/d/a.webp", false, false, false}, {"/d/a.kzb", false, false, true},
        {"/d/a.bs", false, false, true},   {"/d/a.PNG", true, true, true},
    };
    for (const Case& c : cases) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromLatin1(c.file))});
        EXPECT_EQ(layers.canDropMimeData(&data), c.layer) << c.file;
        EXPECT_EQ(reference.canDropMimeData(&data), c.reference) << c.file;
        EXPECT_EQ(brush.canDropMimeData(&data), c.brush) << c.file;
    }
    // The layer list takes pictures only while there is a canvas to add them to.
    window.current = nullptr;
    EXPECT_FALSE(layers.canDropMimeData(urlsOf({"a.png"}).get()));

    EXPECT_EQ(layers.dropHintText(), QStringLiteral("To add as a layer\ndrop it here."));
    EXPECT_EQ(reference.dropHintText(), QStringLiteral("To open as a \"Reference\"\ndrop it here."));
    EXPECT_EQ(brush.dropHintText(), QStringLiteral("To add as a brush\ndrop it here."));
}

TEST_F(DropTargetsTest, PicturesDroppedOnTheLayerListBecomeLayers)
{
    WidgetLayerList layers;
    window.hand(layers);
    layers.setDropHost(&window);
    // The text file is skipped and the unreadable picture adds nothing; the list refreshes once. Once the
    // picture is in, one box names both, the text file as a kind the list does not take.
    std::vector<std::pair<QString, int32_t>> told;
    tellInto(told);
    drop(layers, *urlsOf({"notes.txt", "a.png", "broken.png"}));
    ASSERT_EQ(document().layers.count(), 2);
    using Told = std::vector<std::pair<QString, int32_t>>;
    EXPECT_EQ(told, (Told{{refusal({{path("notes.txt"), 266}, {path("broken.png"), 265}}), 2}}));
    const tolv::CMangaLayer& added = *document().getActiveLayer();
    EXPECT_EQ(added.kind, tolv::CMangaLayer::kind32);
    const uint32_t expected[2][3] = {{0xFF102030u, 0x80FF0000u, 0x00000000u}, {0xFFFFFFFFu, 0xFF00FF00u, 0x400000FFu}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(added.image32.getPixel32(x, y), expected[y][x]) << x << "," << y;
    EXPECT_EQ(window.refreshes, (std::vector<uint32_t>{0xA20}));
    EXPECT_EQ(window.dropClears, 1);
}

TEST_F(DropTargetsTest, LayerImportAcceptsPictureSuffixesEvenWhenTheFileFails)
{
    WidgetLayerList layers;
    window.hand(layers);
    layers.setDropHost(&window);
    std::vector<std::pair<QString, int32_t>> told;
    tellInto(told);
    // A file of another kind is left to the caller, unsaid; a picture that cannot be read is named.
    struct Case {
        const char* file;
        bool accepted;
        int layers;
        int reason; // the sentence of the box, 0 for none
    };
    const Case cases[] = {
        {"notes.txt", false, 1, 0},
        {"broken.png", true, 1, 265},
        {"missing.gif", true, 1, 265},
        {"b.png", true, 2, 0},
    };
    for (const Case& c : cases) {
        told.clear();
        EXPECT_EQ(layers.importImageFile(path(c.file)), c.accepted) << c.file;
        EXPECT_EQ(document().layers.count(), c.layers) << c.file;
        using Told = std::vector<std::pair<QString, int32_t>>;
        EXPECT_EQ(told, (c.reason ? Told{{refusal({{path(c.file), c.reason}}), c.layers}} : Told{})) << c.file;
    }
    window.current = nullptr;
    EXPECT_FALSE(layers.importImageFile(path("a.png")));
}

// Pictures up to the largest canvas become layers: 20000 and 20001 wide, a strip of 800 x 30000 and a grey
// JPEG of 5800 x 5800; 32761 wide and a PNG whose data inflates to 4 GiB add none (how little of either is
// read is the readers' own tests', which count the bytes). Each import is the layer list's, whether it adds a
// layer or not, but for WebP and TIFF, kinds the list does not take, which it leaves to the drop's other
// targets.
TEST_F(DropTargetsTest, PicturesLargerThanACanvasFloodsAndRemoteAddressesAddNothing)
{
    WidgetLayerList layers;
    window.hand(layers);
    layers.setDropHost(&window);
    int32_t count = document().layers.count();
    std::vector<std::pair<QString, int32_t>> told;
    tellInto(told);
    for (const TPictureSideCase& c : pictureSideCases) {
        SCOPED_TRACE(c.name);
        const QString picture = writePictureSideCase(folder.path(), c);
        ASSERT_FALSE(picture.isEmpty());
        told.clear();
        // WebP and TIFF are no pictures the list imports: it passes the file on, to whatever else takes a drop.
        const bool notTaken = pictureSideWebp(c) || pictureSideTiff(c);
        EXPECT_EQ(layers.importImageFile(picture), !notTaken);
        count += c.opens && !notTaken ? 1 : 0;
        EXPECT_EQ(document().layers.count(), count);
        // The one too large says so; the flood is damaged or no picture.
        using Told = std::vector<std::pair<QString, int32_t>>;
        EXPECT_EQ(told, (c.opens || notTaken ? Told{} : Told{{pictureSideRefusal(c, picture), count}}));
    }
    // A picture named by a web address is not fetched; the local one beside it is taken.
    QMimeData data;
    data.setUrls({QUrl(QStringLiteral("http://127.0.0.1:9/a.png")), QUrl::fromLocalFile(path("b.png"))});
    drop(layers, data);
    EXPECT_EQ(document().layers.count(), count + 1);
}

// The reference panel shows pictures up to the largest canvas at their size: 20000 and 20001 wide, a strip
// of 800 x 30000 and a grey JPEG of 5800 x 5800, opaque black; 32761 wide and a PNG whose data inflates to
// 4 GiB past its one row are named with why they failed (too large; damaged or no picture) and leave the
// view empty; WebP and TIFF, which the panel does not take, are named as kinds it cannot use.
TEST_F(DropTargetsTest, ReferenceOpensPicturesUpToTheLargestCanvas)
{
    WidgetReferenceMain reference;
    window.hand(reference);
    reference.setDropHost(&window);
    std::vector<QString> told;
    setCanvasBox([&told](const TCanvasBoxRequest& request) {
        told.push_back(request.text);
        return QMessageBox::Ok;
    });
    for (const TPictureSideCase& c : pictureSideCases) {
        SCOPED_TRACE(c.name);
        const QString picture = writePictureSideCase(folder.path(), c);
        ASSERT_FALSE(picture.isEmpty());
        told.clear();
        // The panel takes no WebP or TIFF, which it names as kinds it cannot use.
        const bool notTaken = pictureSideWebp(c) || pictureSideTiff(c);
        const bool opens = c.opens && !notTaken;
        EXPECT_EQ(reference.openFile(picture), opens);
        EXPECT_EQ(reference.isLoaded(), opens);
        if (notTaken) {
            EXPECT_EQ(told, std::vector<QString>{refusal({{picture, 266}})});
        } else if (opens) {
            EXPECT_TRUE(told.empty());
            ASSERT_EQ(reference.picture().size(), QSize(int(c.width), int(c.height)));
            EXPECT_EQ(reference.picture().pixel(int(c.width) - 1, int(c.height) - 1), 0xff000000u);
        } else if (c.hazard == TPictureHazard::fifo) {
            // No file at all is passed over as a missing one is, at once.
            EXPECT_TRUE(told.empty());
        } else {
            EXPECT_EQ(told, std::vector<QString>{pictureSideRefusal(c, picture)});
        }
    }
    setCanvasBox({});
}

TEST_F(DropTargetsTest, LayerListTakesADragOnlyOverACanvas)
{
    WidgetLayerList layers;
    window.hand(layers);
    layers.setDropHost(&window);
    const std::unique_ptr<QMimeData> data = urlsOf({"a.png"});
    QDragEnterEvent over(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&layers, &over);
    EXPECT_TRUE(over.isAccepted());
    window.current = nullptr;
    QDragEnterEvent without(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&layers, &without);
    EXPECT_FALSE(without.isAccepted());
    EXPECT_EQ(window.dropMarks, 2);
}

TEST_F(DropTargetsTest, ReferenceShowsTheLastReadablePictureDropped)
{
    WidgetReferenceMain reference;
    window.hand(reference);
    reference.setDropHost(&window);
    EXPECT_FALSE(reference.isLoaded());
    drop(reference, *urlsOf({"b.png", "a.png"}));
    ASSERT_EQ(reference.picture().size(), QSize(3, 2));
    EXPECT_TRUE(reference.isLoaded());
    EXPECT_EQ(reference.path(), path("a.png"));
    EXPECT_EQ(reference.picture().pixel(0, 0), 0xFF102030u);
    EXPECT_EQ(reference.picture().pixel(1, 0), 0x80FF0000u);
    EXPECT_EQ(reference.picture().pixel(2, 1), 0x400000FFu);
    EXPECT_EQ(window.dropClears, 1);

    // A file that is gone changes nothing; one that cannot be read is named with why (none for a document
    // that does not flatten) and empties the view.
    std::vector<QString> told;
    setCanvasBox([&told](const TCanvasBoxRequest& request) {
        told.push_back(request.text);
        return QMessageBox::Ok;
    });
    EXPECT_FALSE(reference.openFile(path("missing.gif")));
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(reference.path(), path("a.png"));
    writeFile("empty.jpg", QByteArray());
    writeFile("cut.png", [this] {
        QFile whole(path("b.png"));
        EXPECT_TRUE(whole.open(QIODevice::ReadOnly));
        return whole.read(40);
    }());
    writeFile("garbage.kzp", QByteArray(64, 'k'));
    writeFile("notes.txt", QByteArray("not a picture"));
    for (const auto& [bad, reason] :
         {std::pair{"broken.png", 265}, std::pair{"empty.jpg", 265}, std::pair{"cut.png", 265},
          std::pair{"garbage.kzp", 0}, std::pair{"notes.txt", 266}}) {
        reference.openPath(path("a.png"));
        told.clear();
        EXPECT_FALSE(reference.openFile(path(bad))) << bad;
        EXPECT_EQ(told, std::vector<QString>{refusal({{path(bad), reason}})}) << bad;
        EXPECT_FALSE(reference.isLoaded()) << bad;
        EXPECT_TRUE(reference.path().isEmpty()) << bad;
    }
    setCanvasBox({});
}

TEST_F(DropTargetsTest, TipImagesDroppedOnTheBrushPanelBecomeBrushes)
{
    window.dataPath = folder.path() + QStringLiteral("/data/");
    QFile::copy(path("b.png"), path("Leaf.tip.PNG"));
    {
        WidgetBrush brush;
        window.hand(brush);
        brush.setDropHost(&window);
        // The text file is skipped; a picture that is no tip still gives a brush, with an empty tip.
        drop(brush, *urlsOf({"a.png", "notes.txt", "Leaf.tip.PNG", "broken.png"}));
        ASSERT_EQ(brush.list->brushes.size(), 3u);
        const QStringList copies = QDir(window.dataPath + QStringLiteral("brush_bitmap")).entryList(QDir::Files);
        ASSERT_EQ(copies.size(), 3);
        struct Case {
            int row;
            const char* name;
            const char* source;
            int tipWidth;
            int tipHeight;
        };
        // An unreadable picture leaves the empty 1 x 1 tip.
        const Case cases[] = {
            {0, "a", "a.png", 3, 2}, {1, "Leaf", "Leaf.tip.PNG", 5, 4}, {2, "broken", "broken.png", 1, 1}};
        for (const Case& c : cases) {
            brush.list->selectBrush(c.row);
            const tolv::TBrushInfo& record = *brush.list->currentBrush();
            EXPECT_EQ(record.kind, 10u) << c.name;
            EXPECT_EQ(record.name, QString::fromLatin1(c.name).toStdU16String());
            EXPECT_EQ(record.size, 70.0) << c.name;
            EXPECT_EQ(record.minR, 0.8) << c.name;
            ASSERT_NE(record.firstTip(), nullptr) << c.name;
            EXPECT_EQ(record.firstTip()->width, c.tipWidth) << c.name;
            EXPECT_EQ(record.firstTip()->height, c.tipHeight) << c.name;
            // The copy is named after the seconds of its making and the dropped file, and holds its bytes.
            const QString tip = QString::fromStdU16String(record.tipFile);
            const QString pattern = QStringLiteral("^[0-9]+_")
                + QRegularExpression::escape(QString::fromLatin1(c.source)) + QLatin1Char('$');
            EXPECT_TRUE(QRegularExpression(pattern).match(tip).hasMatch()) << tip.toStdString();
            QFile copy(window.dataPath + QStringLiteral("brush_bitmap/") + tip);
            QFile original(path(c.source));
            ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << c.name;
            ASSERT_TRUE(original.open(QIODevice::ReadOnly)) << c.name;
            EXPECT_EQ(copy.readAll(), original.readAll()) << c.name;
            // The picked brush is the one the engine paints with.
            EXPECT_EQ(tolv::CMangaEngine::instance().redudState()->getBrush(), &record) << c.name;
        }
        EXPECT_EQ(window.dropClears, 1);
    }
    // The list gone, the engine paints with its own brush again.
    tolv::CMangaRedudState& state = *tolv::CMangaEngine::instance().redudState();
    EXPECT_EQ(state.getBrush(), &state.defaultBrush);
}

} // namespace
