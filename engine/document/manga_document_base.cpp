/*
 * Implements the page attributes, the latched modifier keys and the upkeep of the work images that
 * a document builds on.
 */
#include "engine/document/manga_document_base.h"

#include "engine/base/key_state.h"

namespace tolv {

namespace {

// Windows virtual-key numbers, the engine's key codes.
constexpr int docBaseShiftKey = 16;
constexpr int docBaseCtrlKey = 17;

} // namespace

CMangaDocumentBase::CMangaDocumentBase(CMangaSnap* snap, TMangaSettings* engineSettings)
    : snapState(snap), settings(engineSettings)
{
}

int32_t CMangaDocumentBase::setDpi(int32_t value)
{
    // Tested while still signed: converted to unsigned first, -1 would turn into 4294967295 and
    // pass as a resolution.
    const int32_t stored = value <= 0 ? int32_t(defaultDpi) : value;
    dpi = uint32_t(stored);
    return stored;
}

void CMangaDocumentBase::latchModifierKeys()
{
    // The transform latches are separate and keep their values here.
    shiftHeld = isKeyDown(docBaseShiftKey) ? 1 : 0;
    ctrlHeld = isKeyDown(docBaseCtrlKey) ? 1 : 0;
}

void CMangaDocumentBase::copyAttributes(const CMangaDocumentBase& other)
{
    if (&other == this)
        return;
    modified = other.modified;
    comicGuide = other.comicGuide;
    guides_ = other.guides_;
    createTime = other.createTime;
    revision = other.revision;
    // Only the numbers change; no work image is resized here, so the stroke buffers keep their
    // size until resizeStrokeBuffers() runs.
    width = other.width;
    height = other.height;
    dpi = other.dpi;
    checkerBG = other.checkerBG;
    background = other.background;
}

void CMangaDocumentBase::clearCloudLink()
{
    artworkType.clear();
    artworkId = -1;
    parentArtworkId = -1;
    version = -1;
    parentVersion = -1;
}

void CMangaDocumentBase::savePreviewImages(CImage32& view, CImage32& preview, double& factor) const
{
    view.copyFrom(viewImage);
    preview.copyFrom(previewImage);
    // The factor belongs to the preview image's scale, so the two are saved and restored together.
    factor = previewFactor;
}

void CMangaDocumentBase::restorePreviewImages(const CImage32& view, const CImage32& preview, double factor)
{
    viewImage.copyFrom(view);
    previewImage.copyFrom(preview);
    previewFactor = factor;
}

void CMangaDocumentBase::clearStrokeBuffers()
{
    strokeBuffers.clear();
    strokeBuffers.clearLayerPair();
}

bool CMangaDocumentBase::resizeStrokeBuffers()
{
    // Uses the current width and height, so these must be set first. The layer pair is sized in
    // snapshotActiveLayer() instead.
    return strokeBuffers.resize(width, height);
}

} // namespace tolv
