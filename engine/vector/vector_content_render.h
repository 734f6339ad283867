#pragma once

#include "engine/image/image32.h"
#include "engine/page/vector_render_param.h"

namespace tolv {

class CMangaVector;

// Drawing of the vector kinds that are not outlines.
// Image and text content: every repeat of the object's tiled image, scaled by the object's zoom
// and the target scale (an image object also by the document resolution over its own), drawn
// from the reduced level that fits the scale, sampled at the nearest source pixel and laid over
// the target at the object's opacity; 8-bit and 1-bit content tints the object's colour. Rows
// are read through the images' buffers of the job slot (-1 the calling thread).
void renderVectorImageContent(const CMangaVector& object, CImage32& target, const TVectorRenderParam& param,
                              int32_t slot);
// The frame of the first tile of image or text content in target pixels: nine points from the
// top-left corner clockwise through the edge midpoints back to it, for the overlay to draw
// around a selected object. Empty without content.
void vectorContentFrame(const CMangaVector& object, const TVectorRenderParam& param, TPointList& out);
// A comic page frame: the guide boxes and centre cross on screen, the black crop marks always.
void renderVectorComicFrame(const CMangaVector& object, CImage32& target, const TVectorRenderParam& param);

} // namespace tolv
