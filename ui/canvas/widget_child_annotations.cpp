#include "ui/canvas/widget_child.h"

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "engine/view/manga_view.h"
#include "engine/view/manga_view_overlay.h"
#include "ui/canvas/canvas_command_dialogs.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/cloud/dialog_kesv_annotation_list.h"
#include "ui/kesv/kesv_annotation_list_proxies.h"
#include "ui/kesvmodel/kesv_annotation.h"
#include "ui/kesvmodel/kesv_image.h"

namespace {

constexpr int writerRole = 2;
// The filter that shows the annotations of every version, fetched without a version.
constexpr int allVersionsFilter = 4;
constexpr qint64 noAnnotation = -1;

} // namespace

void WidgetChild::setAnnotationMode(bool on)
{
    annotationMode = on;
    tolv::CMangaAnnotation& marks = *canvas.view->overlay->annotations;
    marks.enabled = on;
    marks.callback = &WidgetChild::annotationMovedCallback;
    marks.userData = this;
}

void WidgetChild::resetAnnotationMarks()
{
    tolv::CMangaAnnotation& marks = *canvas.view->overlay->annotations;
    marks.reset();
    marks.list.items.clear();
}

bool WidgetChild::canWriteAnnotations() const
{
    return cloudImage && cloudImage->hasPermission(writerRole);
}

bool WidgetChild::requireCloudSaveForAnnotation()
{
    const AppContext& context = AppContext::instance();
    bool saved = true;
    if (!cloudImage || canvas.document->parentVersion < 0) {
        TCanvasBoxRequest box;
        box.icon = QMessageBox::Warning;
        box.text = context.accountText(8200);
        box.informativeText = context.accountText(8210);
        box.buttons = QMessageBox::Ok | QMessageBox::Cancel;
        if (showCanvasBox(box) != QMessageBox::Ok)
            return false;
        saved = false;
    }
    if (!cloudImage || canWriteAnnotations()) {
        if (saved)
            return true;
        return runCloudSaveWait(*this, context.accountText(8202));
    }
    TCanvasBoxRequest box;
    box.icon = QMessageBox::Warning;
    box.text = context.messageText(9300);
    box.informativeText = context.messageText(9301);
    box.buttons = QMessageBox::Ok;
    showCanvasBox(box);
    return false;
}

bool WidgetChild::startAnnotationMode()
{
    if (!requireCloudSaveForAnnotation())
        return false;
    canvas.view->overlay->annotations->focusId = noAnnotation;
    if (annotationMode)
        return true;
    setAnnotationMode(true);
    if (cloudAnnotations) {
        rebuildAnnotations();
        return true;
    }
    cloudAnnotations = std::make_unique<Kesv::AnnotationList>();
    if (!reloadAnnotations()) {
        setAnnotationMode(false);
        return false;
    }
    return true;
}

void WidgetChild::clearAnnotationDrawing()
{
    setAnnotationMode(false);
    resetAnnotationMarks();
    rebuildView();
}

bool WidgetChild::reloadAnnotations()
{
    if (!canWriteAnnotations() || !cloudAnnotations)
        return false;
    resetAnnotationMarks();
    cloudAnnotations->clear();
    cloudAnnotations->setArtworkId(canvas.document->artworkId);
    cloudAnnotations->setVersionNumber(host_->annotationFilter() == allVersionsFilter ? -1
                                                                                    : canvas.document->parentVersion);
    KesvResourceListFetchProxy proxy(cloudAnnotations.get());
    if (proxy.runProxyWithDialog(AppContext::instance().accountText(8314)) != 1)
        return false;
    rebuildAnnotations();
    return true;
}

void WidgetChild::rebuildAnnotations()
{
    if (!cloudAnnotations || !annotationMode)
        return;
    tolv::CMangaAnnotation& marks = *canvas.view->overlay->annotations;
    resetAnnotationMarks();
    cloudAnnotations->toEngineAnnotations(marks.list, canvas.document->parentVersion, host_->annotationFilter(),
                                          marks.focusId);
    rebuildView();
}

