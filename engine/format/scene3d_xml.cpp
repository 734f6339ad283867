/*
 * Stores a 3D scene object as XML and builds it again from that XML. Writing goes from the view
 * rectangle and camera flags to the name counters, the view and then one element per scene object,
 * whose "type" word decides which size attributes follow. Reading takes the same path, with a
 * fresh scene made first so that there is something to fill. The view helpers serve both the
 * scene's own camera and camera objects, so both have one format. No conversion error is caught
 * here: a bad number leaves readScene3DXml at once, and the elements after it stay unread.
 */
#include "engine/format/scene3d_xml.h"

#include <algorithm>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "engine/base/bool_text.h"
#include "engine/base/number_text.h"
#include "engine/base/numeric.h"
#include "engine/codec/attribute_number.h"
#include "engine/codec/xml_attribute.h"
#include "engine/format/xml_number_text.h"
#include "engine/vector/manga_vector.h"

namespace tolv {

namespace {

double sceneDouble(const TiXmlElement* element, const char* name)
{
    return textToDouble(xmlAttributeString(element, name));
}

int sceneInt(const TiXmlElement* element, const char* name)
{
    return textToInt(xmlAttributeString(element, name));
}

// Counts that size a mesh or the grid drawn on every face: a file may hold any number, but more
// parts than this are finer than any screen shows and would only stall the drawing.
constexpr int sceneMaxParts = 1000;

// Limits a count from the file to 0 through 1000: "5000" becomes 1000 and "-3" becomes 0. Text
// that is no number still raises the conversion error.
int sceneCount(const TiXmlElement* element, const char* name)
{
    return std::clamp(sceneInt(element, name), 0, sceneMaxParts);
}

void sceneSetDouble(TiXmlElement& element, const char* name, double value)
{
    element.SetAttribute(name, formatDouble(value));
}

// Writes target, distance, rotation and angle but no eye position, because sceneReadView has the
// camera work that out again. An attribute added here needs its counterpart there.
void sceneWriteView(TiXmlElement& element, const TCamera3DParams& view)
{
    sceneSetDouble(element, "ax", view.target.x);
    sceneSetDouble(element, "ay", view.target.y);
    sceneSetDouble(element, "az", view.target.z);
    sceneSetDouble(element, "distance", view.distance);
    sceneSetDouble(element, "rx", view.rx);
    sceneSetDouble(element, "ry", view.ry);
    sceneSetDouble(element, "rz", view.rz);
    sceneSetDouble(element, "angle", view.angle);
}

// The view attributes into a camera that starts from its current values; "rz" only when given.
void sceneReadView(const TiXmlElement* element, CMangaCamera3D& camera)
{
    camera.target = TVector3(sceneDouble(element, "ax"), sceneDouble(element, "ay"), sceneDouble(element, "az"));
    camera.distance = sceneDouble(element, "distance");
    camera.rx = sceneDouble(element, "rx");
    camera.ry = sceneDouble(element, "ry");
    camera.angle = sceneDouble(element, "angle");
    // A view without "rz" keeps the value the camera came with, so the attribute is tested for
    // text before it is converted.
    if (!xmlAttributeString(element, "rz").empty())
        camera.rz = sceneDouble(element, "rz");
    // Comes after the last field is set, so the eye follows from the complete new view and not
    // from a mix of old and new values.
    camera.updateEye();
}

// Writes vertices first and then faces, which refer to vertices by index. A triangle becomes
// num="3" with idx0 to idx2, a quad num="4" with idx0 to idx3. InsertEndChild stores a copy, so
// each element is filled completely before it is inserted into its parent.
void sceneWriteMesh(TiXmlElement& element, const CMangaObject3D& object)
{
    TiXmlElement vertices("Vertices");
    for (const TVertex3D& v : object.vertices) {
        TiXmlElement vertex("Vertex");
        sceneSetDouble(vertex, "x", v.position.x);
        sceneSetDouble(vertex, "y", v.position.y);
        sceneSetDouble(vertex, "z", v.position.z);
        vertices.InsertEndChild(vertex);
    }
    element.InsertEndChild(vertices);
    TiXmlElement mesh("Mesh");
    for (const TFace3D& f : object.faces) {
        TiXmlElement face("Face");
        face.SetAttribute("num", intToString(f.count));
        for (int32_t i = 0; i < f.count; ++i)
            face.SetAttribute("idx" + std::to_string(i), intToString(f.index[size_t(i)]));
        mesh.InsertEndChild(face);
    }
    element.InsertEndChild(mesh);
}

// Writes the type word with the sizes of that kind, then what kinds share. The attributes x, y and
// z carry different fields from kind to kind, so a reader has to look at "type" before it can use
// them. A new kind needs a case here and a branch in sceneReadObject.
void sceneWriteObject(TiXmlElement& element, const CMangaObject3D& object)
{
    switch (object.kind) {
    case CMangaObject3D::kindCamera:
        element.SetAttribute("type", "camera");
        sceneWriteView(element, object.camera);
        element.SetAttribute("defaultCamera", boolToString(object.defaultCamera));
        break;
    case CMangaObject3D::kindBox:
        element.SetAttribute("type", "box");
        sceneSetDouble(element, "x", object.boxSize.x);
        sceneSetDouble(element, "y", object.boxSize.y);
        sceneSetDouble(element, "z", object.boxSize.z);
        break;
    case CMangaObject3D::kindRoof:
        element.SetAttribute("type", "roof");
        sceneSetDouble(element, "x", object.roofWidth);
        sceneSetDouble(element, "y", object.roofHeight);
        sceneSetDouble(element, "z", object.roofDepth);
        sceneSetDouble(element, "m", object.roofRidge);
        break;
    case CMangaObject3D::kindStairway:
        element.SetAttribute("type", "stairway");
        sceneSetDouble(element, "x", object.stairWidth);
        sceneSetDouble(element, "y", object.stairRise);
        sceneSetDouble(element, "z", object.stairRun);
        element.SetAttribute("n", intToString(object.stairSteps));
        break;
    case CMangaObject3D::kindPlane:
        element.SetAttribute("type", "plane_xz");
        sceneSetDouble(element, "x", object.planeWidth);
        sceneSetDouble(element, "z", object.planeDepth);
        element.SetAttribute("stage", boolToString(object.stage));
        break;
    case CMangaObject3D::kindMesh:
        element.SetAttribute("type", "obj");
        sceneSetDouble(element, "x", object.meshSize.x);
        sceneSetDouble(element, "y", object.meshSize.y);
        sceneSetDouble(element, "z", object.meshSize.z);
        sceneWriteMesh(element, object);
        break;
    // An unknown kind gets no "type" attribute but still its placement, name and colour; on
    // reading, no shape is then set for it.
    default:
        break;
    }
    // A camera has already written its view under rx, ry and rz. Writing the placement as well
    // would replace those values, since an element holds one value per attribute name.
    if (object.kind != CMangaObject3D::kindCamera) {
        sceneSetDouble(element, "px", object.position.x);
        sceneSetDouble(element, "py", object.position.y);
        sceneSetDouble(element, "pz", object.position.z);
        sceneSetDouble(element, "rx", object.rx);
        sceneSetDouble(element, "ry", object.ry);
        sceneSetDouble(element, "rz", object.rz);
        element.SetAttribute("divlong", intToString(object.divLong));
        element.SetAttribute("divshort", intToString(object.divShort));
    }
    xmlSetAttributeW(&element, "name", object.name);
    element.SetAttribute("visible", boolToString(object.visible));
    // Only the low 24 bits are stored, as six hex digits: 0xff336699 becomes the digits 336699.
    // The reader puts the opaque alpha byte back.
    element.SetAttribute("color", hexString(object.color & 0xffffffu, 6));
    element.SetAttribute("billboard", boolToString(object.billboard));
}

// Collects vertices and faces in local lists and hands them over in one setMesh call. A number
// that fails to convert therefore leaves before the object has received any part of the mesh.
void sceneReadMesh(const TiXmlElement* element, CMangaObject3D& object)
{
    const double x = sceneDouble(element, "x");
    const double y = sceneDouble(element, "y");
    const double z = sceneDouble(element, "z");
    CVertexList3D vertices;
    if (const TiXmlElement* list = element->FirstChildElement("Vertices"))
        for (const TiXmlElement* v : xmlChildElements(list, "Vertex"))
            vertices.addPointVertex(sceneDouble(v, "x"), sceneDouble(v, "y"), sceneDouble(v, "z"));
    CFaceList3D faces;
    if (const TiXmlElement* list = element->FirstChildElement("Mesh"))
        for (const TiXmlElement* f : xmlChildElements(list, "Face")) {
            const std::string num = xmlAttributeString(f, "num");
            // The count is compared as text, so just "3" and "4" pass and the index loop runs
            // three or four times. A face with any other count is dropped and the next one is
            // read.
            if (num != "3" && num != "4")
                continue;
            TFace3D& face = faces.addFace();
            face.count = num == "4" ? 4 : 3;
            for (int32_t i = 0; i < face.count; ++i)
                face.index[size_t(i)] = sceneInt(f, ("idx" + std::to_string(i)).c_str());
        }
    object.setMesh(vertices, faces, x, y, z);
}

// Fills an object just added to the scene. Name and flags are read before the sizes, so they are
// kept when a size fails to convert. A missing "visible" or "billboard" leaves the value the
// object came with.
void sceneReadObject(const TiXmlElement* element, CMangaObject3D& object)
{
    const std::string colour = xmlAttributeString(element, "color");
    const uint32_t rgb = colour.empty() ? 0xff000000u : hexToInt(colour);
    object.name = xmlAttributeWString(element, "name");
    if (!xmlAttributeString(element, "visible").empty())
        object.visible = stringToBool(xmlAttributeString(element, "visible")) ? 1 : 0;
    if (!xmlAttributeString(element, "billboard").empty())
        object.billboard = stringToBool(xmlAttributeString(element, "billboard")) ? 1 : 0;
    const std::string type = xmlAttributeString(element, "type");
    if (type == "camera") {
        // Starts from a new camera, so a missing "rz" takes that camera's initial value. Its
        // parameters are then passed to the object in one piece.
        CMangaCamera3D camera;
        sceneReadView(element, camera);
        object.setCamera(camera.params());
        object.defaultCamera = stringToBool(xmlAttributeString(element, "defaultCamera")) ? 1 : 0;
        // Leaves before the shared placement below: for a camera, rx, ry and rz are the view's
        // rotation and must not be read as the object's own.
        return;
    }
    if (type == "box")
        object.setBox(sceneDouble(element, "x"), sceneDouble(element, "y"), sceneDouble(element, "z"));
    else if (type == "roof")
        object.setRoof(sceneDouble(element, "x"), sceneDouble(element, "y"), sceneDouble(element, "z"),
                       sceneDouble(element, "m"));
    else if (type == "stairway")
        object.setStairway(sceneDouble(element, "x"), sceneDouble(element, "y"), sceneDouble(element, "z"),
                           sceneCount(element, "n"));
    else if (type == "plane_xz") {
        object.setPlane(sceneDouble(element, "x"), sceneDouble(element, "z"), 1, 1);
        if (!xmlAttributeString(element, "stage").empty())
            object.stage = stringToBool(xmlAttributeString(element, "stage")) ? 1 : 0;
    } else if (type == "obj")
        sceneReadMesh(element, object);
    // Read after the shape is set, so the values from the file are the last ones written to these
    // fields.
    object.position = TVector3(sceneDouble(element, "px"), sceneDouble(element, "py"), sceneDouble(element, "pz"));
    object.rx = sceneDouble(element, "rx");
    object.ry = sceneDouble(element, "ry");
    object.rz = sceneDouble(element, "rz");
    // The divisions go through the same limit as the stair steps, so a huge number in a file
    // cannot stall the drawing.
    object.divLong = sceneCount(element, "divlong");
    object.divShort = sceneCount(element, "divshort");
    // Forces the alpha byte to opaque: "336699" gives 0xff336699, and an element without "color"
    // gives black, 0xff000000.
    object.color = rgb | 0xff000000u;
}

} // namespace

void writeScene3DXml(TiXmlElement* element, const CMangaVector& object)
{
    element->SetAttribute("type", "3d");
    element->SetAttribute("x", numberText(object.rect.x));
    element->SetAttribute("y", numberText(object.rect.y));
    element->SetAttribute("w", numberText(object.rect.w));
    element->SetAttribute("h", numberText(object.rect.h));
    element->SetAttribute("culling", boolToString(object.camera3D.culling));
    element->SetAttribute("shadowing", boolToString(object.camera3D.shadowing));
    // The scene may be null. The counters are then written as 0 and "Objects" stays empty, so the
    // element has the same three children either way.
    const CMangaScene3D* scene = object.scene.get();
    TiXmlElement counters("ObjectCount");
    counters.SetAttribute("camera", intToString(scene ? scene->cameraCounter : 0));
    counters.SetAttribute("box", intToString(scene ? scene->boxCounter : 0));
    counters.SetAttribute("plane", intToString(scene ? scene->planeCounter : 0));
    counters.SetAttribute("roof", intToString(scene ? scene->roofCounter : 0));
    counters.SetAttribute("stairway", intToString(scene ? scene->stairwayCounter : 0));
    element->InsertEndChild(counters);
    TiXmlElement camera("Camera");
    sceneWriteView(camera, object.camera3D.params());
    element->InsertEndChild(camera);
    TiXmlElement objects("Objects");
    // The scene pointer is tested before objectCount in every round, which lets the loop run zero
    // times for an object without a scene.
    for (int32_t i = 0; scene && i < scene->objectCount(); ++i) {
        TiXmlElement item("Object");
        sceneWriteObject(item, *scene->objectAt(i));
        objects.InsertEndChild(item);
    }
    element->InsertEndChild(objects);
}

void readScene3DXml(const TiXmlElement* element, CMangaVector& object)
{
    // Has to come first: it gives the object the scene that is dereferenced below, and the
    // object's present name is passed along.
    object.setScene3D(object.prop.name);
    // The rectangle is read as doubles and narrowed through saturateToInt32, because a plain cast
    // of a double outside the int32 range has no defined result.
    object.rect = TRect(saturateToInt32(sceneDouble(element, "x")), saturateToInt32(sceneDouble(element, "y")),
                        saturateToInt32(sceneDouble(element, "w")), saturateToInt32(sceneDouble(element, "h")));
    object.camera3D.culling = stringToBool(xmlAttributeString(element, "culling")) ? 1 : 0;
    object.camera3D.shadowing = stringToBool(xmlAttributeString(element, "shadowing")) ? 1 : 0;
    CMangaScene3D& scene = *object.scene;
    // Each of the three children may be missing; the new scene or the camera then keeps the values
    // it has.
    if (const TiXmlElement* counters = element->FirstChildElement("ObjectCount")) {
        scene.cameraCounter = sceneInt(counters, "camera");
        scene.boxCounter = sceneInt(counters, "box");
        scene.planeCounter = sceneInt(counters, "plane");
        scene.roofCounter = sceneInt(counters, "roof");
        scene.stairwayCounter = sceneInt(counters, "stairway");
    }
    if (const TiXmlElement* camera = element->FirstChildElement("Camera"))
        sceneReadView(camera, object.camera3D);
    if (const TiXmlElement* objects = element->FirstChildElement("Objects"))
        for (const TiXmlElement* item : xmlChildElements(objects, "Object")) {
            int32_t index = -1;
            // When addObject gives no object, the item is skipped and the loop goes on with the
            // next one.
            if (CMangaObject3D* created = scene.addObject(index))
                sceneReadObject(item, *created);
        }
    // Runs once, after the last object has been added, when the list has its final length.
    scene.normalizeCurrent();
}

} // namespace tolv
