/*
 * Checks how the pictures and frames placed on a layer are written to the XML of a KZP file and
 * read back. One test saves a document with placed materials, looks for the exact elements in the
 * file and loads it again. The other loads handwritten XML through the fixture's helper, to pin
 * down what the reader does with missing, surplus and unreadable values. Both load into the
 * fixture's document and look at the layer at position 1.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/format/kzp_container.h"
#include "engine/image/image32.h"
#include "tests/engine/format/kzp_test_files.h"

namespace {

using tolv::CMangaMaterial;

struct LayerMaterialsXml : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Puts the given elements into an 8bpp layer that follows a folder, writes a container without
    // any chunks and loads it. The result refers into the fixture's document, so another load
    // changes what it shows. The checks are the non-fatal kind because the fatal ones need a
    // function returning void.
    const tolv::CMangaLayerMaterials& loadMaterials(const std::string& materials)
    {
        const std::u16string path = kzptest::path16(dir.filePath("materials.kzp"));
        EXPECT_TRUE(kzptest::writeContainer(dir, path,
                                            "<Kziapp width=\"300\" height=\"200\"><Layers><Layer width=\"300\" "
                                            "height=\"200\" type=\"folder\"/><Layer width=\"300\" height=\"200\" "
                                            "type=\"8bpp\">"
                                                + materials + "</Layer></Layers></Kziapp>",
                                            {}));
        tolv::TLoadOption option;
        EXPECT_TRUE(tolv::loadKzpFile(loaded.doc, path, nullptr, option, nullptr));
        return loaded.doc.getLayer(1)->materials;
    }

    QTemporaryDir dir;
    kzptest::TDocument loaded;
};

TEST_F(LayerMaterialsXml, PicturesAndFramesComeBackThroughADocument)
{
    kzptest::TDocument source;
    ASSERT_TRUE(source.doc.clearToEmpty(300, 200));
    // The layer that carries the materials is the second one, at position 1, which is also the
    // number in the chunk name layer1overlay0.
    int32_t index = -1;
    source.doc.addLayer32(index, false, false);
    tolv::CMangaLayer* layer = source.doc.addLayer1(index, false);
    tolv::CImage32 picture;
    ASSERT_TRUE(picture.resize(3, 2));
    picture.fill(0);
    // The last pixel of the 3 by 2 picture, half transparent on an empty ground, so a swapped
    // width and height or a lost alpha would show.
    picture.setPixel(2, 1, 0x80ff8000u);
    tolv::TMaterialPlacement at;
    // A picture's position is stored as whole numbers with the fraction cut off: 100.7 becomes
    // 100, where rounding would give 101, and -20.2 becomes -20, where rounding down would give
    // -21. The scale and angle keep their fractions.
    at.x = 100.7;
    at.y = -20.2;
    at.scaleX = 0.5;
    at.angle = 0.25;
    ASSERT_NE(layer->materials.addImageMaterial(picture, at, false), nullptr);
    tolv::TMaterialPlacement frame;
    frame.x0 = 10.5;
    frame.y1 = 70;
    frame.width = 6;
    frame.colour = 0xff102030u;
    ASSERT_NE(layer->materials.addMaterial(frame, true, false), nullptr);
    // The width is left unset and is written as 1. The reader's own fallback for a missing width
    // is 4, as the next test shows, so the writer has to state it.
    tolv::TMaterialPlacement polygon;
    polygon.points = {{1, 2}, {30.25, 4}, {5, 60}};
    polygon.colour = 0xffa0b0c0u;
    ASSERT_NE(layer->materials.addMaterial(polygon, false, true), nullptr);
    const std::u16string path = kzptest::path16(dir.filePath("placed.kzp"));
    ASSERT_TRUE(tolv::saveKzpFile(source.doc, path, tolv::TSaveOption()));
    const std::vector<uint8_t> bytes = kzptest::readBytes(path);
    const std::string file(bytes.begin(), bytes.end());
    EXPECT_NE(file.find("<Material type=\"bitmap\" width=\"3\" height=\"2\" bpp=\"32\" x=\"100\" y=\"-20\" "
                        "mulx=\"0.5\" muly=\"1\" rot=\"0.25\" bin=\"layer1overlay0\" />"),
              std::string::npos);
    // The colour is split into decimal channels, 0xa0, 0xb0 and 0xc0 being 160, 176 and 192. The
    // alpha is not written, and the load gives it back as 0xff.
    EXPECT_NE(file.find("<Material type=\"framePoly\" num=\"3\" x0=\"1\" y0=\"2\" x1=\"30.25\" y1=\"4\" x2=\"5\" "
                        "y2=\"60\" fw=\"1\" red=\"160\" green=\"176\" blue=\"192\" />"),
              std::string::npos);

    tolv::TLoadOption option;
    ASSERT_TRUE(tolv::loadKzpFile(loaded.doc, path, nullptr, option, nullptr));
    const tolv::CMangaLayerMaterials& back = loaded.doc.getLayer(1)->materials;
    ASSERT_EQ(back.list.count(), 3);
    const CMangaMaterial& image = *back.list.at(0);
    EXPECT_EQ(image.type, CMangaMaterial::typeImage);
    EXPECT_EQ(image.placement.x, 100.0);
    EXPECT_EQ(image.placement.y, -20.0);
    EXPECT_EQ(image.placement.scaleX, 0.5);
    EXPECT_EQ(image.placement.angle, 0.25);
    EXPECT_EQ(image.image.width(), 3);
    EXPECT_EQ(image.image.getPixel32(2, 1), 0x80ff8000u);
    const CMangaMaterial& rect = *back.list.at(1);
    EXPECT_EQ(rect.type, CMangaMaterial::typeRectFrame);
    // Unlike a picture's position, the corners of a frame keep their fraction.
    EXPECT_EQ(rect.placement.x0, 10.5);
    EXPECT_EQ(rect.placement.y1, 70.0);
    EXPECT_EQ(rect.placement.width, 6);
    EXPECT_EQ(rect.placement.colour, 0xff102030u);
    const CMangaMaterial& poly = *back.list.at(2);
    ASSERT_EQ(poly.placement.points.size(), 3u);
    EXPECT_EQ(poly.placement.points[1].x, 30.25);
    EXPECT_EQ(poly.placement.colour, 0xffa0b0c0u);
}

TEST_F(LayerMaterialsXml, AbsentValuesTakeTheirDefaults)
{
    const tolv::CMangaLayerMaterials& materials = loadMaterials(
        "<Material type=\"frameRect\"/>"
        "<Material type=\"framePoly\" num=\"3\" x0=\"1\" y0=\"1\" x1=\"2\" y1=\"2\" x2=\"3\" y2=\"3\" x3=\"4\" "
        "y3=\"4\" red=\"300\" fw=\"x\"/>"
        "<Material type=\"framePoly\" num=\"5\" x0=\"1\" x1=\"2\" x2=\"3\"/>"
        "<Material type=\"bitmap\" width=\"4\" height=\"4\" x=\"7\"/>"
        "<Material type=\"circle\"/><Material/>");
    // Six elements go in and four come out: the unknown type and the element without a type are
    // skipped, and the load still succeeds.
    ASSERT_EQ(materials.list.count(), 4);
    const tolv::TMaterialPlacement& rect = materials.list.at(0)->placement;
    EXPECT_EQ(rect.x0, 0.0);
    EXPECT_EQ(rect.y0, 0.0);
    EXPECT_EQ(rect.x1, 100.0);
    EXPECT_EQ(rect.y1, 100.0);
    EXPECT_EQ(rect.width, 4);
    EXPECT_EQ(rect.colour, 0xff000000u);
    const tolv::TMaterialPlacement& three = materials.list.at(1)->placement;
    // The num attribute decides the number of points, so the fourth pair given in the XML is
    // ignored.
    ASSERT_EQ(three.points.size(), 3u);
    EXPECT_EQ(three.points[2].y, 3.0);
    // The red value 300 keeps its low eight bits: 300 - 256 = 44, which is 0x2c. The missing green
    // and blue count as 0.
    EXPECT_EQ(three.colour, 0xff2c0000u);
    // A width that is not a number is treated like a missing one and becomes 4.
    EXPECT_EQ(three.width, 4);
    const tolv::TMaterialPlacement& five = materials.list.at(2)->placement;
    // Here num asks for more points than the XML gives. The list still gets five, and coordinates
    // that are absent are 0, so the last two points lie at the origin.
    ASSERT_EQ(five.points.size(), 5u);
    EXPECT_EQ(five.points[2].x, 3.0);
    EXPECT_EQ(five.points[3].x, 0.0);
    EXPECT_EQ(five.points[4].y, 0.0);
    // A picture whose chunk is missing is still added, as a single pixel.
    const CMangaMaterial& picture = *materials.list.at(3);
    EXPECT_EQ(picture.type, CMangaMaterial::typeImage);
    EXPECT_EQ(picture.image.width(), 1);
    EXPECT_EQ(picture.placement.x, 7.0);
    EXPECT_EQ(picture.placement.scaleY, 1.0);
}

} // namespace