void WidgetChild::onAnnotationFilterChanged()
{
    if (host_->annotationFilter() == allVersionsFilter && cloudAnnotations && cloudAnnotations->versionNumber() > 0)
        reloadAnnotations();
    else
        rebuildAnnotations();
}

void WidgetChild::markAnnotationsRead()
{
    if (!canWriteAnnotations() || !cloudAnnotations)
        return;
    Kesv::AnnotationList marked;
    marked.setArtworkId(cloudAnnotations->artworkId());
    marked.setVersionNumber(cloudAnnotations->versionNumber());
    KesvAnnotationListMarkBulkProxy proxy(&marked);
    proxy.setReadAt(cloudAnnotations->latestCommentedAt());
    if (proxy.runProxyWithDialog(AppContext::instance().accountText(8314)) != 1)
        return;
    cloudAnnotations->clear();
    cloudAnnotations->append(marked);
    cloudAnnotations->setFetchedAt(marked.fetchedAt());
    rebuildAnnotations();
    const qint64 selected = canvas.view->overlay->annotations->focusId;
    if (selected != noAnnotation)
        if (Kesv::Annotation* annotation = cloudAnnotations->findById(selected))
            host_->openAnnotationDetail(QPoint(0, 0), cloudImage.get(), annotation, canvas.document->parentVersion);
}

void WidgetChild::onAnnotationChanged(Kesv::Annotation* annotation)
{
    if (!annotationMode || !annotation)
        return;
    tolv::CMangaAnnotation& marks = *canvas.view->overlay->annotations;
    for (tolv::CMangaAnnotationData& record : marks.list.items)
        if (record.id == annotation->id() && record.source == annotation)
            annotation->toEngineAnnotation(record, canvas.document->parentVersion);
    marks.reset();
    rebuildView();
}

void WidgetChild::onAnnotationDeleted(Kesv::Annotation* annotation)
{
    if (!annotationMode || !annotation)
        return;
    const qint64 id = annotation->id();
    tolv::CMangaAnnotation& marks = *canvas.view->overlay->annotations;
    marks.reset();
    std::erase_if(marks.list.items, [id](const tolv::CMangaAnnotationData& record) { return record.id == id; });
    // The pin goes last: the caller's pointer may be the list's own entry.
    if (cloudAnnotations)
        cloudAnnotations->removeById(id);
    rebuildView();
}

void WidgetChild::clearSelectedAnnotation()
{
    canvas.view->overlay->annotations->focusId = noAnnotation;
}

bool WidgetChild::openAnnotationAt(double x, double y, const std::vector<tolv::CMangaAnnotationData>& candidates)
{
    if (!cloudImage || !cloudAnnotations)
        return false;
    std::vector<tolv::CMangaAnnotationData> copies = candidates;
    std::vector<tolv::CMangaAnnotationData*> hits;
    for (tolv::CMangaAnnotationData& candidate : copies)
        hits.push_back(&candidate);
    Kesv::Annotation* chosen = DialogKesvAnnotationList::chooseAnnotation(x, y, hits, this);
    if (!chosen)
        return false;
    canvas.view->overlay->annotations->focusId = chosen->id();
    rebuildView();
    const double r = viewRatio();
    host_->openAnnotationDetail(mapToGlobal(QPoint(int(x / r), int(y / r))), cloudImage.get(), chosen, -1);
    return true;
}

bool WidgetChild::annotationMovedCallback(double x, double y, const std::vector<tolv::CMangaAnnotationData>& candidates,
                                          void* canvas)
{
    auto* child = static_cast<WidgetChild*>(canvas);
    if (!child || child->host_->currentChild() != child)
        return false;
    return child->openAnnotationAt(x, y, candidates);
}
