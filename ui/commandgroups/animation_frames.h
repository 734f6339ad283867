#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class QImage;

class WidgetChild;

// The frames of a document in animation mode as image files: how each file is named, the frame drawn
// and made opaque when asked, and its PNG written.

// The name of frame i of a numbered sequence: at least three digits (000.png .. 999.png, then 1000.png).
QString serialFrameFileName(int32_t index);
// The name of frame i among the video's frame files: five digits (00000.png, 00001.png, ...).
QString videoFrameFileName(int32_t index);

// Entry i of the frame list of the canvas's document drawn into image (a 32-bit image of the document's
// size carrying the document's resolution), over the background frame when the document shows one; with a paper colour
// every pixel is drawn over it, so that the frame is opaque. False when the frame cannot be drawn.
bool renderFrameImage(WidgetChild& canvas, const std::vector<int32_t>& frames, int32_t entry, int32_t background,
                      std::optional<uint32_t> paper, QImage& image);

// Writes the image as a PNG beside path and renames it over; false, with nothing left behind, when it
// cannot be written.
bool writeFramePng(const QImage& image, const QString& path);
