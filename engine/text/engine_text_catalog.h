#pragma once

#include <cstdint>
#include <string>

namespace tolv {

// The engine-side text catalog, the source the application copies the engine text table from
// on every language change (makeEngineTextTable). It holds the default names of new layers:
// 0 "Layer", 2 "Folder", 3 "Mask", 4 "Stencil". The application's catalogs bring the
// translations; until a language has its own, its names are the English ones. Ids the catalog
// does not hold give an empty text.
std::u16string engineText(int32_t id, int32_t language);

} // namespace tolv
