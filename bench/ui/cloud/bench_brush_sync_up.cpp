// The brush set going up: 200 tip brushes of the user's own, each made a private brush material on the
// fake service (created, its tip picture sent, confirmed), then the set written. It reports the time of
// the whole chain per brush and the longest the GUI thread went without turning its event loop, to hold
// against a budget of 100 ms.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <string>

#include "app/service_endpoints.h"
#include "bench/ui/bench_transfer_probe.h"
#include "bench/ui/bench_ui_application.h"
#include "engine/paint/brush_info.h"
#include "tests/support/fake_cloud_server.h"
#include "ui/cloud/cloud_sync_dialogs.h"
#include "ui/cloud/dialog_sync_brush_up.h"

namespace {

constexpr int kBrushCount = 200;
constexpr int kTipSide = 64;
constexpr int kFirstMaterialId = 1000;
constexpr qint64 kOwnerTeamId = 77;
const QByteArray kCreatePath = "/drive-api/v1/materials/brushes/_create/";
const QByteArray kSetPath = "/drive-api/v1/preferences/lamorabrushes/self/_put/";

QByteArray materialUuid(int index)
{
    return QByteArray("00000000-0000-4000-8000-") + QByteArray::number(index).rightJustified(12, '0');
}

// The service (made after the application, whose loop serves its socket) and the brush folders with a
// tip picture for each brush.
struct TBrushService {
    TBrushService()
    {
        resetNetworkIni();
        pointServiceAt(server, folder.filePath(QStringLiteral("Network.ini")));
        QDir(data.path()).mkpath(QStringLiteral("brush_bitmap"));
        QImage tip(kTipSide, kTipSide, QImage::Format_ARGB32);
        for (int i = 0; i < kBrushCount; ++i) {
            tip.fill(qRgba(i, 255 - i, i / 2, 255));
            tip.save(data.filePath(QStringLiteral("brush_bitmap/tip%1.png").arg(i)));
        }
        FakeCloudServer::TReply stored;
        stored.status = 204;
        server.answer("/bucket/", stored);
        server.answer(kSetPath, FakeCloudServer::envelopeReply("S000000", "{}"));
        for (int i = 0; i < kBrushCount; ++i) {
            const QByteArray id = QByteArray::number(kFirstMaterialId + i);
            server.answer("/drive-api/v1/materials/brushes/" + id + "/_create_completed/",
                          FakeCloudServer::envelopeReply("S000000",
                                                         R"({"id":)" + id
                                                             + R"(,"materialType":"brush","file":{"uuid":")"
                                                             + materialUuid(i) + R"("}})"));
        }
    }
    ~TBrushService() { resetNetworkIni(); }

    // The create replies in turn, one new material a brush.
    void answerCreates()
    {
        QList<FakeCloudServer::TReply> replies;
        for (int i = 0; i < kBrushCount; ++i)
            replies.append(FakeCloudServer::envelopeReply(
                "S000000",
                R"({"id":)" + QByteArray::number(kFirstMaterialId + i)
                    + R"(,"materialType":"brush","fileUploadInfo":{"uuid":")" + materialUuid(i) + R"(","url":")"
                    + server.baseUrl().toUtf8() + R"(/bucket/","filePropertyName":"file"}})"));
        server.answerInTurn(kCreatePath, replies);
    }

    TBrushUploadSource source() const
    {
        TBrushUploadSource made;
        for (int i = 0; i < kBrushCount; ++i) {
            tolv::TBrushInfo brush;
            brush.setKind(tolv::kBrushBitmap);
            brush.name = QStringLiteral("Tip %1").arg(i).toStdU16String();
            brush.tipFile = QStringLiteral("tip%1.png").arg(i).toStdU16String();
            brush.group = 0;
            made.brushes.push_back(brush);
        }
        made.groups = {{false, u"G"}};
        made.record = [](size_t, int64_t, const std::u16string&) {};
        return made;
    }

    QTemporaryDir folder;
    QTemporaryDir data;
    FakeCloudServer server;
};

void benchBrushSyncUpOfTipBrushes(benchmark::State& state)
{
    benchUiApplication();
    TBrushService service;
    benchprobe::TTurnProbe probe;
    for (auto _ : state) {
        state.PauseTiming();
        service.server.requests.clear();
        service.answerCreates();
        DialogSyncBrushUp dialog(service.source(), service.data.path() + QLatin1Char('/'), kOwnerTeamId);
        state.ResumeTiming();
        probe.start();
        dialog.show();
        while (dialog.isVisible())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        probe.stop();
        // Three calls a brush and the set.
        if (dialog.result() != QDialog::Accepted || service.server.requests.size() != 3 * kBrushCount + 1) {
            state.SkipWithError("the set did not go up whole");
            break;
        }
    }
    state.counters["perBrush"] = benchmark::Counter(double(kBrushCount) * state.iterations(),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["longestTurnMs"] = probe.longestMsec();
}
BENCHMARK(benchBrushSyncUpOfTipBrushes)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace
