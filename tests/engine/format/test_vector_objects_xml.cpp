/*
 * Checks how the drawing objects of a vector layer become "S" elements and are read back. Most
 * tests use XML alone: the fixture fills or reads a layer, with null in place of the writer or
 * reader of pixel data, and compares attribute lists or fields. The last test goes through a saved
 * document file, because the pixels of image and text objects are kept in chunks that the XML
 * names in "bin". A faulty value affects at most its own object, and the objects after it are
 * still read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <QTemporaryDir>
#include <tinyxml.h>

#include "engine/codec/pack_reader.h"
#include "engine/codec/xml_parser_text.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/format/kzp_container.h"
#include "engine/format/vector_objects_xml.h"
#include "engine/vector/manga_vector.h"
#include "tests/engine/format/kzp_test_files.h"

namespace {

using tolv::CMangaVector;

std::vector<std::string> objectAttributes(const TiXmlElement& element)
{
    std::vector<std::string> list;
    for (const TiXmlAttribute* a = element.FirstAttribute(); a; a = a->Next())
        list.push_back(std::string(a->Name()) + "=" + a->Value());
    return list;
}

// A vector layer of a document, and the "S" elements its objects are written to or read from.
struct VectorObjectsXml : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(page.doc.clearToEmpty(400, 300));
        int32_t index = -1;
        layer = page.doc.addVectorLayer(index, false);
        ASSERT_NE(layer, nullptr);
    }

    // Appends an object that has no kind until one of its setters gives it a shape. The first test
    // relies on this for its last object.
    CMangaVector* add()
    {
        int32_t index = -1;
        CMangaVector* object = layer->vectors.appendNew(index);
        object->setDocument(&page.doc);
        return object;
    }

    std::vector<std::vector<std::string>> written()
    {
        TiXmlElement parent("Layer");
        // EXPECT is needed here, since a fatal gtest assertion can only stand in a function that
        // returns void. With null as the writer, image objects are listed without a "bin"
        // attribute.
        EXPECT_TRUE(tolv::writeVectorObjectsXml(*layer, &parent, nullptr, "layer0vector"));
        std::vector<std::vector<std::string>> all;
        for (const TiXmlElement* s = parent.FirstChildElement("S"); s; s = s->NextSiblingElement("S"))
            all.push_back(objectAttributes(*s));
        return all;
    }

    // Reads the "S" children of the XML into a fresh vector layer.
    void read(const std::string& xml)
    {
        const std::vector<char> text = tolv::xmlParserText(xml);
        TiXmlDocument parsed;
        parsed.Parse(text.data());
        ASSERT_NE(parsed.RootElement(), nullptr);
        int32_t index = -1;
        // The member moves on to the new layer, so object() and written() refer to what was read
        // last.
        layer = page.doc.addVectorLayer(index, false);
        ASSERT_TRUE(tolv::readVectorObjectsXml(*layer, parsed.RootElement(), nullptr, "p", nullptr));
    }

    const CMangaVector& object(int32_t i) const { return *layer->vectors.at(i); }

    kzptest::TDocument page;
    // Points into page.doc and is not freed here.
    tolv::CMangaLayer* layer = nullptr;
};

TEST_F(VectorObjectsXml, EveryKindWritesItsAttributesInOrder)
{
    CMangaVector* rect = add();
    rect->setRect(10, 20, 30, 40);
    rect->prop.name = u"R";
    rect->prop.round = 1;
    rect->prop.roundRate = 0.5;
    CMangaVector* ellipse = add();
    ellipse->setEllipse(1, 2, 3, 4);
    // Set although it has no effect on the XML: the expected list of the ellipse has no "round",
    // unlike that of the rectangle.
    ellipse->prop.round = 1;
    ellipse->prop.aa = 1;
    CMangaVector* stroke = add();
    // A stroke is written without "type", which is how the reader recognises it. Its points go
    // into "p" as a flat list of x, y, z.
    stroke->setStroke({{1, 2, 3}, {4.5, 5, 6}}, 3, 0, 1);
    // The alpha of a stroke is written twice, as "alpha" and as "a"; the reading test shows that
    // "a" does not set it.
    stroke->prop.alpha = 128;
    CMangaVector* frame = add();
    frame->setFrameRect(5, 6, 7, 8, 2);
    // The only object given a colour is the only one with "c" in its list. The attribute holds six
    // digits, so the alpha byte 0 leaves no trace.
    frame->prop.color = 0x00ff0000u;
    CMangaVector* poly = add();
    // Coordinates are rounded to three decimals and lose trailing zeros: 1.23456 becomes 1.235 and
    // 10.0 becomes 10.
    poly->setPolygon({{10.25, 10.0}, {1.23456, 0}}, false, 1.0);
    poly->prop.oddEven = 1;
    CMangaVector* line = add();
    // The width is cut and not rounded, so 4.9 is written as r=4.
    line->setLine({{-1, 2}}, false, 0.5, 4.9);
    line->prop.visible = 0;
    CMangaVector* comic = add();
    comic->setComicFrame(u"page");
    CMangaVector* picture = add();
    tolv::CImageTile<tolv::CImage32> pixels;
    // The stored width and height of an image object come from its pixels, here 3 x 2, and use the
    // names "width" and "height" where shapes use "w" and "h".
    ASSERT_TRUE(pixels.resize(3, 2));
    picture->setImage32(pixels, CMangaVector::kindImage);
    picture->setPosition(7, -8);
    picture->prop.zoomX = 0.5;
    add();
    const std::vector<std::vector<std::string>> expected = {
        {"aa=false", "name=R", "visible=true", "alpha=255", "type=rect", "x=10", "y=20", "w=30", "h=40", "round=true",
         "roundRate=0.5"},
        {"aa=true", "name=", "visible=true", "alpha=255", "type=ellipse", "x=1", "y=2", "w=3", "h=4"},
        {"aa=false", "name=", "visible=true", "alpha=128", "r=3", "a=128", "p=1,2,3,4.5,5,6"},
        {"c=FF0000", "aa=false", "name=", "visible=true", "alpha=255", "type=frect", "r=2", "x=5", "y=6", "w=7", "h=8"},
        {"aa=false", "name=", "visible=true", "alpha=255", "type=poly", "oddEven=true", "p=10.25,10,1.235,0"},
        {"aa=false", "name=", "visible=false", "alpha=255", "type=line", "r=4", "p=-1,2"},
        {"aa=false", "name=page", "visible=true", "alpha=255", "type=comic", "innerWidth=18", "innerHeight=27",
         "outerWidth=22", "outerHeight=31", "cutSize=0.3", "open=false", "openOffset=0"},
        {"aa=false", "name=", "visible=true", "alpha=255", "type=img", "x=7", "y=-8", "width=3", "height=2", "bpp=32",
         "dpi=600", "zoomx=0.5", "zoomy=1", "repeatx=1", "repeaty=1"},
        {"aa=false", "name=", "visible=true", "alpha=255"},
    };
    EXPECT_EQ(written(), expected);
}

TEST_F(VectorObjectsXml, ReadingSplitsPointListsAndTakesDefaults)
{
    // Each element leaves out or distorts something different, and the checks below follow the
    // same order.
    read("<Layer>"
         "<S p=\"1,2,3,4,5\" r=\"2.9\" m=\"0.25\" a=\"7\"/>"
         "<S type=\"poly\" p=\"1,,2,3\" c=\"ff0000\" round=\"true\" roundRate=\"0.3\"/>"
         "<S type=\"frect\" x=\"50\" w=\"-10\" y=\"5\" h=\"-4\" r=\"3.9\" alpha=\"x1\"/>"
         "<S type=\"circle\" name=\"n\" visible=\"false\" alpha=\"300\" aa=\"TRUE\"/>"
         "<S type=\"line\" p=\"\"/>"
         "<S type=\"img\" x=\"5\" y=\"6\" width=\"3\" height=\"2\" bpp=\"32\" bin=\"p5\"/>"
         "<S type=\"ellipse\" rot=\"0.5\" w=\"9\" h=\"8\"/>"
         "</Layer>");
    ASSERT_EQ(layer->vectors.count(), 7);
    const CMangaVector& stroke = object(0);
    EXPECT_EQ(stroke.prop.kind, CMangaVector::kindStroke);
    // Numbers are taken in threes and a short last group is filled with 0: 1,2,3,4,5 gives (1, 2,
    // 3) and (4, 5, 0).
    ASSERT_EQ(stroke.strokePoints.size(), 2u);
    EXPECT_EQ(stroke.strokePoints[0].z, 3.0);
    EXPECT_EQ(stroke.strokePoints[1].x, 4.0);
    EXPECT_EQ(stroke.strokePoints[1].y, 5.0);
    EXPECT_EQ(stroke.strokePoints[1].z, 0.0);
    // The fraction of r is dropped, so 2.9 gives 2.
    EXPECT_EQ(stroke.prop.lineWidth, 2);
    EXPECT_EQ(stroke.prop.strokeM, 0.25);
    EXPECT_EQ(stroke.prop.alpha, 255);
    EXPECT_EQ(stroke.prop.color, 0xff000000u);
    const CMangaVector& poly = object(1);
    // Polygon numbers are taken in pairs and an empty entry is skipped, not read as 0: 1,,2,3
    // gives (1, 2) and (3, 0).
    ASSERT_EQ(poly.points.size(), 2u);
    EXPECT_EQ(poly.points[0].y, 2.0);
    EXPECT_EQ(poly.points[1].x, 3.0);
    EXPECT_EQ(poly.points[1].y, 0.0);
    EXPECT_EQ(poly.prop.color, 0xffff0000u);
    EXPECT_EQ(poly.prop.round, 1);
    EXPECT_EQ(poly.prop.roundRate, 0.3);
    const CMangaVector& frame = object(2);
    // A negative size is turned round so that the same area is covered: x 50 with w -10 becomes x
    // 40 with w 10, and y 5 with h -4 becomes y 1 with h 4.
    EXPECT_EQ(frame.rect, tolv::TRect(40, 1, 10, 4));
    EXPECT_EQ(frame.prop.lineWidth, 3);
    // An alpha that does not convert gives 255 and does not stop the rest of the object from being
    // read.
    EXPECT_EQ(frame.prop.alpha, 255);
    const CMangaVector& unknown = object(3);
    EXPECT_EQ(unknown.prop.kind, 0u);
    EXPECT_EQ(unknown.prop.name, u"n");
    EXPECT_EQ(unknown.prop.visible, 0);
    // The stated alpha 300 does not fit a byte and is not held to 255; it wraps to 300 - 256 = 44.
    EXPECT_EQ(unknown.prop.alpha, 44);
    EXPECT_EQ(unknown.prop.aa, 0);
    EXPECT_EQ(object(4).prop.kind, CMangaVector::kindLine);
    EXPECT_EQ(object(4).prop.roundRate, 0.5);
    EXPECT_TRUE(object(4).points.empty());
    // Without a chunk reader an image object gets no image and stays without a kind.
    EXPECT_EQ(object(5).prop.kind, 0u);
    EXPECT_EQ(object(6).rotation, 0.5);
    // Absent x and y are 0, and the rotation leaves the stored rectangle as it is.
    EXPECT_EQ(object(6).rect, tolv::TRect(0, 0, 9, 8));

    // An object without a kind is written without "type" and reads back as an empty stroke.
    const std::vector<std::vector<std::string>> back = written();
    EXPECT_EQ(back[3], (std::vector<std::string>{"aa=false", "name=n", "visible=false", "alpha=44"}));
    read("<Layer><S aa=\"false\" name=\"n\"/></Layer>");
    EXPECT_EQ(object(0).prop.kind, CMangaVector::kindStroke);
    EXPECT_TRUE(object(0).strokePoints.empty());
    // With no "r" given, the width of a stroke is 0.
    EXPECT_EQ(object(0).prop.lineWidth, 0);
}

TEST_F(VectorObjectsXml, ANumberThatDoesNotConvertKeepsWhatWasReadBeforeIt)
{
    // The name is read before the coordinates and so survives, whereas the kind stays 0 when a
    // coordinate or point fails. The damage ends with that object: the third one is read normally.
    read("<Layer><S type=\"rect\" name=\"a\" x=\"1\" y=\"oops\"/><S type=\"poly\" p=\"1,2,x\"/>"
         "<S type=\"rect\" x=\"4\"/></Layer>");
    ASSERT_EQ(layer->vectors.count(), 3);
    EXPECT_EQ(object(0).prop.name, u"a");
    EXPECT_EQ(object(0).prop.kind, 0u);
    EXPECT_EQ(object(1).prop.kind, 0u);
    EXPECT_EQ(object(2).rect.x, 4);
}

TEST_F(VectorObjectsXml, AtMost1024ObjectsAreRead)
{
    // The last 76 of the 1100 objects are left out without an error, since read() also asserts
    // that reading succeeds.
    std::string xml = "<Layer>";
    for (int i = 0; i < 1100; ++i)
        xml += "<S type=\"rect\" w=\"1\" h=\"1\"/>";
    read(xml + "</Layer>");
    EXPECT_EQ(layer->vectors.count(), 1024);
}

TEST_F(VectorObjectsXml, ImageAndTextObjectsKeepTheirPixelsThroughADocument)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Five plain rectangles come first, so the image has index 5 and the text index 6. The chunk
    // names are thus shown to use the place in the layer and not a count of the images.
    for (int i = 0; i < 5; ++i)
        add()->setRect(i, i, 2, 2);
    tolv::CImageTile<tolv::CImage8> grey;
    ASSERT_TRUE(grey.resize(130, 3));
    // Only the last pixel is set. After loading, its left neighbour must still be 0, so pixels
    // shifted by a column would be noticed.
    grey.setPixel(129, 2, 77);
    CMangaVector* picture = add();
    picture->setImage8(grey, CMangaVector::kindImage);
    picture->setPosition(11, 12);
    picture->prop.dpi = 300;
    picture->prop.repeatY = 2;
    tolv::CImageTile<tolv::CImage1> bits;
    ASSERT_TRUE(bits.resize(5, 4));
    // The same corner check for one bit per pixel, where neighbouring pixels can share a byte.
    bits.setPixel(4, 3, 1);
    CMangaVector* text = add();
    text->setImage1(bits, CMangaVector::kindText);
    text->textStyle.addLine(u"Ab");
    text->prop.name = u"Ab";
    text->setPosition(-3, 9);
    const std::u16string path = kzptest::path16(dir.filePath("objects.kzp"));
    ASSERT_TRUE(tolv::saveKzpFile(page.doc, path, tolv::TSaveOption()));
    const std::vector<uint8_t> bytes = kzptest::readBytes(path);
    // The bytes go into a string so that attribute text can be searched for directly in the saved
    // file; a string can hold the zero bytes of the binary parts.
    const std::string file(bytes.begin(), bytes.end());
    EXPECT_NE(file.find("bin=\"layer0vector5\""), std::string::npos);
    EXPECT_NE(file.find("bin=\"layer0vector6\""), std::string::npos);

    // Loading into a second document ensures that the values checked come from the file and not
    // from the objects built above.
    kzptest::TDocument loaded;
    tolv::TLoadOption option;
    ASSERT_TRUE(tolv::loadKzpFile(loaded.doc, path, nullptr, option, nullptr));
    const tolv::CMangaLayer* back = loaded.doc.getLayer(0);
    ASSERT_EQ(back->vectors.count(), 7);
    EXPECT_EQ(back->vectors.at(4)->rect, tolv::TRect(4, 4, 2, 2));
    const CMangaVector& image = *back->vectors.at(5);
    EXPECT_EQ(image.prop.kind, CMangaVector::kindImage);
    EXPECT_EQ(image.bpp, 8);
    // The position comes from the stored attributes and the size is that of the image, 130 x 3.
    EXPECT_EQ(image.rect, tolv::TRect(11, 12, 130, 3));
    EXPECT_EQ(image.image8.getPixel8(129, 2), 77);
    EXPECT_EQ(image.image8.getPixel8(128, 2), 0);
    EXPECT_EQ(image.prop.dpi, 300);
    EXPECT_EQ(image.prop.repeatY, 2);
    const CMangaVector& words = *back->vectors.at(6);
    // The kind keeps a text object apart from an image, although both carry pixels.
    EXPECT_EQ(words.prop.kind, CMangaVector::kindText);
    EXPECT_EQ(words.bpp, 1);
    EXPECT_EQ(words.rect, tolv::TRect(-3, 9, 5, 4));
    EXPECT_EQ(words.image1.getPixel1(4, 3), 1);
    EXPECT_EQ(words.image1.getPixel1(3, 3), 0);
    EXPECT_EQ(words.prop.name, u"Ab");
    // Without "vectorCount" the counter is the number of objects read.
    EXPECT_EQ(back->getVectorCount(), page.doc.getLayer(0)->getVectorCount());
}

} // namespace
