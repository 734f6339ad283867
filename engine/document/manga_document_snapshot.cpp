#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/pyramid/pyramid_levels.h"

namespace tolv {

void CMangaLayer::shareFrom(CMangaLayer& target, CMangaLayer& source, CMangaDocument* document)
{
    copyAttributes(target, source, document);
    if (&target == &source)
        return;
    target.setSize(source.getWidth(), source.getHeight());
    // Every depth, whatever the kind: an 8-bit layer's halftone dots live in its 1-bit image.
    target.image32.shareFrom(source.image32);
    target.image8.shareFrom(source.image8);
    target.image1.shareFrom(source.image1);
    shareLevels32(target.pyramid32, source.pyramid32);
    // Levels a stroke or a file read left owed are shared as they stand; the snapshot's readers
    // settle them from its own pixels.
    target.owedLevels32 = source.owedLevels32;
    target.pyramidOwed = source.pyramidOwed;
    shareLevels8(target.pyramid8, source.pyramid8);
    shareLevels8(target.pyramid1, source.pyramid1);
    target.edgeImage.shareFrom(source.edgeImage);
    shareLevels32(target.edgePyramid, source.edgePyramid);
    if (source.materials.hasMaterials())
        target.materials.copyFrom(source.materials);
}

bool CMangaDocument::shareFrom(const CMangaDocument& other)
{
    if (&other == this)
        return true;
    bool complete = copyStructureFrom(other);
    for (int32_t i = 0; i < layers.count(); ++i)
        CMangaLayer::shareFrom(*layers.at(i), *other.layers.at(i), this);
    setActiveLayer(other.getActiveIndex());
    artworkType = other.artworkType;
    artworkId = other.artworkId;
    parentArtworkId = other.parentArtworkId;
    version = other.version;
    parentVersion = other.parentVersion;
    name = other.name;
    snaps = other.snaps;
    colorManagement.copyProfiles(other.colorManagement);
    animation.enabled = other.animation.enabled;
    animation.onionSkin = other.animation.onionSkin;
    animation.currentFrame = other.animation.currentFrame;
    animation.backgroundFirst = other.animation.backgroundFirst;
    return complete;
}

} // namespace tolv
