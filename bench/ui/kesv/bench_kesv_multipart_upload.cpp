// Sending a file of 1 GiB as the multipart form of an upload (the announced form fields and the file
// part) to the fake service, beside a bare network access manager posting the same file as its body (the
// peer). Both report the peak resident memory the run added, which shows that the file is streamed and
// never held whole, and the longest the GUI thread went without turning its event loop.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

#include "app/service_endpoints.h"
#include "bench/ui/bench_transfer_probe.h"
#include "bench/ui/bench_ui_application.h"
#include "tests/support/fake_cloud_server.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_api_proxy.h"
#include "ui/kesv/kesv_upload_proxies.h"
#include "ui/kesvmodel/kesv_upload.h"

namespace {

constexpr qint64 kUploadBytes = qint64(1) << 30;
// The fake service counts a body longer than this without keeping it, so that the memory measured is
// the client's.
constexpr qint64 kKeptBodyBytes = qint64(1) << 20;

// The service pointed at (made after the application, whose loop serves its socket) and the file,
// written once for all runs.
struct TMultipartService {
    TMultipartService()
    {
        resetNetworkIni();
        server.keepBodiesUpTo = kKeptBodyBytes;
        pointServiceAt(server, folder.filePath(QStringLiteral("Network.ini")));
        FakeCloudServer::TReply stored;
        stored.body = "";
        server.answer("/bucket/", stored);
        written = benchprobe::writeIncompressibleFile(file, kUploadBytes);
    }
    ~TMultipartService() { resetNetworkIni(); }

    QString bucketUrl() const { return server.baseUrl() + QStringLiteral("/bucket/"); }
    // The whole file reached the server in one request: as the body itself, or inside a longer form.
    bool receivedWhole(bool asForm) const
    {
        if (server.requests.size() != 1)
            return false;
        const qint64 received = server.requests[0].bodyBytes;
        return asForm ? received > kUploadBytes : received == kUploadBytes;
    }

    QTemporaryDir folder;
    QString file = folder.filePath(QStringLiteral("page.kzp"));
    bool written = false;
    FakeCloudServer server;
};

void reportTransfer(benchmark::State& state, double residentBefore, const benchprobe::TTurnProbe& probe)
{
    state.SetBytesProcessed(state.iterations() * kUploadBytes);
    state.counters["peakAddedMiB"] = std::max(0.0, benchprobe::peakResidentMiB() - residentBefore);
    state.counters["longestTurnMs"] = probe.longestMsec();
}

void benchMultipartUploadOfAFile(benchmark::State& state)
{
    benchUiApplication();
    TMultipartService service;
    if (!service.written) {
        state.SkipWithError("the file could not be written");
        return;
    }
    Kesv::FileUploadInfo info;
    info.importFromJson(QJsonDocument::fromJson(R"({"id":42,"uuid":"0e6f4e8c-4b0a-4a53-9b44-0d7b8d2f1a11","url":")"
                                                + service.bucketUrl().toUtf8()
                                                + R"(","filePropertyName":"file","formData":{"key":"page.kzp"}})")
                            .object());
    info.setFilePath(service.file);
    benchprobe::TTurnProbe probe;
    const double residentBefore = benchprobe::residentMiB();
    benchprobe::resetPeakResident();
    for (auto _ : state) {
        bool ended = false;
        bool succeeded = false;
        KesvFileUploadProxy proxy(&info, nullptr);
        QObject::connect(&proxy, &KesvApiProxy::finished, [&](KesvApiError* error, KesvApiProxy*) {
            ended = true;
            succeeded = error == nullptr;
        });
        probe.start();
        proxy.send();
        while (!ended && proxy.reply())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        probe.stop();
        const bool whole = succeeded && service.receivedWhole(true);
        service.server.requests.clear();
        if (!whole) {
            state.SkipWithError("the form did not go through whole");
            break;
        }
    }
    reportTransfer(state, residentBefore, probe);
}
BENCHMARK(benchMultipartUploadOfAFile)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void benchBarePostOfAFile(benchmark::State& state)
{
    benchUiApplication();
    TMultipartService service;
    if (!service.written) {
        state.SkipWithError("the file could not be written");
        return;
    }
    QNetworkAccessManager manager;
    benchprobe::TTurnProbe probe;
    const double residentBefore = benchprobe::residentMiB();
    benchprobe::resetPeakResident();
    for (auto _ : state) {
        const bool whole = benchprobe::barePost(manager, QUrl(service.bucketUrl()), service.file, probe)
            && service.receivedWhole(false);
        service.server.requests.clear();
        if (!whole) {
            state.SkipWithError("the post did not go through whole");
            break;
        }
    }
    reportTransfer(state, residentBefore, probe);
}
BENCHMARK(benchBarePostOfAFile)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace
