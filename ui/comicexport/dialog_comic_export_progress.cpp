/*
 * Drives the export of all pages as a set of lanes that work side by side. Each lane fetches an
 * item, then its version, then downloads the file, writes the page and takes the next one, until
 * no page is left and the last busy lane closes the dialog. The lanes share the next page index,
 * the progress bar and the ended flag, which stops late answers from starting further work. Errors
 * end the whole export, not just one page.
 */
#include "ui/comicexport/dialog_comic_export_progress.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QUrl>
#include <QUuid>

#include "app/app_context.h"
#include "ui/cloud/dialog_network_progress_access.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_call.h"
#include "ui/kesv/kesv_file_download_proxy.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_resources.h"

namespace {

// "Cannot continue due to a system error."
constexpr int systemErrorText = 9706;
// The destination sub-folder exists already; the destination holds files.
constexpr int folderExistsText = 50095;
constexpr int folderHasFilesText = 50096;

void systemErrorBox()
{
    QMessageBox box(QMessageBox::Critical, QString(), AppContext::instance().messageText(systemErrorText),
                    QMessageBox::Ok);
    runCloudBox(box);
}

// The message has a place for the folder, filled with its absolute path. Closing the box in
// another way than by OK counts as a refusal.
bool askToOverwrite(int text, const QString& folder)
{
    QMessageBox box(QMessageBox::Warning, QString(),
                    AppContext::instance().messageText(text).arg(QDir(folder).absolutePath()),
                    QMessageBox::Ok | QMessageBox::Cancel);
    return runCloudBox(box) == QMessageBox::Ok;
}

} // namespace

DialogComicExportProgress::DialogComicExportProgress(ComicExportJobSetup setup, QWidget* parent)
    : DialogNetworkAccessBase(parent), setup_(std::move(setup)), lanes_(maxPagesInFlight)
{
    setObjectName(QStringLiteral("DialogComicExportProgress"));
    // One step for each page and one for the completion: 10 pages give 11 steps.
    layOutNetworkProgress(this, message_, progress_, int(setup_.pages.size()) + 1);
    choices_ = comicPageChoices(setup_.settings, setup_.projectDpi, setup_.rgbProfilePath, setup_.cmykProfilePath);
    const ComicExportSettings& s = setup_.settings;
    std::vector<ComicPageEntry> entries;
    // A missing item still gets a blank entry, so the numbering keeps one place for each page and
    // can be looked up by page position later.
    for (const Kesv::ComicItem* item : setup_.pages)
        entries.push_back(item ? ComicPageEntry{item->comicItemType(), item->pageNumber()} : ComicPageEntry{});
    numbering_ = planPageNumbers(entries, {s.printPageNumber, s.pageNumberPageType == 1, s.pageNumberStartPage},
                                 setup_.progression);
    // The folder is settled once, here. It can depend on the current time and a fresh id, so
    // working it out again for each page could scatter the files.
    destination_ = comicExportDestination(s.outputPath, s.createSubFolder, QDateTime::currentDateTime(),
                                          setup_.desktopFolder, compactUuidString(QUuid::createUuid()));
    // Kept as a function object, so the action can be swapped or emptied; the caller checks that
    // it is set.
    openFolder_ = [](const QString& folder) { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); };
}

DialogComicExportProgress::~DialogComicExportProgress()
{
    // The calls go before the records they fill.
    cancelAll();
}

void DialogComicExportProgress::reject()
{
    // The flag goes up before the calls are dropped, so an answer that still arrives finds the
    // export over. Running this a second time, as after fail(), changes nothing more.
    ended_ = true;
    cancelAll();
    DialogNetworkAccessBase::reject();
}

// Asks up to two questions: whether to use a sub-folder that exists, and whether to write among
// files already there. An existing sub-folder with files in it raises both. Hidden and system
// files count, nested folders do not, and a folder that does not exist yet raises neither.
bool DialogComicExportProgress::confirmDestination()
{
    QDir dir(destination_);
    if (setup_.settings.createSubFolder && dir.exists() && !askToOverwrite(folderExistsText, destination_))
        return false;
    if (dir.exists() && !dir.entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty()
        && !askToOverwrite(folderHasFilesText, destination_))
        return false;
    return true;
}

void DialogComicExportProgress::startNetworkAccess()
{
    if (!confirmDestination()) {
        // A refusal is the user's choice, so the dialog closes without the system error message.
        reject();
        return;
    }
    // Every page of a valid export: a factor outside 1 to 100 % never gets this far from the wizard.
    if (choices_.factor <= 0.0 || !QDir().mkpath(destination_) || !QDir().mkpath(setup_.workFolder)) {
        fail();
        return;
    }
    // The whole list is checked before the first request, so a missing item cannot stop the export
    // after some files are written. The later steps rely on it when they use the items without a
    // test.
    for (const Kesv::ComicItem* item : setup_.pages) {
        if (!item) {
            fail();
            return;
        }
    }
    // Starting a lane can end the export at once, for instance when its call cannot be sent, so
    // the flag is checked before each further lane.
    for (Lane& lane : lanes_) {
        if (ended_)
            return;
        startNextPage(lane);
    }
}

