#pragma once

#include <QImage>
#include <QSize>

namespace tolv {
class CMangaAnnotation;
}

// The version list's preview: the version picture fitted into the view less the margin (one mark) on each
// side, on a checkerboard, centred on the view's dark background, with the marks (when given) laid out for
// the picture's own size and drawn over it. A null picture when the picture is null, the view empty,
// or the picture cannot be copied into an engine image: the caller then keeps what it showed.
QImage composeVersionPreview(const QImage& picture, QSize view, int margin, tolv::CMangaAnnotation* marks);
