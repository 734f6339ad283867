// The cloud records' conversions on their own: ten thousand cloud brush objects into engine brush records
// and back, and the canvas annotation records of an image with five thousand pins.
#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QJsonObject>

#include <vector>

#include "engine/page/annotation_data.h"
#include "engine/paint/brush_info.h"
#include "ui/kesvmodel/kesv_annotation.h"
#include "ui/kesvmodel/kesv_cloud_brush.h"

namespace {

constexpr int kCloudBrushes = 10000;
constexpr int kPins = 5000;

// Brushes of every kind the service names, with their options and pressure settings.
std::vector<QJsonObject> cloudBrushes()
{
    const char* const kinds[] = {"pen", "brush", "airbrush", "bitmap", "script", "eraser", "watercolor"};
    std::vector<QJsonObject> brushes;
    brushes.reserve(kCloudBrushes);
    for (int i = 0; i < kCloudBrushes; ++i) {
        brushes.push_back(QJsonObject{{QStringLiteral("type"), QLatin1String(kinds[i % 7])},
                                      {QStringLiteral("label"), QStringLiteral("Brush %1").arg(i)},
                                      {QStringLiteral("size"), 100 + i % 900},
                                      {QStringLiteral("alpha"), 28 + i % 72},
                                      {QStringLiteral("sizeByPressure"), i % 2 == 0},
                                      {QStringLiteral("options"), QJsonArray{i % 5, 4, 5, 6}},
                                      {QStringLiteral("artworkId"), 1000 + i}});
    }
    return brushes;
}

void BM_CloudBrushToEngineAndBack(benchmark::State& state)
{
    const std::vector<QJsonObject> brushes = cloudBrushes();
    for (auto _ : state) {
        qint64 written = 0;
        for (const QJsonObject& json : brushes) {
            const tolv::TBrushInfo brush = brushInfoFromCloudJson(json);
            written += brushInfoToCloudJson(brush).size();
        }
        benchmark::DoNotOptimize(written);
    }
    state.SetItemsProcessed(state.iterations() * kCloudBrushes);
}
BENCHMARK(BM_CloudBrushToEngineAndBack)->Unit(benchmark::kMillisecond);

void BM_AnnotationRecordsOfManyPins(benchmark::State& state)
{
    QJsonArray pins;
    for (int i = 0; i < kPins; ++i) {
        pins.append(QJsonObject{{QStringLiteral("id"), i + 1},
                                {QStringLiteral("x"), (i % 100) / 100.0},
                                {QStringLiteral("y"), (i / 100) / 50.0},
                                {QStringLiteral("createdVersionNumber"), 1 + i % 3},
                                {QStringLiteral("isActive"), i % 4 != 0},
                                {QStringLiteral("comments"),
                                 QJsonArray{QJsonObject{{QStringLiteral("comment"), QStringLiteral("pin %1").arg(i)}}}}});
    }
    Kesv::AnnotationList list(9, 3);
    list.importFromJson(QJsonObject{{QStringLiteral("items"), pins}});
    for (auto _ : state) {
        tolv::CMangaAnnotationList records;
        list.toEngineAnnotations(records, 3, 4, -1);
        benchmark::DoNotOptimize(records);
    }
    state.SetItemsProcessed(state.iterations() * kPins);
}
BENCHMARK(BM_AnnotationRecordsOfManyPins)->Unit(benchmark::kMillisecond);

} // namespace
