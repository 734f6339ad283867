// The background upload of a 500 MB document as a new cloud version: the manager's whole chain (the
// version announced, the document sent as a form, the version completed, the image fetched again)
// against the fake service, beside a bare network access manager posting the same file (the peer).
// Both report the peak resident memory the run added and the longest the GUI thread went without
// turning its event loop while the transfer ran, to hold against a frame of 16 ms. The manager's run
// also reports how long queueing the save took and the memory it added (not timed): it reads the
// document once for its digest, on the GUI thread.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include <unistd.h>

#include <algorithm>
#include <utility>

#include "app/service_endpoints.h"
#include "bench/ui/bench_transfer_probe.h"
#include "bench/ui/bench_ui_application.h"
#include "tests/support/fake_cloud_server.h"
#include "tests/ui/versionupload/upload_test_support.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_user.h"
#include "ui/versionupload/version_upload_manager.h"

namespace {

constexpr qint64 kDocumentBytes = 500'000'000;
constexpr qint64 kArtworkId = 31;
// A requester who may apply the new version, so that no notice stops the chain.
constexpr int kApplyingRole = 3;
// The fake service counts a body longer than this without keeping it, so that the memory measured is
// the client's.
constexpr qint64 kKeptBodyBytes = qint64(1) << 20;
using benchprobe::msecSince;
using benchprobe::peakResidentMiB;
using benchprobe::resetPeakResident;
using benchprobe::residentMiB;
using benchprobe::TClock;
using benchprobe::TTurnProbe;

// The service (made after the application, whose loop serves its socket), a signed-in user and a
// pending folder of a run, with the document written once: each upload takes a hard link of it as its
// pending pair, which the manager deletes when it is through.
struct TUploadService {
    TUploadService()
    {
        resetNetworkIni();
        server.keepBodiesUpTo = kKeptBodyBytes;
        pointServiceAt(server, folder.filePath(QStringLiteral("Network.ini")));
        previousPending = std::exchange(networkTempDir(), pending.path() + QLatin1Char('/'));
        Kesv::authUser().importFromJson(QJsonObject{{QStringLiteral("id"), 5}});
        benchprobe::writeIncompressibleFile(document, kDocumentBytes);
        answerVersionChain(server, kArtworkId, FakeCloudServer::envelopeReply("S000000", versionCreatedReply(server)));
    }
    ~TUploadService()
    {
        Kesv::authUser().setNull(true);
        networkTempDir() = previousPending;
        resetNetworkIni();
    }

    QString bucketUrl() const { return server.baseUrl() + QStringLiteral("/bucket/"); }

    // The pending pair of a fresh save; returns its document's path.
    QString writePair(const QUuid& localUuid, const QUuid& windowUuid) const
    {
        const QString path = pendingFilePathFor(localUuid);
        if (::link(QFile::encodeName(document).constData(), QFile::encodeName(path).constData()) != 0)
            return QString();
        const bool written = writePendingTestSidecar(path, localUuid, kArtworkId, windowUuid, QStringLiteral("owner"));
        return written ? path : QString();
    }

    QTemporaryDir folder;
    QTemporaryDir pending;
    QString document = folder.filePath(QStringLiteral("document.kzp"));
    QString previousPending;
    FakeCloudServer server;
};

void reportMemoryAndTurns(benchmark::State& state, double residentBefore, double longestTurnMsec)
{
    state.SetBytesProcessed(state.iterations() * kDocumentBytes);
    state.counters["peakAddedMiB"] = std::max(0.0, peakResidentMiB() - residentBefore);
    state.counters["longestTurnMs"] = longestTurnMsec;
}

void benchBackgroundVersionUpload(benchmark::State& state)
{
    benchUiApplication();
    TUploadService service;
    UploadTestWindow window;
    DialogVersionCreateBackgroundManager uploader;
    TTurnProbe probe;
    double queueMsec = 0;
    double queuePeakMiB = 0;
    const double residentBefore = residentMiB();
    resetPeakResident();
    for (auto _ : state) {
        // Queueing belongs to the save, which the canvas makes; only the upload after it is timed.
        state.PauseTiming();
        const QUuid localUuid = QUuid::createUuid();
        const QString path = service.writePair(localUuid, window.uuid);
        Kesv::Illustration image(kArtworkId);
        image.setRequesterPermission(kApplyingRole);
        const TClock::time_point queued = TClock::now();
        const int answer = path.isEmpty() ? -1 : uploader.startUpload(&image, path, -1, 3, &window, false);
        queueMsec = std::max(queueMsec, msecSince(queued));
        queuePeakMiB = std::max(queuePeakMiB, peakResidentMiB() - residentBefore);
        state.ResumeTiming();
        if (answer != DialogVersionCreateBackgroundManager::uploadQueued) {
            state.SkipWithError("the save was not queued");
            break;
        }
        bool ended = false;
        bool succeeded = false;
        const QMetaObject::Connection connection = QObject::connect(
            &uploader, &DialogVersionCreateBackgroundManager::uploadEnded, [&](const QUuid&, bool success, int) {
                ended = true;
                succeeded = success;
            });
        probe.start();
        uploader.tick();
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        probe.stop();
        QObject::disconnect(connection);
        const bool whole = service.server.requests.size() == 4 && service.server.requests[1].bodyBytes > kDocumentBytes;
        service.server.requests.clear();
        if (!succeeded || !whole) {
            state.SkipWithError("the upload did not go through whole");
            break;
        }
    }
    reportMemoryAndTurns(state, residentBefore, probe.longestMsec());
    state.counters["queueMs"] = queueMsec;
    state.counters["queuePeakAddedMiB"] = queuePeakMiB;
}
BENCHMARK(benchBackgroundVersionUpload)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void benchBarePostOfTheDocument(benchmark::State& state)
{
    benchUiApplication();
    TUploadService service;
    QNetworkAccessManager manager;
    TTurnProbe probe;
    const double residentBefore = residentMiB();
    resetPeakResident();
    for (auto _ : state) {
        const bool whole = benchprobe::barePost(manager, QUrl(service.bucketUrl()), service.document, probe)
            && service.server.requests.size() == 1 && service.server.requests[0].bodyBytes == kDocumentBytes;
        service.server.requests.clear();
        if (!whole) {
            state.SkipWithError("the post did not go through whole");
            break;
        }
    }
    reportMemoryAndTurns(state, residentBefore, probe.longestMsec());
}
BENCHMARK(benchBarePostOfTheDocument)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace
