#pragma once

namespace tolv {

class CMangaDocument;

// Whether a PSD of the document may leave out the alpha channel without losing anything: one layer,
// not a vector layer, without placed materials, at offset (0, 0), of the canvas's size and, for a
// 32-bit layer, opaque at every pixel. Any other document needs a layered PSD with alpha.
bool canSavePsdWithoutAlpha(const CMangaDocument& document);

} // namespace tolv
