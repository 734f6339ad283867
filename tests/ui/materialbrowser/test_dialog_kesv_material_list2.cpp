#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <string>
#include <type_traits>

#include "tests/support/fake_cloud_service_test.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesvmodel/kesv_file.h"
#include "ui/kesvmodel/kesv_material.h"
#include "ui/materialbrowser/dialog_kesv_material_list2.h"
#include "ui/materialbrowser/preview_graphics_view.h"
#include "ui/materialbrowser/published_material_item.h"

namespace {

QJsonObject queryOf(const FakeCloudServer::TRequest& request)
{
    return QJsonDocument::fromJson(request.body).object().value(QStringLiteral("body")).toObject();
}

// A 60 x 30 picture, its left half green and its right half red.
QByteArray pngBytes()
{
    QImage picture(60, 30, QImage::Format_ARGB32);
    picture.fill(0xFFFF0000);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            picture.setPixel(x, y, 0xFF00FF00);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

} // namespace

TEST(MaterialThumbnail, AnythingButATileIsFittedAndCentredOverTheCheckerboard)
{
    cloudTestApplication();
    QImage source(60, 30, QImage::Format_ARGB32);
    source.fill(0xFFFF0000);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            source.setPixel(x, y, 0xFF00FF00);
    // 60 x 30 fitted into 128 x 128 is 128 x 64 at (0, 32); 4-pixel squares, grey at the top-left.
    const QImage icon = composeMaterialThumbnail(source, QSize(128, 128), 6, QSize(42, 42));
    ASSERT_EQ(icon.size(), QSize(128, 128));
    struct TPixel {
        int x;
        int y;
        QRgb colour;
    } pixels[] = {{1, 1, 0xFFF0F0F0},   {5, 1, 0xFFFFFFFF},    {1, 5, 0xFFFFFFFF},   {5, 5, 0xFFF0F0F0},
                  {10, 40, 0xFF00FF00}, {100, 40, 0xFFFF0000}, {1, 100, 0xFFFFFFFF}, {127, 127, 0xFFF0F0F0}};
    for (const TPixel& p : pixels)
        EXPECT_EQ(icon.pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
    EXPECT_TRUE(composeMaterialThumbnail(QImage(), QSize(128, 128), 6, QSize()).isNull());
    // A tile without a size draws nothing.
    EXPECT_TRUE(composeMaterialThumbnail(source, QSize(128, 128), 5, QSize(0, 0)).isNull());
}

class MaterialBrowserTest : public FakeCloudServiceTest<cloudTestApplication> {
protected:
    void SetUp() override
    {
        FakeCloudServiceTest::SetUp();
        previousCache = Kesv::FileBase::cacheRoot();
        Kesv::FileBase::cacheRoot() = folder.filePath(QStringLiteral("network_cache/"));
        FakeCloudServer::TReply picture;
        picture.contentType = "image/png";
        picture.body = pngBytes();
        server.answer("/files/f1.png", picture);
        server.answer("/files/t1.png", picture);
    }
    void TearDown() override
    {
        Kesv::FileBase::cacheRoot() = previousCache;
        FakeCloudServiceTest::TearDown();
    }
    // A page of two tiles, the second only for signed-in users, out of the total.
    QByteArray page(int total) const
    {
        const QString base = server.baseUrl();
        return QStringLiteral(
                   R"({"totalItems":%1,"items":[)"
                   R"({"id":1,"title":"Bricks","materialType":"tile","requesterCanUse":true,)"
                   R"("thumbnail":{"url":"%2/files/t1.png","uuid":"{11111111-2222-3333-4444-555555555555}"},)"
                   R"("file":{"url":"%2/files/f1.png","uuid":"{aaaaaaaa-2222-3333-4444-555555555555}",)"
                   R"("size":%3,"width":60,"height":30}},)"
                   R"({"id":2,"title":"Locked","materialType":"tile","usability":"authenticated"}]})")
            .arg(total)
            .arg(base)
            .arg(pngBytes().size())
            .toUtf8();
    }
    bool waitReady(DialogKesvMaterialList2& dialog)
    {
        return QTest::qWaitFor([&dialog] { return dialog.listView->isEnabled(); }, 10000);
    }
    int listRequests() const
    {
        int count = 0;
        for (const FakeCloudServer::TRequest& request : server.requests)
            count += request.path == "/drive-api/v1/materials/tiles/";
        return count;
    }

    QString previousCache;
};

TEST_F(MaterialBrowserTest, TheFirstShowAsksForPageOneAndPagesThroughTheTotal)
{
    server.answer("/drive-api/v1/materials/tiles/", FakeCloudServer::envelopeReply("S000000", page(250)));
    DialogKesvMaterialList2 dialog(nullptr, false);
    EXPECT_FALSE(dialog.button_zuvoItem->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.listView->isEnabled());
    dialog.show();
    // The first page's call goes out as the dialog shows, below it: the count that shows a failed service
    // sends nothing sees calls.
    EXPECT_EQ(cloudRepliesAlive(dialog), 1);
    ASSERT_TRUE(waitReady(dialog));
    ASSERT_EQ(listRequests(), 1);
    // No canvas: "Fit" bounds nothing.
    EXPECT_EQ(QJsonDocument(queryOf(server.requests[0])).toJson(QJsonDocument::Compact),
              QByteArray(R"({"isOfficial":true,"itemsPerPage":100,"ordering":"title","page":1})"));
    EXPECT_EQ(dialog.label_page->text(), QStringLiteral("1-100 / 250"));
    EXPECT_FALSE(dialog.button_firstPage->isEnabled());
    EXPECT_FALSE(dialog.button_prevPage->isEnabled());
    EXPECT_TRUE(dialog.button_lastPage->isEnabled());
    ASSERT_EQ(dialog.listView->model()->rowCount(), 2);
    // A material only signed-in users may use is shown, disabled, with the badge.
    auto* model = static_cast<QStandardItemModel*>(dialog.listView->model());
    auto* bricks = static_cast<KesvPublishedMaterialItem2*>(model->item(0));
    auto* locked = static_cast<KesvPublishedMaterialItem2*>(model->item(1));
    EXPECT_EQ(bricks->text(), QStringLiteral("Bricks"));
    EXPECT_EQ(bricks->htmlText(), QStringLiteral("Bricks <small>(60x30)</small>"));
    EXPECT_EQ(locked->htmlText(), QStringLiteral("Locked (Login required) "));
    EXPECT_FALSE(model->item(1)->isEnabled());

    // 250 in hundreds is three pages; the third shows 201-250, backwards only.
    dialog.button_lastPage->click();
    ASSERT_TRUE(waitReady(dialog));
    ASSERT_EQ(listRequests(), 2);
    EXPECT_EQ(queryOf(server.requests.last()).value(QStringLiteral("page")).toInt(), 3);
    // The fake service answers page 1's body; the page label follows the page asked for.
    EXPECT_EQ(dialog.currentPage(), 3);
    EXPECT_EQ(dialog.label_page->text(), QStringLiteral("201-250 / 250"));
    EXPECT_TRUE(dialog.button_prevPage->isEnabled());
    EXPECT_FALSE(dialog.button_nextPage->isEnabled());

    // Any filter change asks for page 1 again; leaving a text box unchanged asks nothing.
    dialog.text_filterText->setText(QStringLiteral("brick"));
    emit dialog.text_filterText->editingFinished();
    ASSERT_TRUE(waitReady(dialog));
    ASSERT_EQ(listRequests(), 3);
    const QJsonObject search = queryOf(server.requests.last());
    EXPECT_EQ(search.value(QStringLiteral("page")).toInt(), 1);
    EXPECT_EQ(search.value(QStringLiteral("keyword")).toString(), QStringLiteral("brick"));
    // A request would turn the list off at once, until its page comes: it stays on.
    emit dialog.text_filterText->editingFinished();
    EXPECT_TRUE(dialog.listView->isEnabled());
    EXPECT_EQ(listRequests(), 3);
}

TEST_F(MaterialBrowserTest, SizeButtonsBoundTheResolutionOfTilesByTheCanvas)
{
    server.answer("/drive-api/v1/materials/tiles/", FakeCloudServer::envelopeReply("S000000", page(2)));
    server.answer("/drive-api/v1/materials/items/",
                  FakeCloudServer::envelopeReply("S000000", R"({"totalItems":0,"items":[]})"));
    DialogKesvMaterialList2 dialog(nullptr, true);
    int dpi = 350;
    dialog.setCanvasDpiSource([&dpi] { return dpi; });
    dialog.show();
    ASSERT_TRUE(waitReady(dialog));
    EXPECT_EQ(queryOf(server.requests.last()).value(QStringLiteral("dpiMax")).toInt(), 599);

    struct TCase {
        QToolButton* button;
        int canvasDpi;
        const char* key;
        int value;
    } cases[] = {
        {dialog.button_fit, 400, "dpiMin", 600},
        {dialog.button_large, 72, "dpiMin", 600},
        {dialog.button_small, 400, "dpiMax", 599},
    };
    for (const TCase& c : cases) {
        dpi = c.canvasDpi;
        c.button->click();
        ASSERT_TRUE(waitReady(dialog));
        const QJsonObject query = queryOf(server.requests.last());
        EXPECT_EQ(query.value(QLatin1String(c.key)).toInt(), c.value) << c.key;
        EXPECT_EQ(query.contains(QStringLiteral("dpiMin")) + query.contains(QStringLiteral("dpiMax")), 1) << c.key;
    }

    // Custom ranges apply to items too; the size classes do not, and a partner set asks for its set.
    dialog.button_customSize->click();
    ASSERT_TRUE(waitReady(dialog));
    EXPECT_TRUE(dialog.widget_filterCustomSize->isVisibleTo(&dialog));
    dialog.conditionEdits[0]->setText(QStringLiteral("10"));
    dialog.conditionEdits[5]->setText(QStringLiteral("x"));
    QList<std::pair<int, int>> typeSignals;
    QObject::connect(&dialog, &DialogKesvMaterialList2::typeFilterButtonClicked,
                     [&typeSignals](int type, Kesv::MaterialList::ZuvoCategory category) {
                         typeSignals.append({type, int(category)});
                     });
    dialog.button_orletItem->click();
    ASSERT_TRUE(QTest::qWaitFor([&dialog] { return dialog.label_page->text() == QStringLiteral("0-0 / 0"); }, 10000));
    const QJsonObject query = queryOf(server.requests.last());
    EXPECT_EQ(server.requests.last().path, QByteArray("/drive-api/v1/materials/items/"));
    EXPECT_EQ(query.value(QStringLiteral("widthMin")).toInt(), 10);
    EXPECT_FALSE(query.contains(QStringLiteral("dpiMax")));
    EXPECT_TRUE(query.value(QStringLiteral("isZuvoOnly")).toBool());
    EXPECT_EQ(query.value(QStringLiteral("zuvoCategory")).toString(), QStringLiteral("orlet"));
    EXPECT_EQ(typeSignals, (QList<std::pair<int, int>>{{2, 2}}));
    // A tone's details ask within 5 either way; a bound below 1 is not sent.
    server.answer("/drive-api/v1/materials/tones/",
                  FakeCloudServer::envelopeReply("S000000", R"({"totalItems":0,"items":[]})"));
    dialog.button_tone->click();
    ASSERT_TRUE(waitReady(dialog));
    dialog.button_detail->click();
    ASSERT_TRUE(waitReady(dialog));
    EXPECT_TRUE(dialog.widget_filterDetail->isVisibleTo(&dialog));
    struct TDetail {
        QComboBox* combo;
        const char* text;
        const char* json;
    } details[] = {
        {dialog.combo_density, "3", R"({"densityMax":8})"},
        {dialog.combo_density, "50", R"({"densityMax":55,"densityMin":45})"},
        {dialog.combo_lpi, "60", R"({"densityMax":55,"densityMin":45,"lpiMax":65,"lpiMin":55})"},
    };
    for (const TDetail& d : details) {
        d.combo->setCurrentText(QLatin1String(d.text));
        ASSERT_TRUE(waitReady(dialog));
        QJsonObject query = queryOf(server.requests.last());
        QJsonObject bounds;
        for (const char* key : {"densityMax", "densityMin", "lpiMax", "lpiMin"})
            if (query.contains(QLatin1String(key)))
                bounds.insert(QLatin1String(key), query.value(QLatin1String(key)));
        EXPECT_EQ(QJsonDocument(bounds).toJson(QJsonDocument::Compact), QByteArray(d.json)) << d.text;
    }
    // No material at all: no page to go to.
    EXPECT_FALSE(dialog.button_nextPage->isEnabled());
    EXPECT_FALSE(dialog.button_prevPage->isEnabled());
}

// Paging on and on keeps the page on show and the one whose detail was asked for, not every page.
TEST_F(MaterialBrowserTest, PagingKeepsOnlyTheListsSomethingPointsInto)
{
    server.answer("/drive-api/v1/materials/tiles/", FakeCloudServer::envelopeReply("S000000", page(900)));
    server.answer("/drive-api/v1/materials/tiles/1/",
                  FakeCloudServer::envelopeReply("S000000", R"({"id":1,"title":"Bricks","requesterCanUse":true})"));
    DialogKesvMaterialList2 dialog(nullptr, false);
    dialog.show();
    ASSERT_TRUE(waitReady(dialog));
    auto* model = static_cast<QStandardItemModel*>(dialog.listView->model());
    dialog.listView->setCurrentIndex(model->index(0, 0));
    dialog.on_listView_clicked();
    ASSERT_TRUE(QTest::qWaitFor([&dialog] { return !dialog.group_preview->isHidden(); }, 10000));
    Kesv::Material* clicked = dialog.shownMaterial();
    for (int page = 2; page <= 6; ++page) {
        dialog.button_nextPage->click();
        ASSERT_TRUE(waitReady(dialog));
        ASSERT_EQ(dialog.currentPage(), page);
        // The page on show and the first page, which holds the shown detail.
        EXPECT_EQ(dialog.keptListCount(), 2) << page;
    }
    EXPECT_EQ(dialog.shownMaterial(), clicked);
    EXPECT_EQ(clicked->title(), QStringLiteral("Bricks"));
}

TEST_F(MaterialBrowserTest, AClickFetchesTheDetailOnceAndStockHandsOverTheDownloadedFile)
{
    server.answer("/drive-api/v1/materials/tiles/", FakeCloudServer::envelopeReply("S000000", page(2)));
    const QByteArray detail =
        QStringLiteral(R"({"id":1,"title":"Bricks","materialType":"tile","requesterCanUse":true,)"
                       R"("description":"red","owner":{"name":"Studio"},)"
                       R"("thumbnail":{"url":"%1/files/t1.png","uuid":"{11111111-2222-3333-4444-555555555555}"},)"
                       R"("file":{"url":"%1/files/f1.png","uuid":"{aaaaaaaa-2222-3333-4444-555555555555}",)"
                       R"("contentType":"image/png","size":%2,"width":60,"height":30}})")
            .arg(server.baseUrl())
            .arg(pngBytes().size())
            .toUtf8();
    server.answer("/drive-api/v1/materials/tiles/1/", FakeCloudServer::envelopeReply("S000000", detail));
    DialogKesvMaterialList2 dialog(nullptr, false);
    dialog.show();
    ASSERT_TRUE(waitReady(dialog));
    // The card's thumbnail comes down once and is composed: a tile repeats from the top-left.
    auto* model = static_cast<QStandardItemModel*>(dialog.listView->model());
    ASSERT_TRUE(QTest::qWaitFor([model] { return !model->item(0)->icon().isNull(); }, 10000));
    const QImage icon = model->item(0)->icon().pixmap(128, 128).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(icon.size(), QSize(128, 128));
    // 60 x 30 fitted into a third of 128 is 42 x 21, its left 21 columns green: the icon repeats it
    // every 42 columns and every 21 rows.
    struct TPixel {
        int x;
        int y;
        QRgb colour;
    } pixels[] = {{5, 5, 0xFF00FF00},   {30, 5, 0xFFFF0000},   {47, 26, 0xFF00FF00},
                  {72, 47, 0xFFFF0000}, {89, 127, 0xFF00FF00}, {127, 0, 0xFF00FF00}};
    for (const TPixel& p : pixels)
        EXPECT_EQ(icon.pixel(p.x, p.y), p.colour) << p.x << "," << p.y;

    EXPECT_FALSE(dialog.button_stock->isEnabled());
    dialog.listView->setCurrentIndex(model->index(0, 0));
    dialog.on_listView_clicked();
    ASSERT_TRUE(QTest::qWaitFor([&dialog] { return !dialog.group_preview->isHidden(); }, 10000));
    EXPECT_EQ(dialog.text_publisher->text(), QStringLiteral("Studio"));
    // The size the service describes, which the downloaded file must have.
    EXPECT_EQ(dialog.text_size->text(), QString::number(pngBytes().size()));
    EXPECT_TRUE(dialog.button_stock->isEnabled());
    // The preview repeats a tile at its own pixel size over the whole pane.
    dialog.previewView->viewport()->repaint();
    const QImage shown = dialog.previewView->composedImage();
    ASSERT_EQ(shown.size(), dialog.previewView->viewport()->size());
    EXPECT_EQ(shown.pixel(5, 5), 0xFF00FF00u);
    EXPECT_EQ(shown.pixel(35, 5), 0xFFFF0000u);
    EXPECT_EQ(shown.pixel(65, 35), 0xFF00FF00u);
    // Paste needs a canvas.
    EXPECT_FALSE(dialog.button_paste->isEnabled());

    // The second click shows the kept detail without asking again.
    const auto detailRequests = [this] {
        int count = 0;
        for (const FakeCloudServer::TRequest& request : server.requests)
            count += request.path == "/drive-api/v1/materials/tiles/1/";
        return count;
    };
    EXPECT_EQ(detailRequests(), 1);
    dialog.on_listView_clicked();
    EXPECT_EQ(detailRequests(), 1);

    QString handed;
    bool existedDuringHandOver = false;
    int handedType = 0;
    Kesv::Material* handedMaterial = nullptr;
    QObject::connect(&dialog, &DialogKesvMaterialList2::publishedMaterialStore,
                     [&](const QString& path, int type, Kesv::Material* material) {
                         handed = path;
                         existedDuringHandOver = QFile::exists(path);
                         handedType = type;
                         handedMaterial = material;
                     });
    dialog.button_stock->click();
    ASSERT_TRUE(QTest::qWaitFor([&handed] { return !handed.isEmpty(); }, 10000));
    EXPECT_TRUE(existedDuringHandOver);
    EXPECT_TRUE(handed.startsWith(Kesv::FileBase::cacheRoot() + QStringLiteral("a/a/")));
    EXPECT_TRUE(handed.endsWith(QStringLiteral("aaaaaaaa222233334444555555555555.png")));
    EXPECT_EQ(handedType, 5);
    ASSERT_NE(handedMaterial, nullptr);
    EXPECT_EQ(handedMaterial->id(), 1);
    // The copy is gone once the panel has taken it; the dialog stays open and usable.
    EXPECT_FALSE(QFile::exists(handed));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.listView->isEnabled());
}

TEST_F(MaterialBrowserTest, AFailedListOrDownloadIsShownAndLeavesTheControlsDisabled)
{
    server.answer("/drive-api/v1/materials/tiles/", FakeCloudServer::envelopeReply("E000001", "{}"));
    CloudBoxRecorder boxes;
    DialogKesvMaterialList2 dialog(nullptr, false);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitFor([&boxes] { return !boxes.boxes.empty(); }, 10000));
    EXPECT_FALSE(dialog.listView->isEnabled());
    EXPECT_FALSE(dialog.widget_filterBasic->isEnabled());
    // The close button still works.
    dialog.buttonBox->button(QDialogButtonBox::Close)->click();
    EXPECT_FALSE(dialog.isVisible());

