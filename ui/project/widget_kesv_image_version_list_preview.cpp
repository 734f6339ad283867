/*
 * Loads a cloud image, shows the selected version's preview and keeps the annotation marks over it
 * in step with the annotation list. A fetch of the image leads on to its annotations or its
 * versions; a selected version then gets its marks built first and its picture second, from the
 * cache or by a download that fills the cache. Drawing goes through drawPreview, which composes
 * picture and marks for the current size of the view. A click takes the opposite path, from view
 * coordinates through the overlay to the hit marks and on to the detail panel. Marks point at
 * records of the annotation list, so they are dropped before those records go.
 */
#include "ui/project/widget_kesv_image_version_list.h"

#include <QFile>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolButton>

#include <vector>

#include "app/app_context.h"
#include "engine/geometry/canvas_size.h"
#include "engine/view/manga_annotation.h"
#include "ui/canvas/annotation_mark_icons.h"
#include "ui/cloud/dialog_kesv_annotation_list.h"
#include "ui/kesv/bounded_picture.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_call.h"
#include "ui/kesv/kesv_file_download_proxy.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesvmodel/kesv_annotation.h"
#include "ui/kesvmodel/kesv_file.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_version_list.h"
#include "ui/panels/widget_kesv_annotation_detail.h"
#include "ui/project/kesv_image_graphics_view.h"
#include "ui/project/version_preview.h"

namespace {

// Both the start of a preview download and its removal use this key, so a new selection finds the
// download of the one before.
const QString previewDownloadKey = QStringLiteral("DialogKesvImageVersionList::selectVersion()");
// A page's picture is no larger than a canvas, and its pixels are held to 64 Mpx: a download that
// claims more is not decoded.
constexpr TPictureBounds previewPictureBounds{KesvFileDownloadProxy::maxFileBytes, tolv::maxCanvasSide,
                                              qint64(64) << 20};
constexpr int loadingAnnotationText = 8314;
// Every annotation active at the version, none kept beyond the filter.
constexpr int annotationsOfVersion = -1;
constexpr qint64 noFocusedAnnotation = -1;
// The width the annotation pane is widened to when the marks are switched on and it is narrower
// than this.
constexpr int annotationPaneWidth = 200;

// Gives a null image when the file cannot be opened.
QImage readPreviewPicture(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decodeBoundedPicture(file, previewPictureBounds);
}

} // namespace

// Changes only the icons and the mark size; drawPreview reads the size, so the preview follows at
// its next draw.
void WidgetKesvImageVersionList::onUiPixelRatioChanged()
{
    // The main window's ratio, as the context gives it for no widget: the list may not be shown yet.
    annotationOverlay_->markSize =
        loadAnnotationMarkIcons(*annotationOverlay_, AppContext::instance().devicePixelRatio(nullptr));
}

// Leaves enabled and focusId as they are; callers that need them changed set them themselves.
void WidgetKesvImageVersionList::resetOverlay()
{
    annotationOverlay_->reset();
    annotationOverlay_->list.items.clear();
}

// The panel lets go of the annotation before the copy is retired, and the copy is kept, not freed.
// With nothing shown, no entry is added.
void WidgetKesvImageVersionList::releaseAnnotationDetail()
{
    widget_annotationDetail->setAnnotation(nullptr, nullptr, -1);
    if (shownAnnotation_)
        retiredAnnotations_.push_back(std::move(shownAnnotation_));
}

// Marks first, records second: each mark's source points into the list that clear() empties.
void WidgetKesvImageVersionList::deleteAnnotationList()
{
    resetOverlay();
    annotations_.clear();
}

