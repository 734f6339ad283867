// Big files of the cloud: a download of 1 GiB from the fake service into the file cache through the
// download proxy, beside the same GET on a bare network access manager written into a QFile (the peer);
// and blanking the cloud link of a native document just under 2 GiB, beside copying it with cp (the
// peer). Each reports the process's peak resident memory, which stays far below the file's size.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

#include "app/service_endpoints.h"
#include "bench/ui/bench_transfer_probe.h"
#include "bench/ui/bench_ui_application.h"
#include "engine/format/kzp_header.h"
#include "tests/support/fake_cloud_server.h"
#include "ui/kesv/artwork_metadata.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_file_download_proxy.h"
#include "ui/kesvmodel/kesv_file.h"

namespace {

// Two pairs of benchmarks, each with its own fixture. The download pair builds a TDownloadService,
// whose server lives on the benchmark's own thread, so the loops that wait for a reply also turn
// the events that serve it. The document pair starts from the file writeLinkedDocument leaves in a
// temporary folder. Every iteration removes or restores what it produced, so the next one starts
// from the same state on disk.
constexpr qint64 kDownloadBytes = qint64(1) << 30;
// The largest container the readers take is one byte under 2 GiB.
constexpr qint64 kDocumentBytes = qint64(tolv::TKzpHeader::kMaxFileBytes);

using benchprobe::peakResidentMiB;

// Points the client's network settings at the fake server for one benchmark; they are reset
// before, and again on destruction, so that no later benchmark inherits the address.
struct TDownloadService {
    TDownloadService()
    {
        resetNetworkIni();
        pointServiceAt(server, folder.filePath(QStringLiteral("Network.ini")));
        FakeCloudServer::TReply reply = FakeCloudServer::statusReply(200, "application/octet-stream", QByteArray());
        // The body stays empty and only its length is given, so the reply set up here carries no
        // buffer of 1 GiB that would count towards this process's peak memory.
        reply.streamBytes = kDownloadBytes;
        server.answer("/files/big", reply);
    }
    ~TDownloadService() { resetNetworkIni(); }
    QString url() const { return server.baseUrl() + QStringLiteral("/files/big"); }

    QTemporaryDir folder;
    FakeCloudServer server;
};

void benchKesvDownloadIntoCache(benchmark::State& state)
{
    benchUiApplication();
    TDownloadService service;
    QTemporaryDir cache;
    for (auto _ : state) {
        Kesv::FileBase file;
        file.importFromJson(QJsonObject{{QStringLiteral("url"), service.url()}});
        KesvFileDownloadProxy proxy(&file, cache.path());
        bool done = false;
        bool failed = false;
        // Connected before send, so that the signal cannot be missed; a null error means success.
        QObject::connect(&proxy, &KesvApiProxy::finished, [&](KesvApiError* error, KesvApiProxy*) {
            done = true;
            failed = error != nullptr;
        });
        proxy.send();
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // The size on disk is checked as well as the error: anything but 1073741824 bytes counts
        // as a failure.
        if (failed || QFileInfo(file.localFilePath()).size() != kDownloadBytes)
            state.SkipWithError("the download did not arrive whole");
        QFile::remove(file.localFilePath());
        service.server.requests.clear();
    }
    state.SetBytesProcessed(state.iterations() * kDownloadBytes);
    state.counters["peakMiB"] = peakResidentMiB();
}
BENCHMARK(benchKesvDownloadIntoCache)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void benchBareDownloadIntoFile(benchmark::State& state)
{
    benchUiApplication();
    TDownloadService service;
    QTemporaryDir cache;
    QNetworkAccessManager manager;
    for (auto _ : state) {
        QFile target(cache.filePath(QStringLiteral("big.dat")));
        target.open(QIODevice::WriteOnly | QIODevice::Truncate);
        std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl(service.url()))));
        // Draining the reply at each signal keeps its buffer small. The reply is declared after
        // target and so destroyed first, which keeps the captured references valid.
        QObject::connect(reply.get(), &QNetworkReply::readyRead, [&] { target.write(reply->readAll()); });
        while (!reply->isFinished())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Takes whatever is still buffered once the reply has finished; without it the end of the
        // file could be lost.
        target.write(reply->readAll());
        target.close();
        if (target.size() != kDownloadBytes)
            state.SkipWithError("the download did not arrive whole");
        target.remove();
        service.server.requests.clear();
    }
    state.SetBytesProcessed(state.iterations() * kDownloadBytes);
    state.counters["peakMiB"] = peakResidentMiB();
}
BENCHMARK(benchBareDownloadIntoFile)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// A linked document of the largest size: its XML part names the artwork, its binary part is filler.
QString writeLinkedDocument(const QTemporaryDir& folder)
{
    const QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Kziapp>\n    <Kestrova artworkType=\"comicitem\" "
        "artworkId=\"42\" parentArtworkId=\"7\" parentVersion=\"-1\"/>\n</Kziapp>\n";
    // What the header and the XML leave free, so that the three parts add up to exactly
    // kDocumentBytes. Being below 2 GiB, it fits the header's 32-bit length.
    const qint64 binary = kDocumentBytes - tolv::TKzpHeader::kBytes - xml.size();
    tolv::TKzpHeader header;
    header.xmlLength = uint32_t(xml.size());
    header.binLength = uint32_t(binary);
    uint8_t bytes[tolv::TKzpHeader::kBytes];
    tolv::encodeKzpHeader(header, bytes);
    const QString path = folder.filePath(QStringLiteral("page.kzp"));
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    file.write(xml);
    const QByteArray filler(1 << 20, '\x5a');
    // The last block is cut to what is left. With 1500000 bytes to go, it writes 1048576, then
    // 451424, and left drops below zero, which ends the loop.
    for (qint64 left = binary; left > 0; left -= filler.size())
        file.write(filler.constData(), std::min<qint64>(left, filler.size()));
    return path;
}

void benchClearArtworkMetadata(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = writeLinkedDocument(folder);
    // Clearing changes the document in place, so a linked copy is kept to restore it from.
    const QString copy = path + QStringLiteral(".keep");
    QFile::copy(path, copy);
    for (auto _ : state) {
        if (!clearArtworkMetadata(path))
            state.SkipWithError("the link was not cleared");
        // Restoring copies almost 2 GiB, which would swamp the measured time. The remove must come
        // first, because QFile::copy does not overwrite an existing file.
        state.PauseTiming();
        QFile::remove(path);
        QFile::copy(copy, path);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kDocumentBytes);
    state.counters["peakMiB"] = peakResidentMiB();
}
BENCHMARK(benchClearArtworkMetadata)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void benchCopyDocumentWithCp(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = writeLinkedDocument(folder);
    for (auto _ : state) {
        // Blocks until cp exits. A cp that cannot be started gives a negative status, so the check
        // below catches that too. The option makes cp write every byte instead of leaving holes.
        const int status = QProcess::execute(QStringLiteral("cp"),
                                             {QStringLiteral("--sparse=never"), path, path + QStringLiteral(".copy")});
        if (status != 0)
            state.SkipWithError("cp failed");
        state.PauseTiming();
        QFile::remove(path + QStringLiteral(".copy"));
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kDocumentBytes);
}
// Real time matters here: the copying happens in a child process, whose work this process's CPU
// time does not show.
BENCHMARK(benchCopyDocumentWithCp)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace
