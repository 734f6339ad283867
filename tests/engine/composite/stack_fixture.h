#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/composite/composite_stack.h"
#include "engine/composite/layer_stack.h"

namespace stacktest {

inline constexpr int32_t kind32 = tolv::TStackLayer::kind32;
inline constexpr int32_t folder = tolv::TStackLayer::kindFolder;

// Layers made without a document: each holds the attributes, the composite cache and one row of
// pixels that the fixture's drawer blits, and the stack record points into them.
struct TFixtureLayer {
    tolv::TLayerAttributes attributes;
    tolv::CLayerCompositeCache cache;
    tolv::CImage32 pixels;
};

class CStackFixture {
public:
    static constexpr int32_t width = 2;

    // Appends a layer (bottom first) of the kind in folder parentId; pixels, when given, are its
    // row of width colours.
    tolv::TStackLayer& add(int32_t kind, int32_t id, int32_t parentId, std::vector<uint32_t> pixels = {})
    {
        TFixtureLayer& layer = storage_.emplace_back();
        layer.pixels.resize(width, 1);
        layer.pixels.fill(0);
        for (int32_t x = 0; x < int32_t(pixels.size()) && x < width; ++x)
            layer.pixels.setPixel(x, 0, pixels[size_t(x)]);
        tolv::TStackLayer& entry = stack.layers.emplace_back();
        entry.kind = kind;
        entry.id = id;
        entry.parentId = parentId;
        entry.attributes = &layer.attributes;
        entry.cache = &layer.cache;
        if (kind == tolv::TStackLayer::kindFolder)
            layer.attributes.mode = 0;
        return entry;
    }

    tolv::TLayerAttributes& attributes(int32_t index) { return storage_[size_t(index)].attributes; }
    tolv::CLayerCompositeCache& cache(int32_t index) { return storage_[size_t(index)].cache; }
    const tolv::CImage32& pixels(int32_t index) const { return storage_[size_t(index)].pixels; }

    // Parent indices as the document gives them (the first layer with the parent's id) and the
    // clipping and masking flags taken from the attributes.
    void link()
    {
        for (tolv::TStackLayer& entry : stack.layers) {
            entry.clipping = entry.attributes->clipping;
            entry.masking = entry.attributes->masking;
            entry.parent = -1;
            for (int32_t i = 0; i < stack.count() && entry.parentId != -1; ++i)
                if (stack.layers[size_t(i)].id == entry.parentId) {
                    entry.parent = i;
                    break;
                }
        }
    }

    tolv::TLayerStack stack;

private:
    std::deque<TFixtureLayer> storage_;
};

// Draws each layer's own row at the origin.
class CFixtureDrawer : public tolv::ICompositeLayerDrawer {
public:
    explicit CFixtureDrawer(CStackFixture& fixture) : fixture_(fixture) {}
    bool isLayerDrawn(const tolv::TLayerStack&, int32_t, const tolv::TStackLayer& layer) override
    {
        return layer.inFrame;
    }
    uint32_t paintColour(const tolv::TStackLayer& layer) override { return layer.attributes->color; }
    void drawContent(const tolv::TStackLayer& layer, tolv::TLayerBlend& blend, tolv::CImage32& dst) override
    {
        const auto index = int32_t(&layer - fixture_.stack.layers.data());
        dst.blitAll(blend, 0, 0, fixture_.pixels(index));
    }

private:
    CStackFixture& fixture_;
};

} // namespace stacktest
