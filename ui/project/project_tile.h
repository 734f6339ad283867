#pragma once

#include <QImage>
#include <QSize>

class QString;

// The largest thumbnail file the project window decodes, in pixels; the service makes far smaller ones, so a
// file that claims more is refused before any pixel is allocated.
inline constexpr qint64 kMaxProjectThumbnailPixels = qint64(4096) * 4096;

// The picture of a thumbnail file as ARGB32; null when the file does not read, does not say its size, or
// claims more than kMaxProjectThumbnailPixels.
QImage readProjectThumbnail(const QString& file);

// A page's tile of gridSize: a checkerboard of 8-pixel cells, the thumbnail scaled to fit below the badge band
// and centred there, and the unread-annotation badge in the top-left corner when the page has unread
// annotations. The band is the badge's height. Null when the thumbnail does not scale to a picture (null or
// empty thumbnail, a grid too small for the band).
QImage composeProjectTile(const QImage& thumbnail, const QImage& badge, QSize gridSize, bool unread);
