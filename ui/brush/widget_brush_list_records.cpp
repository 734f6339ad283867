#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <algorithm>

#include "app/app_context.h"
#include "engine/base/begin_wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/document/side_document.h"
#include "engine/image/qimage_convert.h"
#include "engine/paint/safe_brush_file_name.h"
#include "ui/brush/widget_brush_list.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvasfiles/document_formats.h"

namespace {

// The per-user folders of the files brush records name, ending in "/"; empty without a host.
QString brushRecordFolder(const IHostSettings* host, const char* name)
{
    return host ? host->dataFolder() + QLatin1String(name) + QLatin1Char('/') : QString();
}

// How many records name the file.
int64_t brushFileUsers(const std::vector<tolv::TBrushInfo>& brushes, std::u16string tolv::TBrushInfo::*file,
                       const std::u16string& name)
{
    return std::count_if(brushes.begin(), brushes.end(), [&](const tolv::TBrushInfo& b) { return b.*file == name; });
}

// Deletes the file of a bare name in the folder; names that could reach elsewhere delete nothing.
void deleteBrushFile(const QString& folder, const std::u16string& name)
{
    if (folder.isEmpty() || !tolv::isBareBrushFileName(name))
        return;
    const QString path = folder + QString::fromStdU16String(name);
    // A read-only file is made writable first.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    QFile::remove(path);
}

struct TDefaultBrush {
    int catalog; // 0 the brush list's texts, 1 the brush editor's
    int textId;
    uint32_t kind;
    double size;
    uint8_t sizeByPressure;
    uint8_t opacityByPressure;
    double minimumRatio;
    uint8_t fade;
    double opacity;
    int32_t edgeWidth; // parameter 0, or -1 to leave it
};

constexpr TDefaultBrush defaultBrushes[] = {
    {0, 0, tolv::kBrushPen, 15, 1, 0, 0.0, 0, 1.0, -1},   {0, 10, tolv::kBrushPen, 15, 1, 0, 0.0, 1, 1.0, -1},
    {0, 1, tolv::kBrushPen, 10, 1, 1, 0.3, 0, 1.0, -1},   {0, 3, tolv::kBrushEraser, 8.5, 1, 1, 0.6, 0, 1.0, -1},
    {1, 33, tolv::kBrushEdge, 15, 1, 0, 0.2, 0, 1.0, 40}, {0, 2, tolv::kBrushAir, 50, 1, 1, 0.8, 0, 0.2, -1},
    {0, 2, tolv::kBrushAir, 100, 1, 1, 0.8, 0, 0.2, -1},  {0, 4, tolv::kBrushWaterColor, 80, 1, 1, 0.5, 0, 0.7, -1},
    {0, 5, tolv::kBrushBlur, 80, 1, 1, 0.8, 0, 1.0, -1},  {0, 6, tolv::kBrushSmudge, 50, 1, 0, 0.0, 0, 1.0, -1},
};

} // namespace

QString WidgetBrushList::tipFolder() const
{
    return brushRecordFolder(host_().role<IHostSettings>(), "brush_bitmap");
}

QString WidgetBrushList::scriptFolder() const
{
    return brushRecordFolder(host_().role<IHostSettings>(), "brush_script");
}

void WidgetBrushList::removeBrush(int index)
{
    if (index < 0 || index >= int(brushes.size()))
        return;
    const tolv::TBrushInfo& brush = brushes[size_t(index)];
    if (brush.usesTipImage() && brushFileUsers(brushes, &tolv::TBrushInfo::tipFile, brush.tipFile) == 1)
        deleteBrushFile(tipFolder(), brush.tipFile);
    if (brush.kind == tolv::kBrushScript
        && brushFileUsers(brushes, &tolv::TBrushInfo::scriptFile, brush.scriptFile) == 1)
        deleteBrushFile(scriptFolder(), brush.scriptFile);
    // The records move: nothing may point at them until the active one is applied again.
    releaseEngineBrush();
    brushes.erase(brushes.begin() + index);
    view.setActive(-1);
    selectBrush(0);
    relayout();
    applyActiveBrush();
    saveBrushes();
}

void WidgetBrushList::loadTipImages(tolv::TBrushInfo& brush)
{
    tips_.clearExtraTips();
    brush.tips = &tips_;
    tolv::CImage32 image;
    const QString folder = tipFolder();
    const QString path = folder + QString::fromStdU16String(brush.tipFile);
    if (folder.isEmpty() || !tolv::isBareBrushFileName(brush.tipFile)) {
        tips_.setTip(&image, 0);
        return;
    }
    if (QFileInfo(path).suffix().toLower() == QLatin1String("kzp")) {
        loadMultiTips(path, brush.kind == tolv::kBrushRibbon);
        return;
    }
    tolv::beginWaitCursor();
    QImage loaded(path);
    tolv::endWaitCursor();
    if (!loaded.isNull()) {
        if (loaded.depth() != 32)
            loaded = loaded.convertToFormat(QImage::Format_ARGB32);
        tolv::fromQImage(loaded, image);
    }
    tips_.setTip(&image, 0);
}

void WidgetBrushList::loadMultiTips(const QString& path, bool wholeLayers)
{
    // Each raster layer with something on it is one tip, in layer order; the document is read
    // with a snap state and settings of its own, so reading it changes nothing the canvases use.
    tolv::CImage32 empty;
    tips_.setTip(&empty, 0);
    const TDocumentFormats& formats = documentFormats();
    if (!formats.loadNative)
        return;
    tolv::TSideDocument side;
    tolv::CMangaDocument& document = side.document;
    tolv::beginWaitCursor();
    tolv::TLoadOption report;
    const bool loaded = formats.loadNative(document, path, report);
    tolv::endWaitCursor();
    if (!loaded)
        return;
    int32_t slot = 0;
    for (int32_t i = 0; i < document.layers.count() && slot < tolv::TBrushTipSet::kSlots; ++i) {
        tolv::CImage32 image;
        if (document.getLayer(i)->renderToTipImage(image, !wholeLayers))
            tips_.setTip(&image, slot++);
    }
}

void WidgetBrushList::appendDefaultBrushes()
{
    AppContext& context = AppContext::instance();
    for (const TDefaultBrush& d : defaultBrushes) {
        tolv::TBrushInfo brush;
        brush.setBasics(d.size, d.sizeByPressure, d.opacityByPressure, d.minimumRatio);
        brush.setKind(d.kind);
        const QString name = d.catalog == 0 ? context.brushListText(d.textId) : context.brushEditText(d.textId);
        brush.name = name.toStdU16String();
        brush.iriNuki = d.fade;
        brush.alpha = d.opacity;
        if (d.edgeWidth >= 0)
            brush.params.value[0] = d.edgeWidth;
        brushes.push_back(brush);
    }
}
