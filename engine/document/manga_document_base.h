#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/document/comic_guide.h"
#include "engine/image/image32.h"
#include "engine/page/background_colour.h"
#include "engine/page/ruler_guide.h"
#include "engine/paint/manga_stroke_buffers.h"
#include "engine/tile/image_tile.h"
#include "engine/vector/vector_page.h"

namespace tolv {

class CMangaSnap;
struct TMangaSettings;

// The first part of every document: the page's attributes and the document's work images. It is
// built before the rest of the document and destroyed after it. It is the page its vector objects
// lie on (IVectorPage::defaultDpi is the resolution of a new document).
class CMangaDocumentBase : public IVectorPage {
public:
    CMangaDocumentBase(CMangaSnap* snap, TMangaSettings* engineSettings);
    CMangaDocumentBase(const CMangaDocumentBase&) = delete;
    CMangaDocumentBase& operator=(const CMangaDocumentBase&) = delete;

    uint8_t isModified() const { return modified; }
    int64_t getCreateTime() const { return createTime; }
    int64_t getRevision() const { return revision; }

    uint32_t getDpi() const { return dpi; }
    // Zero or a negative resolution stores the default; returns what was stored.
    int32_t setDpi(int32_t value);

    // Operations read Shift and Ctrl from these latches, taken at the last key press or release
    // on the canvas, not from the keyboard at the time of use.
    void latchModifierKeys();
    uint8_t isShiftHeld() const { return shiftHeld; }
    uint8_t isCtrlHeld() const { return ctrlHeld; }
    // Taken when a transform drag begins.
    void setTransformShiftHeld(uint8_t held) { transformShiftHeld = held; }
    void setTransformCtrlHeld(uint8_t held) { transformCtrlHeld = held; }
    uint8_t isTransformShiftHeld() const { return transformShiftHeld; }
    uint8_t isTransformCtrlHeld() const { return transformCtrlHeld; }

    // The page attributes of another document: modified flag, comic guide, ruler guides, times,
    // size, resolution and background; not the name, the cloud link or any image.
    void copyAttributes(const CMangaDocumentBase& other);
    // Forgets the cloud artwork the document was linked to: no type, ids and versions -1.
    void clearCloudLink();

    // Flattening borrows the view and preview images and gives them back.
    void savePreviewImages(CImage32& view, CImage32& preview, double& factor) const;
    void restorePreviewImages(const CImage32& view, const CImage32& preview, double factor);

    // Empties all eight stroke work images.
    void clearStrokeBuffers();
    // Sizes the six canvas-sized stroke work images to the canvas.
    bool resizeStrokeBuffers();

    uint32_t pageDpi() const final { return dpi; }
    int32_t pageWidth() const final { return width; }
    int32_t pageHeight() const final { return height; }
    const CMangaSnap* pageSnap() const final { return snapState; }

    std::vector<TGuide>& guides() { return guides_; }
    const std::vector<TGuide>& guides() const { return guides_; }

    CMangaSnap* snapState;    // not owned
    TMangaSettings* settings; // not owned
    TComicGuide comicGuide;
    uint8_t modified = 0;
    std::u16string name = u"Untitled";
    // Seconds since 1970; 0 until the first save.
    int64_t createTime = 0;
    // Save counter.
    int64_t revision = 0;
    int32_t width = 10;
    int32_t height = 10;
    uint32_t dpi = defaultDpi;
    // The background shows as a checkerboard instead of the background colour.
    uint8_t checkerBG = 1;
    TBackgroundColour background;
    // Output-sized work image of previews and flattening.
    CImage32 viewImage;
    // The canvas reduced by previewFactor, a power of two.
    CImage32 previewImage;
    double previewFactor = 0.25;
    CMangaStrokeBuffers strokeBuffers;
    // Before-edit copies of the active layer (of its depth) and of the active selection mask,
    // from which undo records take the old contents of changed tiles.
    CImageTile<CImage32> layerCopy32;
    CImageTile<CImage8> layerCopy8;
    CImageTile<CImage1> layerCopy1;
    CImageTile<CImage8> selectionCopy;
    uint8_t shiftHeld = 0;
    uint8_t ctrlHeld = 0;
    uint8_t transformShiftHeld = 0;
    uint8_t transformCtrlHeld = 0;
    // Cloud link; -1 is none.
    std::string artworkType;
    int64_t artworkId = -1;
    int64_t parentArtworkId = -1;
    int32_t version = -1;
    int32_t parentVersion = -1;

protected:
    // Only as the base part of a document.
    ~CMangaDocumentBase() = default;

private:
    std::vector<TGuide> guides_;
};

} // namespace tolv
