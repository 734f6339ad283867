#include "engine/view/manga_preview.h"

namespace tolv {

void CMangaPreview::clear()
{
    captured = 0;
    image32.clear();
    image8.clear();
    image1.clear();
}

} // namespace tolv
