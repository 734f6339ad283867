// Writes the seed corpora of the fuzz targets into <folder>/<target>/, each input made by the
// engine's own writers where it has one. Run once when a format changes and check the files in:
//   build/test/fuzz/fuzz_seed_corpus fuzz/corpus
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <QBuffer>
#include <QImage>

#include <tinyxml.h>

#include "engine/codec/fastlz.h"
#include "engine/codec/pack_writer.h"
#include "engine/codec/xml_attribute.h"
#include "engine/colour/gradient.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/format/brush_file.h"
#include "engine/format/comic_frame_xml.h"
#include "engine/format/kzp_container.h"
#include "engine/format/text_settings_xml.h"
#include "engine/format/vector_objects_xml.h"
#include "engine/image/image32.h"
#include "engine/image/png_write.h"
#include "engine/io/psd_packbits.h"
#include "engine/io/psd_write.h"
#include "engine/page/comic_frame_settings.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/brush_info.h"
#include "engine/script/script_folder.h"
#include "engine/text/text_style.h"
#include "engine/tile/file_tile_list.h"
#include "engine/tile/image_tile.h"
#include "engine/tile/tile_list.h"
#include "engine/vector/manga_vector.h"
#include "tests/support/hostile_image_files.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

void seedWrite(const fs::path& folder, const std::string& target, const std::string& name, const Bytes& bytes)
{
    fs::create_directories(folder / target);
    std::ofstream out(folder / target / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out)
        std::fprintf(stderr, "seed: cannot write %s/%s\n", target.c_str(), name.c_str());
}

