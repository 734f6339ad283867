#pragma once

#include <QImage>
#include <QSize>

#include <memory>

#include "engine/image/image32.h"
#include "engine/image/image_view.h"

class QString;

// The largest thumbnail file the project window decodes, in pixels; the service makes far smaller ones, so a
// file that claims more is refused before any pixel is allocated.
inline constexpr qint64 kMaxProjectThumbnailPixels = qint64(4096) * 4096;

// The picture of a thumbnail file as ARGB32; null when the file does not read, does not say its size, or
// claims more than kMaxProjectThumbnailPixels.
QImage readProjectThumbnail(const QString& file);

// The pixel memory of the tiles, handed on from the tiles a grid step replaces to the tiles it makes. Every
// tile keeps its pixels (its icon shows them) while the slider moves, and fresh memory for each one, faulted
// in 4 KiB at a time, cost more than composing it. The buffers are cut from huge pages instead, each large
// enough for the largest tile so that one serves every grid size; a tile's buffer goes back when the last
// image or pixmap that shows it goes, and the next tile takes it. The buffers outlive this object while
// tiles still show them.
class ProjectTileBuffers {
public:
    explicit ProjectTileBuffers(QSize largestTile);
    ~ProjectTileBuffers();
    ProjectTileBuffers(const ProjectTileBuffers&) = delete;
    ProjectTileBuffers& operator=(const ProjectTileBuffers&) = delete;

    // An ARGB32 image of the size whose pixels (undefined) lie in a buffer; null when the size is empty or
    // larger than the largest tile, or when no buffer can be had.
    QImage image(QSize size);

private:
    struct Pool;
    std::shared_ptr<Pool> pool_;
};

// The pages' tiles of one grid size. What they all share is made once for all the pages while the slider
// moves: the checkerboard of 8-pixel cells and the badge in the engine's words, and the working picture
// that each page reuses; each tile is drawn straight into the memory it is handed out in, a recycled buffer
// when the frame has buffers. compose gives a page's tile, opaque and so RGB32: the checkerboard, the thumbnail scaled
// to fit below the badge band and centred there, and the unread-annotation badge in the top-left corner when the page
// has unread annotations. The band is the badge's height. Null when the thumbnail does not scale to a picture (null or
// empty thumbnail, a grid too small for the band).
class ProjectTileFrame {
public:
    // Without buffers, each tile takes memory of its own.
    ProjectTileFrame(const QImage& badge, QSize gridSize, ProjectTileBuffers* buffers = nullptr);
    QImage compose(const QImage& thumbnail, bool unread);

private:
    ProjectTileBuffers* buffers_ = nullptr;
    QSize gridSize_;
    int band_ = 0;
    bool ready_ = false;
    tolv::CImage32 checker_;
    tolv::CImage32 badge_;
    tolv::CImage32 picture_;
    tolv::CImageView tile_;
    bool hasBadge_ = false;
};
