// Describing a local file of 1 GiB for an upload (its content type, size and MD5 digest, read in blocks)
// beside md5sum over the same file (the peer). The peak resident memory shows that the file is streamed
// through the hash, never held whole.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "bench/ui/bench_transfer_probe.h"
#include "ui/kesvmodel/kesv_file.h"

namespace {

constexpr qint64 kDescribedBytes = qint64(1) << 30;
constexpr int kFillerBytes = 1 << 20;

using benchprobe::peakResidentMiB;

// A document of filler that is not all one byte, so that no layer below can skip it.
QString writeDocument(const QTemporaryDir& folder)
{
    const QString path = folder.filePath(QStringLiteral("page.kzp"));
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QByteArray filler(kFillerBytes, '\0');
    for (int i = 0; i < filler.size(); ++i)
        filler[i] = char(i * 131 + 7);
    for (qint64 left = kDescribedBytes; left > 0; left -= filler.size())
        file.write(filler.constData(), std::min<qint64>(left, filler.size()));
    return path;
}

void benchDescribeFileForUpload(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = writeDocument(folder);
    for (auto _ : state) {
        Kesv::FileBase file;
        file.importFromFileName(path);
        if (file.size() != kDescribedBytes || file.md5().size() != 32)
            state.SkipWithError("the file was not described");
    }
    state.SetBytesProcessed(state.iterations() * kDescribedBytes);
    state.counters["peakMiB"] = peakResidentMiB();
}
BENCHMARK(benchDescribeFileForUpload)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void benchMd5sumOfFile(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = writeDocument(folder);
    for (auto _ : state) {
        QProcess md5sum;
        md5sum.start(QStringLiteral("md5sum"), {path});
        if (!md5sum.waitForFinished(-1) || md5sum.exitCode() != 0)
            state.SkipWithError("md5sum failed");
    }
    state.SetBytesProcessed(state.iterations() * kDescribedBytes);
}
BENCHMARK(benchMd5sumOfFile)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
