/*
 * Turns a TFile description into the bytes of a PSD file. build writes the header, colour data,
 * resources, layer section and merged image in that order, all through TBytes. Parts whose length
 * precedes them are first collected in a TBytes of their own, so the size is known when the length
 * is written. Values are not checked against each other, so a description can also yield an
 * inconsistent file.
 */
#pragma once

// PSD files assembled field by field from the format's layout, so that the reader's tests state
// every byte they feed it.

#include <cstdint>
#include <string>
#include <vector>

namespace psdfix {

// Growing big-endian buffer. Each writer keeps only the low bits of its argument: u16(0x12345)
// appends 23 45.
struct TBytes {
    std::vector<uint8_t> b;
    void u8(uint32_t v) { b.push_back(uint8_t(v)); }
    void u16(uint32_t v)
    {
        u8(v >> 8);
        u8(v);
    }
    void u32(uint32_t v)
    {
        u16(v >> 16);
        u16(v);
    }
    // Appends the characters without the closing zero, so signatures and keys take exactly their
    // four bytes.
    void text(const char* s)
    {
        while (*s)
            u8(uint8_t(*s++));
    }
    void bytes(const std::vector<uint8_t>& v) { b.insert(b.end(), v.begin(), v.end()); }
    size_t size() const { return b.size(); }
};

struct TChannel {
    int16_t id = 0;
    // Compression 0 with these bytes, or the complete data (compression included) when packed.
    std::vector<uint8_t> raw;
    bool packed = false;
};

struct TLayer {
    int32_t top = 0;
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t right = 0;
    std::vector<TChannel> channels;
    const char* key = "norm";
    uint8_t opacity = 255;
    uint8_t clipping = 0;
    uint8_t flags = 0;
    std::string name;
    std::u16string unicodeName;
    // A negative value leaves the section block out, and sectionKey is then ignored.
    int32_t section = -1;
    const char* sectionKey = nullptr;
};

struct TFile {
    uint16_t channels = 3;
    uint32_t width = 4;
    uint32_t height = 2;
    uint16_t depth = 8;
    uint16_t mode = 3;
    std::vector<uint8_t> colourData;
    TBytes resources;
    std::vector<TLayer> layers;
    int16_t layerCount = 0x7FFF; // 0x7FFF: the number of layers
    bool layerSection = true;
    uint16_t mergedCompression = 0;
    std::vector<uint8_t> merged;
};

// One image resource block.
inline void resource(TBytes& out, uint16_t id, const std::vector<uint8_t>& data)
{
    out.text("8BIM");
    out.u16(id);
    // An empty resource name: its zero length byte and one byte of padding.
    out.u16(0);
    out.u32(uint32_t(data.size()));
    out.bytes(data);
    // The length field holds the unpadded size: 3 bytes of data are announced as 3 but take 4.
    if (data.size() & 1)
        out.u8(0);
}

inline std::vector<uint8_t> build(const TFile& f)
{
    TBytes out;
    out.text("8BPS");
    out.u16(1);
    for (int i = 0; i < 6; ++i)
        out.u8(0);
    out.u16(f.channels);
    out.u32(f.height);
    out.u32(f.width);
    out.u16(f.depth);
    out.u16(f.mode);
    out.u32(uint32_t(f.colourData.size()));
    out.bytes(f.colourData);
    out.u32(uint32_t(f.resources.size()));
    out.bytes(f.resources.b);
    if (!f.layerSection || f.layers.empty()) {
        out.u32(0);
    } else {
        TBytes info;
        // Any count other than 0x7FFF is written as it stands, even if it disagrees with the
        // records that follow; -2 becomes FF FE.
        info.u16(uint16_t(f.layerCount == 0x7FFF ? int16_t(f.layers.size()) : f.layerCount));
        for (const TLayer& l : f.layers) {
            info.u32(uint32_t(l.top));
            info.u32(uint32_t(l.left));
            info.u32(uint32_t(l.bottom));
            info.u32(uint32_t(l.right));
            info.u16(uint16_t(l.channels.size()));
            for (const TChannel& c : l.channels) {
                info.u16(uint16_t(c.id));
                // The stored length includes the two-byte compression word. Eight raw bytes give
                // 10, while packed data already contains the word and counts as it is.
                info.u32(uint32_t(c.raw.size() + (c.packed ? 0 : 2)));
            }
            info.text("8BIM");
            info.text(l.key);
            info.u8(l.opacity);
            info.u8(l.clipping);
            info.u8(l.flags);
            info.u8(0);
            TBytes extra;
            // Two zero lengths: no layer mask and no blending ranges.
            extra.u32(0);
            extra.u32(0);
            extra.u8(uint8_t(l.name.size()));
            extra.text(l.name.c_str());
            // Pads the length byte and name together to a multiple of four: a name of 3 characters
            // needs nothing, one of 4 needs three zeros.
            while ((extra.size() - 8) % 4)
                extra.u8(0);
            if (!l.unicodeName.empty()) {
                extra.text("8BIMluni");
                extra.u32(uint32_t(4 + 2 * l.unicodeName.size()));
                extra.u32(uint32_t(l.unicodeName.size()));
                for (char16_t c : l.unicodeName)
                    extra.u16(c);
            }
            if (l.section >= 0) {
                extra.text("8BIMlsct");
                // Four bytes for the section type alone, twelve when a signature and blend key
                // follow it.
                extra.u32(l.sectionKey ? 12 : 4);
                extra.u32(uint32_t(l.section));
                if (l.sectionKey) {
                    extra.text("8BIM");
                    extra.text(l.sectionKey);
                }
            }
            info.u32(uint32_t(extra.size()));
            info.bytes(extra.b);
        }
        // Channel data comes after the records of all layers, in the same layer and channel order,
        // since a reader can match them only by order and length.
        for (const TLayer& l : f.layers)
            for (const TChannel& c : l.channels) {
                if (!c.packed)
                    info.u16(0);
                info.bytes(c.raw);
            }
        // Padding comes before the size is taken, so the written length includes it.
        if (info.size() & 1)
            info.u8(0);
        // The outer length also covers the inner length field and the empty global mask length
        // after the data, four bytes each: 100 bytes of info give 108, then 100.
        out.u32(uint32_t(info.size() + 8));
        out.u32(uint32_t(info.size()));
        out.bytes(info.b);
        out.u32(0);
    }
    out.u16(f.mergedCompression);
    out.bytes(f.merged);
    return out.b;
}

} // namespace psdfix
