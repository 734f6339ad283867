#pragma once

#include <cstdint>
#include <memory>

namespace tolv {

class CImage1;
class CImage8;
class CImage32;
class CImage64;
class CMangaDocument;
class CMangaRedudState;
class CMangaSnap;
class CMangaTool;
struct TMangaSettings;
template <class TileImage>
class CImageTile;

// The process-wide engine: what every open document shares (snap and ruler state, paint state, settings,
// current tool), and the maker of documents bound to that shared state. Created on first use on the GUI
// thread and never deleted.
class CMangaEngine {
public:
    static CMangaEngine& instance();

    CMangaEngine(const CMangaEngine&) = delete;
    CMangaEngine& operator=(const CMangaEngine&) = delete;

    // Null once released.
    CMangaSnap* snap() const { return snap_.get(); }
    CMangaRedudState* redudState() const { return redudState_.get(); }
    TMangaSettings* settings() const { return settings_.get(); }
    CMangaTool* tool() const { return tool_.get(); }

    // Deletes snap state, paint state, settings and tool, in that order.
    void release();

    // A new empty document bound to the engine's snap state and settings; the caller owns it.
    std::unique_ptr<CMangaDocument> createDocument() const;
    // A document of width x height with one empty active layer of the kind (0 1-bit, 1 8-bit,
    // 2 32-bit) at the resolution. Null when its canvas cannot be allocated.
    std::unique_ptr<CMangaDocument> newDocument(int32_t width, int32_t height, int32_t kind, int32_t dpi) const;
    // A document of one layer holding a copy of the image, at the resolution. Callers pass one
    // image; of several, each replaces the one before in the order 32, 8, 1. Null when a canvas
    // cannot be allocated.
    std::unique_ptr<CMangaDocument> newDocumentFromTiles(const CImageTile<CImage32>* tiles32,
                                                         const CImageTile<CImage8>* tiles8,
                                                         const CImageTile<CImage1>* tiles1, int32_t dpi) const;
    std::unique_ptr<CMangaDocument> newDocumentFromImage(const CImage32* image32, const CImage8* image8,
                                                         const CImage1* image1, int32_t dpi) const;
    // A 64-bit stroke image copied into 32 bits first; null as well when that copy cannot be made.
    std::unique_ptr<CMangaDocument> newDocumentFromImage64(CImageTile<CImage64>& tiles64, int32_t dpi) const;

    // Mode 0 turns the view's scroll buffer and tile cache on, modes 1 and 2 turn them off; any other
    // value is stored without touching them.
    void setMode(uint32_t mode);
    uint32_t getMode() const { return mode_; }

    // Tool-dispatch button for a pointer whose kind maps to no button.
    uint8_t getDefaultButton() const { return defaultButton_; }
    void setDefaultButton(uint8_t button) { defaultButton_ = button; }

    void setViewMarginBand(uint8_t on);
    void setViewScrollBuffer(uint8_t on);
    void setViewTileCache(uint8_t on);
    // Clears the ruler band and hides the grid.
    void resetViewAids();

    bool isBrushTool() const;
    bool isHandTool() const;
    void selectBrushTool();
    void selectEraserTool();
    void selectFillTool();
    void selectSelectionTool();
    void selectHandTool();
    void selectGradationTool();

protected:
    // Only instance() makes the process engine; a derived class may make a private one.
    CMangaEngine();
    ~CMangaEngine();

private:
    std::unique_ptr<CMangaSnap> snap_;
    std::unique_ptr<CMangaRedudState> redudState_;
    std::unique_ptr<TMangaSettings> settings_;
    std::unique_ptr<CMangaTool> tool_;
    uint32_t mode_ = 0;
    uint8_t defaultButton_ = 0;
};

} // namespace tolv
