// A cloud list of 500 rows filled with thumbnails from the fake service: every picture downloaded (none in
// the cache) and every picture already in the cache. The peer is the same 500 files fetched with a bare
// network access manager and read into pixmaps, without the cache or the waiting table.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QUuid>

#include <memory>
#include <utility>
#include <vector>

#include "app/service_endpoints.h"
#include "bench/ui/bench_ui_application.h"
#include "tests/support/fake_cloud_server.h"
#include "ui/cloud/thumbnail_loader.h"
#include "ui/kesvmodel/kesv_file.h"

namespace {

constexpr int kRows = 500;
constexpr int kThumbnailSide = 128;

// The default answers of a list owner.
class ListOwner : public DefaultThumbnailLoaderCallBacks {};

QByteArray thumbnailPng()
{
    QImage image(kThumbnailSide, kThumbnailSide, QImage::Format_ARGB32);
    image.fill(0xFF336699u);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The service with one thumbnail a row, each under its own address and uuid.
struct TThumbnailService {
    TThumbnailService()
    {
        resetNetworkIni();
        pointServiceAt(server, folder.filePath(QStringLiteral("Network.ini")));
        FakeCloudServer::TReply reply = FakeCloudServer::statusReply(200, "image/png", thumbnailPng());
        for (int row = 0; row < kRows; ++row) {
            const QByteArray path = "/thumbs/" + QByteArray::number(row) + ".png";
            server.answer(path, reply);
            Kesv::FileBase file;
            file.importFromJson(QJsonObject{{QStringLiteral("url"), server.baseUrl() + QString::fromLatin1(path)},
                                            {QStringLiteral("uuid"), QUuid::createUuid().toString()},
                                            {QStringLiteral("contentType"), QStringLiteral("image/png")}});
            files.push_back(file);
        }
    }
    ~TThumbnailService() { resetNetworkIni(); }

    QTemporaryDir folder;
    FakeCloudServer server;
    std::vector<Kesv::FileBase> files;
};

// Sets the pictures of a fresh list of 500 rows through a new loader and waits until each row has its
// picture; the number of pictures that had to be downloaded.
int fillOnce(const TThumbnailService& service, ListOwner& callbacks, QStandardItemModel& model)
{
    ThumbnailLoader loader(&callbacks);
    int downloaded = 0;
    QObject::connect(&loader, &ThumbnailLoader::thumbnailDelayLoaded, [&downloaded](QStandardItem*) { ++downloaded; });
    for (int row = 0; row < kRows; ++row)
        loader.loadThumbnailToStandardItem(model.item(row), service.files[size_t(row)]);
    const auto pending = [&model] {
        for (int row = 0; row < kRows; ++row) {
            if (model.item(row)->icon().isNull())
                return true;
        }
        return false;
    };
    while (pending())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return downloaded;
}

std::unique_ptr<QStandardItemModel> freshList()
{
    auto model = std::make_unique<QStandardItemModel>();
    for (int row = 0; row < kRows; ++row)
        model->appendRow(new QStandardItem(QString::number(row)));
    return model;
}

// With `cached` the cache is filled once before the timing; without, it is emptied before each pass.
void fillList(benchmark::State& state, bool cached)
{
    benchUiApplication();
    TThumbnailService service;
    QTemporaryDir cache;
    const QString previousRoot = std::exchange(Kesv::FileBase::cacheRoot(), cache.path() + QLatin1Char('/'));
    ListOwner callbacks;
    if (cached)
        fillOnce(service, callbacks, *freshList());
    for (auto _ : state) {
        state.PauseTiming();
        if (!cached) {
            QDir(cache.path()).removeRecursively();
            QDir().mkpath(cache.path());
        }
        const std::unique_ptr<QStandardItemModel> model = freshList();
        state.ResumeTiming();
        const int downloaded = fillOnce(service, callbacks, *model);
        if (downloaded != (cached ? 0 : kRows))
            state.SkipWithError("the cache was not used as meant");
        service.server.requests.clear();
    }
    Kesv::FileBase::cacheRoot() = previousRoot;
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ThumbnailListNoneCached(benchmark::State& state)
{
    fillList(state, false);
}
BENCHMARK(BM_ThumbnailListNoneCached)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ThumbnailListAllCached(benchmark::State& state)
{
    fillList(state, true);
}
BENCHMARK(BM_ThumbnailListAllCached)->Unit(benchmark::kMillisecond)->UseRealTime();

// The peer: the 500 files fetched with a bare manager, each read into a pixmap as it arrives.
void BM_ThumbnailListBareFetch(benchmark::State& state)
{
    benchUiApplication();
    TThumbnailService service;
    QNetworkAccessManager manager;
    for (auto _ : state) {
        int arrived = 0;
        std::vector<QPixmap> pixmaps(kRows);
        for (int row = 0; row < kRows; ++row) {
            QNetworkReply* reply = manager.get(QNetworkRequest(service.files[size_t(row)].url()));
            QObject::connect(reply, &QNetworkReply::finished, [reply, row, &pixmaps, &arrived] {
                pixmaps[size_t(row)].loadFromData(reply->readAll());
                reply->deleteLater();
                ++arrived;
            });
        }
        while (arrived < kRows)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (pixmaps.back().isNull())
            state.SkipWithError("a file did not arrive");
        service.server.requests.clear();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ThumbnailListBareFetch)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
