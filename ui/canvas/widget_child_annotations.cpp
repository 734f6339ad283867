#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_handlers.h"

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "engine/view/manga_view.h"
#include "engine/view/manga_view_overlay.h"
#include "ui/canvas/canvas_command_dialogs.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/cloud/dialog_kesv_annotation_list.h"
#include "ui/common/catalog_text.h"
#include "ui/kesv/kesv_annotation_list_proxies.h"
#include "ui/kesv/list_fetch.h"
#include "ui/kesvmodel/kesv_annotation.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_permission_role.h"

namespace {

// The filter that shows the annotations of every version, fetched without a version.
constexpr int allVersionsFilter = 4;
constexpr qint64 noAnnotation = -1;

enum class AnnotationsAccountText {
    cloudSaveNeeded = 8200,
    uploadingWork = 8202,
    annotationNeedsCloudSave = 8210,
    loadingAnnotation = 8314,
};
enum class AnnotationsMessageText { cannotContinue = 9300, permissionDenied = 9301 };

constexpr auto annotationsAccountText = catalogText<&AppContext::accountText, AnnotationsAccountText>;
constexpr auto annotationsMessageText = catalogText<&AppContext::messageText, AnnotationsMessageText>;

} // namespace

// The linked image's annotations, which come whole.
class KesvAnnotationPages : public KesvPagedListModel<Kesv::AnnotationList> {
public:
    KesvAnnotationPages() : KesvPagedListModel(nullptr) {}
};

WidgetChildAnnotations::WidgetChildAnnotations(WidgetChild& owner, tolv::CMangaCanvas& canvas, IHostReview* review)
    : owner_(owner), canvas_(canvas), review_(review), cloudAnnotations(std::make_unique<KesvAnnotationPages>())
{
    // The linked image's annotations: of every version for the filter that shows them all, else of the
    // version the document came from.
    cloudAnnotations->setQuery([this] {
        auto query = std::make_unique<Kesv::AnnotationList>();
        query->setArtworkId(canvas_.document->artworkId);
        query->setVersionNumber(review_->annotationFilter() == allVersionsFilter ? -1
                                                                                 : canvas_.document->parentVersion);
        return query;
    });
}

// Out of line: the annotation pages are complete only here.
WidgetChildAnnotations::~WidgetChildAnnotations() = default;

void WidgetChildAnnotations::forget()
{
    setAnnotationMode(false);
    resetAnnotationMarks();
    cloudAnnotations->clear();
}

void WidgetChildAnnotations::setAnnotationMode(bool on)
{
    annotationMode = on;
    tolv::CMangaAnnotation& marks = *canvas_.view->overlay->annotations;
    marks.enabled = on;
    marks.callback = &WidgetChild::annotationMovedCallback;
    marks.userData = &owner_;
}

void WidgetChildAnnotations::resetAnnotationMarks()
{
    tolv::CMangaAnnotation& marks = *canvas_.view->overlay->annotations;
    marks.reset();
    marks.list.items.clear();
}

bool WidgetChildAnnotations::canWriteAnnotations() const
{
    return owner_.cloudImage && owner_.cloudImage->hasPermission(Kesv::PermissionRole::writer);
}

bool WidgetChildAnnotations::requireCloudSaveForAnnotation()
{
    bool saved = true;
    if (!owner_.cloudImage || canvas_.document->parentVersion < 0) {
        TCanvasBoxRequest box;
        box.icon = QMessageBox::Warning;
        box.text = annotationsAccountText(AnnotationsAccountText::cloudSaveNeeded);
        box.informativeText = annotationsAccountText(AnnotationsAccountText::annotationNeedsCloudSave);
        box.buttons = QMessageBox::Ok | QMessageBox::Cancel;
        if (showCanvasBox(box) != QMessageBox::Ok)
            return false;
        saved = false;
    }
    if (!owner_.cloudImage || canWriteAnnotations()) {
        if (saved)
            return true;
        return runCloudSaveWait(owner_, annotationsAccountText(AnnotationsAccountText::uploadingWork));
    }
    TCanvasBoxRequest box;
    box.icon = QMessageBox::Warning;
    box.text = annotationsMessageText(AnnotationsMessageText::cannotContinue);
    box.informativeText = annotationsMessageText(AnnotationsMessageText::permissionDenied);
    box.buttons = QMessageBox::Ok;
    showCanvasBox(box);
    return false;
}

bool WidgetChildAnnotations::startAnnotationMode()
{
    if (!requireCloudSaveForAnnotation())
        return false;
    canvas_.view->overlay->annotations->focusId = noAnnotation;
    if (annotationMode)
        return true;
    setAnnotationMode(true);
    if (list()) {
        rebuildAnnotations();
        return true;
    }
    if (!fetchAnnotations()) {
        setAnnotationMode(false);
        return false;
    }
    return true;
}

void WidgetChildAnnotations::clearAnnotationDrawing()
{
    setAnnotationMode(false);
    resetAnnotationMarks();
    owner_.rebuildView();
}

bool WidgetChildAnnotations::reloadAnnotations()
{
    return list() && fetchAnnotations();
}

bool WidgetChildAnnotations::fetchAnnotations()
{
    if (!canWriteAnnotations())
        return false;
    resetAnnotationMarks();
    if (!cloudAnnotations->refreshModally(annotationsAccountText(AnnotationsAccountText::loadingAnnotation)))
        return false;
    rebuildAnnotations();
    return true;
}

Kesv::AnnotationList* WidgetChildAnnotations::list() const
{
    return cloudAnnotations->records();
}

