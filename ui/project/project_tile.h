#pragma once

#include <QImage>
#include <QSize>

#include "engine/image/image32.h"

class QString;

// The largest thumbnail file the project window decodes, in pixels; the service makes far smaller ones, so a
// file that claims more is refused before any pixel is allocated.
inline constexpr qint64 kMaxProjectThumbnailPixels = qint64(4096) * 4096;

// The picture of a thumbnail file as ARGB32; null when the file does not read, does not say its size, or
// claims more than kMaxProjectThumbnailPixels.
QImage readProjectThumbnail(const QString& file);

// The pages' tiles of one grid size. What they all share is made once for all the pages while the slider
// moves: the checkerboard of 8-pixel cells and the badge in the engine's words, and the working images that
// each page's tile reuses, so that the pages do not fault in fresh memory one after another (a grid step's
// tiles would otherwise cost several times their scaling). compose gives a page's tile:
// the checkerboard, the thumbnail scaled to fit below the badge band and centred there, and the
// unread-annotation badge in the top-left corner when the page has unread annotations. The band is the
// badge's height. Null when the thumbnail does not scale to a picture (null or empty thumbnail, a grid too
// small for the band).
class ProjectTileFrame {
public:
    ProjectTileFrame(const QImage& badge, QSize gridSize);
    QImage compose(const QImage& thumbnail, bool unread);

private:
    QSize gridSize_;
    int band_ = 0;
    bool ready_ = false;
    tolv::CImage32 checker_;
    tolv::CImage32 badge_;
    tolv::CImage32 picture_;
    tolv::CImage32 tile_;
    bool hasBadge_ = false;
};