Bytes seedText(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// The output bound (the plain length) and the block, as the FastLZ target reads them.
void seedFastlz(const fs::path& folder, const std::string& name, const Bytes& plain, int level)
{
    Bytes packed(std::max<size_t>(66, plain.size() + plain.size() / 20 + 1));
    const int n = tolv::fastlzCompress(level, plain.data(), int(plain.size()), packed.data());
    Bytes seed{uint8_t(plain.size()), uint8_t(plain.size() >> 8)};
    seed.insert(seed.end(), packed.begin(), packed.begin() + n);
    seedWrite(folder, "fastlz", name, seed);
}

void seedFastlzAll(const fs::path& folder)
{
    const Bytes text = seedText("Tiles of a layer, tiles of a mask, tiles of a layer again: tiles tiles tiles.");
    seedFastlz(folder, "text_level1", text, 1);
    seedFastlz(folder, "text_level2", text, 2);
    // 32-bit pixels in short runs, as a painted tile compresses.
    Bytes pixels;
    for (uint32_t i = 0; i < 1024; ++i)
        for (int b = 0; b < 4; ++b)
            pixels.push_back(uint8_t((0x80000000u | (i / 8) * 977u) >> (8 * b)));
    seedFastlz(folder, "pixels_level1", pixels, 1);
    seedFastlz(folder, "pixels_level2", pixels, 2);
    // A repeat from more than 8192 bytes back, which only level 2 reaches in one match.
    Bytes far(12000, 0);
    for (int i = 0; i < 300; ++i)
        far[size_t(i)] = far[size_t(11700 + i)] = uint8_t(i * 37 + (i >> 3));
    seedFastlz(folder, "far_match_level2", far, 2);
    seedFastlz(folder, "short", seedText("ab"), 1);
}

// Programs of the bit stream target: block size, then operation bytes with their arguments.
void seedBitStream(const fs::path& folder)
{
    // Bits, a value, an integer off the byte boundary, padding and bytes, then all read back.
    seedWrite(folder, "bit_stream", "write_then_read",
              {16, 0, 0,   5,   0x2D, 0, 1, 0xEF, 0xCD, 0xAB, 0x89, 12, 3,  0x78, 0x56, 0x34, 0x12, 4, 1,
               2,  3, 'a', 'b', 'c',  0, 5, 0,    12,   6,    5,    6,  12, 8,    7,    3,    9,    4});
    // Skips forward and back, reserve, alignment, and a reset in between.
    seedWrite(folder, "bit_stream", "skip_align_clear",
              {0,    1, 10, 0x13, 0,  13, 0,    1,    11,   0xF0, 0xFF, 9,  3,    3,    1, 2,  3,  4, 11,
               0x40, 0, 7,  4,    14, 1,  0x55, 0x55, 0x55, 0x55, 31,   10, 0xF1, 0xFF, 6, 20, 12, 8});
    // A zero block size grows the storage by exactly what each write needs; the last reads run out.
    seedWrite(folder, "bit_stream", "no_block",
              {0, 0, 2, 10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 3, 7, 0, 12, 7, 10, 7, 1, 6, 100});
}

// Documents as the writers produce them: attributes set through the wide helper, printed by TinyXml.
void seedXml(const fs::path& folder)
{
    {
        TiXmlDocument doc;
        auto* root = new TiXmlElement("Layers");
        doc.LinkEndChild(root);
        tolv::xmlSetAttributeW(root, "count", u"3");
        tolv::xmlSetAttributeW(root, "name", u"Ebene \U0001F600 \u4e2d <&>\"'");
        tolv::xmlSetAttributeW(root, "visible", u"true");
        for (const char16_t* id : {u"a", u"b", u"b"}) {
            auto* layer = new TiXmlElement("Layer");
            tolv::xmlSetAttributeW(layer, "id", id);
            tolv::xmlSetAttributeW(layer, "color", u"ff2040c0");
            root->LinkEndChild(layer);
            root->LinkEndChild(new TiXmlElement("Note"));
        }
        TiXmlPrinter printer;
        doc.Accept(&printer);
        seedWrite(folder, "xml_attribute", "layers", seedText(printer.Str()));
    }
    seedWrite(folder, "xml_attribute", "nested",
              seedText("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a x=\"1\"><b y=\"&#x4e2d;&amp;\"><c/><b/></b>"
                       "<!-- note --><b y=\"2\">text</b></a>\n"));
    // Broken UTF-8 inside a value: the helpers drop the broken sequence only.
    seedWrite(folder, "xml_attribute", "bad_utf8", seedText("<r bad=\"\xC3\x41z\" ok=\"\xC3\xA9t\xC3\xA9\"/>"));
}

// Gradients written by the JSON writer, and a text of the older form with fractions.
void seedGradient(const fs::path& folder)
{
    {
        tolv::TGradient g;
        g.reset(u"Two colours", 0, 0);
        g.addColorAnchor(0xff102030u, 1.0, 1, 0.0);
        g.addColorAnchor(0xffe0d0c0u, 1.0, 1, 1.0);
        std::string json;
        g.writeJson(json);
        seedWrite(folder, "gradient_json", "two_colours", seedText(json));
    }
    {
        tolv::TGradient g;
        g.reset(u"Abend \u7d05 \U0001F305", 1, 2);
        g.setHue(30);
        g.addAnchor(0, 1.0, 0, 0.0);
        g.addColorAnchor(0x80ff0000u, 0.5, 2, 0.25);
        g.addColorAnchor(0xff00ff00u, 0.75, 3, 0.5);
        g.addColorAnchor(0xff0000ffu, 1.0, 4, 0.75);
        g.addAnchor(1, 0.2, 1, 1.0);
        std::string json;
        g.writeJson(json);
        seedWrite(folder, "gradient_json", "all_curves", seedText(json));
    }
    seedWrite(folder, "gradient_json", "version1",
              seedText("{\"name\":\"Old\",\"type\":0,\"wrap\":1,\"hue\":0,\"anchorList\":["
                       "{\"colorType\":2,\"alpha\":1.0,\"color\":4278190080,\"type\":1,\"pos\":0.0},"
                       "{\"colorType\":2,\"alpha\":0.5,\"color\":4294967295,\"type\":1,\"pos\":1.0}]}"));
}

// The tile-list target's size; slots hold a small figure, a uniform tile, a fill and nothing.
template <class Tile>
void seedTileSource(Tile& image)
{
    using Pixel = typename Tile::Pixel;
    image.resize(300, 200);
    const Pixel ink = Pixel(Tile::isDepth32 ? 0xff336699u : 1u);
    for (int32_t i = 0; i < 100; ++i) {
        image.setPixel(10 + i, 20 + i / 2, ink);
        image.setPixel(250 + i / 3, 150 + i / 4, ink);
    }
    image.tileForWrite(1, 0);
    for (int32_t y = 0; y < 128; ++y)
        for (int32_t x = 128; x < 256; ++x)
            image.setPixel(x, y, Pixel(1));
    image.setTileFill(1, 1, Pixel(Tile::isDepth32 ? 0x80ff8000u : 0xC8u));
}

template <class Tile>
void seedTileList(const fs::path& folder, const std::string& name, uint8_t depth, int32_t mode, const tolv::TRect* rect)
{
    Tile image;
    seedTileSource(image);
    tolv::TTileList list;
    tolv::writeTileList(list, image, rect, mode);
    Bytes seed{uint8_t(depth | (mode == tolv::tileRecordFastLZ ? 4 : 0))};
    seed.insert(seed.end(), list.stream.data(), list.stream.data() + list.length);
    seedWrite(folder, "tile_list", name, seed);
}

void seedTileLists(const fs::path& folder)
{
    using Tile32 = tolv::CImageTile<tolv::CImage32>;
    using Tile8 = tolv::CImageTile<tolv::CImage8>;
    using Tile1 = tolv::CImageTile<tolv::CImage1>;
    const tolv::TRect corner(0, 0, 100, 100);
    const tolv::TRect right(200, 100, 100, 100);
    seedTileList<Tile32>(folder, "depth32_fastlz_all", 0, tolv::tileRecordFastLZ, nullptr);
    seedTileList<Tile32>(folder, "depth32_fastlz_corner", 0, tolv::tileRecordFastLZ, &corner);
    seedTileList<Tile8>(folder, "depth8_fastlz_all", 1, tolv::tileRecordFastLZ, nullptr);
    seedTileList<Tile8>(folder, "depth8_raw_right", 1, tolv::tileRecordRaw, &right);
    seedTileList<Tile1>(folder, "depth1_raw_all", 2, tolv::tileRecordRaw, nullptr);
    seedTileList<Tile1>(folder, "depth1_fastlz_corner", 2, tolv::tileRecordFastLZ, &corner);
}

Bytes seedEncode(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return Bytes(bytes.begin(), bytes.end());
}

// Small images with odd widths (padded rows), in the formats Qt writes and our own PNG writer.
void seedImages(const fs::path& folder)
{
    tolv::CImage32 own(5, 3);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 5; ++x)
            own.setPixel(x, y, (uint32_t(x * 60) << 24) | uint32_t(x * 50 + y * 80) * 0x010301u);
    const fs::path png = fs::temp_directory_path() / "redud-seed.png";
    if (tolv::writePng(png.u16string(), own, 72) == tolv::PNG_WRITE_OK) {
        std::ifstream in(png, std::ios::binary);
        seedWrite(folder, "image_file", "own_rgba.png", Bytes(std::istreambuf_iterator<char>(in), {}));
        fs::remove(png);
    }

    QImage argb(5, 3, QImage::Format_ARGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            argb.setPixel(x, y, qRgba(x * 50, y * 80, 200 - x * 30, 255 - x * 40));
    seedWrite(folder, "image_file", "argb.bmp", seedEncode(argb, "BMP"));
    seedWrite(folder, "image_file", "rgb.bmp", seedEncode(argb.convertToFormat(QImage::Format_RGB888), "BMP"));
    seedWrite(folder, "image_file", "indexed.bmp",
              seedEncode(argb.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither), "BMP"));
    seedWrite(folder, "image_file", "mono.bmp", seedEncode(argb.convertToFormat(QImage::Format_Mono), "BMP"));
    seedWrite(folder, "image_file", "grey.png", seedEncode(argb.convertToFormat(QImage::Format_Grayscale8), "PNG"));
    seedWrite(folder, "image_file", "rgb.jpg", seedEncode(argb.convertToFormat(QImage::Format_RGB32), "JPEG"));
    seedWrite(folder, "image_file", "indexed.png",
              seedEncode(argb.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither), "PNG"));
}

