/*
 * Fills the zoom table when a settings record is made, and limits or defaults single values as
 * they are stored or read.
 */
#include "engine/page/manga_settings.h"

#include <algorithm>

namespace tolv {

namespace {

constexpr uint32_t kSettingsDefaultDpi = 600;

} // namespace

TMangaSettings::TMangaSettings()
{
    resetZoomSteps();
}

void TMangaSettings::resetZoomSteps()
{
    // Below 1 two interleaved halving series; from 1 on every second step doubles.
    static constexpr double kAboveOne[] = {1, 1.5, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64};
    zoomSteps.clear();
    zoomSteps.reserve(25);
    // Runs from 1/64, 0.02078125 up to 0.5, 0.665: twelve levels that with the thirteen from 1
    // upwards make 25. Doubling both series together keeps the list ascending.
    for (int i = 0; i < 6; ++i) {
        const double scale = static_cast<double>(1 << i);
        zoomSteps.push_back(0.015625 * scale);
        zoomSteps.push_back(0.02078125 * scale);
    }
    zoomSteps.insert(zoomSteps.end(), std::begin(kAboveOne), std::end(kAboveOne));
}

int32_t TMangaSettings::validPixelGridMajor() const
{
    return std::max(pixelGridMajor, 1);
}

int32_t TMangaSettings::setRotateStep(int32_t degrees)
{
    return rotateStep = std::clamp(degrees, kMinRotateStep, kMaxRotateStep);
}

uint32_t TMangaSettings::setClipboardDpi(uint32_t dpi)
{
    return newCanvasDpi = dpi == 0 ? kSettingsDefaultDpi : dpi;
}

void TMangaSettings::getPastePosition(int32_t& x, int32_t& y, const CMangaDocument* document) const
{
    // The null test matters while nothing has been copied: a null document would otherwise match a
    // null clipSource and take the kept offsets.
    const bool sameSource = document != nullptr && document == clipSource;
    x = sameSource ? clipOffsetX : 0;
    y = sameSource ? clipOffsetY : 0;
}

} // namespace tolv