    // A malformed list reply fills an empty page, no crash.
    FakeCloudServer::TReply cut;
    cut.raw = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 400\r\n\r\n{\"code\":\"S0";
    server.answer("/drive-api/v1/materials/tiles/", cut);
    boxes.boxes.clear();
    dialog.show();
    ASSERT_TRUE(QTest::qWaitFor([&boxes] { return !boxes.boxes.empty(); }, 10000));
    EXPECT_FALSE(dialog.listView->isEnabled());
}

// A card's markup: the title's own markup is shown as text, and a cut title keeps the badge and the size
// whole, the cut counted against the length the plain text had.
TEST_F(MaterialBrowserTest, TheCardTextEscapesTheTitleAndCutsItBeforeTheBadgeAndSize)
{
    Kesv::Material material;
    QJsonObject json{{QStringLiteral("id"), 5},
                     {QStringLiteral("title"), QStringLiteral("<b>Bold</b> & dots")},
                     {QStringLiteral("file"),
                      QJsonObject{{QStringLiteral("url"), QStringLiteral("https://x.invalid/f")},
                                  {QStringLiteral("width"), 600},
                                  {QStringLiteral("height"), 400}}}};
    material.importFromJson(json);
    KesvPublishedMaterialItem2 card(&material);
    EXPECT_EQ(card.sizeText(), QStringLiteral("<small>(600x400)</small>"));
    EXPECT_EQ(card.htmlText(), QStringLiteral("&lt;b&gt;Bold&lt;/b&gt; &amp; dots <small>(600x400)</small>"));
    card.setLoginRequired(true);
    // The size's markup is 24 characters and the badge 17: a length of 50 keeps 50 - 17 - 24 - 4 = 5.
    const struct {
        int plainLength;
        QString expected;
    } cases[] = {
        {50, QStringLiteral("&lt;b&gt;Bo... (Login required) <small>(600x400)</small>")},
        {45, QStringLiteral("... (Login required) <small>(600x400)</small>")},
        // Too short for the badge and the size: the whole title stays.
        {44, QStringLiteral("&lt;b&gt;Bold&lt;/b&gt; &amp; dots... (Login required) <small>(600x400)</small>")},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(card.shortHtmlText(entry.plainLength), entry.expected) << entry.plainLength;
}

// The painted card: its tool tip is its whole plain text, its text is silver, white while selected, and a
// title too long for the card is cut with "..." so that the text fits under the icon.
TEST_F(MaterialBrowserTest, TheCardPainterDrawsTheTextUnderTheIconAndLightsItWhenSelected)
{
    Kesv::Material material;
    material.importFromJson(QJsonObject{{QStringLiteral("id"), 5},
                                        {QStringLiteral("title"), QStringLiteral("Clouds")},
                                        {QStringLiteral("file"),
                                         QJsonObject{{QStringLiteral("url"), QStringLiteral("https://x.invalid/f")},
                                                     {QStringLiteral("width"), 60},
                                                     {QStringLiteral("height"), 30}}}});
    QStandardItemModel model;
    auto* card = new KesvPublishedMaterialItem2(&material);
    model.appendRow(card);
    PublishedMaterialItemDelegate delegate;
    const auto paintCard = [&](QStyle::State state) {
        QImage image(132, 192, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        option.state = QStyle::State_Enabled | state;
        delegate.paint(&painter, option, model.index(0, 0));
        return image;
    };
    const auto countColour = [](const QImage& image, QRgb colour) {
        int count = 0;
        for (int y = KesvPublishedMaterialItem2::iconSide; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) == colour;
        return count;
    };
    const QImage plain = paintCard({});
    EXPECT_EQ(card->toolTip(), QStringLiteral("Clouds (60x30)"));
    EXPECT_GT(countColour(plain, qRgb(192, 192, 192)), 0);
    EXPECT_EQ(countColour(plain, qRgb(255, 255, 255)), 0);
    const QImage selected = paintCard(QStyle::State_Selected);
    EXPECT_GT(countColour(selected, qRgb(255, 255, 255)), 0);
    // Nothing of the text is drawn over the icon's 128 pixels.
    for (int y = 0; y < KesvPublishedMaterialItem2::iconSide; ++y)
        for (int x = 0; x < plain.width(); ++x)
            ASSERT_NE(plain.pixel(x, y), qRgb(192, 192, 192)) << x << "," << y;

    // A title that needs more than the card's page: the tool tip keeps it whole, the card draws it cut.
    Kesv::Material longMaterial;
    longMaterial.importFromJson(
        QJsonObject{{QStringLiteral("id"), 6}, {QStringLiteral("title"), QStringLiteral("long title ").repeated(40)}});
    auto* longCard = new KesvPublishedMaterialItem2(&longMaterial);
    model.clear();
    model.appendRow(longCard);
    const QImage cut = paintCard({});
    EXPECT_TRUE(longCard->toolTip().startsWith(QStringLiteral("long title ").repeated(39)));
    EXPECT_FALSE(longCard->toolTip().contains(QStringLiteral("...")));
    EXPECT_GT(countColour(cut, qRgb(192, 192, 192)), 0);
    // The cut text fits its area: no line is left half drawn at the card's bottom edge.
    for (int x = 0; x < cut.width(); ++x)
        ASSERT_EQ(cut.pixel(x, cut.height() - 1), qRgb(0, 0, 0)) << x;
}

// A late thumbnail and a wider dialog lay the cards out again: at their icons' size, and more of them in the
// first row.
TEST_F(MaterialBrowserTest, AResizeLaysTheGridOutAgain)
{
    QStringList materials;
    for (int i = 0; i < 12; ++i)
        materials << QStringLiteral(R"({"id":%1,"title":"M%1","materialType":"tile","requesterCanUse":true,)"
                                    R"("thumbnail":{"url":"%2/files/t1.png",)"
                                    R"("uuid":"{11111111-2222-3333-4444-555555555555}"}})")
                         .arg(i + 1)
                         .arg(server.baseUrl());
    server.answer(
        "/drive-api/v1/materials/tiles/",
        FakeCloudServer::envelopeReply(
            "S000000",
            QStringLiteral(R"({"totalItems":12,"items":[%1]})").arg(materials.join(QLatin1Char(','))).toUtf8()));
    DialogKesvMaterialList2 dialog(nullptr, false);
    const int narrowWidth = dialog.minimumSizeHint().width();
    dialog.resize(narrowWidth, 600);
    dialog.show();
    ASSERT_TRUE(waitReady(dialog));
    ASSERT_EQ(dialog.listView->model()->rowCount(), 12);
    // The thumbnail comes late: once it is there the cards are laid out again at their icons' size.
    const auto* model = static_cast<const QStandardItemModel*>(dialog.listView->model());
    ASSERT_TRUE(QTest::qWaitFor([model] { return !model->item(11)->icon().isNull(); }, 10000));
    EXPECT_GE(dialog.listView->visualRect(model->index(0, 0)).height(), KesvPublishedMaterialItem2::iconSide);
    const auto firstRow = [&dialog] {
        const QAbstractItemModel* model = dialog.listView->model();
        const int top = dialog.listView->visualRect(model->index(0, 0)).top();
        int count = 0;
        for (int row = 0; row < model->rowCount(); ++row)
            count += dialog.listView->visualRect(model->index(row, 0)).top() == top;
        return count;
    };
    EXPECT_FALSE(dialog.listView->gridSize().isValid());
    const int narrow = firstRow();
    ASSERT_LT(narrow, 12);
    dialog.resize(narrowWidth + 600, 600);
    QApplication::processEvents();
    EXPECT_FALSE(dialog.listView->gridSize().isValid());
    EXPECT_GT(firstRow(), narrow);
}

// A service at a closed port of this machine or under a name that never resolves: the first show's list
// fails at once with a box that says why, no call is left running, and once the service is back the next
// show fills the list.
TEST_F(MaterialBrowserTest, AServiceThatIsNotThereIsShownAndTheNextShowRecovers)
{
    const QString closed = closedLoopbackUrl();
    ASSERT_FALSE(closed.isEmpty());
    const struct {
        const char* name;
        QString base;
        const char* code;
        const char* reason;
    } cases[] = {
        {"closed port", closed, "HTTP-000001", nullptr},
        {"unresolvable host", unresolvableServiceUrl(), "HTTP-000003", "service.kestrova.test"},
    };
    const QString ini = folder.filePath(QStringLiteral("Network.ini"));
    server.answer("/drive-api/v1/materials/tiles/", FakeCloudServer::envelopeReply("S000000", page(2)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pointServiceAt(c.base, ini);
        CloudBoxRecorder boxes;
        DialogKesvMaterialList2 dialog(nullptr, false);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitFor([&boxes] { return !boxes.boxes.empty(); }, 10000));
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].title, QLatin1String(c.code));
        // The transfer's own reason, in the user's language; a missing host is named.
        EXPECT_FALSE(boxes.boxes[0].text.trimmed().isEmpty());
        if (c.reason) {
            EXPECT_TRUE(boxes.boxes[0].text.contains(QLatin1String(c.reason))) << boxes.boxes[0].text.toStdString();
        }
        EXPECT_EQ(cloudRepliesAlive(dialog), 0);
        EXPECT_FALSE(dialog.listView->isEnabled());
        EXPECT_EQ(listRequests(), 0);

        dialog.hide();
        pointServiceAt(server, ini);
        dialog.show();
        ASSERT_TRUE(waitReady(dialog));
        EXPECT_EQ(dialog.listView->model()->rowCount(), 2);
        EXPECT_EQ(boxes.boxes.size(), 1u);
        server.requests.clear();
    }
}

TEST_F(MaterialBrowserTest, EveryPartOfTheFormCarriesItsFormName)
{
    DialogKesvMaterialList2 dialog(nullptr, true);
    // Each name is looked up with the class the form gives it: a name on the wrong widget fails too.
    auto has = [&dialog](auto* sample, const char* name) {
        using Part = std::remove_pointer_t<decltype(sample)>;
        return dialog.findChild<Part*>(QLatin1String(name)) != nullptr;
    };
    QToolButton* tool = nullptr;
    for (const char* name : {"button_zuvoItem", "button_orletItem", "button_tile", "button_tone", "button_item",
                             "button_fit", "button_large", "button_medium", "button_small", "button_customSize",
                             "button_official", "button_usable", "button_detail", "button_reloadTeam",
                             "button_firstPage", "button_prevPage", "button_nextPage", "button_lastPage"})
        EXPECT_TRUE(has(tool, name)) << name;
    QLineEdit* edit = nullptr;
    for (const char* name :
         {"text_widthMin", "text_widthMax", "text_heightMin", "text_heightMax", "text_dpiMin", "text_dpiMax",
          "text_filterText", "text_publisher", "text_title", "text_size", "text_date"})
        EXPECT_TRUE(has(edit, name)) << name;
    QLabel* label = nullptr;
    for (const char* name :
         {"label_width", "label_widthRange", "label_height", "label_heightRange", "label_dpi", "label_dpiRange",
          "label_lpi", "label_density", "label_team", "label_filterText", "label_signup", "label_page",
          "label_publisher", "label_title", "label_size", "label_date", "label_description"})
        EXPECT_TRUE(has(label, name)) << name;
    QWidget* widget = nullptr;
    for (const char* name :
         {"widget_filters",          "widget_filterBasic",    "widget_filterType",         "widget_size",
          "widget_filterCustomSize", "widget_filterWidth",    "widget_filterHeight",       "widget_filterDpi",
          "widget_filterDetail",     "widget_filterTone",     "widget_filterBasic2",       "widget_filterTeam",
          "widget_filterText",       "widget_signup",         "widget_navigation",         "widget_preview",
          "widget_imageInfo",        "widget_imageInfoInner", "widget_imageInfoInnerLeft", "widget_imageInfoInnerRight",
          "widget_buttons"})
        EXPECT_TRUE(has(widget, name)) << name;
    QHBoxLayout* row = nullptr;
    for (const char* name :
         {"layout_filterBasic", "layoutFilterType", "layout_size", "layout_filterCustomSize", "layout_filterWidth",
          "layout_filterHeight", "layout_filterDpi", "layout_filterDetail", "layout_filterTone", "layout_filterBasic2",
          "layout_filterTeam", "layout_filterText", "layout_signup", "layout_navigation", "horizontalLayout",
          "layout_imageInfoInner", "layout_buttons"})
        EXPECT_TRUE(has(row, name)) << name;
    QVBoxLayout* column = nullptr;
    for (const char* name : {"layout_dialog", "layout_filters", "layout_imageInfo"})
        EXPECT_TRUE(has(column, name)) << name;
    QFormLayout* form = nullptr;
    for (const char* name : {"layout_imageInfoInnerLeft", "layout_imageInfoInnerRight"})
        EXPECT_TRUE(has(form, name)) << name;
    QComboBox* combo = nullptr;
    for (const char* name : {"combo_lpi", "combo_density", "combo_team", "combo_ordering"})
        EXPECT_TRUE(has(combo, name)) << name;
    QPushButton* push = nullptr;
    for (const char* name : {"button_signup", "button_login", "button_paste", "button_stock"})
        EXPECT_TRUE(has(push, name)) << name;
    EXPECT_TRUE(has(static_cast<QListView*>(nullptr), "listView"));
    EXPECT_TRUE(has(static_cast<QGroupBox*>(nullptr), "group_preview"));
    EXPECT_TRUE(has(static_cast<QPlainTextEdit*>(nullptr), "text_description"));
    EXPECT_TRUE(has(static_cast<QDialogButtonBox*>(nullptr), "buttonBox"));
    auto* size = dialog.findChild<QButtonGroup*>(QStringLiteral("buttonGroup_size"));
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->buttons(),
              (QList<QAbstractButton*>{dialog.button_fit, dialog.button_large, dialog.button_medium,
                                       dialog.button_small, dialog.button_customSize}));
}

