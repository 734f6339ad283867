#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/page/refresh_flag.h"

namespace tolv {

class CMangaDocument;
class CMangaUndo;
class CMangaVector;

// An editor's result written into a vector layer's object: the object as it was recorded under the name, then
// changed, its thumbnail and the layer's preview drawn again and the document marked changed. What it changed
// (the layer's attributes as the composite shows them); nothing, recording nothing, without the object.
RefreshFlags changeVectorObject(CMangaDocument& document, CMangaUndo& history, int32_t layerIndex, int32_t objectIndex,
                                const std::string& name, const std::function<void(CMangaVector&)>& change);

} // namespace tolv
