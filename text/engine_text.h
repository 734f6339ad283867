#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace tolv {

// Engine texts in the run's UI language by id: 0..4 default names of new layers, pasted layers, folders,
// mask and stencil layers; 6 the locked-layer message; 5, 7..20 and 27..31 tool hints; 21..26 the words of
// new vector shapes; 32..36 short labels with "%1" and "%2"; 37 the percentage label "%1%"; 38 the
// system error message.
using TEngineTextTable = std::map<int32_t, std::u16string>;

// The highest id of the engine's texts; the table holds every id from 0 up to it.
inline constexpr int32_t engineTextLastId = 38;

// The text of an id from the installed table; empty when no table is installed or the id is not in it.
std::u16string getEngineText(int32_t id);

// Installs a table, taking it over, and frees the one installed before; null uninstalls. Texts fetched
// earlier are copies and stay valid. GUI thread only.
void setEngineTextTable(std::unique_ptr<TEngineTextTable> table);

// A table of every engine id (0..38), each fetched in ascending order from the catalog lookup.
std::unique_ptr<TEngineTextTable> makeEngineTextTable(const std::function<std::u16string(int32_t id)>& lookup);

} // namespace tolv
