// The cloud records' conversions on their own: ten thousand cloud brush objects into engine brush records
// and back, the canvas annotation records of an image with five thousand pins, and a page of a thousand
// artworks with their related users and teams read and written again.
#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QJsonObject>

#include <vector>

#include "engine/page/annotation_data.h"
#include "engine/paint/brush_info.h"
#include "ui/kesvmodel/kesv_annotation.h"
#include "ui/kesvmodel/kesv_artwork.h"
#include "ui/kesvmodel/kesv_artwork_list.h"
#include "ui/kesvmodel/kesv_cloud_brush.h"
#include "ui/kesvmodel/kesv_related.h"
#include "ui/kesvmodel/kesv_user.h"

namespace {

// Times the conversions between the service's JSON records and the objects the program works with,
// on JSON built in memory. Each benchmark prepares its whole input before the timed loop, so a
// pass holds just the conversions. The values derive from the loop index, so each run gets the
// same varied records. The brush and artwork benchmarks go both ways and add up the sizes of what
// they write, while the pin benchmark times the step from an already imported list to engine
// records.
constexpr int kCloudBrushes = 10000;
constexpr int kPins = 5000;

// Brushes of every kind the service names, with their options and pressure settings.
std::vector<QJsonObject> cloudBrushes()
{
    // The index below is taken modulo 7, the length of this array, so a kind added here needs that
    // number changed too.
    const char* const kinds[] = {"pen", "waterColor", "airBrush", "bitmap", "script", "eraser", "bitmapScatter"};
    std::vector<QJsonObject> brushes;
    brushes.reserve(kCloudBrushes);
    for (int i = 0; i < kCloudBrushes; ++i) {
        // 7, 2 and 3 share no factor, so each kind meets each pairing of the two pressure flags
        // within 42 brushes. Brush 6 is a bitmapScatter of width 7 with both flags on; brush 7 is
        // a pen of width 8 with both off.
        brushes.push_back(QJsonObject{{QStringLiteral("type"), QLatin1String(kinds[i % 7])},
                                      {QStringLiteral("label"), QStringLiteral("Brush %1").arg(i)},
                                      {QStringLiteral("width"), 1 + i % 900},
                                      {QStringLiteral("opacityPercent"), 28 + i % 72},
                                      {QStringLiteral("minWidthRatioPercent"), i % 100},
                                      {QStringLiteral("widthByPressure"), i % 2 == 0},
                                      {QStringLiteral("opacityByPressure"), i % 3 == 0},
                                      {QStringLiteral("fadeOut"), true},
                                      {QStringLiteral("blendColor"), i % 100},
                                      {QStringLiteral("spacing"), 10 + i % 50},
                                      {QStringLiteral("rotateAngle"), i % 360},
                                      {QStringLiteral("rotateRandomRange"), i % 30},
                                      {QStringLiteral("scatterStrength"), i % 100},
                                      {QStringLiteral("options"), QJsonArray{i % 5, 4, 5, 6}}});
    }
    return brushes;
}

// A pass takes each object to an engine brush and straight back, so the time is the sum of both
// directions and does not show which of them became slower.
void BM_CloudBrushToEngineAndBack(benchmark::State& state)
{
    const std::vector<QJsonObject> brushes = cloudBrushes();
    for (auto _ : state) {
        qint64 written = 0;
        for (const QJsonObject& json : brushes) {
            const tolv::TBrushInfo brush = brushInfoFromCloudJson(json);
            // The sum depends on the result of every conversion, which keeps the optimiser from
            // dropping them as unused.
            written += brushInfoToCloudJson(brush).size();
        }
        benchmark::DoNotOptimize(written);
    }
    state.SetItemsProcessed(state.iterations() * kCloudBrushes);
}
BENCHMARK(BM_CloudBrushToEngineAndBack)->Unit(benchmark::kMillisecond);

// The pins are imported once, before timing, so a pass measures toEngineAnnotations and not the
// reading of the JSON.
void BM_AnnotationRecordsOfManyPins(benchmark::State& state)
{
    QJsonArray pins;
    for (int i = 0; i < kPins; ++i) {
        // The pins lie on a grid of 100 columns and 50 rows, with coordinates as fractions below
        // 1. The integer division i / 100 gives the row: pin 250 lands at x 0.5 and y 2 / 50 =
        // 0.04, the last one at 0.99 and 0.98. Every fourth pin, starting with the first, is
        // inactive.
        pins.append(
            QJsonObject{{QStringLiteral("id"), i + 1},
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
        // Fresh in each pass, so records do not pile up from one pass to the next; freeing them is
        // timed as well.
        tolv::CMangaAnnotationList records;
        list.toEngineAnnotations(records, 3, 4, -1);
        benchmark::DoNotOptimize(records);
    }
    // Counts the pins handed in, inactive ones included, not the records that come out.
    state.SetItemsProcessed(state.iterations() * kPins);
}
BENCHMARK(BM_AnnotationRecordsOfManyPins)->Unit(benchmark::kMillisecond);

constexpr int kArtworks = 1000;

// A page of artworks of every kind as the service lists them, with ten users and five teams beside them.
QJsonObject artworkPage()
{
    const char* const types[] = {"illustration", "comic", "draftcomic"};
    QJsonArray items;
    for (int i = 0; i < kArtworks; ++i) {
        // The ids tie the page together: ownerId runs over 500 to 504, the ids of the teams below,
        // and the three user fields over 100 to 109, the ids of the users. Artwork 9 names users
        // 109, 100 and 101, so the three differ within one entry. A range changed here must be
        // changed in those tables too. The storage size of 5e9 is more than 32 bits can hold.
        items.append(QJsonObject{
            {QStringLiteral("id"), 1000 + i},
            {QStringLiteral("type"), QLatin1String(types[i % 3])},
            {QStringLiteral("title"), QStringLiteral("Artwork %1").arg(i)},
            {QStringLiteral("description"), QStringLiteral("A longer description of artwork %1").arg(i)},
            {QStringLiteral("ownerId"), 500 + i % 5},
            {QStringLiteral("createdById"), 100 + i % 10},
            {QStringLiteral("updatedById"), 100 + (i + 1) % 10},
            {QStringLiteral("appliedById"), 100 + (i + 2) % 10},
            {QStringLiteral("createdAt"), QStringLiteral("2026-01-02T03:04:05Z")},
            {QStringLiteral("updatedAt"), QStringLiteral("2026-02-02T03:04:05Z")},
            {QStringLiteral("appliedAt"), QStringLiteral("2026-02-02T03:04:05Z")},
            {QStringLiteral("status"), QStringLiteral("ready")},
            {QStringLiteral("requesterPermission"), QStringLiteral("owner")},
            {QStringLiteral("requesterNumberOfUnreadAnnotations"), i % 4},
            {QStringLiteral("thumbnail"),
             QJsonObject{{QStringLiteral("url"), QStringLiteral("https://files.invalid/t/%1.png").arg(i)},
                         {QStringLiteral("size"), 4096},
                         {QStringLiteral("width"), 256},
                         {QStringLiteral("height"), 256}}},
            {QStringLiteral("storageUsage"),
             QJsonObject{
                 {QStringLiteral("latest"),
                  QJsonObject{{QStringLiteral("source"),
                               QJsonObject{{QStringLiteral("numberOfFiles"), 1}, {QStringLiteral("size"), 5e9}}}}}}}});
    }
    QJsonArray users;
    for (int i = 0; i < 10; ++i)
        users.append(
            QJsonObject{{QStringLiteral("id"), 100 + i}, {QStringLiteral("name"), QStringLiteral("User %1").arg(i)}});
    QJsonArray teams;
    for (int i = 0; i < 5; ++i)
        teams.append(
            QJsonObject{{QStringLiteral("id"), 500 + i}, {QStringLiteral("name"), QStringLiteral("Team %1").arg(i)}});
    return QJsonObject{{QStringLiteral("totalItems"), kArtworks},
                       {QStringLiteral("items"), items},
                       {QStringLiteral("relatedUsers"), users},
                       {QStringLiteral("relatedTeams"), teams}};
}

void BM_ArtworkPageReadWithRelatedRecordsAndWritten(benchmark::State& state)
{
    const QJsonObject reply = artworkPage();
    for (auto _ : state) {
        // As the list fetch reads a reply: the page, then its related users and teams onto every entry.
        Kesv::ArtworkList list;
        list.importFromJson(reply);
        // Must follow the import: in a list that is still empty there would be no entries to
        // attach the users and teams to.
        Kesv::mapRelatedResources(list, reply);
        qint64 written = 0;
        // as_const selects the const begin and end, so the loop only reads the entries.
        for (const Kesv::Artwork& artwork : std::as_const(list)) {
            QJsonObject json;
            artwork.exportToJson(json);
            written += json.size();
        }
        benchmark::DoNotOptimize(written);
    }
    state.SetItemsProcessed(state.iterations() * kArtworks);
}
BENCHMARK(BM_ArtworkPageReadWithRelatedRecordsAndWritten)->Unit(benchmark::kMillisecond);

} // namespace
