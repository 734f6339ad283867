/*
 * Stacks the brush list over its button row and turns dropped files into brushes. The list and the
 * row reach this panel's services through the panel, so they see what is handed over after
 * construction. A drop goes from the event to local paths and on to importFiles, which checks the
 * native documents, appends the brushes, and then lays the list out, applies the active brush and
 * updates the buttons.
 */
#include "ui/panels/widget_brush.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMimeData>
#include <QScrollBar>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app/app_context.h"
#include "engine/format/brush_file.h"
#include "engine/paint/brush_info.h"
#include "ui/brush/widget_brush_list.h"
#include "ui/canvas/widget_central.h"
#include "ui/panels/dialog_brush_edit.h"
#include "ui/panels/panel_canvas.h"
#include "ui/panels/widget_brush_bottom.h"

namespace {

const QString brushDropTip = QStringLiteral("png");
const QString brushDropDocument = QStringLiteral("kzp");
const QString brushDropFile = QStringLiteral("kzb");
const QString brushDropScript = QStringLiteral("bs");
// "To add as a brush\ndrop it here."
constexpr int brushDropHintText = 1705;
constexpr int brushPanelMargin = 2;

// Only what follows the last dot, in lower case: "Ink.PNG" gives "png", so the comparisons with
// the constants above ignore case.
QString brushDropSuffix(const QString& path)
{
    return QFileInfo(path).suffix().toLower();
}

} // namespace

WidgetBrush::WidgetBrush(QWidget* parent) : WidgetFileDroppableBase(parent)
{
    // The host is fetched by a callback, because no services have been handed yet while this
    // constructor runs.
    list = new WidgetBrushList([this] { return WidgetBrushList::THost(panelServices().host); }, this);
    list->brushEditor = [this](tolv::TBrushInfo& brush) { return runBrushEditDialog(brush, window()); };
    list->groundColour = [this] {
        const WidgetCentral* central = panelServices().central;
        // Without a document area the colour is an invalid QColor.
        return central ? central->mdiArea->background().color() : QColor();
    };
    bottom = new WidgetBrushBottom(list, this);
    bottom->takeServicesFrom(*this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(brushPanelMargin, brushPanelMargin, brushPanelMargin, brushPanelMargin);
    layout->setSpacing(0);
    layout->addWidget(list, 100);
    layout->addWidget(bottom, 1);
    applyMinimumHeight();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    setAcceptDrops(true);
}

void WidgetBrush::onUiPixelRatioChanged()
{
    list->drawGearIcon();
    bottom->onUiPixelRatioChanged();
    applyMinimumHeight();
}

void WidgetBrush::applyMinimumHeight()
{
    const QMargins margins = layout()->contentsMargins();
    // The division turns the view's row height into the logical pixels that widget sizes use: a
    // row of 45 at a ratio of 2 gives 22.5, rounded up to 23 so that its last line is not cut off.
    const int row = int(std::ceil(list->view.rowHeight() / list->view.devicePixelRatio()));
    const int shown = std::max(row, list->scrollBar->sizeHint().height());
    setMinimumHeight(margins.top() + shown + bottom->minimumSizeHint().height() + margins.bottom());
}

void WidgetBrush::changeEvent(QEvent* event)
{
    WidgetFileDroppableBase::changeEvent(event);
    // Either change can alter the size hints of the scroll bar and the button row, from which the
    // minimum height is made.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        applyMinimumHeight();
}

bool WidgetBrush::canDropMimeData(const QMimeData* mimeData) const
{
    return carriesLocalFileWithSuffix(mimeData, {brushDropDocument, brushDropTip, brushDropFile, brushDropScript});
}

QString WidgetBrush::dropHintText() const
{
    return AppContext::instance().miscText(brushDropHintText);
}

void WidgetBrush::dragEnterEvent(QDragEnterEvent* event)
{
    WidgetFileDroppableBase::dragEnterEvent(event);
    event->accept();
}

void WidgetBrush::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = takeDroppedUrls(event);
    QStringList paths;
    for (const QUrl& url : urls)
        paths << url.toLocalFile();
    importFiles(paths);
}

void WidgetBrush::importFiles(const QStringList& paths)
{
    // One document that cannot become a brush abandons the whole drop.
    for (const QString& path : paths) {
        // Checked in a pass of its own, before this method copies or appends anything, so that a
        // document refused late in the drop leaves no brushes from the files ahead of it.
        if (brushDropSuffix(path) == brushDropDocument && !list->checkDocumentBrush(path, true))
            return;
    }
    const std::u16string tipFolder = list->tipFolder().toStdU16String();
    for (const QString& path : paths) {
        const QString suffix = brushDropSuffix(path);
        if (suffix == brushDropTip || suffix == brushDropDocument) {
            // An empty name skips this file only; the paths after it are still tried.
            const QString tipName = list->copyTipImageFile(path);
            if (tipName.isEmpty())
                continue;
            // A picture whose copy failed still gives a brush, naming the missing copy.
            tolv::TBrushInfo brush;
            // The brush is named by the part before the first dot, so "soft.round.png" gives a
            // brush called "soft".
            brush.initBitmapBrush(tipName.toStdU16String(), QFileInfo(path).baseName().toStdU16String());
            list->brushes.push_back(brush);
        } else if (suffix == brushDropFile) {
            // A brush file that does not read still gives the record as far as it was filled.
            tolv::TBrushInfo brush;
            tolv::readBrushFile(path.toStdU16String(), brush, tipFolder);
            list->brushes.push_back(brush);
        } else if (suffix == brushDropScript) {
            list->importScriptBrush(path);
        }
        list->repaint();
    }
    // Appending may have moved the record the paint state points at.
    list->relayout();
    list->applyActiveBrush();
    bottom->updatePanel();
}
