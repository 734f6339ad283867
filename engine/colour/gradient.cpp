/*
 * Keeps the anchor list that defines a gradient, with cached pointers to its two ends. Adding an
 * anchor pins a position near 0 or 1 and then sorts; the sort also renews first_ and last_, so
 * code that moves or removes single anchors must end with it. The list owns its anchors until
 * removeAnchor hands one back.
 */
#include "engine/colour/gradient.h"

#include <algorithm>

namespace tolv {

namespace {

uint32_t gradientResolveColor(const TGradientAnchor& a, uint32_t foreground, uint32_t background)
{
    if (a.colorType == 0)
        return foreground;
    if (a.colorType == 1)
        return background;
    return a.color;
}

} // namespace

TGradient::~TGradient()
{
    clearAnchors();
}

void TGradient::appendPinned(TGradientAnchor* anchor)
{
    anchors_.push_back(anchor);
    // On an empty gradient a position of 0 stays 0 and the anchor becomes both ends. A following
    // one at 1 finds last_ set and is moved to 0.9999.
    if (anchor->pos < 0.0001) {
        if (first_) {
            anchor->pos = 0.0001;
        } else {
            first_ = anchor;
            anchor->pos = 0.0;
        }
    } else if (anchor->pos > 0.9999) {
        if (last_) {
            anchor->pos = 0.9999;
        } else {
            last_ = anchor;
            anchor->pos = 1.0;
        }
    }
    // Once the list holds an anchor it has ends, as a sort would cache them.
    if (!first_)
        first_ = anchor;
    if (!last_)
        last_ = anchor;
}

void TGradient::insertAnchor(TGradientAnchor* anchor)
{
    if (!anchor)
        return;
    appendPinned(anchor);
    sortAnchors();
}

TGradientAnchor* TGradient::addAnchor(int32_t colorType, double alpha, int32_t curveType, double pos)
{
    auto* a = new TGradientAnchor{colorType, alpha, 0xff000000u, curveType, pos};
    insertAnchor(a);
    return a;
}

TGradientAnchor* TGradient::addColorAnchor(uint32_t color, double alpha, int32_t curveType, double pos)
{
    auto* a = new TGradientAnchor{2, alpha, color, curveType, pos};
    insertAnchor(a);
    return a;
}

TGradientAnchor* TGradient::splitSegment(int32_t index, uint32_t foreground, uint32_t background)
{
    if (index < 0 || index > anchorCount() - 2)
        return nullptr;
    const TGradientAnchor& l = *anchors_[size_t(index)];
    const TGradientAnchor& r = *anchors_[size_t(index) + 1];
    const uint32_t lc = gradientResolveColor(l, foreground, background);
    const uint32_t rc = gradientResolveColor(r, foreground, background);
    uint32_t mid = 0;
    // Averages the four 8-bit channels one at a time, so no carry crosses between them: 0xff000000
    // and 0xffffffff give 0xff7f7f7f.
    for (int shift = 0; shift < 32; shift += 8)
        mid |= ((((lc >> shift) & 0xff) + ((rc >> shift) & 0xff)) >> 1) << shift;
    auto* a = new TGradientAnchor{2, (l.alpha + r.alpha) / 2, mid, l.type, (l.pos + r.pos) / 2};
    // The midpoint lies between its neighbours and never becomes an end, so neither pinning nor a
    // sort is needed.
    anchors_.insert(anchors_.begin() + index + 1, a);
    return a;
}

void TGradient::removeAnchorAt(int32_t index)
{
    // With two anchors or fewer, nothing can be removed here.
    if (index <= 0 || index >= anchorCount() - 1)
        return;
    TGradientAnchor* a = anchors_[size_t(index)];
    anchors_.erase(anchors_.begin() + index);
    delete a;
    sortAnchors();
}

void TGradient::removeAnchor(TGradientAnchor* anchor)
{
    const auto it = std::find(anchors_.begin(), anchors_.end(), anchor);
    if (it != anchors_.end())
        anchors_.erase(it);
    // first_ or last_ may still point at the anchor just taken out, which now belongs to the
    // caller.
    sortAnchors();
}

void TGradient::clearAnchors()
{
    for (TGradientAnchor* a : anchors_)
        delete a;
    anchors_.clear();
    // With no ends set, the next anchor added can again sit at exactly 0 or 1.
    first_ = last_ = nullptr;
}

void TGradient::reset(const std::u16string& name, int32_t type, int32_t wrap)
{
    name_ = name;
    type_ = type;
    wrap_ = wrap;
    clearAnchors();
}

void TGradient::copyFrom(const TGradient& other)
{
    // Clearing would delete the very anchors that are about to be copied.
    if (&other == this)
        return;
    type_ = other.type_;
    wrap_ = other.wrap_;
    hue_ = other.hue_;
    name_ = other.name_;
    clearAnchors();
    for (const TGradientAnchor* a : other.anchors_) {
        if (a->colorType == 2)
            addColorAnchor(a->color, a->alpha, a->type, a->pos);
        else
            addAnchor(a->colorType, a->alpha, a->type, a->pos);
    }
    sortAnchors();
}

void TGradient::reverse()
{
    for (TGradientAnchor* a : anchors_)
        a->pos = 1.0 - a->pos;
    // Mirroring turns the order round, 0.25 becoming 0.75, so the list and its cached ends are
    // stale until sorted.
    sortAnchors();
}

void TGradient::sortAnchors()
{
    // A position that is not a number would break the ordering the sort relies on.
    for (TGradientAnchor* a : anchors_)
        if (!(a->pos == a->pos))
            a->pos = 0.0;
    std::sort(anchors_.begin(), anchors_.end(),
              [](const TGradientAnchor* a, const TGradientAnchor* b) { return a->pos < b->pos; });
    first_ = anchors_.empty() ? nullptr : anchors_.front();
    last_ = anchors_.empty() ? nullptr : anchors_.back();
}

TGradientAnchor* TGradient::anchorAt(int32_t index) const
{
    if (index < 0 || index >= anchorCount())
        return nullptr;
    return anchors_[size_t(index)];
}

} // namespace tolv
