#pragma once

#include <cstdint>
#include <vector>

namespace tolv {

// One review annotation pinned to the page. The position is a fraction of the document size so
// that it survives a change of canvas size; source is the cloud object the record was made from.
class CMangaAnnotationData {
public:
    CMangaAnnotationData() = default;
    CMangaAnnotationData(int64_t id, double x, double y, uint64_t state, void* source)
        : id(id), x(x), y(y), state(state), source(source)
    {
    }
    virtual ~CMangaAnnotationData() = default;
    CMangaAnnotationData(const CMangaAnnotationData&) = default;
    CMangaAnnotationData& operator=(const CMangaAnnotationData&) = default;

    // Each fraction held to 0..1.
    void setPosition(double fx, double fy);
    void setPositionFromCanvas(double cx, double cy, int32_t w, int32_t h);
    // Document pixels, or (-1, -1) when the stored position lies outside the page.
    void canvasPosition(int32_t w, int32_t h, double& outX, double& outY) const;

    int64_t id = -1;
    double x = -1;
    double y = -1;
    // 2 inactive, 3 active, 4 active with unread comments; 0 shows nothing.
    uint64_t state = 0;
    void* source = nullptr; // not owned
};

// The annotations of one document in the host's order. The host also clears and appends to
// items directly.
class CMangaAnnotationList {
public:
    virtual ~CMangaAnnotationList() = default;

    // The first record with the id, or null.
    CMangaAnnotationData* find(int64_t id);
    // Removes every record with the id; the others keep their order.
    void remove(int64_t id);

    std::vector<CMangaAnnotationData> items;
};

} // namespace tolv