// The containers nest as the form lays them out: each part sits in its own row, under the row's parent.
TEST_F(MaterialBrowserTest, TheFormNestsItsRowsAndKeepsTheUnofferedOnesHidden)
{
    DialogKesvMaterialList2 dialog(nullptr, true);
    auto part = [&dialog](const char* name) { return dialog.findChild<QWidget*>(QLatin1String(name)); };
    const struct {
        const char* child;
        const char* parent;
    } nesting[] = {
        {"widget_filters", "DialogKesvMaterialList2"},
        {"widget_filterBasic", "widget_filters"},
        {"widget_filterCustomSize", "widget_filters"},
        {"widget_filterDetail", "widget_filters"},
        {"widget_filterBasic2", "widget_filters"},
        {"widget_filterType", "widget_filterBasic"},
        {"button_tile", "widget_filterType"},
        {"button_orletItem", "widget_filterType"},
        {"widget_size", "widget_filterBasic"},
        {"button_fit", "widget_size"},
        {"button_medium", "widget_size"},
        {"button_customSize", "widget_size"},
        {"button_official", "widget_filterBasic"},
        {"button_detail", "widget_filterBasic"},
        {"widget_filterTeam", "widget_filterBasic2"},
        {"combo_team", "widget_filterTeam"},
        {"button_reloadTeam", "widget_filterTeam"},
        {"widget_filterText", "widget_filterBasic2"},
        {"widget_signup", "DialogKesvMaterialList2"},
        {"button_login", "widget_signup"},
        {"widget_navigation", "DialogKesvMaterialList2"},
        {"widget_imageInfo", "group_preview"},
        {"widget_imageInfoInner", "widget_imageInfo"},
        {"widget_imageInfoInnerLeft", "widget_imageInfoInner"},
        {"text_title", "widget_imageInfoInnerLeft"},
        {"widget_imageInfoInnerRight", "widget_imageInfoInner"},
        {"text_date", "widget_imageInfoInnerRight"},
        {"text_description", "widget_imageInfo"},
        {"widget_buttons", "DialogKesvMaterialList2"},
    };
    for (const auto& n : nesting) {
        QWidget* child = part(n.child);
        ASSERT_NE(child, nullptr) << n.child;
        ASSERT_NE(child->parentWidget(), nullptr) << n.child;
        EXPECT_EQ(child->parentWidget()->objectName().toStdString(), std::string(n.parent)) << n.child;
    }
    // The dialog's rows top to bottom; the list and the preview take the height left.
    auto* rows = dialog.findChild<QVBoxLayout*>(QStringLiteral("layout_dialog"));
    ASSERT_NE(rows, nullptr);
    const char* order[] = {"widget_filters", "widget_signup", "widget_navigation",
                           "listView",       "group_preview", "widget_buttons"};
    ASSERT_EQ(rows->count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(rows->itemAt(i)->widget(), part(order[i])) << order[i];
        EXPECT_EQ(rows->stretch(i), i == 3 || i == 4 ? 1 : 0) << order[i];
    }
    // The preview view fills its pane.
    EXPECT_EQ(dialog.previewView->parentWidget(), part("widget_preview"));

    const struct {
        const char* name;
        bool offered;
    } shown[] = {
        {"button_medium", false}, {"button_official", false}, {"widget_filterTeam", false}, {"widget_signup", false},
        {"button_large", true},   {"button_usable", true},    {"widget_filterText", true},  {"widget_navigation", true},
    };
    for (const auto& s : shown)
        EXPECT_EQ(part(s.name)->isVisibleTo(&dialog), s.offered) << s.name;
    // Hidden, the official filter stays on, and so does every list's "isOfficial".
    EXPECT_TRUE(dialog.button_official->isChecked());
    EXPECT_FALSE(dialog.button_medium->isChecked());
}
