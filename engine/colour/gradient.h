#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/colour/gradient_anchor.h"

namespace tolv {

struct TGradientTable;

// A multi-anchor colour gradient: anchors sorted by position, each a fixed colour or the current
// foreground or background colour, plus the shape, repeat mode and hue rotation of the drawing.
// Gradation-map presets are stored in its JSON form.
class TGradient {
public:
    TGradient() = default;
    ~TGradient();
    TGradient(const TGradient&) = delete;
    TGradient& operator=(const TGradient&) = delete;

    // Takes ownership. A position below 0.0001 (above 0.9999) becomes exactly 0 (1) only for the
    // first anchor of an empty gradient; later ones stay 0.0001 (0.9999) inside the ends.
    void insertAnchor(TGradientAnchor* anchor);
    TGradientAnchor* addAnchor(int32_t colorType, double alpha, int32_t curveType, double pos);
    TGradientAnchor* addColorAnchor(uint32_t color, double alpha, int32_t curveType, double pos);
    // New fixed-colour anchor halfway between anchors i and i + 1, placed directly after i;
    // null when i + 1 is not an anchor.
    TGradientAnchor* splitSegment(int32_t index, uint32_t foreground, uint32_t background);
    // Never removes the first or the last anchor.
    void removeAnchorAt(int32_t index);
    // Hands the anchor back to the caller, who keeps the ends.
    void removeAnchor(TGradientAnchor* anchor);
    void clearAnchors();
    void reset(const std::u16string& name, int32_t type, int32_t wrap);
    void copyFrom(const TGradient& other);
    void reverse();
    void sortAnchors();

    TGradientAnchor* anchorAt(int32_t index) const;
    int32_t anchorCount() const { return int32_t(anchors_.size()); }
    TGradientAnchor* firstAnchor() const { return first_; }
    TGradientAnchor* lastAnchor() const { return last_; }

    std::u16string name() const { return name_; }
    int32_t type() const { return type_; }
    int32_t wrap() const { return wrap_; }
    int32_t hue() const { return hue_; }
    void setName(const std::u16string& name) { name_ = name; }
    void setType(int32_t type) { type_ = type; }
    void setWrap(int32_t wrap) { wrap_ = wrap; }
    void setHue(int32_t hue) { hue_ = hue; }

    // Reads UTF-8 JSON text into this gradient without clearing it first; false for malformed
    // text, leaving what was read before the fault in place.
    bool readJson(const std::string& text);
    // Compact JSON, keys in ascending order.
    void writeJson(std::string& out) const;

    // The 65536-entry colour table of the anchors; false when the table cannot be allocated.
    bool buildTable(TGradientTable& table, uint32_t foreground, uint32_t background);

private:
    // Pins a position at the ends and appends, without sorting.
    void appendPinned(TGradientAnchor* anchor);

    std::vector<TGradientAnchor*> anchors_;
    std::u16string name_;
    int32_t type_ = 0;
    int32_t wrap_ = 0;
    int32_t hue_ = 0;
    TGradientAnchor* first_ = nullptr;
    TGradientAnchor* last_ = nullptr;
};

} // namespace tolv