void WidgetChildAnnotations::rebuildAnnotations()
{
    if (!list() || !annotationMode)
        return;
    tolv::CMangaAnnotation& marks = *canvas_.view->overlay->annotations;
    resetAnnotationMarks();
    list()->toEngineAnnotations(marks.list, canvas_.document->parentVersion, review_->annotationFilter(),
                                marks.focusId);
    owner_.rebuildView();
}

void WidgetChildAnnotations::onAnnotationFilterChanged()
{
    if (review_->annotationFilter() == allVersionsFilter && list() && list()->versionNumber() > 0)
        reloadAnnotations();
    else
        rebuildAnnotations();
}

void WidgetChildAnnotations::markAnnotationsRead()
{
    Kesv::AnnotationList* annotations = list();
    if (!canWriteAnnotations() || !annotations)
        return;
    Kesv::AnnotationList marked;
    marked.setArtworkId(annotations->artworkId());
    marked.setVersionNumber(annotations->versionNumber());
    KesvAnnotationListMarkBulkProxy proxy(&marked);
    proxy.setReadAt(annotations->latestCommentedAt());
    if (proxy.runProxyWithDialog(annotationsAccountText(AnnotationsAccountText::loadingAnnotation)) != 1)
        return;
    annotations->clear();
    annotations->append(marked);
    annotations->setFetchedAt(marked.fetchedAt());
    rebuildAnnotations();
    const qint64 selected = canvas_.view->overlay->annotations->focusId;
    if (selected != noAnnotation)
        if (Kesv::Annotation* annotation = annotations->findById(selected))
            review_->openAnnotationDetail(QPoint(0, 0), owner_.cloudImage.get(), annotation,
                                          canvas_.document->parentVersion);
}

void WidgetChildAnnotations::onAnnotationChanged(Kesv::Annotation* annotation)
{
    if (!annotationMode || !annotation)
        return;
    tolv::CMangaAnnotation& marks = *canvas_.view->overlay->annotations;
    for (tolv::CMangaAnnotationData& record : marks.list.items)
        if (record.id == annotation->id() && record.source == annotation)
            annotation->toEngineAnnotation(record, canvas_.document->parentVersion);
    marks.reset();
    owner_.rebuildView();
}

void WidgetChildAnnotations::onAnnotationDeleted(Kesv::Annotation* annotation)
{
    if (!annotationMode || !annotation)
        return;
    const qint64 id = annotation->id();
    tolv::CMangaAnnotation& marks = *canvas_.view->overlay->annotations;
    marks.reset();
    std::erase_if(marks.list.items, [id](const tolv::CMangaAnnotationData& record) { return record.id == id; });
    // The pin goes last: the caller's pointer may be the list's own entry.
    if (Kesv::AnnotationList* annotations = list())
        annotations->removeById(id);
    owner_.rebuildView();
}

void WidgetChildAnnotations::clearSelectedAnnotation()
{
    canvas_.view->overlay->annotations->focusId = noAnnotation;
}

bool WidgetChildAnnotations::openAnnotationAt(double x, double y,
                                              const std::vector<tolv::CMangaAnnotationData>& candidates)
{
    if (!owner_.cloudImage || !list())
        return false;
    std::vector<tolv::CMangaAnnotationData> copies = candidates;
    std::vector<tolv::CMangaAnnotationData*> hits;
    for (tolv::CMangaAnnotationData& candidate : copies)
        hits.push_back(&candidate);
    Kesv::Annotation* chosen = DialogKesvAnnotationList::chooseAnnotation(x, y, hits, &owner_);
    if (!chosen)
        return false;
    canvas_.view->overlay->annotations->focusId = chosen->id();
    owner_.rebuildView();
    const double r = owner_.viewRatio();
    review_->openAnnotationDetail(owner_.mapToGlobal(QPoint(int(x / r), int(y / r))), owner_.cloudImage.get(), chosen,
                                  -1);
    return true;
}

bool WidgetChild::requireCloudSaveForAnnotation()
{
    return annotations_->requireCloudSaveForAnnotation();
}
bool WidgetChild::startAnnotationMode()
{
    return annotations_->startAnnotationMode();
}
void WidgetChild::clearAnnotationDrawing()
{
    annotations_->clearAnnotationDrawing();
}
bool WidgetChild::isAnnotationMode() const
{
    return annotations_->isAnnotationMode();
}
void WidgetChild::rebuildAnnotations()
{
    annotations_->rebuildAnnotations();
}
bool WidgetChild::reloadAnnotations()
{
    return annotations_->reloadAnnotations();
}
void WidgetChild::markAnnotationsRead()
{
    annotations_->markAnnotationsRead();
}
void WidgetChild::onAnnotationFilterChanged()
{
    annotations_->onAnnotationFilterChanged();
}
void WidgetChild::onAnnotationChanged(Kesv::Annotation* annotation)
{
    annotations_->onAnnotationChanged(annotation);
}
void WidgetChild::onAnnotationDeleted(Kesv::Annotation* annotation)
{
    annotations_->onAnnotationDeleted(annotation);
}
void WidgetChild::clearSelectedAnnotation()
{
    annotations_->clearSelectedAnnotation();
}
Kesv::AnnotationList* WidgetChild::cloudAnnotations() const
{
    return annotations_->list();
}

bool WidgetChild::openAnnotationAt(double x, double y, const std::vector<tolv::CMangaAnnotationData>& candidates)
{
    return annotations_->openAnnotationAt(x, y, candidates);
}

bool WidgetChild::annotationMovedCallback(double x, double y, const std::vector<tolv::CMangaAnnotationData>& candidates,
                                          void* canvas)
{
    auto* child = static_cast<WidgetChild*>(canvas);
    if (!child || child->host_->currentChild() != child)
        return false;
    return child->annotations_->openAnnotationAt(x, y, candidates);
}