void WidgetKesvImageVersionList::loadImage()
{
    if (!image_)
        return;
    disableControls();
    widget_preview->clearImage();
    previewImages_.clear();
    text_comment->clear();
    deleteAnnotationList();
    // Must come before the fetch below, which registers with this same widget and would otherwise
    // be stopped too.
    abortAll();
    versions_.rewind();
    kesvCall<KesvEndpoint::ResourceFetch>(this, {image_.get()},
                                          [this](KesvResultOf<KesvEndpoint::ResourceFetch> fetched) {
                                              if (fetched)
                                                  onImageFetchFinished();
                                              else
                                                  showFailure(*fetched.error());
                                          },
                                          {.registry = this, .key = {}});
}

void WidgetKesvImageVersionList::showFailure(const KesvApiError& error)
{
    error.showApiError(false);
    updateControls();
}

// Starts one load only: the annotations when marks are switched on, otherwise the versions
// directly. The title is read here because the fetch worked on image_ itself.
void WidgetKesvImageVersionList::onImageFetchFinished()
{
    setWindowTitle(image_->title());
    if (button_annotationVisible->isChecked())
        loadAnnotationList();
    else
        loadImageVersionList();
}

void WidgetKesvImageVersionList::loadAnnotationList()
{
    if (!image_)
        return;
    deleteAnnotationList();
    annotations_.refresh();
}

// Fetches only if asked to, with an image present, no records yet and no fetch already running. In
// that last case no marks are built now. The records are read again after the modal fetch, since
// it may have brought them.
void WidgetKesvImageVersionList::buildMarksFor(int versionNumber, bool fetchWhenMissing)
{
    // A failed fetch leaves the list empty: no marks come from it.
    if (!annotations_.records() && !annotations_.busy() && fetchWhenMissing && image_)
        annotations_.refreshModally(AppContext::instance().accountText(loadingAnnotationText));
    if (Kesv::AnnotationList* annotations = annotations_.records())
        annotations->toEngineAnnotations(annotationOverlay_->list, versionNumber, annotationsOfVersion,
                                         noFocusedAnnotation);
}

// The marks are built before any picture is drawn, because drawPreview paints whatever the overlay
// holds at that moment. The view is blanked first, so a version without files, or without a folder
// to download to, shows nothing rather than its predecessor's picture.
void WidgetKesvImageVersionList::loadPreview(const Kesv::ImageVersion& version)
{
    widget_preview->clearImage();
    if (button_annotationVisible->isChecked())
        buildMarksFor(version.versionNumber(), true);
    if (widget_annotationDetail->isVisible())
        widget_annotationDetail->highlightVersion(version.versionNumber());
    // Whatever this version shows, the download of the one selected before must not draw over it.
    removeRunningProxy(previewDownloadKey, true);
    if (!version.filesLoaded() || version.exportFile().isNull())
        return;
    if (previewImages_.contains(version.exportFile().uuid())) {
        redrawPreview(&version);
        return;
    }
    const QString folder = tempFolderPath();
    if (folder.isEmpty())
        return;
    // The download fills its own copy of the descriptor: a refill of the table may replace the version.
    auto file = std::make_shared<Kesv::ImageFile>(version.exportFile());
    // The call gets a raw pointer to the descriptor; the lambda's shared pointer is what keeps it
    // alive until the result arrives.
    kesvCall<KesvEndpoint::FileDownload>(this, {file.get(), folder + QStringLiteral("version-preview")},
                                         [this, file](KesvResultOf<KesvEndpoint::FileDownload> fetched) {
                                             if (fetched)
                                                 onFileFetchFinished(*file);
                                             else
                                                 showFailure(*fetched.error());
                                         },
                                         {this, previewDownloadKey});
}

// The picture is cached under the uuid that loadPreview looks up, so selecting the version again
// can skip the download. The local file is removed last, after it has been read.
void WidgetKesvImageVersionList::onFileFetchFinished(Kesv::FileBase& file)
{
    const QImage picture = readPreviewPicture(file.localFilePath());
    previewImages_.insert(file.uuid(), picture);
    drawPreview(picture);
    updateControls();
    file.removeLocalFile();
}

// Draws from the cache only and never starts a download: without a cached picture the view stays
// as it is.
void WidgetKesvImageVersionList::redrawPreview(const Kesv::ImageVersion* version)
{
    if (!version || version->isNull() || !version->isReady())
        return;
    const QUuid& uuid = version->exportFile().uuid();
    if (previewImages_.contains(uuid))
        drawPreview(previewImages_.take(uuid));
}

// Marks need both the button checked and the overlay enabled; otherwise a null overlay is passed
// and the picture is composed alone.
void WidgetKesvImageVersionList::drawPreview(const QImage& picture)
{
    const bool marks = button_annotationVisible->isChecked() && annotationOverlay_->enabled;
    const QImage shown = composeVersionPreview(picture, widget_preview->size(), int(annotationOverlay_->markSize),
                                               marks ? annotationOverlay_.get() : nullptr);
    // A picture the engine cannot take keeps what the preview shows.
    if (!shown.isNull())
        widget_preview->setImage(shown);
}

// The shown picture was composed for the old size of the view, so it is composed again from the
// cached one.
void WidgetKesvImageVersionList::onImageViewResized(QResizeEvent*)
{
    const Kesv::ImageVersion* version = selectedVersion();
    if (version && version->isReady())
        redrawPreview(version);
}

void WidgetKesvImageVersionList::onImageViewClicked(QMouseEvent* event)
{
    const QPointF point = event->position();
    // The overlay counts from the picture's corner, not the view's: with a draw offset of (30, 0),
    // a click at (130, 50) becomes (100, 50).
    annotationOverlay_->click(point.x() - widget_preview->drawOffsetX(), point.y() - widget_preview->drawOffsetY());
}

// Static, so the widget arrives as an untyped pointer. It must have been handed over as a pointer
// to this very class, since a cast from void* adjusts nothing for a base class. Null gives false.
bool WidgetKesvImageVersionList::versionListAnnotationCallback(double x, double y,
                                                               const std::vector<tolv::CMangaAnnotationData>& hits,
                                                               void* widget)
{
    auto* self = static_cast<WidgetKesvImageVersionList*>(widget);
    return self && self->onMarksClicked(x, y, hits);
}

bool WidgetKesvImageVersionList::onMarksClicked(double x, double y, const std::vector<tolv::CMangaAnnotationData>& hits)
{
    // The chooser wants pointers to changeable marks while the hits are const, so it gets copies.
    // The copies are complete before their addresses are taken, as growing the vector would move
    // them.
    std::vector<tolv::CMangaAnnotationData> copies = hits;
    std::vector<tolv::CMangaAnnotationData*> candidates;
    for (tolv::CMangaAnnotationData& candidate : copies)
        candidates.push_back(&candidate);
    if (const Kesv::Annotation* chosen = DialogKesvAnnotationList::chooseAnnotation(x, y, candidates, widget_preview))
        openAnnotationDetail(*chosen);
    // True even when no annotation was chosen.
    return true;
}

void WidgetKesvImageVersionList::openAnnotationDetail(const Kesv::Annotation& annotation)
{
    disableControls();
    // Set before redrawPreview below, so that the draw already knows the focused mark.
    annotationOverlay_->focusId = annotation.id();
    const Kesv::ImageVersion* version = selectedVersion();
    const int number = version ? version->versionNumber() : -1;
    // The panel works on its own copy: the list the mark came from may be fetched again while it shows.
    auto copy = std::unique_ptr<Kesv::Annotation>(annotation.clone());
    // The panel gets the new copy before the old one is retired. Moving the unique_ptr afterwards
    // leaves the annotation at the same address, so the panel's pointer stays good.
    widget_annotationDetail->setAnnotation(image_.get(), copy.get(), number);
    if (shownAnnotation_)
        retiredAnnotations_.push_back(std::move(shownAnnotation_));
    shownAnnotation_ = std::move(copy);
    widget_annotationDetail->show();
    redrawPreview(version);
    widget_annotationDetail->highlightVersion(number);
    updateControls();
}

// Does nothing without a selected version. Switching on rebuilds the marks for that version,
// fetching annotations if there are none; switching off drops the marks and empties the panel.
// Either way the preview is redrawn from the cache.
void WidgetKesvImageVersionList::annotationVisibleButtonToggled()
{
    const Kesv::ImageVersion* version = selectedVersion();
    if (!version)
        return;
    const bool on = button_annotationVisible->isChecked();
    if (on) {
        resetOverlay();
        buildMarksFor(version->versionNumber(), true);
        annotationOverlay_->enabled = true;
    } else {
        annotationOverlay_->enabled = false;
        resetOverlay();
        releaseAnnotationDetail();
    }
    widget_annotationDetail->setVisible(on);
    const QList<int> sizes = splitter_lr->sizes();
    // The middle pane pays for the widening and the total stays the same: 300, 500, 50 becomes
    // 300, 350, 200.
    if (on && sizes.size() == 3 && sizes[2] < annotationPaneWidth)
        splitter_lr->setSizes({sizes[0], sizes[1] + sizes[2] - annotationPaneWidth, annotationPaneWidth});
    redrawPreview(version);
    annotationOverlay_->focusId = noFocusedAnnotation;
}

void WidgetKesvImageVersionList::onAnnotationChanged(Kesv::Annotation* annotation)
{
    const Kesv::ImageVersion* version = selectedVersion();
    if (!annotation || !annotationOverlay_->enabled || !version)
        return;
    // The panel changed its copy: the list takes it over, and the mark follows the list's record.
    Kesv::AnnotationList* annotations = annotations_.records();
    Kesv::Annotation* stored = annotations ? annotations->findById(annotation->id()) : nullptr;
    // Assigns into the existing record instead of replacing it, so marks whose source is that
    // record still point at it.
    if (stored && stored != annotation)
        *stored = *annotation;
    // A mark must match by id and by source, so only marks built from this very record are
    // refreshed. When the list does not hold the annotation, none is.
    for (tolv::CMangaAnnotationData& record : annotationOverlay_->list.items)
        if (stored && record.id == stored->id() && record.source == stored)
            stored->toEngineAnnotation(record, version->versionNumber());
    // Forgets where the marks were last drawn but keeps the items, from which the redraw places
    // them anew.
    annotationOverlay_->reset();
    redrawPreview(version);
}

void WidgetKesvImageVersionList::onAnnotationDeleted(Kesv::Annotation* annotation)
{
    Kesv::AnnotationList* annotations = annotations_.records();
    if (!annotation || !annotationOverlay_->enabled || !annotations)
        return;
    // Read up front, because the annotation passed in may be the very record that removeById takes
    // away.
    const qint64 id = annotation->id();
    annotationOverlay_->reset();
    // The mark goes before the record it points at.
    annotationOverlay_->list.remove(id);
    annotations->removeById(id);
    redrawPreview(selectedVersion());
}

// Moves the marks to another version of the image and then selects that version's row. The records
// are already there, so nothing is fetched.
void WidgetKesvImageVersionList::onOpenVersionAnnotation(Kesv::Annotation* annotation, int versionNumber)
{
    Kesv::AnnotationList* annotations = annotations_.records();
    if (!annotation || !annotationOverlay_->enabled || !annotations)
        return;
    resetOverlay();
    annotations->toEngineAnnotations(annotationOverlay_->list, versionNumber, annotationsOfVersion,
                                     noFocusedAnnotation);
    // Set before the row is selected, so that a draw following the selection finds the focus in
    // place.
    annotationOverlay_->focusId = annotation->id();
    // No row of the page shown holds the version: the selection stays.
    const int row = rowOfVersion(versionNumber);
    if (row >= 0)
        selectRow(row);
}
