#pragma once

#include <cstdint>

#include "engine/image/image32.h"
#include "engine/page/render_options.h"

namespace tolv {

class CMangaDocument;

// Composites the 128 x 128 document square of tile (column, row), overlays included, into
// target for the composite tile cache; a target of any other size is left as it is.
void renderDocumentTile(CMangaDocument& document, CImage32& target, const TRenderOptions& options, int32_t column,
                        int32_t row);

} // namespace tolv
