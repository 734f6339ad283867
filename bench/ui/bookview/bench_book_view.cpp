// The book view of a 200-page comic from the fake service, as a reader meets it: from the first show to
// the first face on screen, then, once every page picture is down, a walk through the next twelve faces
// while the workers compose the faces ahead. Reported beside the time: how long the first face took, the
// longest the GUI thread went without turning its event loop during the walk (to hold against a frame of
// 16 ms; the first face itself is composed on the GUI thread when no worker has it, and the longest turn
// until it shows is reported apart), and the peak memory the run added over what the ten faces the view
// keeps hold.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUuid>

#include <malloc.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "app/service_endpoints.h"
#include "bench/ui/bench_transfer_probe.h"
#include "bench/ui/bench_ui_application.h"
#include "engine/base/msec_timer.h"
#include "tests/support/fake_cloud_server.h"
#include "tests/support/stepped_clock.h"
#include "ui/bookview/dialog_kesv_book_view.h"
#include "ui/kesvmodel/kesv_file.h"
#include "ui/kesvmodel/kesv_image_container.h"

namespace {

constexpr int kBookPages = 200;
// An A4 page at 150 dpi, the size of a page's export picture.
constexpr int kBookPageWidth = 1240;
constexpr int kBookPageHeight = 1754;
constexpr qint64 kBookId = 42;
// The faces the reader turns past the first.
constexpr int kBookWalkFaces = 12;
// How long any one wait may take before the run counts as failed.
constexpr double kBookWaitLimitMsec = 120000;

using benchprobe::msecSince;
using benchprobe::peakResidentMiB;
using benchprobe::resetPeakResident;
using benchprobe::residentMiB;
using benchprobe::TClock;
using benchprobe::TTurnProbe;

// A drawn page: bands and soft edges, so that the file compresses like a page.
QByteArray bookPagePng()
{
    QImage picture(kBookPageWidth, kBookPageHeight, QImage::Format_ARGB32);
    for (int y = 0; y < kBookPageHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < kBookPageWidth; ++x)
            row[x] = qRgba((x * 3) & 255, (y / 7) & 255, ((x + y) / 11) & 255, 255);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// The service with the comic's item list, each page's record and its export picture, and a cache of the
// run's own.
struct TBookService {
    TBookService()
    {
        resetNetworkIni();
        pointServiceAt(server, folder.filePath(QStringLiteral("Network.ini")));
        previousCache = std::exchange(Kesv::FileBase::cacheRoot(), folder.filePath(QStringLiteral("cache/")));
        const QByteArray png = bookPagePng();
        QStringList items;
        for (int id = 1; id <= kBookPages; ++id) {
            const QString item =
                QStringLiteral(
                    R"({"id":%1,"ordering":%1,"comicItemType":"page","appliedVersion":{"versionNumber":1,"isLoaded":true,)"
                    R"("exportFile":{"url":"%2/files/%1.png","width":%3,"height":%4,"uuid":"%5"}}})")
                    .arg(id)
                    .arg(server.baseUrl())
                    .arg(kBookPageWidth)
                    .arg(kBookPageHeight)
                    .arg(QUuid::createUuid().toString());
            items << item;
            server.answer(QStringLiteral("/drive-api/v1/comics/%1/items/%2/").arg(kBookId).arg(id).toUtf8(),
                          FakeCloudServer::envelopeReply("S000000", item.toUtf8()));
            server.answer(QStringLiteral("/files/%1.png").arg(id).toUtf8(),
                          FakeCloudServer::statusReply(200, "image/png", png));
        }
        server.answer(
            QStringLiteral("/drive-api/v1/comics/%1/items/").arg(kBookId).toUtf8(),
            FakeCloudServer::envelopeReply(
                "S000000",
                QStringLiteral(R"({"totalItems":%1,"items":[%2]})").arg(kBookPages).arg(items.join(',')).toUtf8()));
    }
    ~TBookService()
    {
        Kesv::FileBase::cacheRoot() = previousCache;
        resetNetworkIni();
    }

    QTemporaryDir folder;
    QString previousCache;
    FakeCloudServer server;
};

// Serves the event loop until the condition holds; false when the limit came first.
bool serveUntil(const std::function<bool()>& condition)
{
    const TClock::time_point start = TClock::now();
    while (!condition()) {
        if (msecSince(start) > kBookWaitLimitMsec)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void BM_BookViewComic200Pages(benchmark::State& state)
{
    benchUiApplication();
    TBookService service;
    // The prefetch runs on the injectable clock: the walk moves it on a tick at a time while no worker
    // runs, so the reader's pace is the workers' and no wall-clock second is waited out.
    SteppedClock clock{0};
    TTurnProbe walkProbe;
    double firstFaceMsec = 0;
    double firstFaceTurnMsec = 0;
    // What an earlier run freed goes back first, so that each run's peak is its own.
    malloc_trim(0);
    const double residentBefore = residentMiB();
    resetPeakResident();
    for (auto _ : state) {
        auto book = std::make_unique<Kesv::Comic>(kBookId);
        book->setTitle(QStringLiteral("Bench"));
        book->setPageProgressionDirection(1);
        book->setLoaded(true);
        const TClock::time_point opened = TClock::now();
        TTurnProbe firstProbe;
        firstProbe.start();
        auto* view = new DialogKesvBookView(std::move(book));
        view->show();
        if (!serveUntil([view] { return view->shownFace() == 0; })) {
            state.SkipWithError("the first face did not come");
            delete view;
            break;
        }
        firstProbe.stop();
        firstFaceMsec = std::max(firstFaceMsec, msecSince(opened));
        firstFaceTurnMsec = std::max(firstFaceTurnMsec, firstProbe.longestMsec());
        // The pictures come down on the GUI thread, the fake service's side of them too: the walk is
        // measured once they are all in, so that it shows the workers' composing alone.
        if (!serveUntil([view] { return view->runningCount() == 0 && view->downloadedFiles().size() == kBookPages; })) {
            state.SkipWithError("the pictures did not come");
            delete view;
            break;
        }
        walkProbe.start();
        bool walked = true;
        for (int step = 0; step < kBookWalkFaces && walked; ++step) {
            const int next = view->shownFace() + 1;
            // The reader turns when the next face is there: a tick whenever no worker runs, since a tick
            // that came before the face's pictures were down started none for it.
            walked = serveUntil([view, next] {
                if (view->isFaceCached(next))
                    return true;
                if (view->runningWorkers() == 0) {
                    SteppedClock::advance(DialogKesvBookView::prefetchIntervalMsec);
                    tolv::msecClockStepped();
                }
                return false;
            });
            view->buttonRight->click();
            walked = walked && view->shownFace() == next;
        }
        walkProbe.stop();
        state.PauseTiming();
        // Closing waits for the workers and removes the pictures the view downloaded.
        delete view;
        service.server.requests.clear();
        state.ResumeTiming();
        if (!walked) {
            state.SkipWithError("the walk did not reach its faces");
            break;
        }
    }
    // A spread of two pages with its reduced levels, which add a third.
    const double faceMiB = 2.0 * kBookPageWidth * kBookPageHeight * 4 * 4 / 3 / (1024.0 * 1024.0);
    const double cachedMiB = DialogKesvBookView::faceImageCapacity * faceMiB;
    const double peakAdded = std::max(0.0, peakResidentMiB() - residentBefore);
    state.counters["firstFaceMs"] = firstFaceMsec;
    state.counters["firstFaceLongestTurnMs"] = firstFaceTurnMsec;
    state.counters["walkLongestTurnMs"] = walkProbe.longestMsec();
    state.counters["peakAddedMiB"] = peakAdded;
    state.counters["peakOverTenFaces"] = peakAdded / cachedMiB;
}
BENCHMARK(BM_BookViewComic200Pages)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace
