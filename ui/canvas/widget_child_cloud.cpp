/*
 * Links a canvas to a cloud image, saves it there as new versions and decides whether the canvas
 * may close around such a save. saveAsCloud creates the image record, links it through
 * setCloudImage and goes on to saveToCloud, which has a dialog write the version and hands the
 * file to the background uploader. The uploader's result comes back in onUploadEnded, which marks
 * the history saved and emits the signals closeAllowedByUploads waits for. The link is held twice,
 * in owner_.cloudImage and in the document's artwork and version fields, and both have to change
 * together. New pages of a cloud project and drafts turned into comic pages get their size, guide
 * and background here too.
 */
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_handlers.h"

#include <QEventLoop>
#include <QUuid>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "engine/history/manga_undo.h"
#include "engine/view/manga_view.h"
#include "engine/view/manga_view_overlay.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/draft_text_scale.h"
#include "ui/cloud/cloud_dialog_runner.h"
#include "ui/cloud/dialog_file_save_cloud.h"
#include "ui/cloud/dialog_version_create.h"
#include "ui/common/catalog_text.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_call.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesvmodel/kesv_annotation.h"
#include "ui/kesvmodel/kesv_enums.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/versionupload/version_upload_job.h"
#include "ui/versionupload/version_upload_manager.h"

namespace {

// The path of a canvas with neither a file nor a cloud link; unlinkCloud goes back to it.
const QString untitledPath = QStringLiteral("Untitled");

enum class CloudAccountText { canvasTooLarge = 8206, canvasOverBy = 8207, noBleed = 8322 };
enum class CloudImageText {
    version = 1200,
    creatingImageInfo = 2033,
    savingImage = 2039,
    cannotCloseWhileSaving = 2040,
    uploadingImage = 3000,
    stillSaving = 3001,
    uploadFailed = 3002,
    noConnection = 3003,
};
enum class CloudMessageText { uploadOnNextLogin = 9701 };
enum class CloudCloseText { saveBeforeClosing = 0 };

constexpr auto cloudImageText = catalogText<&AppContext::artworkInfoText, CloudImageText>;

void showCloudBox(QMessageBox::Icon icon, const QString& text, const QString& informative)
{
    TCanvasBoxRequest box;
    box.icon = icon;
    box.text = text;
    box.informativeText = informative;
    box.buttons = QMessageBox::Ok;
    showCanvasBox(box);
}

} // namespace

// With fromResource the canvas links a clone and the caller keeps image; without it the canvas
// takes ownership, so the caller must not delete it. A null image just removes the link. Image
// must not be the object already linked, because unlinkCloud destroys that one before the new link
// is made.
void CanvasCloudCommands::setCloudImage(Kesv::ImageBase* image, int versionNumber, bool fromResource)
{
    if (owner_.cloudImage)
        unlinkCloud();
    if (fromResource) {
        owner_.cloudImage.reset(image ? image->clone() : nullptr);
    } else {
        owner_.cloudImage.reset(image);
    }
    if (!owner_.cloudImage)
        return;
    tolv::CMangaDocument& document = *canvas_.document;
    document.artworkType = Kesv::artworkTypeToString(owner_.cloudImage->type()).toStdString();
    document.artworkId = owner_.cloudImage->id();
    document.parentArtworkId = owner_.cloudImage->parentId();
    document.parentVersion = versionNumber;
    document.version = -1;
    // The path stands for the link, not for a file: image 42 gives "[cloud]/42".
    owner_.setDocumentPath(QStringLiteral("[cloud]/%1").arg(owner_.cloudImage->id()));
    // An image that is not loaded leaves the title as it is; refreshKesvImage updates it when its
    // fetch succeeds.
    if (owner_.cloudImage->isLoaded())
        owner_.updateWindowTitle();
}

void CanvasCloudCommands::unlinkCloud()
{
    // Annotation mode ends and the marks go while the image still exists, since the annotation
    // details were opened with a pointer to it. Only then is the image destroyed and the
    // document's side of the link cleared.
    review_->finishAnnotationMode();
    annotations_.forget();
    owner_.cloudImage.reset();
    canvas_.document->clearCloudLink();
    owner_.setDocumentPath(untitledPath);
    owner_.updateWindowTitle();
}

bool CanvasCloudCommands::cloudSaveAllowed()
{
    const tolv::CMangaDocument& document = *canvas_.document;
    const AppContext& context = AppContext::instance();
    // The limit itself is allowed: a side of 20000 passes, 20001 is refused.
    if (document.width > WidgetChild::maxCloudSide || document.height > WidgetChild::maxCloudSide) {
        TCanvasBoxRequest box;
        box.icon = QMessageBox::Warning;
        box.text = context.accountText(int(CloudAccountText::canvasTooLarge));
        box.informativeText = context.accountText(int(CloudAccountText::canvasOverBy)).arg(WidgetChild::maxCloudSide);
        box.buttons = QMessageBox::Yes;
        showCanvasBox(box);
        return false;
    }
    const tolv::TComicGuide& guide = document.comicGuide;
    // Only a guide that is present and shown can block the save, and only when an outer side is
    // zero or less. A hidden guide without outer sizes passes.
    if (guide.present && guide.visible && (guide.outerWidth <= 0.0 || guide.outerHeight <= 0.0)) {
        TCanvasBoxRequest box;
        box.icon = QMessageBox::Warning;
        box.text = context.accountText(int(CloudAccountText::noBleed));
        box.buttons = QMessageBox::Yes;
        showCanvasBox(box);
        return false;
    }
    return true;
}

bool CanvasCloudCommands::saveAsCloud()
{
    // Tested again in saveToCloudAsNewVersion, but needed here as well: a refusal must come before
    // an image record is created on the service.
    if (!cloudSaveAllowed())
        return false;
    DialogFileSaveCloud form;
    form.setColorMode(Kesv::colorModeFromEngineDepth(owner_.colorKind()));
    if (runCloudDialog(form) != QDialog::Accepted)
        return false;
    auto illustration = std::make_unique<Kesv::Illustration>(-1);
    illustration->setOwnerId(form.teamId());
    illustration->setTitle(form.title());
    illustration->setDescription(form.description());
    illustration->setColorMode(form.colorMode());
    KesvResourceCreateProxy create(illustration.get());
    if (create.runProxyWithDialog(cloudImageText(CloudImageText::creatingImageInfo)) != 1)
        return false;
    // A clone is linked because illustration is destroyed when this method returns. If the save
    // below fails the link stays, so the next save goes to this same image.
    setCloudImage(illustration.get(), 0, true);
    canvas_.document->version = -1;
    // Replaces the 0 that setCloudImage has just written. A negative parent version means that no
    // cloud version exists yet, which is how requireCloudSaveForAnnotation reads it.
    canvas_.document->parentVersion = -1;
    return saveToCloud();
}

// Does nothing without a link. A failed fetch shows the service's error and leaves the link in
// place.
void CanvasCloudCommands::refreshKesvImage()
{
    if (!owner_.cloudImage)
        return;
    kesvCall<KesvEndpoint::ResourceFetch>(&owner_, {owner_.cloudImage.get()},
                                          [this](KesvResultOf<KesvEndpoint::ResourceFetch> fetched) {
                                              if (fetched)
                                                  owner_.updateWindowTitle();
                                              else
                                                  fetched.error()->showApiError(false);
                                          });
}

namespace {

// The anchor of a canvas resize that keeps the old content in the middle.
constexpr int32_t centreAnchor = 4;

// A project without a background colour gives transparent pages over white.
void takeProjectBackground(tolv::CMangaDocument& document, const Kesv::ImageContainerBase& project)
{
    const quint32 background = project.defaultBackgroundColor();
    document.checkerBG = background == 0 ? 1 : 0;
    const quint32 colour = background == 0 ? 0xFFFFFFFFu : background;
    // The lowest byte comes first: 0xFF336699 is stored as 0x99, 0x66, 0x33, 0xFF.
    document.background = {uint8_t(colour), uint8_t(colour >> 8), uint8_t(colour >> 16), uint8_t(colour >> 24)};
}

// The comic's print frames as the page's guide, shown.
void setComicGuide(tolv::CMangaDocument& document, const Kesv::Comic& comic, bool spread)
{
    tolv::TComicGuide& guide = document.comicGuide;
    // Works from the document, so the page must have its final size before this is called. The
    // comic's own measures are written after it so that they are the ones that stay.
    guide.fitToDocument(document);
    guide.visible = 1;
    guide.present = 1;
    guide.spread = spread ? 1 : 0;
    guide.bleed = comic.bleedWidthCm();
    guide.innerWidth = comic.innerFrameWidthCm();
    guide.innerHeight = comic.innerFrameHeightCm();
    guide.outerWidth = comic.outerFrameWidthCm();
    guide.outerHeight = comic.outerFrameHeightCm();
    guide.spineWidth = comic.spineWidthCm();
}

} // namespace

// Turns an empty canvas into a page of the project. The image is only read for its colour mode and
// its kind of page; linking it is the work of setCloudImage.
void CanvasCloudCommands::initFromCloudImage(Kesv::ImageContainerBase* container, Kesv::ImageBase* image)
{
    if (!container || !image)
        return;
    int32_t width = container->defaultWidthPx();
    int32_t height = container->defaultHeightPx();
    int32_t dpi = container->defaultDPI();
    const int32_t kind = Kesv::colorModeToEngineDepth(image->colorMode());
    const auto* item = dynamic_cast<const Kesv::ComicItem*>(image);
    const auto* comic = dynamic_cast<const Kesv::Comic*>(container);
    // Covers have their own size. The spine takes the spine's width with the cover's height, and a
    // cover pair asks for the width of both sides. The cover resolution replaces the project's
    // only when it is above 0.
    if (item && comic && item->isCover()) {
        height = comic->coverHeightPx();
        width = item->comicItemType() == Kesv::ComicItem::spine ? comic->spineWidthPx()
                                                                : comic->coverWidthPx(item->isCoverPair());
        if (comic->defaultDPICover() > 0)
            dpi = comic->defaultDPICover();
    }
    owner_.initDocument(width, height, dpi, kind);
    tolv::CMangaDocument& document = *canvas_.document;
    // Background and guide come after initDocument, since they are written into the document it
    // sets up.
    takeProjectBackground(document, *container);
    if (item && comic && comic->hasFrameSize()) {
        setComicGuide(document, *comic, item->isCoverPair());
        // A spine has no inner frame: its outer frame is as wide as the spine itself and keeps the
        // comic's outer height.
        if (item->comicItemType() == Kesv::ComicItem::spine) {
            tolv::TComicGuide& guide = document.comicGuide;
            guide.innerWidth = 0.0;
            guide.innerHeight = 0.0;
            guide.outerWidth = comic->spineWidthCm();
            guide.spineWidth = 0.0;
        }
    }
    files_->addCanvas(&owner_, untitledPath);
}

void CanvasCloudCommands::convertFromDraft(const Kesv::Comic& comic)
{
    tolv::CMangaDocument& document = *canvas_.document;
    // Read before any resize, because the test and the text factor further down compare the old
    // page with the new one.
    const int32_t oldWidth = document.width;
    const int32_t oldHeight = document.height;
    const int32_t oldDpi = int32_t(document.getDpi());
    const int32_t dpi = comic.defaultDPI();
    if (comic.hasFrameSize()) {
        // The draft is scaled to the outer frame, then the canvas is changed to the page size
        // around its centre. With an outer frame of 1000 x 1500 and a page of 1100 x 1600, the
        // drawing ends up with 50 pixels on each side.
        document.setDpi(dpi);
        document.resizeImage(comic.outerFrameWidthPx(), comic.outerFrameHeightPx(), nullptr);
        document.resizeCanvas(comic.defaultWidthPx(), comic.defaultHeightPx(), centreAnchor, false, nullptr);
        // Comes after both resizes, because the guide is fitted to the document's size at that
        // moment.
        setComicGuide(document, comic, false);
    } else if (oldWidth != comic.defaultWidthPx() || oldHeight != comic.defaultHeightPx() || oldDpi != dpi) {
        document.setDpi(dpi);
        document.resizeImage(comic.defaultWidthPx(), comic.defaultHeightPx(), nullptr);
    }
    const int32_t newDpi = int32_t(document.getDpi());
    // An unchanged size and resolution leaves the text layers alone. Otherwise their style
    // measures are scaled by one common factor and each text is rendered again from its style, so
    // that it stays editable at the new size.
    if (document.width != oldWidth || document.height != oldHeight || newDpi != oldDpi) {
        const double factor = draftTextScale(oldWidth, oldHeight, oldDpi, document.width, document.height, newDpi);
        for (int32_t i = 0; i < document.layers.count(); ++i) {
            tolv::CMangaLayer* layer = document.getLayer(i);
            if (!layer || layer->kind != tolv::CMangaLayer::kindText)
                continue;
            tolv::TTextStyle& style = layer->textStyle;
            style.charMargin = scaledTextMetric(style.charMargin, factor);
            style.charSize = scaledTextMetric(style.charSize, factor);
            style.lineMargin = scaledTextMetric(style.lineMargin, factor);
            style.dpi = uint32_t(newDpi);
            layer->renderText(style);
        }
    }
    takeProjectBackground(document, comic);
    // Last, because the zoom depends on the page's new size.
    owner_.viewCommands().zoomToFit();
}

// Holds the autosave and flags the uploader as busy for the length of one save. The work sits in a
// method of its own because that one returns from many places, and each of them has to come back
// through here to release both.
bool CanvasCloudCommands::saveToCloud()
{
    DialogVersionCreateBackgroundManager* uploader = review_->backgroundVersionManager();
    files_->setAutoSavePaused(true);
    if (uploader)
        uploader->busy = true;
    const bool result = saveToCloudAsNewVersion();
    if (uploader)
        uploader->busy = false;
    files_->setAutoSavePaused(false);
    return result;
}

// True means that the upload was queued, not that it is finished; onUploadEnded brings the
// outcome. The checks run from the canvas to the service: size and guide, the link, an upload of
// this window, then an upload of the same image from anywhere, and only then does the dialog open.
bool CanvasCloudCommands::saveToCloudAsNewVersion()
{
    if (!cloudSaveAllowed())
        return false;
    DialogVersionCreateBackgroundManager* uploader = review_->backgroundVersionManager();
    if (!owner_.cloudImage || !uploader)
        return false;
    if (uploader->isUploading(owner_.uuid)) {
        // The latest version is named only when there is one: with number 3 the text goes on with
        // the word for version and 3.
        QString text = cloudImageText(CloudImageText::savingImage).arg(owner_.cloudImage->title());
        const int latest = owner_.cloudImage->latestVersion().versionNumber();
        if (latest > 0)
            text += QStringLiteral("%1 %2").arg(cloudImageText(CloudImageText::version)).arg(latest);
        TCanvasBoxRequest box;
        box.parent = &owner_;
        box.icon = QMessageBox::Information;
        box.text = text;
        box.buttons = QMessageBox::Ok;
        showCanvasBox(box);
        return false;
    }
    // Shared by the check before the dialog and by the uploader's own refusal after it, as an
    // upload of this image may have begun while the dialog was open. It needs the linked image,
    // which was tested above.
    const auto showRunningBox = [&] {
        showCloudBox(
            QMessageBox::Information, cloudImageText(CloudImageText::uploadingImage),
            cloudImageText(CloudImageText::stillSaving).arg(owner_.cloudImage->title()).arg(owner_.cloudImage->id()));
    };
    QUuid running;
    if (uploader->findUploadOfArtwork(owner_.cloudImage->id(), &running)) {
        showRunningBox();
        return false;
    }
    // While the uploader knows the network is failing, the version is stored at once without asking
    // the service.
    DialogVersionCreate dialog(owner_.cloudImage.get(), &owner_, QUuid::createUuid(), QString(), uploader->offline,
                               uploader, &owner_);
    if (runCloudDialog(dialog) != QDialog::Accepted)
        return false;
    // Kept on the uploader, so the next save's dialog starts from what this one learned about the
    // connection.
    uploader->offline = dialog.checkFailed;
    // Both are needed: a failed check without a written file leaves nothing stored to send later.
    const bool storedOffline = dialog.checkFailed && dialog.written;
    if (storedOffline)
        showCloudBox(QMessageBox::Warning, cloudImageText(CloudImageText::uploadFailed),
                     cloudImageText(CloudImageText::noConnection));
    // The canvas counts as saved only when the uploader reports the upload done (onUploadEnded).
    uploadChangeStamp_ = canvas_.history->getChangeCounter();
    const tolv::CMangaDocument& document = *canvas_.document;
    const int code = uploader->startUpload(owner_.cloudImage.get(), dialog.writtenFilePath(), document.version,
                                           document.parentVersion, &owner_, storedOffline);
    if (code == DialogVersionCreateBackgroundManager::uploadRefusedRunning)
        showRunningBox();
    owner_.updateWindowTitle();
    // A refusal or any other code counts as a failed save, which keeps closeAllowedByUploads from
    // closing the canvas.
    return code == DialogVersionCreateBackgroundManager::uploadQueued;
}

// Called with the outcome of the upload that saveToCloudAsNewVersion started. If the change
// counter was 12 at the start and is 14 now, the new version becomes the parent but the canvas
// stays unsaved. A failure leaves the document's version and saved state as they were.
void CanvasCloudCommands::onUploadEnded(bool success, int versionNumber)
{
    if (success) {
        canvas_.document->parentVersion = versionNumber;
        // Work done while the upload ran is not in the new version and stays unsaved.
        if (canvas_.history->getChangeCounter() == uploadChangeStamp_) {
            canvas_.history->markSaved();
            canvas_.document->modified = 0;
        }
    }
    owner_.updateWindowTitle();
    if (success) {
        // Emitted once the document and the title are up to date, as a close waiting in
        // closeAllowedByUploads goes on from this signal. The annotations are rebuilt because they
        // are placed relative to the parent version, which has just changed.
        emit owner_.cloudFileSaved(owner_.cloudImage.get());
        annotations_.rebuildAnnotations();
    } else {
        emit owner_.cloudFileSaveFailed(owner_.cloudImage.get());
    }
}

// Answers whether the close may go on. A running upload of this window refuses at once; after that
// come the question about unsaved work, the save and, for a cloud save, the wait for its upload.
bool CanvasCloudCommands::closeAllowedByUploads()
{
    const AppContext& context = AppContext::instance();
    DialogVersionCreateBackgroundManager* uploader = review_->backgroundVersionManager();
    if (uploader && uploader->isUploading(owner_.uuid)) {
        TCanvasBoxRequest box;
        box.parent = &owner_;
        box.icon = QMessageBox::Information;
        box.text = cloudImageText(CloudImageText::cannotCloseWhileSaving)
                       .arg(owner_.cloudImage ? owner_.cloudImage->title() : QString());
        showCanvasBox(box);
        return false;
    }
    // A version stored while the service could not be reached goes up at a later start.
    const auto askStoredUpload = [&] {
        TCanvasBoxRequest box;
        box.parent = &owner_;
        box.icon = QMessageBox::Question;
        box.text = context.messageText(int(CloudMessageText::uploadOnNextLogin));
        box.buttons = QMessageBox::Yes | QMessageBox::No;
        return showCanvasBox(box) == QMessageBox::Yes;
    };
    // With nothing to save the canvas closes without a question, unless the uploader still holds a
    // job for this window; then the user confirms that it goes up later.
    if (!owner_.hasUnsavedChanges() && !owner_.colourSettingsChanged) {
        return !uploader || !uploader->uploadOfWindow(owner_.uuid) || askStoredUpload();
    }
    const QString name = owner_.cloudImage ? owner_.cloudImage->title() : owner_.shownDocumentPath();
    const QString text = context.saveCloseText(int(CloudCloseText::saveBeforeClosing)) + QStringLiteral("\n\n") + name;
    switch (askCanvasQuestion(&owner_, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        break;
    // The changes are given up and nothing is saved. Cancel, or a box closed without an answer,
    // falls to the default and keeps the canvas open.
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
    if (!files_->saveCanvas(&owner_))
        return false;
    // Looked up only after the save, which may have created the job. A save to a local file
    // normally leaves none, and the close goes straight on.
    const DialogVersionCreateBackground* job = uploader ? uploader->uploadOfWindow(owner_.uuid) : nullptr;
    if (job && job->isStoredOffline())
        return askStoredUpload();
    // A cloud save finishes in the background: the close waits for its end, which the uploader reports
    // whether it succeeded or not. Without a queued upload nothing would report.
    if (job && canvas_.document->artworkId > 0) {
        // Runs events while this call waits, so the uploader's report can arrive. Both signals
        // must end the loop: with only the success connected, a failed upload would leave the
        // close hanging. The connections end with the loop object.
        QEventLoop wait;
        QObject::connect(&owner_, &WidgetChild::cloudFileSaved, &wait, &QEventLoop::quit);
        QObject::connect(&owner_, &WidgetChild::cloudFileSaveFailed, &wait, &QEventLoop::quit);
        wait.exec();
    }
    return true;
}
