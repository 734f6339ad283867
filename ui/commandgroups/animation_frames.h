#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class QImage;

namespace tolv {
class CImage32;
template <class TileImage>
class CImageTile;
} // namespace tolv

// The frames of a document in animation mode as image files: how each file is named, the frame drawn
// and made opaque when asked, and its PNG written.

// The name of frame i of a numbered sequence: at least three digits (000.png .. 999.png, then 1000.png).
QString serialFrameFileName(int32_t index);
// The name of frame i among the video's frame files: five digits (00000.png, 00001.png, ...).
QString videoFrameFileName(int32_t index);

// A drawn animation frame (see WidgetChild::renderAnimationFrame) as image, a 32-bit image of the frame's
// size carrying the resolution; with a paper colour every pixel is drawn over it, so that the frame is
// opaque. False when the image cannot be made.
bool finishFrameImage(tolv::CImageTile<tolv::CImage32>& frame, std::optional<uint32_t> paper, int32_t dpi,
                      QImage& image);

// Writes the image as a PNG beside path and renames it over; false, with nothing left behind, when it
// cannot be written.
bool writeFramePng(const QImage& image, const QString& path);