void DialogComicExportProgress::startNextPage(Lane& lane)
{
    // The records of the previous page are released here, once its calls are done and its file is
    // written.
    lane.item.reset();
    lane.version.reset();
    if (nextPage_ >= setup_.pages.size()) {
        // A key of 0 marks an idle lane. One that finds no page left goes idle, and returns if
        // another is still at work; the last one to get here completes the export.
        lane.key = 0;
        for (const Lane& other : lanes_) {
            if (other.key != 0)
                return;
        }
        if (ended_)
            return;
        // Set before the dialog closes, so completion happens once. The extra progress step then
        // fills the bar.
        ended_ = true;
        progress_->setValue(progress_->value() + 1);
        if (setup_.settings.openFolder && openFolder_)
            openFolder_(QDir(destination_).absolutePath());
        accept();
        return;
    }
    // The key is the page's 1-based place: with nextPage_ at 0 the lane gets key 1 and reads
    // pages[0]. Lanes may finish in a different order, but the key keeps each file number with its
    // page.
    lane.key = int(++nextPage_);
    // The fetch fills a copy owned by the lane, leaving the caller's item as it was.
    lane.item.reset(setup_.pages[size_t(lane.key) - 1]->clone());
    send<KesvEndpoint::ResourceFetch>(lane, {lane.item.get()}, &DialogComicExportProgress::onItemFetchFinished);
}

template <class Endpoint>
void DialogComicExportProgress::send(Lane& lane, typename Endpoint::Args args,
                                     void (DialogComicExportProgress::*next)(Lane&))
{
    // The index is worked out from the lane's address, so the lane must be an element of lanes_.
    // The answer handler captures the index and looks the lane up again when it runs.
    const size_t index = size_t(&lane - lanes_.data());
    // One registry entry per lane: a lane runs one call at a time.
    const KesvKeep keep{this, QStringLiteral("page_lane_%1").arg(index)};
    const auto answered = [this, index, next](KesvResultOf<Endpoint> result) {
        if (ended_)
            return;
        // A failed call shows its own message, so the export is closed through reject() and no
        // second, general message follows.
        if (!result) {
            result.error()->showApiError(false);
            reject();
            return;
        }
        (this->*next)(lanes_[index]);
    };
    // A false result means the call was not started and no answer will come, so the lane must fail
    // here or the dialog would wait on it.
    if (!kesvCall<Endpoint>(this, std::move(args), answered, keep))
        fail();
}

void DialogComicExportProgress::onItemFetchFinished(Lane& lane)
{
    // The version the page shows, else the newest; a page with neither leaves its number unused.
    const Kesv::ImageVersion& applied = lane.item->appliedVersion();
    const Kesv::ImageVersion& chosen = applied.isNull() ? lane.item->latestVersion() : applied;
    const int number = chosen.isNull() ? -1 : chosen.versionNumber();
    if (number < 0) {
        // A page without a version leaves a gap in the file numbers.
        finishPage(lane);
        return;
    }
    // A fresh record is made from the item's path and the version number, because the chosen
    // version belongs to the item and is needed here just for its number.
    lane.version = std::make_unique<Kesv::ImageVersion>(lane.item->path(), number);
    send<KesvEndpoint::ResourceFetch>(lane, {lane.version.get()}, &DialogComicExportProgress::onVersionFetchFinished);
}

void DialogComicExportProgress::onVersionFetchFinished(Lane& lane)
{
    // The reference points into the lane's version record, which must stay alive until the
    // download has answered.
    Kesv::FileBase& file = lane.version->sourceFile();
    const QString folder = cloudFileCacheFolder(file.uuid());
    if (!lane.version->filesLoaded() || folder.isEmpty()) {
        fail();
        return;
    }
    send<KesvEndpoint::FileDownload>(lane, {&file, folder}, &DialogComicExportProgress::onDownloadFinished);
}

void DialogComicExportProgress::onDownloadFinished(Lane& lane)
{
    const QString path = lane.version->sourceFile().localFilePath();
    // The key is 1-based and the numbering 0-based, hence the subtraction; key 3 uses entry 2.
    const ComicPageNumbering& numbering = numbering_[size_t(lane.key) - 1];
    ComicPageSource page;
    page.index = lane.key;
    page.path = path;
    page.printNumber = numbering.printNumber;
    page.side = numbering.side;
    page.colorMode = lane.item->colorMode();
    // The page is written within this call, so the lane asks for its next page after the file is
    // complete. A download without a local file fails the export.
    if (path.isEmpty() || !QFileInfo::exists(path)
        || !exportComicPage(choices_, page, destination_, setup_.workFolder)) {
        fail();
        return;
    }
    finishPage(lane);
}

// Exported and skipped pages both pass through here, so the bar counts each page once and reaches
// its maximum with the closing step.
void DialogComicExportProgress::finishPage(Lane& lane)
{
    progress_->setValue(progress_->value() + 1);
    startNextPage(lane);
}

// Several lanes may fail, but the flag lets the first one alone show a message. The calls are
// dropped before the box opens, and reject() closes the dialog after the user has answered it.
void DialogComicExportProgress::fail()
{
    if (ended_)
        return;
    // Nothing more is sent or written while the message shows.
    ended_ = true;
    cancelAll();
    systemErrorBox();
    reject();
}

void DialogComicExportProgress::cancelAll()
{
    // No answer reaches a lane once the export has stopped.
    dropAll();
    // Clears the keys and leaves the item and version records in place, because this can be
    // reached from a step that is still using its lane.
    for (Lane& lane : lanes_)
        lane.key = 0;
}
