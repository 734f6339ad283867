#pragma once

#include <cstdint>
#include <string>

#include "engine/page/refresh_flag.h"

namespace tolv {

class CMangaDocument;
class CMangaEvent;
struct TMangaEventState;
class CMangaLayer;
struct TExportOptions;

// The layer menu's commands on the controller's canvas: layers made, duplicated and deleted,
// the attributes of the active or multi-selected layers, merging, combining and depth
// conversion, and whether the flips and aligns are offered.
class CMangaEventLayers {
public:
    CMangaEventLayers(CMangaEvent& owner, TMangaEventState& state) : owner_(owner), state_(state) {}
    CMangaEventLayers(const CMangaEventLayers&) = delete;
    CMangaEventLayers& operator=(const CMangaEventLayers&) = delete;

    // Creation, duplication and deletion: each returns afterLayerMenu, nothing when it was refused.
    RefreshFlags addLayer(int32_t kind);
    // An 8-bit layer with the halftone screen (line count at least 5, density 1..100).
    RefreshFlags addHalftoneLayer(int32_t type, int32_t lines, int32_t densityType, int32_t density);
    RefreshFlags duplicateLayers();
    RefreshFlags duplicateActiveLayer();
    RefreshFlags duplicateSelectedLayers();
    // Refused where the document refuses (canDeleteLayers).
    RefreshFlags deleteLayers();
    RefreshFlags deleteActiveLayer();
    RefreshFlags deleteSelectedLayers();

    // Attributes: each returns what it changed, nothing when there was no layer to change.
    RefreshFlags setLayerOpacity(int32_t opacity);
    // The active layer's blend mode (0..18) with an unnamed undo entry, whatever else is selected.
    RefreshFlags setLayerBlendMode(int32_t mode);
    RefreshFlags toggleClipping();
    // Lock and alpha protect do not show in the picture: only the layer list with its bar changes.
    RefreshFlags toggleLocked();
    RefreshFlags toggleProtectAlpha();

    // Combining in a folder and merging a folder return what they changed: the layer structure,
    // nothing when refused; the conversions, merging down and merging the materials
    // afterLayerMenu.
    RefreshFlags combineInFolder();
    RefreshFlags convertTo1bpp();
    RefreshFlags convertTo8bpp(bool colourToGrey);
    RefreshFlags convertTo32bpp();
    RefreshFlags mergeDown();
    RefreshFlags mergeFolder();
    // Every shown layer flattened over the options' background (see CMangaDocument::mergeAllLayers)
    // as one undo step. With bakesBackground the document's background colour went into that
    // background, so the document's background turns transparent white afterwards, and the same
    // step brings the colour back. False, with nothing changed or recorded, when the composite is
    // to join the layers and the list is full.
    bool mergeAllLayers(const TExportOptions& options, bool bakesBackground);
    // The active pixel layer's placed materials drawn into its pixels, then removed.
    RefreshFlags mergeMaterials(std::string name);

    bool canFlipLayer() const;
    bool canAlignLayer() const;

private:
    // The content of a new 3D layer: a scene holding the stage and one box, its viewport around
    // the canvas point under the middle of the view.
    void setUpScene3D(CMangaDocument& document, CMangaLayer& layer);
    // The new layer's clipping from its neighbours; sameFolder limits them to its own folder.
    void takeNeighbourClipping(CMangaDocument& document, int32_t index, bool sameFolder);
    // The attribute commands' shared shape: one layer recorded by its block, several by their
    // flags, then change(layer, index) on each; false when there was no active layer to change.
    template <class Change>
    bool changeLayerAttribute(const char* oneName, const char* severalName, Change change);
    template <class Convert>
    RefreshFlags convertActiveLayer(const char* name, Convert convert);

    CMangaEvent& owner_;
    TMangaEventState& state_;
};

} // namespace tolv
