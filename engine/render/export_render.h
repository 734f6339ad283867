#pragma once

#include "engine/document/export_options.h"
#include "engine/image/image32.h"
#include "engine/tile/image_tile.h"

namespace tolv {

class CMangaDocument;

// Makes target the flattened document for the options, whose mode resolveRect has resolved:
// the selection's bounds with what lies outside the selection made transparent, or the whole
// document; while the comic guide shows, the finished page cut from its centre, or the
// document on a larger sheet with crop marks (2 cm margins, or centred on a paper that is
// larger still). Runs under the wait cursor.
void renderDocument(CImageTile<CImage32>& target, CMangaDocument& document, const TExportOptions& options);

} // namespace tolv
