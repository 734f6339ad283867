// What the comic item import's user waits for: a row made for a PSD file of 8000 x 8000 from its header,
// beside reading the file whole as the import did before (the peer). The GUI stall of one file is the time
// of one probe; the budget is 100 ms.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

#include "bench/ui/bench_ui_application.h"
#include "engine/document/side_document.h"
#include "engine/io/psd_read.h"
#include "ui/cloud/dialog_comic_item_import.h"

namespace {

constexpr quint32 kPsdSide = 8000;

// An RGB PSD of 8000 x 8000 with a packed merged image of one colour and no layers.
QString writeLargePsd(const QTemporaryDir& folder)
{
    QByteArray bytes("8BPS");
    const auto u16 = [&bytes](quint32 v) { bytes.append(char(v >> 8)).append(char(v)); };
    const auto u32 = [&](quint32 v) {
        u16(v >> 16);
        u16(v & 0xFFFF);
    };
    u16(1);
    bytes.append(6, '\0');
    u16(3);
    u32(kPsdSide);
    u32(kPsdSide);
    u16(8);
    u16(3);
    u32(0);
    u32(0);
    u32(0);
    u16(1);
    // Each row: runs of 128 equal bytes (a count byte of -127 and the value), the last run shorter.
    QByteArray row;
    for (quint32 left = kPsdSide; left > 0;) {
        const quint32 run = std::min<quint32>(left, 128);
        row.append(char(1 - int(run))).append(char(0x80));
        left -= run;
    }
    for (quint32 i = 0; i < 3 * kPsdSide; ++i)
        u16(quint32(row.size()));
    for (quint32 i = 0; i < 3 * kPsdSide; ++i)
        bytes.append(row);
    const QString path = folder.filePath(QStringLiteral("large.psd"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

void BM_ImportRowOfLargePsdFromHeader(benchmark::State& state)
{
    benchUiApplication();
    QTemporaryDir folder;
    const QString path = writeLargePsd(folder);
    for (auto _ : state) {
        const DialogComicItemImport::TImportFileProbe probe = DialogComicItemImport::probeFile(path);
        if (!probe.readable || probe.width != int(kPsdSide))
            state.SkipWithError("the header was not read");
    }
}
BENCHMARK(BM_ImportRowOfLargePsdFromHeader)->Unit(benchmark::kMillisecond);

// The peer: the whole file read into a document, as the import's rows were made before.
void BM_ImportRowOfLargePsdReadWhole(benchmark::State& state)
{
    benchUiApplication();
    QTemporaryDir folder;
    const QString path = writeLargePsd(folder);
    for (auto _ : state) {
        tolv::TSideDocument side;
        tolv::TPsdReadOptions options;
        options.reduceMonochrome = 1;
        if (!tolv::readPsd(path.toStdU16String(), side.document, options, nullptr))
            state.SkipWithError("the file was not read");
    }
}
BENCHMARK(BM_ImportRowOfLargePsdReadWhole)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
