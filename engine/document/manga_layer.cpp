/*
 * Implements the layer's basic state: its size by kind, its pending move, its change marks, and
 * the copying of everything except pixels. The kind decides which of the images held side by side
 * counts, and so where the size comes from. A pending move gathers in the attributes and is only
 * rounded and added to the image offset in getDrawOrigin. stackLayer passes that position to the
 * compositor together with pointers into this layer.
 */
#include "engine/document/manga_layer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/elapsed_clock.h"
#include "engine/document/manga_document.h"

namespace tolv {

CMangaLayer::CMangaLayer()
{
    // Level 0 of each pyramid is one of these images, so they have their 1 x 1 size by the time
    // the levels are reset.
    image64.resize(1, 1);
    image32.resize(1, 1);
    image8.resize(1, 1);
    image1.resize(1, 1);
    edgeMask.resize(1, 1);
    edgeMaskWork.resize(1, 1);
    edgeImage.resize(1, 1);
    pyramid32.resetLevels();
    pyramid8.resetLevels();
    pyramid1.resetLevels();
    edgePyramid.resetLevels();
}

int32_t CMangaLayer::getWidth() const
{
    switch (kind) {
    case kind1:
        return image1.width();
    case kind8:
        return image8.width();
    case kind32:
    case kindText:
        return image32.width();
    default:
        // 64-bit layers end up here too: image64 is not consulted, so code that resizes it must
        // keep the nominal size in step.
        return nominalWidth;
    }
}

int32_t CMangaLayer::getHeight() const
{
    switch (kind) {
    case kind1:
        return image1.height();
    case kind8:
        return image8.height();
    case kind32:
    case kindText:
        return image32.height();
    default:
        return nominalHeight;
    }
}

bool CMangaLayer::isClipBase() const
{
    // A pass-through folder counts as a base even with clipping or masking set; a folder in
    // another mode is judged by those flags like any layer.
    if (kind == kindFolder && attributes.mode == 0)
        return true;
    return !attributes.clipping && !attributes.masking;
}

int32_t CMangaLayer::setEdgePx(int32_t px)
{
    attributes.wcEdgePx = std::clamp(px, 1, 10);
    return attributes.wcEdgePx;
}

int32_t CMangaLayer::setEdgeAlpha(int32_t value)
{
    attributes.wcEdgeAlpha = std::clamp(value, 0, 255);
    return attributes.wcEdgeAlpha;
}

void CMangaLayer::setMoveOffset(double dx, double dy)
{
    attributes.moveOffsetX = dx;
    attributes.moveOffsetY = dy;
}

void CMangaLayer::addMoveOffset(double dx, double dy)
{
    attributes.moveOffsetX += dx;
    attributes.moveOffsetY += dy;
}

double CMangaLayer::getMoveOffsetX() const
{
    const double x = attributes.moveOffsetX;
    // Only the reading is constrained and the stored offsets stay whole, so letting go of Shift
    // brings the other axis back. With Shift held and a move of (12, -5), x reads 12 and y reads
    // 0. The strict comparison here and in getMoveOffsetY lets (7, -7) through unchanged.
    if (document && document->isShiftHeld() && std::fabs(x) < std::fabs(attributes.moveOffsetY))
        return 0.0;
    return x;
}

double CMangaLayer::getMoveOffsetY() const
{
    const double y = attributes.moveOffsetY;
    if (document && document->isShiftHeld() && std::fabs(y) < std::fabs(attributes.moveOffsetX))
        return 0.0;
    return y;
}

bool CMangaLayer::isOffsetTileAligned() const
{
    // The remainder of a negative offset is zero or negative, so comparing with 0 works on both
    // sides of the origin: with tiles of 128, -256 is aligned and -130 leaves -2.
    return attributes.ofsx % tileSide == 0 && attributes.ofsy % tileSide == 0;
}

void CMangaLayer::setModified()
{
    modified = 1;
    modifiedTime = elapsedMsec();
    panelRefreshPending = 1;
}

bool CMangaLayer::takePanelRefresh()
{
    const bool pending = panelRefreshPending != 0;
    panelRefreshPending = 0;
    return pending;
}

CImageTile<CImage32>* CMangaLayer::getLevel32(int32_t level) const
{
    if (level < 0 || level >= CMipmapTile::levelCount)
        return nullptr;
    // stackLayer picks its 32-bit pyramid by the same test; change both together, or the two would
    // show different images.
    return attributes.effect != 0 ? edgePyramid.levelAt(level) : pyramid32.levelAt(level);
}

void CMangaLayer::copyAttributes(CMangaLayer& target, const CMangaLayer& source, CMangaDocument* document)
{
    target.document = document;
    if (&target != &source)
        target.attributes = source.attributes;
    target.kind = source.kind;
    target.id = source.id;
    target.group = source.group;
    target.parentId = source.parentId;
    target.folderOpen = source.folderOpen;
    // getWidth and getHeight give the size of the source's own image where its kind has one, so
    // the target reports the right size even for kinds that fall back to the nominal one.
    target.nominalWidth = source.getWidth();
    target.nominalHeight = source.getHeight();
    // Needs the attributes and document set above, since the screen settings and resolution come
    // from them. The flag also empties image1 and sizes it to the target's image8.
    if (target.kind == kind8)
        target.rebuildHalftone(true);
    // A self-copy has by now rebound the document and refreshed the nominal size. It must stop
    // here, because clearing the target's vector list would destroy the source's objects.
    if (&target == &source)
        return;
    if (target.kind == kindVector) {
        CMangaVectorList& list = target.vectors;
        list.clear();
        for (int32_t i = 0; i < source.vectors.count(); ++i) {
            int32_t objectIndex = -1;
            int32_t flagIndex = -1;
            CMangaVector* object = list.objects.appendNew(objectIndex);
            bool* flag = object ? list.flags.appendNew(flagIndex) : nullptr;
            // Objects and flags are parallel lists matched by index. If the flag cannot be added,
            // its object is taken out again so that both keep the same length, and the copy ends
            // with the objects made so far.
            if (!flag) {
                if (object)
                    list.objects.removeAt(objectIndex);
                break;
            }
            object->copyFrom(*source.vectors.at(i), document);
            *flag = source.vectors.isSelected(i);
        }
        list.objects.setCurrent(source.vectors.currentIndex());
        list.flags.setCurrent(source.vectors.currentIndex());
        list.ensureSelection();
        // The copied objects keep their ids, so new ones must go on from the same count.
        target.vectorCount = source.vectorCount;
    }
    if (target.kind == kindText) {
        target.textStyle = source.textStyle;
        target.tofsx = source.tofsx;
        target.tofsy = source.tofsy;
    }
    target.thumbnail.copyFrom(source.thumbnail);
    target.thumbnailMask.copyFrom(source.thumbnailMask);
}

// The images, attributes and caches are pointers into this layer, so the record must not outlive
// it. Kind, ids, flags and positions are values taken now; after a change to them a new record is
// needed.
TStackLayer CMangaLayer::stackLayer()
{
    TStackLayer entry;
    entry.layer = this;
    entry.kind = kind;
    entry.id = id;
    entry.parentId = parentId;
    entry.attributes = &attributes;
    entry.clipping = attributes.clipping;
    entry.masking = attributes.masking;
    getDrawOrigin(entry.drawX, entry.drawY);
    entry.textX = tofsx;
    entry.textY = tofsy;
    entry.image32 = &image32;
    entry.levels32 = attributes.effect != 0 ? &edgePyramid : &pyramid32;
    entry.image8 = &image8;
    entry.image1 = &image1;
    entry.pyramid8 = &pyramid8;
    entry.pyramid1 = &pyramid1;
    entry.materials = &materials;
    entry.vectors = &vectors;
    entry.vectorPreview = &vectorPreview;
    entry.cache = this;
    return entry;
}

void CMangaLayer::getDrawOrigin(int64_t& x, int64_t& y) const
{
    // Adding 0.5 and taking the floor rounds halves upwards for either sign: 2.5 becomes 3 and
    // -2.5 becomes -2. A move of 2.5 with ofsx -128 gives -125. The getters are used instead of
    // the raw offsets so that the Shift constraint applies to the drawn position too.
    x = int64_t(std::floor(getMoveOffsetX() + 0.5)) + attributes.ofsx;
    y = int64_t(std::floor(getMoveOffsetY() + 0.5)) + attributes.ofsy;
    if (kind == kindText) {
        x += tofsx;
        y += tofsy;
    }
}

} // namespace tolv
