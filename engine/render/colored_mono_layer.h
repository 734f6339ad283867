#pragma once

namespace tolv {

class CMangaDocument;

// Whether some 1-bit or 8-bit layer paints in a colour other than opaque black or white, so that
// forcing black or white on export would change the picture.
bool hasColoredMonoLayer(const CMangaDocument& document);

} // namespace tolv
