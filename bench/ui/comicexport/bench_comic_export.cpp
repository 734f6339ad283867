// The export of a whole comic project: 24 B5 pages at 350 dpi with a comic guide and 8 layers (a halftone
// layer among them) fetched from the fake service and written as PNG at 100 % and JPEG at 50 %, beside
// the engine's part of the same work alone (load, render, write the 24 files). Pages per second of each;
// the ratio job / engine is the job's overhead, whose goal is at least 0.8. The calls alone (item, version
// and download of every page, one after another) show what the job adds to the engine's work.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "bench/ui/bench_ui_application.h"
#include "engine/document/manga_layer.h"
#include "engine/document/side_document.h"
#include "engine/format/kzp_container.h"
#include "engine/format/save_load_options.h"
#include "tests/support/fake_cloud_server.h"
#include "ui/comicexport/dialog_comic_export_progress.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_file_download_proxy.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesvmodel/kesv_file.h"
#include "ui/kesvmodel/kesv_image.h"

namespace {

constexpr int pageCount = 24;
// B5 (18.2 x 25.7 cm) at 350 dpi.
constexpr int pageWidth = 2508;
constexpr int pageHeight = 3541;
constexpr int pageDpi = 350;
constexpr int layerCount = 8;

// One page: an 8-bit halftone base and seven 32-bit layers of blocks, the B5 comic guide shown.
QByteArray benchPage(const QString& folder)
{
    tolv::TSideDocument side;
    tolv::CMangaDocument& doc = side.document;
    doc.reset(pageWidth, pageHeight, tolv::CMangaLayer::kind8);
    doc.dpi = pageDpi;
    tolv::CMangaLayer* tones = doc.getLayer(0);
    tones->image8.fillRect(0, 0, pageWidth, pageHeight / 2, uint8_t(96));
    tones->setHalftone(1, 60, 0, 10, true);
    for (int i = 1; i < layerCount; ++i) {
        int32_t index = -1;
        tolv::CMangaLayer* layer = doc.addLayer32(index, true, false);
        if (!layer)
            break;
        layer->image32.fillRect(100 * i, 150 * i, pageWidth / 3, pageHeight / 4, 0xFF000000u | uint32_t(0x203040 * i));
        layer->rebuildPyramid();
    }
    doc.comicGuide.present = 1;
    doc.comicGuide.visible = 1;
    doc.comicGuide.bleed = 0.3;
    doc.comicGuide.outerWidth = 17.6;
    doc.comicGuide.outerHeight = 25.0;
    doc.comicGuide.innerWidth = 15.0;
    doc.comicGuide.innerHeight = 22.0;
    const QString path = folder + QStringLiteral("/page.kzp");
    tolv::saveKzpFile(doc, path.toStdU16String(), tolv::TSaveOption());
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct TBenchProject {
    QTemporaryDir root;
    QByteArray page;
    QString pagePath;
    FakeCloudServer server;
    std::vector<std::unique_ptr<Kesv::ComicItem>> items;

    TBenchProject()
    {
        page = benchPage(root.path());
        pagePath = root.filePath(QStringLiteral("page.kzp"));
        pointServiceAt(server, root.filePath(QStringLiteral("Network.ini")));
        Kesv::FileBase::cacheRoot() = root.filePath(QStringLiteral("cache/"));
        for (int i = 0; i < pageCount; ++i) {
            const qint64 id = 1001 + i;
            auto item = std::make_unique<Kesv::ComicItem>(id);
            item->setParentId(7);
            item->setComicItemType(1);
            const QByteArray base = "/drive-api/v1/comics/7/items/" + QByteArray::number(id) + "/";
            const QJsonObject json{
                {QStringLiteral("id"), double(id)},
                {QStringLiteral("comicItemType"), QStringLiteral("page")},
                {QStringLiteral("latestVersion"), QJsonObject{{QStringLiteral("versionNumber"), 1}}}};
            server.answer(base, FakeCloudServer::envelopeReply("S000000", QJsonDocument(json).toJson()));
            const QByteArray fileUrl = "/files/" + QByteArray::number(id) + ".kzp";
            const QJsonObject source{
                {QStringLiteral("uuid"),
                 QStringLiteral("3f2504e0-4f89-11d3-9a0c-0305e82c%1").arg(id, 4, 10, QLatin1Char('0'))},
                {QStringLiteral("url"), server.baseUrl() + QString::fromLatin1(fileUrl)}};
            const QJsonObject version{{QStringLiteral("versionNumber"), 1},
                                      {QStringLiteral("isLoaded"), true},
                                      {QStringLiteral("sourceFile"), source}};
            server.answer(base + "versions/1/",
                          FakeCloudServer::envelopeReply("S000000", QJsonDocument(version).toJson()));
            server.answer(fileUrl, FakeCloudServer::statusReply(200, "application/octet-stream", page));
            items.push_back(std::move(item));
        }
    }
};

ComicExportSettings benchSettings(int format)
{
    ComicExportSettings s;
    s.format = format == 0 ? QStringLiteral("PNG") : QStringLiteral("JPEG");
    s.reduceImgSize = format == 0 ? QStringLiteral("100") : QStringLiteral("50");
    s.openFolder = false;
    return s;
}

// range(0): 0 PNG at 100 %, 1 JPEG at 50 %.
void BM_ComicExportJob(benchmark::State& state)
{
    benchUiApplication();
    TBenchProject project;
    for (auto _ : state) {
        QTemporaryDir out;
        ComicExportJobSetup setup;
        for (const auto& item : project.items)
            setup.pages.push_back(item.get());
        setup.settings = benchSettings(int(state.range(0)));
        setup.settings.outputPath = out.path();
        setup.projectDpi = pageDpi;
        setup.workFolder = project.root.filePath(QStringLiteral("comic_export_tmp"));
        DialogComicExportProgress job(std::move(setup));
        QEventLoop loop;
        QObject::connect(&job, &QDialog::finished, &loop, &QEventLoop::quit);
        job.show();
        loop.exec();
        if (job.result() != QDialog::Accepted)
            state.SkipWithError("the export failed");
    }
    state.counters["pages_per_s"] =
        benchmark::Counter(double(pageCount) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ComicExportJob)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The same 24 pages through the page export alone, from files already on disk.
void BM_ComicExportEngineOnly(benchmark::State& state)
{
    benchUiApplication();
    TBenchProject project;
    const ComicPageExportChoices choices = comicPageChoices(benchSettings(int(state.range(0))), pageDpi);
    for (auto _ : state) {
        QTemporaryDir out;
        const QString work = project.root.filePath(QStringLiteral("comic_export_tmp"));
        QDir().mkpath(work);
        for (int i = 1; i <= pageCount; ++i) {
            ComicPageSource page;
            page.index = i;
            page.path = project.pagePath;
            if (!exportComicPage(choices, page, out.path(), work))
                state.SkipWithError("the page export failed");
        }
    }
    state.counters["pages_per_s"] =
        benchmark::Counter(double(pageCount) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ComicExportEngineOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Runs the call to its end on a local event loop; true when it succeeded.
bool runCall(KesvApiProxy& call)
{
    QEventLoop loop;
    bool succeeded = false;
    QObject::connect(&call, &KesvApiProxy::finished, &loop, [&](KesvApiError* error, KesvApiProxy*) {
        succeeded = error == nullptr;
        loop.quit();
    });
    call.send();
    if (!call.reply())
        return false;
    loop.exec();
    return succeeded;
}

// The job's calls for the 24 pages without the page export: the item, its version and the download.
void BM_ComicExportCallsOnly(benchmark::State& state)
{
    benchUiApplication();
    TBenchProject project;
    for (auto _ : state) {
        for (const auto& source : project.items) {
            std::unique_ptr<Kesv::ComicItem> item(source->clone());
            KesvResourceFetchProxy itemCall(item.get());
            if (!runCall(itemCall)) {
                state.SkipWithError("the item fetch failed");
                return;
            }
            Kesv::ImageVersion version(item->path(), item->latestVersion().versionNumber());
            KesvResourceFetchProxy versionCall(&version);
            Kesv::FileBase& file = version.sourceFile();
            if (!runCall(versionCall)) {
                state.SkipWithError("the version fetch failed");
                return;
            }
            KesvFileDownloadProxy download(&file, cloudFileCacheFolder(file.uuid()));
            if (!runCall(download)) {
                state.SkipWithError("the download failed");
                return;
            }
        }
    }
    state.counters["pages_per_s"] =
        benchmark::Counter(double(pageCount) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["page_bytes"] = double(project.page.size());
}
BENCHMARK(BM_ComicExportCallsOnly)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
