/*
 * Keeps a single shared text table that lookups copy from. A table from the builder has no effect
 * until it is installed.
 */
#include "text/engine_text.h"

namespace tolv {

namespace {

std::unique_ptr<TEngineTextTable>& engineTextInstalled()
{
    // Starts out null on first use, so lookups before any install find no table.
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

std::unique_ptr<TEngineTextTable> makeEngineTextTable(const std::function<std::u16string(int32_t id)>& lookup)
{
    auto table = std::make_unique<TEngineTextTable>();
    // The bound is inclusive, giving 39 entries.
    for (int32_t id = 0; id <= engineTextLastId; ++id)
        table->emplace(id, lookup(id));
    return table;
}

} // namespace tolv
