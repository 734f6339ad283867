// The catalog lookup against its peer, a hash of ready-made texts: every id of the main catalog, in
// Japanese (own texts) and in German (mostly the English fallback).
#include <benchmark/benchmark.h>

#include <QHash>

#include "text/language_context.h"
#include "text/str_main.h"
#include "text/text_catalog_data.h"

namespace {

class BenchLanguage : public LanguageContext {
public:
    explicit BenchLanguage(LanguageKind kind) { setLanguage(kind); }
};

const TextCatalogBlock& benchEnglishIds()
{
    return textCatalogStrMain.blocks[0];
}

void BM_StrMainLookup(benchmark::State& state)
{
    const BenchLanguage context(static_cast<LanguageKind>(state.range(0)));
    const TextCatalogBlock& ids = benchEnglishIds();
    for (auto _ : state) {
        for (uint32_t i = 0; i < ids.count; ++i)
            benchmark::DoNotOptimize(StrMain(context, ids.ids[i]));
    }
    state.SetItemsProcessed(state.iterations() * ids.count);
}
BENCHMARK(BM_StrMainLookup)->Arg(1)->Arg(7);

void BM_HashOfReadyTextsLookup(benchmark::State& state)
{
    const BenchLanguage context(static_cast<LanguageKind>(state.range(0)));
    const TextCatalogBlock& ids = benchEnglishIds();
    QHash<int, QString> texts;
    for (uint32_t i = 0; i < ids.count; ++i)
        texts.insert(ids.ids[i], StrMain(context, ids.ids[i]));
    for (auto _ : state) {
        for (uint32_t i = 0; i < ids.count; ++i)
            benchmark::DoNotOptimize(texts.value(ids.ids[i]));
    }
    state.SetItemsProcessed(state.iterations() * ids.count);
}
BENCHMARK(BM_HashOfReadyTextsLookup)->Arg(1)->Arg(7);

} // namespace
