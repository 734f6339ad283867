#pragma once

#include <cstdint>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"

namespace tolv {

// The folder rendered alone is drawn as a plain layer of its parent: its clipping and masking
// are off for the scope and come back afterwards. The scope writes the document, so parallel
// band passes hold it once on the calling thread around all their bands.
class CBandFolderFlags {
public:
    CBandFolderFlags(CMangaDocument& document, int32_t folderId)
        : layer_(folderId == -1 ? nullptr : document.layers.at(document.indexOfLayerId(folderId)))
    {
        if (!layer_)
            return;
        clipping_ = layer_->attributes.clipping;
        masking_ = layer_->attributes.masking;
        layer_->attributes.clipping = 0;
        layer_->attributes.masking = 0;
    }
    CBandFolderFlags(const CBandFolderFlags&) = delete;
    CBandFolderFlags& operator=(const CBandFolderFlags&) = delete;
    ~CBandFolderFlags()
    {
        if (!layer_)
            return;
        layer_->attributes.clipping = clipping_;
        layer_->attributes.masking = masking_;
    }

private:
    CMangaLayer* layer_;
    uint8_t clipping_ = 0;
    uint8_t masking_ = 0;
};

} // namespace tolv
