// Fifty pictures of 3000 x 4000 imported as the pages of a cloud comic against the fake service: each
// converted into a native document, its item created and fetched, the item's link stamped in, and the
// document sent as the item's first version and confirmed. Beside it the peer, a bare network access
// manager posting the same bytes: fifty native documents of the picture, converted as the import does. Both report the
// time per page and the longest the GUI thread went without turning its event loop, to hold against a budget of 100 ms.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QTemporaryDir>

#include <utility>

#include "app/service_endpoints.h"
#include "bench/ui/bench_transfer_probe.h"
#include "bench/ui/bench_ui_application.h"
#include "engine/document/manga_document.h"
#include "engine/document/side_document.h"
#include "engine/format/kzp_container.h"
#include "engine/format/save_load_options.h"
#include "engine/image/image32.h"
#include "engine/image/qimage_convert.h"
#include "tests/support/fake_cloud_server.h"
#include "ui/cloud/dialog_comic_item_import.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_image_container.h"

namespace {

constexpr int kPageCount = 50;
constexpr int kPageWidth = 3000;
constexpr int kPageHeight = 4000;
constexpr int kPageDpi = 72;
// 2835 dots a metre are 72 an inch.
constexpr int kDotsPerMetre = 2835;
constexpr int kFirstItemId = 100;
constexpr quint32 kWhitePage = 0xFFFFFFFFu;
// The fake service counts a longer body without keeping it.
constexpr qint64 kKeptBodyBytes = qint64(1) << 20;
const QByteArray kComicPath = "/drive-api/v1/comics/70/items/";

// The service of comic 70 whose pages become the items from 100 on, and fifty pictures of a page's size
// with bands of colour, so that neither the picture nor its document packs to nothing.
struct TImportService {
    TImportService()
    {
        resetNetworkIni();
        server.keepBodiesUpTo = kKeptBodyBytes;
        pointServiceAt(server, folder.filePath(QStringLiteral("Network.ini")));
        previousData = std::exchange(cloudDataFolder(), data.path() + QLatin1Char('/'));
        previousBox = setCloudBoxRunner([](QMessageBox&) { return int(QMessageBox::Ok); });
        QImage page(kPageWidth, kPageHeight, QImage::Format_ARGB32);
        for (int y = 0; y < kPageHeight; ++y) {
            auto* line = reinterpret_cast<QRgb*>(page.scanLine(y));
            for (int x = 0; x < kPageWidth; ++x)
                line[x] = qRgba((x + y) & 0xFF, (x * 3) & 0xFF, (y / 7) & 0xFF, 255);
        }
        page.setDotsPerMeterX(kDotsPerMetre);
        page.setDotsPerMeterY(kDotsPerMetre);
        const QString first = pictures.filePath(QStringLiteral("page0.png"));
        page.save(first);
        paths.append(first);
        for (int i = 1; i < kPageCount; ++i) {
            paths.append(pictures.filePath(QStringLiteral("page%1.png").arg(i)));
            QFile::copy(first, paths.last());
        }
        // The document the import makes of the picture, before its link is stamped in.
        tolv::TSideDocument side;
        tolv::CImage32 pixels;
        tolv::TSaveOption save;
        save.zlibTiles = 1;
        document = pictures.filePath(QStringLiteral("page.kzp"));
        if (tolv::fromQImage(page, pixels) && side.document.initFromImage(pixels)) {
            side.document.setDpi(kPageDpi);
            tolv::saveKzpFile(side.document, document.toStdU16String(), save);
        }
        FakeCloudServer::TReply stored;
        stored.body = "";
        server.answer("/bucket/", stored);
        for (int i = 0; i < kPageCount; ++i) {
            const QByteArray id = QByteArray::number(kFirstItemId + i);
            const QByteArray item = R"({"id":)" + id + R"(,"type":"comicitem"})";
            server.answer(kComicPath + id + '/', FakeCloudServer::envelopeReply("S000000", item));
            server.answer(kComicPath + id + "/versions/_create/",
                          FakeCloudServer::envelopeReply("S000000",
                                                         R"({"versionNumber":1,"sourceFileUploadInfo":{)"
                                                         R"("uuid":"0e6f4e8c-4b0a-4a53-9b44-0d7b8d2f1a11","url":")"
                                                             + server.baseUrl().toUtf8()
                                                             + R"(/bucket/","filePropertyName":"file"}})"));
            server.answer(kComicPath + id + "/versions/1/_create_completed/",
                          FakeCloudServer::envelopeReply("S000000", R"({"versionNumber":1})"));
        }
        comic.importFromJson(
            QJsonDocument::fromJson(R"({"id":70,"type":"comic","title":"Book","ownerId":9})").object());
        comic.setDefaultPage(kPageWidth, kPageHeight, kPageDpi, kWhitePage);
    }
    ~TImportService()
    {
        setCloudBoxRunner(previousBox);
        cloudDataFolder() = previousData;
        resetNetworkIni();
    }

    // The item creations in turn, one new item a page.
    void answerItems()
    {
        QList<FakeCloudServer::TReply> replies;
        for (int i = 0; i < kPageCount; ++i)
            replies.append(FakeCloudServer::envelopeReply(
                "S000000", R"({"id":)" + QByteArray::number(kFirstItemId + i) + R"(,"type":"comicitem"})"));
        server.answerInTurn(kComicPath + "_create/", replies);
    }

    QTemporaryDir folder;
    QTemporaryDir data;
    QTemporaryDir pictures;
    QStringList paths;
    QString document;
    QString previousData;
    TCloudBoxRunner previousBox;
    Kesv::Comic comic;
    FakeCloudServer server;
};

