// An annotation list reply of the service, turned into marks for a version and drawn and clicked as the version
// preview does. The first bytes choose the picture size, the preview size and the version; whatever the
// reply holds (positions far off the page, unknown states, empty comment lists), every mark group refers
// only to records that exist, every placed mark lies inside the view, and a click hands over only members
// of the list.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/image/image32.h"
#include "engine/view/manga_annotation.h"
#include "ui/kesv/kesv_api_envelope.h"
#include "ui/kesvmodel/kesv_annotation.h"

namespace {

constexpr size_t headerBytes = 4;

bool fuzzClickCallback(double, double, const std::vector<tolv::CMangaAnnotationData>& group, void* listSize)
{
    if (group.size() > *static_cast<size_t*>(listSize))
        std::abort();
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < headerBytes)
        return 0;
    const int32_t pictureW = 1 + data[0] * 16;
    const int32_t pictureH = 1 + data[1] * 16;
    const int32_t viewW = 64 + data[2];
    const int version = data[3] % 8 - 1;
    const QByteArray bytes(reinterpret_cast<const char*>(data + headerBytes), qsizetype(size - headerBytes));
    Kesv::AnnotationList list(9, version);
    list.importFromJson(parseApiEnvelope(bytes).body);

    tolv::CMangaAnnotation marks;
    marks.enabled = true;
    marks.offscreenPlacement = 3;
    for (int i = 0; i < 5; ++i)
        marks.icons.push_back(std::make_unique<tolv::CImage32>(16, 16));
    list.toEngineAnnotations(marks.list, version, -1, -1);
    size_t listSize = marks.list.items.size();
    marks.callback = &fuzzClickCallback;
    marks.userData = &listSize;

    const int32_t viewH = viewW * 3 / 4;
    const double scale = double(viewW) / pictureW;
    marks.cluster(pictureW, pictureH, scale);
    marks.layout(0, 0, viewW, viewH, 0, 1, 1);
    for (const auto& group : marks.clusterGroups)
        for (int32_t index : group)
            if (index < 0 || size_t(index) >= listSize)
                std::abort();
    for (const auto& point : marks.markPositions) {
        const bool placed = point.x > 0 && point.y > 0;
        if (placed && (point.x > viewW || point.y > viewH))
            std::abort();
    }
    tolv::CImage32 view(viewW, viewH);
    marks.draw(view);
    for (const auto& point : marks.markPositions)
        marks.click(point.x, point.y + marks.markSize * 0.9);
    marks.click(marks.offscreenX, marks.offscreenY);
    return 0;
}
