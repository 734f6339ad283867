/*
 * Checks how a 3D scene is written as an "S" element of type "3d" and read back from it. Scenes
 * are built in memory or given as XML text, passed through the writer and reader for vector
 * objects, and compared as attribute lists or as fields. The fixture holds the document that
 * receives the layers, so an object that was read can be inspected after its XML is gone. Between
 * them the tests fix the attribute order, a full round trip, the values taken for absent
 * attributes, and the limits put on large numbers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "engine/codec/xml_parser_text.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/format/scene3d_xml.h"
#include "engine/format/vector_objects_xml.h"
#include "engine/vector/manga_vector.h"
#include "tests/engine/format/kzp_test_files.h"

namespace {

using tolv::CMangaObject3D;
using tolv::CMangaVector;

// Joins each attribute as "name=value" in stored order, so a single comparison catches a wrong
// value, a changed order and an extra or missing attribute.
std::vector<std::string> sceneAttributes(const TiXmlElement* element)
{
    std::vector<std::string> list;
    for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next())
        list.push_back(std::string(a->Name()) + "=" + a->Value());
    return list;
}

struct Scene3DXml : ::testing::Test {
    // A fatal failure here makes gtest skip the test body, so no test runs on a document that
    // could not be set up.
    void SetUp() override { ASSERT_TRUE(page.doc.clearToEmpty(800, 600)); }

    tolv::CMangaLayer* layer()
    {
        int32_t index = -1;
        return page.doc.addVectorLayer(index, false);
    }

    // Reads the children of the XML root into a new layer and returns the first object. Each call
    // adds its own layer, so a second read does not mix with the first. No chunk reader is passed,
    // which is enough because a scene is held entirely in the XML.
    const CMangaVector& read(const std::string& xml)
    {
        const std::vector<char> text = tolv::xmlParserText(xml);
        TiXmlDocument parsed;
        parsed.Parse(text.data());
        tolv::CMangaLayer* target = layer();
        tolv::readVectorObjectsXml(*target, parsed.RootElement(), nullptr, "p", nullptr);
        return *target->vectors.at(0);
    }

    kzptest::TDocument page;
};

TEST_F(Scene3DXml, AnEmptySceneWritesItsViewCountersAndCamera)
{
    tolv::CMangaLayer* target = layer();
    int32_t index = -1;
    CMangaVector* object = target->vectors.appendNew(index);
    object->setScene3D(u"3D");
    object->setPosition(10, -20);
    // The counter is stored on its own and not derived from the object list: box=3 is written
    // although the scene holds no box.
    object->scene->boxCounter = 3;
    TiXmlElement parent("Layer");
    ASSERT_TRUE(tolv::writeVectorObjectsXml(*target, &parent, nullptr, "p"));
    const TiXmlElement* s = parent.FirstChildElement("S");
    ASSERT_NE(s, nullptr);
    // Only the position was set, so the 640 x 480 window is the size a new scene starts with.
    EXPECT_EQ(sceneAttributes(s),
              (std::vector<std::string>{"aa=false", "name=3D", "visible=true", "alpha=255", "type=3d", "x=10", "y=-20",
                                        "w=640", "h=480", "culling=false", "shadowing=true"}));
    EXPECT_EQ(sceneAttributes(s->FirstChildElement("ObjectCount")),
              (std::vector<std::string>{"camera=0", "box=3", "plane=0", "roof=0", "stairway=0"}));
    EXPECT_EQ(
        sceneAttributes(s->FirstChildElement("Camera")),
        (std::vector<std::string>{"ax=0", "ay=0", "az=0", "distance=600", "rx=-0.523599", "ry=0", "rz=0", "angle=90"}));
    // The list element is written even for a scene without objects, so it must exist and be empty.
    const TiXmlElement* objects = s->FirstChildElement("Objects");
    ASSERT_NE(objects, nullptr);
    EXPECT_EQ(objects->FirstChildElement(), nullptr);
}

TEST_F(Scene3DXml, EveryObjectKindComesBackAndACameraIsNotLeftCurrent)
{
    tolv::CMangaLayer* target = layer();
    int32_t index = -1;
    CMangaVector* object = target->vectors.appendNew(index);
    object->setDocument(&page.doc);
    object->setScene3D(u"Scene");
    object->camera3D.culling = 1;
    // Differs from the 77 given to the camera object below, so a mix-up of the scene's own view
    // with a stored camera would show.
    object->camera3D.distance = 321;
    tolv::CMangaScene3D& scene = *object->scene;
    CMangaObject3D* stage = scene.addObject(index);
    stage->setPlane(364, 273, 1, 1);
    stage->stage = 1;
    stage->name = u"Stage";
    stage->color = 0xffd0d0d0u;
    stage->divLong = 4;
    CMangaObject3D* box = scene.addObject(index);
    box->setBox(100, 50, 25);
    box->position = tolv::TVector3(1.5, 2, -3);
    box->ry = 0.25;
    box->billboard = 1;
    scene.addObject(index)->setRoof(100, 20, 30, 0.5);
    scene.addObject(index)->setStairway(100, 20, 20, 5);
    // The corners span 10 units on each axis and the requested size is 20, so the scale checked
    // after reading is 20 / 10 = 2. The face uses three corners; its fourth index is filler.
    scene.addObject(index)->setMesh({{0, 0, 0}, {10, 10, 10}, {0, 10, 0}}, {{3, {0, 1, 2, 0}}}, 20, 20, 20);
    tolv::TCamera3DParams view;
    view.distance = 77;
    view.angle = 45;
    scene.addObject(index)->setCamera(view);
    TiXmlElement parent("Layer");
    ASSERT_TRUE(tolv::writeVectorObjectsXml(*target, &parent, nullptr, "p"));
    TiXmlPrinter printer;
    parent.Accept(&printer);

    const CMangaVector& back = read(printer.Str());
    EXPECT_EQ(back.prop.kind, CMangaVector::kindScene3D);
    EXPECT_EQ(back.prop.name, u"Scene");
    EXPECT_EQ(back.rect, tolv::TRect(0, 0, 640, 480));
    EXPECT_EQ(back.camera3D.culling, 1);
    EXPECT_EQ(back.camera3D.distance, 321.0);
    ASSERT_NE(back.scene, nullptr);
    const tolv::CMangaScene3D& read = *back.scene;
    // Fatal on purpose, because the checks below index the list up to 5.
    ASSERT_EQ(read.objectCount(), 6);
    // The camera is the last object read, at index 5, yet the current index ends at 0. In the next
    // test the last object is not a camera, and its index 3 stays current.
    EXPECT_EQ(read.objects.currentIndex(), 0);
    EXPECT_EQ(read.objectAt(0)->kind, CMangaObject3D::kindPlane);
    EXPECT_EQ(read.objectAt(0)->stage, 1);
    EXPECT_EQ(read.objectAt(0)->name, u"Stage");
    EXPECT_EQ(read.objectAt(0)->color, 0xffd0d0d0u);
    EXPECT_EQ(read.objectAt(0)->divLong, 4);
    EXPECT_EQ(read.objectAt(1)->boxSize.y, 50.0);
    EXPECT_EQ(read.objectAt(1)->position.z, -3.0);
    EXPECT_EQ(read.objectAt(1)->ry, 0.25);
    EXPECT_EQ(read.objectAt(1)->billboard, 1);
    EXPECT_EQ(read.objectAt(2)->kind, CMangaObject3D::kindRoof);
    EXPECT_EQ(read.objectAt(2)->roofRidge, 0.5);
    EXPECT_EQ(read.objectAt(3)->stairSteps, 5);
    // Ten faces for five steps show that the geometry is there as well as the step count.
    EXPECT_EQ(read.objectAt(3)->faces.size(), 10u);
    EXPECT_EQ(read.objectAt(4)->kind, CMangaObject3D::kindMesh);
    EXPECT_EQ(read.objectAt(4)->vertices.size(), 3u);
    EXPECT_EQ(read.objectAt(4)->faces.size(), 1u);
    EXPECT_EQ(read.objectAt(4)->meshScale.x, 2.0);
    EXPECT_EQ(read.objectAt(5)->kind, CMangaObject3D::kindCamera);
    EXPECT_EQ(read.objectAt(5)->camera.distance, 77.0);
    EXPECT_EQ(read.objectAt(5)->camera.angle, 45.0);
}

TEST_F(Scene3DXml, ReadingTakesTheStatedDefaults)
{
    // Of the three faces only the middle one is kept: the first claims 5 corners, and the last
    // refers to vertex 3 while the vertices are numbered 0 to 2.
    const CMangaVector& object =
        read("<Layer><S type=\"3d\" x=\"5\" culling=\"true\">"
             "<Camera ax=\"1\" distance=\"50\" angle=\"60\"/>"
             "<Objects>"
             "<Object type=\"box\" x=\"1\" y=\"2\" z=\"3\" color=\"00FF00\"/>"
             "<Object type=\"camera\" color=\"00FF00\" defaultCamera=\"true\"/>"
             "<Object type=\"obj\" x=\"20\" y=\"20\" z=\"20\"><Vertices><Vertex/><Vertex x=\"10\" y=\"10\" z=\"10\"/>"
             "<Vertex x=\"10\"/></Vertices><Mesh><Face num=\"5\" idx0=\"0\"/><Face num=\"3\" idx0=\"0\" idx1=\"1\""
             " idx2=\"2\"/><Face num=\"3\" idx0=\"0\" idx1=\"1\" idx2=\"3\"/></Mesh></Object>"
             "<Object type=\"cone\" name=\"odd\"/>"
             "</Objects></S></Layer>");
    // Absent sizes read as 0, so the new scene's 640 x 480 does not remain.
    EXPECT_EQ(object.rect, tolv::TRect(5, 0, 0, 0));
    EXPECT_EQ(object.camera3D.culling, 1);
    // Absent shadowing reads as off, although a new scene writes it as true.
    EXPECT_EQ(object.camera3D.shadowing, 0);
    EXPECT_EQ(object.camera3D.target.x, 1.0);
    EXPECT_EQ(object.camera3D.distance, 50.0);
    // Absent rx also reads as 0 and does not keep the -0.523599 a new scene starts with.
    EXPECT_EQ(object.camera3D.rx, 0.0);
    const tolv::CMangaScene3D& scene = *object.scene;
    ASSERT_EQ(scene.objectCount(), 4);
    // Reading a box does not raise the counter; without an ObjectCount element it is 0.
    EXPECT_EQ(scene.boxCounter, 0);
    EXPECT_EQ(scene.objectAt(0)->color, 0xff00ff00u);
    EXPECT_EQ(scene.objectAt(0)->divLong, 0);
    // The stated colour is not applied to a camera: the XML gives 00FF00, but the object has
    // opaque red.
    EXPECT_EQ(scene.objectAt(1)->color, 0xffff0000u);
    EXPECT_EQ(scene.objectAt(1)->defaultCamera, 1);
    // Absent view values of a stored camera read as 0.
    EXPECT_EQ(scene.objectAt(1)->camera.rx, 0.0);
    EXPECT_EQ(scene.objectAt(1)->camera.distance, 0.0);
    ASSERT_EQ(scene.objectAt(2)->faces.size(), 1u);
    EXPECT_EQ(scene.objectAt(2)->meshScale.y, 2.0);
    // An object of unknown type is not dropped. It keeps its place in the list and its name, with
    // kind 0 and, as no colour is given, opaque black.
    EXPECT_EQ(scene.objectAt(3)->kind, 0u);
    EXPECT_EQ(scene.objectAt(3)->name, u"odd");
    EXPECT_EQ(scene.objectAt(3)->color, 0xff000000u);
    EXPECT_EQ(scene.objects.currentIndex(), 3);
}

TEST_F(Scene3DXml, AbsentRzKeepsTheCameraTurnAndAScenesNumbersMustConvert)
{
    // Here "S" is the root itself, because readScene3DXml takes the scene element and not its
    // parent.
    const std::vector<char> text = tolv::xmlParserText(
        "<S type=\"3d\"><Camera distance=\"9\"/><Objects><Object type=\"box\" rz=\"\"/></Objects></S>");
    TiXmlDocument parsed;
    parsed.Parse(text.data());
    CMangaVector object;
    // Set before reading to a value other than 0, so that keeping it can be told apart from
    // reading an absent rz as 0.
    object.camera3D.rz = 0.7;
    tolv::readScene3DXml(parsed.RootElement(), object);
    EXPECT_EQ(object.camera3D.rz, 0.7);
    EXPECT_EQ(object.camera3D.distance, 9.0);
    // The rotation of an object differs from that of the view: its empty rz gives 0.
    EXPECT_EQ(object.scene->objectAt(0)->rz, 0.0);
    // A size that does not convert keeps what was read before it: the new scene's 640 x 480.
    const CMangaVector& bad = read("<Layer><S type=\"3d\" w=\"ten\"/><S type=\"rect\" w=\"3\"/></Layer>");
    EXPECT_EQ(bad.prop.kind, CMangaVector::kindScene3D);
    EXPECT_EQ(bad.rect, tolv::TRect(0, 0, 640, 480));
}

TEST_F(Scene3DXml, OutsizedCountsAndSizesAreHeldToWhatCanBeDrawn)
{
    // Steps and grid divisions are held to 0 .. 1000, a window beyond the int range to its ends.
    const CMangaVector& object =
        read("<Layer><S type=\"3d\" x=\"-1e30\" w=\"1e30\" h=\"4e9\"><Objects>"
             "<Object type=\"stairway\" x=\"10\" y=\"1\" z=\"1\" n=\"2000000000\" divlong=\"99999\" divshort=\"-4\"/>"
             "<Object type=\"box\" x=\"1\" y=\"1\" z=\"1\" divlong=\"1000\" divshort=\"7\"/>"
             "</Objects></S></Layer>");
    // -1e30 goes to the lower end; 1e30 and 4e9 both exceed 2147483647 and go to the upper end.
    // The absent y is 0.
    EXPECT_EQ(object.rect, tolv::TRect(INT32_MIN, 0, INT32_MAX, INT32_MAX));
    const CMangaObject3D& stairs = *object.scene->objectAt(0);
    EXPECT_EQ(stairs.stairSteps, 1000);
    // The limit has to apply before the steps are built: 1000 steps with 8 vertices each make
    // 8000, where the stated two billion would ask for 16 billion.
    EXPECT_EQ(stairs.vertices.size(), 8000u);
    EXPECT_EQ(stairs.divLong, 1000);
    EXPECT_EQ(stairs.divShort, 0);
    // 1000 is the last value allowed and passes unchanged.
    EXPECT_EQ(object.scene->objectAt(1)->divLong, 1000);
    EXPECT_EQ(object.scene->objectAt(1)->divShort, 7);
}

} // namespace
