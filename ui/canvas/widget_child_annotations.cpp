/*
 * Shows the review annotations of a canvas's linked cloud image as marks over the view and keeps
 * them in step with the service. The fetched records sit in cloudAnnotations; rebuildAnnotations
 * turns them into engine marks for the current filter and parent version, and a successful fetch,
 * a filter change and the marking as read all end there. Marks are built only while annotation
 * mode is on and a list is held, and startAnnotationMode sees to both once the document has a
 * cloud version. In the other direction the engine reports a position with candidate marks to a
 * static callback, which finds the canvas and lets the user open one.
 */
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
// The focusId of a canvas with no annotation selected; markAnnotationsRead tests for it before it
// opens a detail again.
constexpr qint64 noAnnotation = -1;

// The values are the numbers the text catalogue is asked with, so an entry can be renamed here but
// not renumbered on its own.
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

CanvasAnnotationCommands::CanvasAnnotationCommands(WidgetChild& owner, tolv::CMangaCanvas& canvas, IHostReview* review)
    : owner_(owner), canvas_(canvas), review_(review), cloudAnnotations(std::make_unique<KesvAnnotationPages>())
{
    // The linked image's annotations: of every version for the filter that shows them all, else of the
    // version the document came from.
    cloudAnnotations->setQuery([this] {
        auto query = std::make_unique<Kesv::AnnotationList>();
        query->setArtworkId(canvas_.document->artworkId);
        // Read when the query function runs, so a filter switched after construction counts. -1
        // asks for all versions; with another filter and parent version 7 the query asks for 7.
        query->setVersionNumber(review_->annotationFilter() == allVersionsFilter ? -1
                                                                                 : canvas_.document->parentVersion);
        return query;
    });
}

// Out of line: the annotation pages are complete only here.
CanvasAnnotationCommands::~CanvasAnnotationCommands() = default;

// Goes further than clearAnnotationDrawing: the fetched records go too, so marks of the image
// being unlinked cannot be built again for the next one. It does not rebuild the view itself.
void CanvasAnnotationCommands::forget()
{
    setAnnotationMode(false);
    resetAnnotationMarks();
    cloudAnnotations->clear();
}

void CanvasAnnotationCommands::setAnnotationMode(bool on)
{
    annotationMode = on;
    tolv::CMangaAnnotation& marks = *canvas_.view->overlay->annotations;
    marks.enabled = on;
    marks.callback = &CanvasAnnotationCommands::annotationMovedCallback;
    // The callback casts this pointer straight back to WidgetChild, so it must be passed as
    // exactly that type: the class has two bases, and a pointer to the second would not survive
    // the trip through void*.
    marks.userData = &owner_;
}

// Empties the engine's marks only. The fetched records stay, so rebuildAnnotations can fill the
// marks again without a request.
void CanvasAnnotationCommands::resetAnnotationMarks()
{
    tolv::CMangaAnnotation& marks = *canvas_.view->overlay->annotations;
    marks.reset();
    marks.list.items.clear();
}

// False for a canvas without a cloud link, so callers need no test of their own for a missing
// image.
bool CanvasAnnotationCommands::canWriteAnnotations() const
{
    return owner_.cloudImage && owner_.cloudImage->hasPermission(Kesv::PermissionRole::writer);
}

// A linked document with parent version 3 and a writer's permission passes without a box. With no
// link, or parent version -1, the user is asked first, and the result is then that of the cloud
// save. A user who may not write to the linked image is refused, even after accepting the first
// box.
bool CanvasAnnotationCommands::requireCloudSaveForAnnotation()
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
    // A canvas without a link skips the permission test, since its image is yet to be made by the
    // save.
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

bool CanvasAnnotationCommands::startAnnotationMode()
{
    if (!requireCloudSaveForAnnotation())
        return false;
    // Dropped before the early return, so starting the mode again while it is on also clears the
    // selection.
    canvas_.view->overlay->annotations->focusId = noAnnotation;
    if (annotationMode)
        return true;
    // The mode goes on before the fetch because rebuildAnnotations, which ends the fetch, does
    // nothing while it is off. A failed fetch turns it off again.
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

void CanvasAnnotationCommands::clearAnnotationDrawing()
{
    setAnnotationMode(false);
    resetAnnotationMarks();
    owner_.rebuildView();
}

// Refreshes only what was fetched before: without a list it returns false and sends nothing.
bool CanvasAnnotationCommands::reloadAnnotations()
{
    return list() && fetchAnnotations();
}

bool CanvasAnnotationCommands::fetchAnnotations()
{
    if (!canWriteAnnotations())
        return false;
    // The marks go before the request, so a failed fetch leaves the canvas without marks.
    resetAnnotationMarks();
    if (!cloudAnnotations->refreshModally(annotationsAccountText(AnnotationsAccountText::loadingAnnotation)))
        return false;
    rebuildAnnotations();
    return true;
}

// Can be null, so the methods here test it before they read records.
Kesv::AnnotationList* CanvasAnnotationCommands::list() const
{
    return cloudAnnotations->records();
}

void CanvasAnnotationCommands::rebuildAnnotations()
{
    if (!list() || !annotationMode)
        return;
    tolv::CMangaAnnotation& marks = *canvas_.view->overlay->annotations;
    resetAnnotationMarks();
    list()->toEngineAnnotations(marks.list, canvas_.document->parentVersion, review_->annotationFilter(),
                                marks.focusId);
    owner_.rebuildView();
}

// A list fetched for one version (a number above 0) lacks the others, so the switch to all
// versions has to fetch again. Otherwise the held records are filtered anew: going from all
// versions to a single one needs no request.
void CanvasAnnotationCommands::onAnnotationFilterChanged()
{
    if (review_->annotationFilter() == allVersionsFilter && list() && list()->versionNumber() > 0)
        reloadAnnotations();
    else
        rebuildAnnotations();
}

void CanvasAnnotationCommands::markAnnotationsRead()
{
    Kesv::AnnotationList* annotations = list();
    if (!canWriteAnnotations() || !annotations)
        return;
    // A second list for the same artwork and version carries the request, so the shown one keeps
    // its records when the call fails.
    Kesv::AnnotationList marked;
    marked.setArtworkId(annotations->artworkId());
    marked.setVersionNumber(annotations->versionNumber());
    KesvAnnotationListMarkBulkProxy proxy(&marked);
    // The read mark reaches up to the newest comment in the list the user has, not up to the
    // current time.
    proxy.setReadAt(annotations->latestCommentedAt());
    if (proxy.runProxyWithDialog(annotationsAccountText(AnnotationsAccountText::loadingAnnotation)) != 1)
        return;
    annotations->clear();
    annotations->append(marked);
    annotations->setFetchedAt(marked.fetchedAt());
    rebuildAnnotations();
    // The records were just replaced, so the selected one is looked up by its id rather than
    // through an older pointer. If it is no longer in the list, nothing opens.
    const qint64 selected = canvas_.view->overlay->annotations->focusId;
    if (selected != noAnnotation)
        if (Kesv::Annotation* annotation = annotations->findById(selected))
            review_->openAnnotationDetail(QPoint(0, 0), owner_.cloudImage.get(), annotation,
                                          canvas_.document->parentVersion);
}

void CanvasAnnotationCommands::onAnnotationChanged(Kesv::Annotation* annotation)
{
    if (!annotationMode || !annotation)
        return;
    tolv::CMangaAnnotation& marks = *canvas_.view->overlay->annotations;
    // Id and source must both match: a mark built from another object with the same id is left
    // alone.
    for (tolv::CMangaAnnotationData& record : marks.list.items)
        if (record.id == annotation->id() && record.source == annotation)
            annotation->toEngineAnnotation(record, canvas_.document->parentVersion);
    marks.reset();
    owner_.rebuildView();
}

void CanvasAnnotationCommands::onAnnotationDeleted(Kesv::Annotation* annotation)
{
    if (!annotationMode || !annotation)
        return;
    // Copied first, because removeById below may destroy the annotation; the pointer must not be
    // read after that.
    const qint64 id = annotation->id();
    tolv::CMangaAnnotation& marks = *canvas_.view->overlay->annotations;
    marks.reset();
    std::erase_if(marks.list.items, [id](const tolv::CMangaAnnotationData& record) { return record.id == id; });
    // The pin goes last: the caller's pointer may be the list's own entry.
    if (Kesv::AnnotationList* annotations = list())
        annotations->removeById(id);
    owner_.rebuildView();
}

void CanvasAnnotationCommands::clearSelectedAnnotation()
{
    canvas_.view->overlay->annotations->focusId = noAnnotation;
}

bool CanvasAnnotationCommands::openAnnotationAt(double x, double y,
                                                const std::vector<tolv::CMangaAnnotationData>& candidates)
{
    if (!owner_.cloudImage || !list())
        return false;
    // The chooser wants pointers to writable records, so it gets copies. The vector does not grow
    // once the pointers are taken, which keeps them valid while the dialog runs.
    std::vector<tolv::CMangaAnnotationData> copies = candidates;
    std::vector<tolv::CMangaAnnotationData*> hits;
    for (tolv::CMangaAnnotationData& candidate : copies)
        hits.push_back(&candidate);
    Kesv::Annotation* chosen = DialogKesvAnnotationList::chooseAnnotation(x, y, hits, &owner_);
    if (!chosen)
        return false;
    canvas_.view->overlay->annotations->focusId = chosen->id();
    owner_.rebuildView();
    // x and y are view positions; dividing by the ratio gives widget positions. At a ratio of 2, x
    // = 301 becomes 150 after the cut to int.
    const double r = owner_.viewRatio();
    review_->openAnnotationDetail(owner_.mapToGlobal(QPoint(int(x / r), int(y / r))), owner_.cloudImage.get(), chosen,
                                  -1);
    return true;
}

bool CanvasAnnotationCommands::isAddingAnnotation() const
{
    return annotationMode && review_->isAnnotationAddChecked();
}

bool CanvasAnnotationCommands::annotationMovedCallback(double x, double y,
                                                       const std::vector<tolv::CMangaAnnotationData>& candidates,
                                                       void* canvas)
{
    auto* child = static_cast<WidgetChild*>(canvas);
    // A canvas that is not the host's current one declines, so no chooser opens for a canvas in
    // the background.
    if (!child || child->parts().host->currentChild() != child)
        return false;
    return child->annotations().openAnnotationAt(x, y, candidates);
}
