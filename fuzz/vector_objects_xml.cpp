// Vector object lists from outside: the "S" children of the input's root element are read into a
// vector layer (no chunks), written back and read again. Reading never fails, at most 1024 objects
// are kept, and what was written reads back as the same number of objects with the same kinds
// (an object without a kind reads back as a stroke). Every 3D scene read is drawn on screen and hit
// tested, whatever its meshes name.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <tinyxml.h>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/format/vector_objects_xml.h"
#include "engine/format/xml_part_parse.h"
#include "engine/page/manga_settings.h"
#include "engine/vector/manga_vector.h"

namespace {

void vectorXmlFuzzCheck(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (size_t(1) << 18))
        return 0;
    TiXmlDocument parsed;
    if (!tolv::parseXmlPart(data, size, parsed) || !parsed.RootElement())
        return 0;
    tolv::TMangaSettings settings;
    tolv::CMangaDocument document{nullptr, &settings};
    vectorXmlFuzzCheck(document.clearToEmpty(64, 64));
    int32_t index = -1;
    tolv::CMangaLayer* layer = document.addVectorLayer(index, false);
    vectorXmlFuzzCheck(tolv::readVectorObjectsXml(*layer, parsed.RootElement(), nullptr, "p", nullptr));
    vectorXmlFuzzCheck(layer->vectors.count() <= 1024);
    TiXmlElement written("Layer");
    vectorXmlFuzzCheck(tolv::writeVectorObjectsXml(*layer, &written, nullptr, "p"));
    tolv::CMangaLayer* again = document.addVectorLayer(index, false);
    vectorXmlFuzzCheck(tolv::readVectorObjectsXml(*again, &written, nullptr, "p", nullptr));
    vectorXmlFuzzCheck(again->vectors.count() == layer->vectors.count());
    for (int32_t i = 0; i < layer->vectors.count(); ++i) {
        const uint32_t kind = layer->vectors.at(i)->prop.kind;
        const uint32_t back = again->vectors.at(i)->prop.kind;
        vectorXmlFuzzCheck(back == (kind == 0 ? tolv::CMangaVector::kindStroke : kind));
    }
    tolv::CImage32 screen(64, 48);
    for (int32_t i = 0; i < layer->vectors.count(); ++i) {
        tolv::CMangaVector& object = *layer->vectors.at(i);
        if (object.prop.kind != tolv::CMangaVector::kindScene3D)
            continue;
        tolv::TVectorRenderParam param;
        param.finalOutput = 0;
        param.showHandles = 1;
        param.scaleX = param.scaleY = 0.1;
        tolv::CMangaVector::render(object, screen, param, tolv::TVectorRenderCache(), -1);
        const int32_t hit = object.camera3D.hitTest(tolv::TRect(0, 0, 64, 48), 32, 24);
        vectorXmlFuzzCheck(hit >= -1 && hit < (object.scene ? object.scene->objectCount() : 0));
    }
    return 0;
}
