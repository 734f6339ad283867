/*
 * Builds the preview in layers on engine images: the dark ground, a checkerboard into which the
 * picture is blended, then the marks. The result becomes a QImage only at the end, so the marks
 * draw straight onto the engine image.
 */
#include "ui/project/version_preview.h"

#include <algorithm>

#include "engine/image/image32.h"
#include "engine/image/qimage_convert.h"
#include "engine/view/manga_annotation.h"

namespace {

constexpr uint32_t previewBackground = 0xFF4A4747;
constexpr uint32_t previewCheckerGrey = 0xFFF0F0F0;
constexpr uint32_t previewCheckerWhite = 0xFFFFFFFF;
// The cells are 8 pixels; the engine's checkerboard takes the period of two cells.
constexpr int32_t previewCheckerPeriod = 2 * 8;
constexpr uint8_t previewOpacity = 255;
constexpr int previewDotsPerInch = 72;

} // namespace

QImage composeVersionPreview(const QImage& picture, QSize view, int margin, tolv::CMangaAnnotation* marks)
{
    const int viewW = view.width();
    const int viewH = view.height();
    if (picture.isNull() || viewW <= 0 || viewH <= 0)
        return {};
    tolv::CImage32 back(viewW, viewH);
    // A size the engine image did not take ends here, before anything is drawn.
    if (back.width != viewW || back.height != viewH)
        return {};
    back.fillRect(0, 0, viewW, viewH, previewBackground);
    const QImage full = picture.convertToFormat(QImage::Format_ARGB32);
    // A 300 x 400 view with a margin of 20 leaves 260 x 360, so a 1000 x 500 picture becomes 260 x
    // 130 and lands at (20, 135). The floor of 1 keeps the target valid when the margins use up
    // the view.
    const QImage scaled = full.scaled(std::max(viewW - 2 * margin, 1), std::max(viewH - 2 * margin, 1),
                                      Qt::KeepAspectRatio, Qt::SmoothTransformation);
    tolv::CImage32 version;
    if (scaled.isNull() || !tolv::fromQImage(scaled, version))
        return {};
    tolv::CImage32 checker(version.width, version.height);
    checker.fillChecker(previewCheckerGrey, previewCheckerWhite, previewCheckerPeriod);
    checker.blendImage(0, 0, version, previewOpacity);
    back.blendImage((viewW - version.width) / 2, (viewH - version.height) / 2, checker, previewOpacity);
    if (marks) {
        // The marks are clustered in the full picture's pixels, hence the scale: 260 / 1000 = 0.26
        // in that example.
        marks->cluster(full.width(), full.height(), double(version.width) / full.width());
        marks->layout(0, 0, viewW, viewH, 0, 1, 1);
        marks->draw(back);
    }
    QImage shown(viewW, viewH, QImage::Format_ARGB32);
    back.toQImage(shown, previewDotsPerInch);
    return shown;
}
