#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace tolv {

// Engine texts in the current UI language by id: 0..4 default names of new layers, pasted layers,
// folders, mask and stencil layers; 6 the locked-layer message; 5, 7..20 and 27..31 tool hints; 32..36
// short labels with "%1" and "%2"; 37 the percentage label "%1%"; 38 the system error message.
using TEngineTextTable = std::map<int32_t, std::u16string>;

// The text of an id from the installed table; empty when no table is installed or the id is not in it.
std::u16string getEngineText(int32_t id);

// Installs a table, taking it over, and frees the one installed before; null uninstalls. Texts fetched
// earlier are copies and stay valid. GUI thread only.
void setEngineTextTable(std::unique_ptr<TEngineTextTable> table);

// The catalog lookup that a language's engine texts come from: the text of an id in a language.
using EngineTextLookup = std::u16string (*)(int32_t id, int32_t language);

// A table of the ids the engine uses (0..20 and 27..38), fetched in ascending order from the lookup in
// the given language; empty for a null lookup.
std::unique_ptr<TEngineTextTable> makeEngineTextTable(EngineTextLookup lookup, int32_t language);

} // namespace tolv