std::string seedPrint(const TiXmlElement& element)
{
    TiXmlPrinter printer;
    element.Accept(&printer);
    return printer.Str();
}

// Text and comic frame elements as the document writer makes them, and a layer holding both.
void seedFormatXml(const fs::path& folder)
{
    tolv::TTextStyle style;
    style.setFontName(u"Noto Sans CJK JP", 0);
    style.sizeUnit = 1;
    style.align = 2;
    style.edgePixel = 2;
    style.edgeColor = 0xff20c040u;
    style.rot = 0.5;
    style.addLine(u"\u4e00\u884c");
    style.addLine(u"");
    TiXmlElement text("S");
    tolv::writeTextXml(&text, style);
    seedWrite(folder, "format_xml", "text", seedText(seedPrint(text)));

    tolv::TComicFrameSettings frame;
    frame.open = true;
    frame.openOffset = 1.5;
    TiXmlElement comic("S");
    comic.SetAttribute("type", "comic");
    tolv::writeComicFrameXml(&comic, frame);
    seedWrite(folder, "format_xml", "comic", seedText(seedPrint(comic)));

    TiXmlElement layer("Layer");
    layer.SetAttribute("mode", "screen");
    layer.SetAttribute("aa", "off");
    layer.InsertEndChild(text);
    layer.InsertEndChild(comic);
    seedWrite(folder, "format_xml", "layer", seedText(seedPrint(layer)));
}

