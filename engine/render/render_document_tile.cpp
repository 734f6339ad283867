/*
 * Composites one tile by drawing its row's band shifted left past the columns before it, so column
 * 2 is drawn at x = -256.
 */
#include "engine/render/render_document_tile.h"

#include "engine/document/document_composite.h"
#include "engine/tile/tile_traits.h"

namespace tolv {

void renderDocumentTile(CMangaDocument& document, CImage32& target, const TRenderOptions& options, int32_t column,
                        int32_t row)
{
    if (target.width != tileSide || target.height != tileSide)
        return;
    renderDocumentBand(document, target, options, row, -tileSide * column);
}

} // namespace tolv