void reportPagesAndTurns(benchmark::State& state, double longestTurnMsec)
{
    state.counters["perPage"] = benchmark::Counter(double(kPageCount) * state.iterations(),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["longestTurnMs"] = longestTurnMsec;
}

void benchComicImportOfFiftyPages(benchmark::State& state)
{
    benchUiApplication();
    TImportService service;
    benchprobe::TTurnProbe probe;
    for (auto _ : state) {
        // The rows are made when the files are chosen, before the run the user waits for.
        state.PauseTiming();
        service.server.requests.clear();
        service.answerItems();
        DialogComicItemImport dialog(&service.comic);
        dialog.chooseFiles = [&service] { return service.paths; };
        dialog.button_openFileDialog->click();
        dialog.show();
        state.ResumeTiming();
        probe.start();
        dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
        while (!dialog.buttonBox->button(QDialogButtonBox::Close)->isVisible())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        probe.stop();
        // Five calls a page.
        bool whole = service.server.requests.size() == 5 * kPageCount;
        for (int row = 0; row < kPageCount; ++row)
            whole = whole && dialog.rowStatus(row) == DialogComicItemImport::completed;
        if (!whole) {
            state.SkipWithError("the pages did not go up whole");
            break;
        }
    }
    reportPagesAndTurns(state, probe.longestMsec());
}
BENCHMARK(benchComicImportOfFiftyPages)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void benchBarePostOfFiftyPages(benchmark::State& state)
{
    benchUiApplication();
    TImportService service;
    QNetworkAccessManager manager;
    benchprobe::TTurnProbe probe;
    const QUrl bucket(service.server.baseUrl() + QStringLiteral("/bucket/"));
    for (auto _ : state) {
        service.server.requests.clear();
        bool whole = true;
        for (int i = 0; i < kPageCount; ++i)
            whole = whole && benchprobe::barePost(manager, bucket, service.document, probe);
        if (!whole || service.server.requests.size() != kPageCount) {
            state.SkipWithError("the pages did not go up whole");
            break;
        }
    }
    reportPagesAndTurns(state, probe.longestMsec());
}
BENCHMARK(benchBarePostOfFiftyPages)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
