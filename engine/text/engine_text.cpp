/*
 * Keeps one process-wide id-to-text table, which look-ups read and an install replaces whole; a
 * new table is filled from a language's lookup function before it is installed.
 */
#include "engine/text/engine_text.h"

namespace tolv {

namespace {

std::unique_ptr<TEngineTextTable>& engineTextInstalled()
{
    // Made on first use, so a call during another file's static initialisation also finds it
    // constructed.
    static std::unique_ptr<TEngineTextTable> table;
    return table;
}

} // namespace

std::u16string getEngineText(int32_t id)
{
    const std::unique_ptr<TEngineTextTable>& table = engineTextInstalled();
    if (!table)
        return {};
    const auto it = table->find(id);
    return it == table->end() ? std::u16string() : it->second;
}

void setEngineTextTable(std::unique_ptr<TEngineTextTable> table)
{
    engineTextInstalled() = std::move(table);
}

std::unique_ptr<TEngineTextTable> makeEngineTextTable(EngineTextLookup lookup, int32_t language)
{
    auto table = std::make_unique<TEngineTextTable>();
    if (!lookup)
        return table;
    for (int32_t id = 0; id <= 38; ++id) {
        if (id > 20 && id < 27)
            continue; // never used by the engine
        // An id without a text still gets an entry, an empty one.
        table->emplace(id, lookup(id, language));
    }
    return table;
}

} // namespace tolv
