#pragma once

#include <cstdint>
#include <memory>

namespace tolv {

class CMangaDocument;
class CMangaRedudState;
class CMangaSnap;
class CMangaTool;
struct TMangaSettings;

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
