#pragma once

#include <cstdint>

namespace tolv {

class CMangaSnap;

// The page a vector object lies on, as far as the object reads it: its resolution, its size and the
// snap state of its engine. The document implements it; an object without a page measures at the
// default resolution and draws no page-sized content.
class IVectorPage {
public:
    static constexpr uint32_t defaultDpi = 600;

    virtual uint32_t pageDpi() const = 0;
    virtual int32_t pageWidth() const = 0;
    virtual int32_t pageHeight() const = 0;
    // Null when the page has no engine.
    virtual const CMangaSnap* pageSnap() const = 0;

protected:
    // The page is never deleted through this interface.
    ~IVectorPage() = default;
};

} // namespace tolv
