#pragma once

#include <cstdint>

#include "engine/document/manga_animation.h"
#include "engine/document/manga_document_base.h"
#include "engine/document/manga_layer_list.h"
#include "engine/document/manga_list.h"
#include "engine/document/manga_selection.h"

namespace tolv {

// One page of the engine. The engine creates every document bound to its shared snap state and settings,
// which the document only points to: they outlive every document. The page attributes and work images
// live in the base part; the layer stack and the rest of the page content join this class as those parts
// are added.
class CMangaDocument : public CMangaDocumentBase {
public:
    CMangaDocument(CMangaSnap* snap, TMangaSettings* engineSettings);
    CMangaDocument(const CMangaDocument&) = delete;
    CMangaDocument& operator=(const CMangaDocument&) = delete;
    ~CMangaDocument();

    // Bottom first; its current element is the active layer.
    CMangaLayerList layers;

    // Selections, folder structure and animation frames.
    static constexpr int32_t maxSelections = 16;
    // A new empty selection of this document, made current; null when there are 16 already.
    CMangaSelection* addSelection();
    // Index of the layer with the id; -1 when there is none.
    int32_t indexOfLayerId(int32_t id) const;
    // Index of the layer's top-level ancestor (the layer itself at the top level); -1 for an
    // index without a layer or a folder chain that is broken or loops.
    int32_t topLevelIndex(int32_t layerIndex) const;
    CMangaList<CMangaSelection> selections {maxSelections};
    CMangaAnimation animation {this};
};

} // namespace tolv
