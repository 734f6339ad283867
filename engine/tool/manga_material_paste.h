#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/pyramid/image_pyramid.h"

namespace tolv {

class CMangaEvent;
class CMangaView;
struct TPNGReadInfo;
struct TDither;
struct TRect;
struct TTextureFillParam;

// The material paste tool: a tone or tile material floating over the canvas before it is drawn.
// A repeating material covers the selection (or the whole layer) as a texture fill, any other is
// drawn once; its placement is
// the drop point (the anchor, where the material's centre lies), an offset moved by the pointer in
// material pixels, an angle and a scale. The view's layer preview shows the result until apply draws
// it into the active layer or cancel drops it.
class CMangaMaterialPaste {
public:
    CMangaMaterialPaste();
    CMangaMaterialPaste(const CMangaMaterialPaste&) = delete;
    CMangaMaterialPaste& operator=(const CMangaMaterialPaste&) = delete;
    ~CMangaMaterialPaste();

    // Reads the PNG at path as a 32- or 8-bit material (true at once when that path is the one
    // loaded); a 1-bit material becomes 8-bit ink (set bits 255). repeat tiles the material over
    // the whole filled area, else it is drawn once. False, with nothing loaded, when the file
    // cannot be read. The halved levels of the material are built once here, so that reduced
    // placements read a level of matching size instead of the full material.
    bool load(const std::u16string& path, bool repeat);
    // Puts the material's centre on the document point (x, y) at 0 degrees and scale 1 and shows
    // it. Each placing call answers whether the view must be repainted; false when nothing is
    // loaded, the view has no active pixel layer, or a value is not usable.
    bool place(CMangaView& view, double x, double y);
    // Moves by a pointer delta in the view's device pixels; interactive shows a faster preview.
    bool moveBy(CMangaView& view, double dx, double dy, bool interactive);
    bool setAngle(CMangaView& view, double radians, bool interactive);
    // factor: material pixels to document pixels, above 0.
    bool setScale(CMangaView& view, double factor, bool interactive);
    // Drops the preview and fills the controller's active layer with the material where it
    // floats: one "Fill (Texture)" undo entry.
    void apply(CMangaEvent& event);
    // Drops the preview.
    void cancel(CMangaView& view);

    bool isLoaded() const;
    // 32 or 8 once loaded, else 0.
    int32_t depth() const;
    // The material level a placement at scale reads: 0 (factor 1) above 0.5, else the first level i
    // of 1..7 with scale above 2^-(i + 1), factor 2^-i; false at 2^-8 and below.
    static bool materialLevel(double scale, int32_t& level, double& factor);
    // Where the material's centre lies on the document.
    double centreX() const { return anchorX_ + offsetX_ * scale_; }
    double centreY() const { return anchorY_ + offsetY_ * scale_; }
    double angle() const { return angle_; }
    double scale() const { return scale_; }

private:
    TTextureFillParam fillParam(int32_t layerOffsetX, int32_t layerOffsetY, double levelScale,
                                double levelFactor) const;
    bool render(CMangaView& view, bool interactive);
    // Draws level of the material into exactly one of the targets.
    void fillFromLevel(int32_t level, CImageTile<CImage32>* target32, CImageTile<CImage8>* target8,
                       CImageTile<CImage1>* target1, const TRect& rect, const CImageTile<CImage8>* mask,
                       const TTextureFillParam& param, const TDither& dither) const;

    std::unique_ptr<TPNGReadInfo> material_;
    std::unique_ptr<CImagePyramid<CImage32>> pyramid32_;
    std::unique_ptr<CImagePyramid<CImage8>> pyramid8_;
    std::u16string path_;
    bool repeat_ = false;
    double anchorX_ = 0.0;
    double anchorY_ = 0.0;
    // In material pixels, so that scaling keeps the material about its anchor.
    double offsetX_ = 0.0;
    double offsetY_ = 0.0;
    double angle_ = 0.0;
    double scale_ = 1.0;
};

} // namespace tolv