// Document tile and row lists of the painted 300 x 200 start images, behind the target's selector byte.
template <class Tile>
void seedFileTileList(const fs::path& folder, const std::string& name, uint8_t depth, int kind)
{
    Tile image;
    seedTileSource(image);
    Bytes seed{uint8_t(depth | (kind == 2 ? 4 : 0))};
    if (kind == 2) {
        tolv::CBitStream stream(1 << 16);
        tolv::writeRowList(stream, image);
        seed.insert(seed.end(), stream.data(), stream.data() + stream.position());
    } else {
        const fs::path scratch = folder / ("file_tile_list_" + name + ".tmp");
        {
            tolv::CFile file;
            file.openWrite(scratch.u16string());
            tolv::writeTileList(file, image, kind == 0);
        }
        std::ifstream in(scratch, std::ios::binary);
        seed.insert(seed.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        fs::remove(scratch);
    }
    seedWrite(folder, "file_tile_list", name, seed);
}

void seedFileTileLists(const fs::path& folder)
{
    using Tile32 = tolv::CImageTile<tolv::CImage32>;
    using Tile8 = tolv::CImageTile<tolv::CImage8>;
    using Tile1 = tolv::CImageTile<tolv::CImage1>;
    seedFileTileList<Tile32>(folder, "depth32_zlib", 0, 0);
    seedFileTileList<Tile32>(folder, "depth32_fastlz", 0, 1);
    seedFileTileList<Tile8>(folder, "depth8_fastlz", 1, 1);
    seedFileTileList<Tile1>(folder, "depth1_zlib", 2, 0);
    seedFileTileList<Tile8>(folder, "depth8_rows", 1, 2);
    seedFileTileList<Tile1>(folder, "depth1_rows", 2, 2);
}

// A container written by our writer to a scratch file, behind the start offset byte the target reads.
template <class Write>
void seedPackContainer(const fs::path& folder, const std::string& name, const Bytes& prefix, Write write)
{
    const fs::path scratch = folder / ("pack_container_" + name + ".tmp");
    std::ofstream(scratch, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(prefix.data()), std::streamsize(prefix.size()));
    tolv::CPackWriter writer;
    const std::u16string target = scratch.u16string() + u".kzb";
    if (!writer.open(target)) {
        std::fprintf(stderr, "seed: cannot write %s\n", name.c_str());
        return;
    }
    write(writer);
    if (!tolv::finishPackWriter(writer))
        std::fprintf(stderr, "seed: writing %s failed\n", name.c_str());
    std::ifstream in(fs::path(target), std::ios::binary);
    Bytes seed{uint8_t(prefix.size())};
    seed.insert(seed.end(), prefix.begin(), prefix.end());
    seed.insert(seed.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    fs::remove(scratch);
    fs::remove(fs::path(target));
    seedWrite(folder, "pack_container", name, seed);
}

void seedPackContainers(const fs::path& folder)
{
    const Bytes brush = seedText("brush settings brush settings brush settings");
    const Bytes thumb = seedText("thumbnail pixels thumbnail pixels thumbnail pixels thumbnail pixels");
    seedPackContainer(folder, "brush_stored", {}, [&](tolv::CPackWriter& writer) {
        tolv::writePackEntry(writer, thumb.data(), int64_t(thumb.size()), "thumb", 0);
        tolv::writePackEntry(writer, brush.data(), int64_t(brush.size()), "brush", 0);
    });
    seedPackContainer(folder, "document_zlib", seedText("<xml/>"), [&](tolv::CPackWriter& writer) {
        tolv::writePackEntry(writer, thumb.data(), int64_t(thumb.size()), "thumb", 1);
        tolv::writePackEntry(writer, nullptr, 0, "icc_rgb", 1);
        uint64_t offset = 0;
        tolv::reservePackEntryHeader(writer, offset);
        writer.file.write(brush.data(), int64_t(brush.size()));
        tolv::patchPackEntryHeader(writer, offset, uint32_t(brush.size()), "layer0img");
    });
    seedPackContainer(folder, "duplicate_names", {}, [&](tolv::CPackWriter& writer) {
        tolv::writePackEntry(writer, brush.data(), 10, "brush", 1);
        tolv::writePackEntry(writer, thumb.data(), 20, "brush", 0);
        tolv::writePackEntry(writer, thumb.data(), 5, "", 0);
    });
}

Bytes seedReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// PSD files from the writer: layered with nested and closed groups (packed and raw), an opaque
// background, and flat RGB, grey and bitmap files; plus packed rows for the PackBits target.
void seedPsd(const fs::path& folder)
{
    const fs::path scratch = fs::temp_directory_path() / "redud_seed.psd";
    const auto save = [&](tolv::CMangaDocument& document, const std::string& name, uint8_t compress) {
        tolv::TPsdWriteOptions options;
        options.compress = compress;
        tolv::CImage32 thumbnail;
        thumbnail.resize(3, 2);
        thumbnail.fill(0xFF336699u);
        if (!tolv::writePsd(scratch.u16string(), document, options, &thumbnail, nullptr, nullptr))
            std::fprintf(stderr, "seed: cannot write %s\n", name.c_str());
        const Bytes bytes = seedReadFile(scratch);
        seedWrite(folder, "psd_read", name, bytes);
        seedWrite(folder, "psd_flat", name, bytes);
    };
    tolv::CMangaDocument layered(nullptr, nullptr);
    layered.clearToEmpty(40, 30);
    layered.guides().push_back({1, 12.5});
    int32_t index = -1;
    tolv::CMangaLayer* a = layered.addLayer32(index, false, false);
    a->image32.fillRect(2, 3, 20, 10, 0x80FF0000u);
    tolv::CMangaLayer* b = layered.addLayer8(index, false, 0);
    b->image8.fillRect(5, 5, 7, 9, 0x90);
    tolv::CMangaLayer* c = layered.addLayer1(index, false);
    c->image1.setPixel(1, 1, 1);
    tolv::CMangaLayer* inner = layered.addFolder(index, false);
    inner->setFolderOpen(false);
    tolv::CMangaLayer* outer = layered.addFolder(index, false);
    b->parentId = inner->id;
    c->parentId = inner->id;
    inner->parentId = outer->id;
    a->attributes.mode = 13;
    save(layered, "layered_packed.psd", 1);
    save(layered, "layered_raw.psd", 0);
    layered.checkerBG = 0;
    save(layered, "background.psd", 1);

    tolv::CMangaDocument flat(nullptr, nullptr);
    flat.reset(9, 5, 2);
    flat.getLayer(0)->image32.fillAllTiles(0xFF204080u);
    save(flat, "flat_rgb.psd", 1);
    flat.reset(9, 5, 1);
    flat.getLayer(0)->image8.setPixel(3, 3, 0x55);
    save(flat, "flat_gray.psd", 0);
    flat.reset(9, 5, 0);
    flat.getLayer(0)->image1.setPixel(8, 4, 1);
    save(flat, "flat_bitmap.psd", 1);
    fs::remove(scratch);

    Bytes rows = {8, 3};
    Bytes packed;
    const Bytes row = {1, 2, 3, 3, 3, 3, 9, 9, 9};
    for (int32_t r = 0; r < 4; ++r) {
        Bytes one;
        tolv::packBitsEncode(row, one);
        rows.push_back(uint8_t(one.size() >> 8));
        rows.push_back(uint8_t(one.size()));
        packed.insert(packed.end(), one.begin(), one.end());
    }
    rows.insert(rows.end(), packed.begin(), packed.end());
    seedWrite(folder, "psd_packbits", "rows.bin", rows);
}

// Native documents saved by the engine: one plain 32-bit page with zlib tiles, one with every stored
// layer kind, page settings and FastLZ tiles. Both targets read the same files.
void seedKzpDocument(const fs::path& folder, const std::string& name, tolv::CMangaDocument& document, uint8_t zlib)
{
    const fs::path file = fs::temp_directory_path() / ("seed_" + name + ".kzp");
    if (!tolv::saveKzpFile(document, file.u16string(), tolv::TSaveOption(zlib, nullptr))) {
        std::fprintf(stderr, "seed: cannot save %s\n", name.c_str());
        return;
    }
    std::ifstream in(file, std::ios::binary);
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(file);
    seedWrite(folder, "kzp_load", name, bytes);
    seedWrite(folder, "kzp_summary", name, bytes);
}

void seedKzp(const fs::path& folder)
{
    tolv::TMangaSettings settings;
    tolv::CMangaDocument plain{nullptr, &settings};
    plain.clearToEmpty(64, 48);
    int32_t index = -1;
    plain.addLayer32(index, false, false)->image32.fillRect(3, 4, 20, 10, 0xff204080u);
    seedKzpDocument(folder, "plain", plain, 1);

    tolv::CMangaDocument every{nullptr, &settings};
    every.clearToEmpty(200, 150);
    every.artworkId = 9;
    every.comicGuide.present = 1;
    every.guides().push_back({1, 20.5});
    tolv::TSnapRuler snap;
    snap.type = tolv::TSnapRuler::typeVanish;
    snap.points.assign(4, tolv::TPoint2(3.0, 4.0));
    every.snaps.push_back(snap);
    every.addLayer32(index, false, false)->image32.fillRect(0, 0, 150, 140, 0x80ff0000u);
    tolv::CMangaLayer* folderLayer = every.addFolder(index, false);
    tolv::CMangaLayer* grey = every.addLayer8(index, false, 0);
    grey->parentId = folderLayer->id;
    grey->image8.fillRect(10, 10, 40, 40, 99);
    grey->setHalftone(1, 60, 0, 10, true);
    every.addLayer1(index, false)->image1.fillRect(5, 5, 7, 3, 1);
    tolv::CMangaLayer* text = every.addTextLayer(index, false);
    text->textStyle.addLine(u"seed");
    text->image32.fillRect(1, 1, 2, 2, 0xff000000u);
    tolv::CMangaLayer* vector = every.addVectorLayer(index, false);
    int32_t objectIndex = -1;
    tolv::CMangaVector* shape = vector->vectors.appendNew(objectIndex);
    shape->setDocument(&every);
    shape->setPolygon({{1.5, 2}, {40, 3}, {20, 30}}, true, 0.5);
    tolv::CMangaVector* picture = vector->vectors.appendNew(objectIndex);
    picture->setDocument(&every);
    tolv::CImageTile<tolv::CImage8> coverage;
    coverage.resize(20, 10);
    coverage.fillRect(2, 2, 5, 5, 200);
    picture->setImage8(coverage, tolv::CMangaVector::kindImage);
    picture->setPosition(30, 40);
    tolv::CMangaVector* stroke = vector->vectors.appendNew(objectIndex);
    stroke->setDocument(&every);
    stroke->setStroke({{1, 2, 0.5}, {3, 4, 1}}, 3, 0.25, 1);
    tolv::CMangaVector* comic = vector->vectors.appendNew(objectIndex);
    comic->setDocument(&every);
    comic->setComicFrame(u"page");
    vector->setVectorCount(4);
    tolv::CMangaVector* scene = every.addVectorLayer(index, false)->vectors.appendNew(objectIndex);
    scene->setDocument(&every);
    scene->setScene3D(u"3D");
    tolv::CMangaObject3D* stage = scene->scene->addObject(objectIndex);
    stage->setPlane(364, 273, 1, 1);
    stage->stage = 1;
    scene->scene->addObject(objectIndex)->setRoof(100, 20, 30, 0.5);
    scene->scene->addObject(objectIndex)
        ->setMesh({{0, 0, 0}, {10, 10, 10}, {0, 10, 0}, {5, 0, 5}}, {{3, {0, 1, 2, 0}}, {4, {0, 1, 2, 3}}}, 20, 20, 20);
    scene->scene->addObject(objectIndex)->setCamera(tolv::TCamera3DParams());
    seedKzpDocument(folder, "every_kind", every, 0);

    // The same objects as an object list without chunks.
    TiXmlElement objects("Layer");
    tolv::writeVectorObjectsXml(*vector, &objects, nullptr, "layer5vector");
    tolv::writeVectorObjectsXml(*every.getLayer(6), &objects, nullptr, "layer6vector");
    seedWrite(folder, "vector_objects_xml", "every_kind", seedText(seedPrint(objects)));
}

} // namespace

// Brush files of our writer: a pen, a bitmap brush carrying its tip, a scatter brush and a script brush
// carrying its script.
void seedKzb(const fs::path& folder)
{
    const fs::path scratch = folder / "kzb_read_scratch";
    fs::create_directories(scratch);
    std::ofstream(scratch / "tip.png", std::ios::binary) << "\x89PNG tip bytes";
    std::ofstream(scratch / "s.bs", std::ios::binary) << "function param1() return 'Width', 0, 40, 30 end\n"
                                                         "function main(x, y, p) return 0 end\n";
    tolv::setBrushScriptFolder(scratch.u16string() + u"/");
    tolv::TBrushInfo pen;
    pen.name = u"Pen \u7B46";
    pen.iriNuki = 1;
    pen.correction = 2;
    tolv::TBrushInfo bitmap;
    bitmap.initBitmapBrush(u"tip.png", u"Tip");
    tolv::TBrushInfo scatter;
    scatter.setKind(tolv::kBrushScatter);
    tolv::TBrushInfo script;
    script.setKind(tolv::kBrushScript);
    script.scriptFile = u"s.bs";
    const std::pair<const char*, const tolv::TBrushInfo*> brushes[] = {
        {"pen", &pen}, {"bitmap", &bitmap}, {"scatter", &scatter}, {"script", &script}};
    for (const auto& [name, brush] : brushes) {
        const fs::path file = scratch / "out.kzb";
        if (!tolv::writeBrushFile(file.u16string(), *brush, scratch.u16string() + u"/")) {
            std::fprintf(stderr, "seed: cannot write brush %s\n", name);
            continue;
        }
        std::ifstream in(file, std::ios::binary);
        seedWrite(folder, "kzb_read", name,
                  Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    tolv::setBrushScriptFolder(u"");
    fs::remove_all(scratch);
}

namespace {

Bytes seedBytes(const QByteArray& bytes)
{
    return Bytes(bytes.begin(), bytes.end());
}

// Files that declare far more than they hold: pictures of 30000 x 30000 (and of 2000 x 2000, within
// the image fuzzer's read limit) in a few bytes, pictures on either side of the largest canvas, TIFFs
// whose decoder would take far more than their image, a PNG whose image data or text inflates far past
// its one pixel, a JPEG of more scans than a real one of its frame carries, files of other kinds that hold
// such pictures or declare a frame, WebPs whose data cannot fill their canvas, and a document listing more
// layers than a document holds.
void seedHostile(const fs::path& folder)
{
    for (const uint32_t side : {30000u, 2000u}) {
        const std::string tag = std::to_string(side);
        seedWrite(folder, "image_file", "declares_" + tag + ".jpg", seedBytes(hostileJpegDeclaring(side)));
        seedWrite(folder, "image_file", "declares_" + tag + ".tif",
                  seedBytes(hostileTiff(side, side, 1, QByteArray(64, '\x7f'))));
        seedWrite(folder, "image_file", "declares_" + tag + "_lzw.tif",
                  seedBytes(hostileTiff(side, side, 5, QByteArray(64, '\x7f'))));
        const Bytes png = seedBytes(hostilePng(side, side, hostileDeflatedZeros(64)));
        seedWrite(folder, "image_file", "declares_" + tag + ".png", png);
        seedWrite(folder, "read_png_memory", "declares_" + tag + ".png", png);
    }
    seedWrite(folder, "image_file", "gif_screen_30000.gif", seedBytes(hostileGif(30000, 30000)));
    // Beyond the read limit in codings no file size bounds, and on either side of the largest canvas.
    seedWrite(folder, "image_file", "declares_30000_arithmetic.jpg", seedBytes(hostileJpegDeclaring(30000, 0xc9)));
    seedWrite(folder, "image_file", "declares_30000_zstd.tif",
              seedBytes(hostileTiff(30000, 30000, 50000, QByteArray(64, '\x7f'))));
    seedWrite(folder, "image_file", "wide_32760.jpg", seedBytes(hostileFlatJpeg(32760, 8)));
    seedWrite(folder, "image_file", "wide_32761.tif", seedBytes(hostileTiff(32761, 1, 1, QByteArray(32761, '\x7f'))));
    // TIFFs of a few bytes whose strip, of 65535 samples of 16 bits, or tile would take libtiff 105 GB
    // and 8 GiB.
    seedWrite(folder, "image_file", "strip_105gb.tif", seedBytes(hostileTiffOfSamples(20000, 40, 65535, {16}, 40)));
    seedWrite(folder, "image_file", "tile_8gib.tif", seedBytes(hostileTiffOfSamples(16, 16, 4, {16}, 0, 32768, 32768)));
    for (const uint32_t wide : {32760u, 32761u}) {
        const Bytes png = seedBytes(hostilePng(wide, 1, hostileDeflatedZeros(1 + uint64_t(wide) * 4)));
        seedWrite(folder, "image_file", "wide_" + std::to_string(wide) + ".png", png);
        seedWrite(folder, "read_png_memory", "wide_" + std::to_string(wide) + ".png", png);
    }
    // Floods of a few kilobytes that would keep a decoder busy: compressed text inflating past the bound
    // of one PNG's text, before its image data and after it, and a progressive JPEG of 1000 empty scans.
    for (const bool beforeData : {true, false}) {
        const char* type = beforeData ? "zTXt" : "iTXt";
        const Bytes png = seedBytes(hostileTextFloodPng(3, 15, type, beforeData));
        const std::string name = std::string(beforeData ? "ztxt" : "itxt") + "_inflates_45mib.png";
        seedWrite(folder, "read_png_memory", name, png);
        seedWrite(folder, "image_file", name, png);
    }
    seedWrite(folder, "image_file", "scans_1000.jpg", seedBytes(hostileScanFloodJpeg(64, 64, 1000)));
    // A frame of 16384 x 16384 may carry 32 scans, and this one carries 33.
    seedWrite(folder, "image_file", "scans_33_of_16384.jpg", seedBytes(hostileScanFloodFrame(16384, 16384, 33)));
    // Files of other kinds that Qt would read if it were let choose: an MNG declaring its frame (within the
    // image fuzzer's read limit and the largest canvas), whatever its name, and a Windows icon, a cursor and a
    // Mac icon set each holding a PNG whose image data inflates to 64 MiB or whose text to 45 MiB.
    for (const uint32_t side : {2000u, 32760u})
        seedWrite(folder, "image_file", "frame_" + std::to_string(side) + ".mng", seedBytes(hostileMng(side, side)));
    seedWrite(folder, "image_file", "frame_2000_named.png", seedBytes(hostileMng(2000, 2000)));
    const QByteArray dataFlood = hostilePng(1, 1, hostileZeroFlood(64));
    const QByteArray textFlood = hostileTextFloodPng(3, 15, "zTXt", true);
    seedWrite(folder, "image_file", "idat_64mib.ico", seedBytes(hostileIconHolding(dataFlood, 1)));
    seedWrite(folder, "image_file", "idat_64mib.cur", seedBytes(hostileIconHolding(dataFlood, 2)));
    seedWrite(folder, "image_file", "idat_64mib.icns", seedBytes(hostileIcnsHolding(dataFlood)));
    seedWrite(folder, "image_file", "ztxt_45mib.ico", seedBytes(hostileIconHolding(textFlood, 1)));
    seedWrite(folder, "image_file", "ztxt_45mib.icns", seedBytes(hostileIcnsHolding(textFlood)));
    // WebP, whose decoder takes the whole canvas before it reads a pixel: real lossy and lossless pictures, a
    // lossy frame declaring 2000 x 2000 (within the image fuzzer's read limit) whose first partition of 20
    // bytes cannot hold its macroblocks' modes, still and as an animation's frame, a chunk running past the
    // end of the file, and a lossless header declaring 16383 x 16383 over a few zeros.
    const QByteArray lossy = realBlackWebp(64, 64, 50);
    seedWrite(folder, "image_file", "lossy_64.webp", seedBytes(lossy));
    seedWrite(folder, "image_file", "lossless_64.webp", seedBytes(realBlackWebp(64, 64, 100)));
    const QByteArray thin = hostileVp8Frame(2000, 2000, 20, 20);
    seedWrite(folder, "image_file", "thin_2000.webp", seedBytes(hostileWebp({{"VP8 ", thin}})));
    QByteArray frame("\0\0\0\0\0\0\xcf\x07\0\xcf\x07\0\x64\0\0\0", 16); // at (0, 0), 2000 x 2000, 100 ms
    frame.append(hostileWebp({{"VP8 ", thin}}).mid(12));
    seedWrite(folder, "image_file", "animation_thin_2000.webp",
              seedBytes(hostileWebp(
                  {{"VP8X", hostileVp8x(0x02, 2000, 2000)}, {"ANIM", QByteArray(6, '\0')}, {"ANMF", frame}})));
    QByteArray pastEnd = lossy;
    pastEnd[16] = char(uint8_t(pastEnd[16]) + 100); // the image chunk's size
    seedWrite(folder, "image_file", "past_end.webp", seedBytes(pastEnd));
    seedWrite(folder, "image_file", "lossless_16383.webp",
              seedBytes(hostileWebp({{"VP8L", hostileVp8lHeader(16383, 16383, QByteArray(64, '\0'))}})));
    for (const uint64_t mebibytes : {64u, 1u}) {
        const Bytes png = seedBytes(hostilePng(1, 1, hostileZeroFlood(mebibytes)));
        const std::string name = "idat_inflates_" + std::to_string(mebibytes) + "mib.png";
        seedWrite(folder, "read_png_memory", name, png);
        seedWrite(folder, "image_file", name, png);
    }

    const fs::path xml = fs::temp_directory_path() / "seed_layers.kzi";
    const fs::path bin = fs::temp_directory_path() / "seed_layers.kzibin";
    const fs::path file = fs::temp_directory_path() / "seed_layers.kzp";
    {
        std::string layers = "<Kziapp width=\"64\" height=\"48\"><Layers>";
        for (int i = 0; i < 2000; ++i)
            layers += "<Layer width=\"1\" height=\"1\" type=\"folder\"/>";
        layers += "</Layers></Kziapp>";
        std::ofstream(xml, std::ios::binary) << layers;
    }
    tolv::CPackWriter writer;
    if (!writer.open(bin.u16string()) || !tolv::finishPackWriter(writer)
        || !tolv::packKzpContainer(xml.u16string(), bin.u16string(), file.u16string())) {
        std::fprintf(stderr, "seed: cannot pack the layer flood\n");
        return;
    }
    std::ifstream in(file, std::ios::binary);
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const fs::path& made : {xml, bin, file})
        fs::remove(made);
    // Hand-made, not our writer's: named as a broken seed, which the Python check of saved documents passes over.
    seedWrite(folder, "kzp_load", "broken_folders_past_the_layer_limit", bytes);
    seedWrite(folder, "kzp_summary", "broken_folders_past_the_layer_limit", bytes);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seed_corpus <corpus folder>\n");
        return 2;
    }
    const fs::path folder(argv[1]);
    seedFastlzAll(folder);
    seedBitStream(folder);
    seedXml(folder);
    seedGradient(folder);
    seedTileLists(folder);
    seedImages(folder);
    seedFormatXml(folder);
    seedPackContainers(folder);
    seedFileTileLists(folder);
    seedPsd(folder);
    seedKzp(folder);
    seedKzb(folder);
    seedHostile(folder);
    return 0;
}
