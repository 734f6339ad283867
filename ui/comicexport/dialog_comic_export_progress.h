#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "ui/comicexport/comic_export_plan.h"
#include "ui/comicexport/comic_export_settings.h"
#include "ui/comicexport/comic_page_export.h"
#include "ui/kesvwidgets/dialog_network_access.h"

class QLabel;
class QProgressBar;

namespace Kesv {
class ComicItem;
class ImageVersion;
} // namespace Kesv

// What one export of a whole comic project works from: its items in export order (not owned), the
// finished choices, the project's resolution and page progression, and the folders it uses.
struct ComicExportJobSetup {
    std::vector<Kesv::ComicItem*> pages;
    ComicExportSettings settings;
    int projectDpi = 0;
    // The profile files of a CMYK export.
    QString rgbProfilePath;
    QString cmykProfilePath;
    PageProgression progression = PageProgression::leftToRight;
    // The first desktop folder: where an export without a destination goes.
    QString desktopFolder;
    // "comic_export_tmp" in the per-user data folder: every page's work files, removed page by page.
    QString workFolder;
};

// The modal progress of a comic export: for every page item it fetches the item, its latest version
// and that version's document, then writes the page's numbered file. Pages run side by side but never
// more than a few at once, so a long project does not download everything before writing anything.
// A failure shows its error, stops the export and keeps the files already written; Cancel does the
// same without a message. The destination is asked about when it holds files, created when missing,
// and opened when the export ends, if the user chose so. The calls are kept in the dialog's registry,
// and the dialog closes on the tick after its end, never inside the answer that ended it.
class DialogComicExportProgress : public DialogNetworkAccessBase {
    Q_OBJECT

public:
    // Pages fetched and written at the same time.
    static constexpr int maxPagesInFlight = 8;

    explicit DialogComicExportProgress(ComicExportJobSetup setup, QWidget* parent = nullptr);
    ~DialogComicExportProgress() override;

    const QString& destination() const { return destination_; }
    // What opens the destination at the end; the desktop's file browser unless replaced.
    void setFolderOpener(std::function<void(const QString&)> opener) { openFolder_ = std::move(opener); }

public slots:
    void reject() override;

protected:
    void startNetworkAccess() override;

private:
    // One page on its way: its place in the list, and the records its calls fill.
    struct Lane {
        int key = 0;
        std::unique_ptr<Kesv::ComicItem> item;
        std::unique_ptr<Kesv::ImageVersion> version;
    };

    bool confirmDestination();
    void startNextPage(Lane& lane);
    // Sends the endpoint's call as the lane's one call; its success goes on to the lane's next step,
    // its failure is shown and stops the export.
    template <class Endpoint>
    void send(Lane& lane, typename Endpoint::Args args, void (DialogComicExportProgress::*next)(Lane&));
    // The steps after each call of a page.
    void onItemFetchFinished(Lane& lane);
    void onVersionFetchFinished(Lane& lane);
    void onDownloadFinished(Lane& lane);
    void finishPage(Lane& lane);
    void fail();
    void cancelAll();

    ComicExportJobSetup setup_;
    ComicPageExportChoices choices_;
    std::vector<ComicPageNumbering> numbering_;
    QString destination_;
    std::vector<Lane> lanes_;
    size_t nextPage_ = 0;
    bool ended_ = false;
    QLabel* message_ = nullptr;
    QProgressBar* progress_ = nullptr;
    std::function<void(const QString&)> openFolder_;
};
