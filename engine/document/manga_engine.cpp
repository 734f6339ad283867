/*
 * Keeps one set of shared snap, paint, settings and tool objects and builds documents on top of
 * them. Each factory starts from createDocument, which hands the new document plain pointers to
 * the snap state and settings, then fills it and sets its resolution last. The engine keeps
 * ownership of those two objects, so documents bound to them depend on release() not having run.
 * The view and tool setters write through to the shared objects and do nothing once these are
 * gone.
 */
#include "engine/document/manga_engine.h"

#include "engine/document/manga_document.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/tileops/tiled_depth_blend.h"

namespace tolv {

CMangaEngine& CMangaEngine::instance()
{
    // Deliberately never deleted: modules may reach the engine until the process ends.
    static CMangaEngine* const engine = new CMangaEngine;
    return *engine;
}

CMangaEngine::CMangaEngine()
    : snap_(std::make_unique<CMangaSnap>()), redudState_(std::make_unique<CMangaRedudState>()),
      settings_(std::make_unique<TMangaSettings>()), tool_(std::make_unique<CMangaTool>())
{
    // The initializer list has already created settings_, so this call also writes the two view
    // flags and does not merely store the mode.
    setMode(0);
}

CMangaEngine::~CMangaEngine()
{
    release();
}

// Resetting an empty pointer does nothing, so the destructor may run this again after an explicit
// call. Afterwards the accessors return null.
void CMangaEngine::release()
{
    snap_.reset();
    redudState_.reset();
    settings_.reset();
    tool_.reset();
}

std::unique_ptr<CMangaDocument> CMangaEngine::createDocument() const
{
    return std::make_unique<CMangaDocument>(snap_.get(), settings_.get());
}

std::unique_ptr<CMangaDocument> CMangaEngine::newDocument(int32_t width, int32_t height, int32_t kind,
                                                          int32_t dpi) const
{
    std::unique_ptr<CMangaDocument> doc = createDocument();
    // On failure the local pointer deletes the half-made document on return, so the caller gets
    // either a complete document or null.
    if (!doc->reset(width, height, kind))
        return nullptr;
    doc->setDpi(dpi);
    return doc;
}

std::unique_ptr<CMangaDocument> CMangaEngine::newDocumentFromTiles(const CImageTile<CImage32>* tiles32,
                                                                   const CImageTile<CImage8>* tiles8,
                                                                   const CImageTile<CImage1>* tiles1, int32_t dpi) const
{
    std::unique_ptr<CMangaDocument> doc = createDocument();
    // Each init call stands to the left of "&& made", so it runs even after an earlier one failed,
    // while the failure still sticks: false from the 32-bit image and true from the 8-bit one give
    // false. With no image at all it stays true, and the new document is returned with only its
    // resolution set.
    bool made = true;
    if (tiles32)
        made = doc->initFromImage32(*tiles32) && made;
    if (tiles8)
        made = doc->initFromImage8(*tiles8) && made;
    if (tiles1)
        made = doc->initFromImage1(*tiles1) && made;
    if (!made)
        return nullptr;
    doc->setDpi(dpi);
    return doc;
}

std::unique_ptr<CMangaDocument> CMangaEngine::newDocumentFromImage(const CImage32* image32, const CImage8* image8,
                                                                   const CImage1* image1, int32_t dpi) const
{
    std::unique_ptr<CMangaDocument> doc = createDocument();
    bool made = true;
    if (image32)
        made = doc->initFromImage(*image32) && made;
    if (image8)
        made = doc->initFromPlainImage8(*image8) && made;
    if (image1)
        made = doc->initFromPlainImage1(*image1) && made;
    if (!made)
        return nullptr;
    doc->setDpi(dpi);
    return doc;
}

std::unique_ptr<CMangaDocument> CMangaEngine::newDocumentFromImage64(CImageTile<CImage64>& tiles64, int32_t dpi) const
{
    CImageTile<CImage32> narrowed;
    if (!narrowed.resize(tiles64.width(), tiles64.height()))
        return nullptr;
    TLayerBlend blend;
    blendImage64To32(blend, narrowed, 0, 0, tiles64);
    // The narrowed tiles live only until this function returns, which is enough because the
    // document holds its own copy.
    return newDocumentFromTiles(&narrowed, nullptr, nullptr, dpi);
}

void CMangaEngine::setMode(uint32_t mode)
{
    mode_ = mode;
    // The mode is stored before this test, so getMode() reports it in every case. After setMode(1)
    // both flags are 0; setMode(5) then leaves them 0 and getMode() returns 5. Modes 0 to 2
    // overwrite whatever setViewScrollBuffer and setViewTileCache had chosen.
    if (mode > 2 || !settings_)
        return;
    const uint8_t speedUps = mode == 0 ? 1 : 0;
    settings_->viewScrollBuffer = speedUps;
    settings_->viewTileCache = speedUps;
}

void CMangaEngine::setViewMarginBand(uint8_t on)
{
    if (settings_)
        settings_->viewMarginBand = on;
}

void CMangaEngine::setViewScrollBuffer(uint8_t on)
{
    if (settings_)
        settings_->viewScrollBuffer = on;
}

void CMangaEngine::setViewTileCache(uint8_t on)
{
    if (settings_)
        settings_->viewTileCache = on;
}

void CMangaEngine::resetViewAids()
{
    if (!settings_)
        return;
    settings_->viewMarginBand = 0;
    settings_->grid.enabled = 0;
}

bool CMangaEngine::isBrushTool() const
{
    // Without a tool, after release(), both queries answer false and the select methods below
    // change nothing.
    return tool_ && tool_->isBrushTool();
}

bool CMangaEngine::isHandTool() const
{
    return tool_ && tool_->isHandTool();
}

void CMangaEngine::selectBrushTool()
{
    if (tool_)
        tool_->setBrushTool();
}

void CMangaEngine::selectEraserTool()
{
    if (tool_)
        tool_->setEraserTool();
}

void CMangaEngine::selectFillTool()
{
    if (tool_)
        tool_->setFillRectTool();
}

void CMangaEngine::selectSelectionTool()
{
    if (tool_)
        tool_->setSelectRectTool();
}

void CMangaEngine::selectHandTool()
{
    if (tool_)
        tool_->setHandTool();
}

void CMangaEngine::selectGradationTool()
{
    if (tool_)
        tool_->setGradationTool();
}

} // namespace tolv
