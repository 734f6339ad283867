#include <QMessageBox>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "engine/format/kzp_container.h"
#include "engine/format/save_load_options.h"
#include "ui/canvas/widget_child.h"
#include "ui/cloud/cloud_dialog_runner.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_artwork_base.h"
#include "ui/kesvmodel/kesv_enum_texts.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/kesvmodel/kesv_item_list.h"
#include "ui/kesvmodel/kesv_permission_role.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/project/dialog_kesv_create_spread_comic_item.h"
#include "ui/project/dialog_kesv_image_item_add.h"
#include "ui/project/dialog_project.h"
#include "ui/project/spread_join.h"

namespace {

enum class CoverText {
    otherVersionOpen = 4201,
    useVersion = 4202,
    beingEdited = 4203,
    changesLost = 4204,
    cannotProcess = 4205,
    onlyProjectType = 4206,
    coverNotCorrect = 4209,
    separateCovers = 4210,
    spinePages = 4211,
    spineAtMostOne = 4212,
    createdFrom = 4232,
    tooWide = 4224,
    tooWideBy = 4225,
    pagesMissing = 4234,
};
constexpr int coverVersionText = 1063;
constexpr int coverSaveFailedText = 3;
constexpr int coverUntitledText = 72;
constexpr int coverComicType = int(Kesv::ArtworkType::comic);
constexpr int coverFirstType = 4;
constexpr int coverFourthType = 7;
constexpr int coverFourteenType = 8;

QString coverText(CoverText id)
{
    return AppContext::instance().comicProjectText(int(id));
}

int runCoverBox(QMessageBox::Icon icon, const QString& text, const QString& informative,
                QMessageBox::StandardButtons buttons = QMessageBox::Ok)
{
    QMessageBox box;
    box.setIcon(icon);
    box.setText(text);
    box.setInformativeText(informative);
    box.setStandardButtons(buttons);
    return runCloudBox(box);
}

// The project as a comic whose covers may be joined; null after telling the user why not.
const Kesv::Comic* spreadableComic(const Kesv::ImageContainerBase& project)
{
    const auto* comic = dynamic_cast<const Kesv::Comic*>(&project);
    if (project.type() != coverComicType || !comic) {
        runCoverBox(QMessageBox::Warning, coverText(CoverText::cannotProcess),
                    coverText(CoverText::onlyProjectType).arg(Kesv::artworkTypeDisplayText(coverComicType)));
        return nullptr;
    }
    if (comic->coverWidthPx(true) > WidgetChild::maxCloudSide) {
        runCoverBox(QMessageBox::Warning, coverText(CoverText::tooWide),
                    coverText(CoverText::tooWideBy).arg(WidgetChild::maxCloudSide));
        return nullptr;
    }
    return comic;
}

// The pages the spread joins; the spine may be missing.
struct CoverPages {
    const Kesv::ComicItem* first;
    const Kesv::ComicItem* spine;
    const Kesv::ComicItem* fourth;
};

// The one 1st cover, the spine if any and the one 4th cover among the pages; nothing after telling the user
// which are missing or too many.
std::optional<CoverPages> findCoverPages(const Kesv::IImageItemList& items)
{
    std::map<int, std::vector<const Kesv::ComicItem*>> byType;
    for (int i = 0; i < items.itemCount(); ++i)
        if (const auto* page = dynamic_cast<const Kesv::ComicItem*>(&items.bookItemAt(i)); page && !page->isNull())
            byType[page->comicItemType()].push_back(page);
    if (byType[coverFirstType].size() != 1 || byType[coverFourthType].size() != 1) {
        runCoverBox(QMessageBox::Information, coverText(CoverText::coverNotCorrect),
                    coverText(CoverText::separateCovers));
        return std::nullopt;
    }
    const std::vector<const Kesv::ComicItem*>& spines = byType[Kesv::ComicItem::spine];
    if (spines.size() > 1) {
        runCoverBox(QMessageBox::Information, coverText(CoverText::spinePages).arg(int(spines.size())),
                    coverText(CoverText::spineAtMostOne));
        return std::nullopt;
    }
    return CoverPages{byType[coverFirstType].front(), spines.empty() ? nullptr : spines.front(),
                      byType[coverFourthType].front()};
}

// The lines naming each page and its latest version, for the new item's description; nothing after
// telling the user which pages have no version yet.
std::optional<QStringList> coverSourceLines(const std::vector<std::unique_ptr<SpreadSourcePage>>& records)
{
    QStringList missing;
    QStringList sources;
    const QString versionWord = AppContext::instance().artworkInfoText(coverVersionText);
    for (const auto& record : records) {
        const int latest = record->item->latestVersion().versionNumber();
        // The service numbers versions from 1: anything else is a page without one.
        if (latest <= 0)
            missing << Kesv::comicItemTypeShortText(record->comicItemType());
        sources << QStringLiteral("%1 %2 %3").arg(record->displayName, versionWord, QString::number(latest));
    }
    if (!missing.isEmpty()) {
        runCoverBox(QMessageBox::Information, coverText(CoverText::coverNotCorrect),
                    coverText(CoverText::pagesMissing).arg(missing.join(QLatin1Char(','))));
        return std::nullopt;
    }
    return sources;
}

// The spread the user joins in the merge form; null when cancelled or when the form could not be set up.
std::unique_ptr<tolv::CMangaDocument> joinCoverPages(const std::vector<std::unique_ptr<SpreadSourcePage>>& records,
                                                     const Kesv::Comic& comic)
{
    std::vector<SpreadSourcePage*> pages;
    for (const auto& record : records)
        pages.push_back(record.get());
    DialogKesvCreateSpreadComicItem merge(pages);
    if (!merge.setup(&comic, comic.defaultDPICover(), comic.defaultColorModeCover(), coverFourteenType)
        || runCloudDialog(merge) != QDialog::Accepted)
        return nullptr;
    return merge.takeJoinedDocument();
}

// The joined cover is only the way into the new item's canvas: it is written in a private folder of its
// own, never in the uploader's pending folder, and goes with that folder, which the caller keeps until the
// canvas has it. The file's path, or empty after telling the user it could not be written.
QString writeJoinedCover(tolv::CMangaDocument& joined, std::optional<QTemporaryDir>& folder)
{
    const QString temporary = tempFolderPath();
    if (!temporary.isEmpty())
        folder.emplace(temporary + QStringLiteral("cover-XXXXXX"));
    const QString name = compactUuidString(QUuid::createUuid()) + QStringLiteral(".kzp");
    const QString path = folder && folder->isValid() ? folder->filePath(name) : name;
    tolv::TSaveOption save;
    save.zlibTiles = 1;
    if (!folder || !folder->isValid() || !tolv::saveKzpFile(joined, path.toStdU16String(), save)
        || !tolv::isKzpFile(path.toStdU16String())) {
        runCoverBox(QMessageBox::Warning,
                    AppContext::instance().saveCloseText(coverSaveFailedText) + QStringLiteral("\n\n") + path,
                    QString());
        return QString();
    }
    return path;
}

// The new item is a spread cover placed by the service, in the comic's cover colour mode.
void describeSpreadCover(Kesv::ComicItem& cover, const Kesv::Comic& comic, const QStringList& sources)
{
    cover.setDescription(coverText(CoverText::createdFrom).arg(sources.join(QLatin1Char('\n'))));
    cover.setColorMode(comic.defaultColorModeCover());
    cover.setCopyfromId(-1);
    cover.setInsertBefore(-1);
    cover.setComicItemType(coverFourteenType);
    cover.setPageNumber(-1);
}

} // namespace

void DialogProject::onCreateSpreadCoverClicked()
{
    if (!project_ || !items_ || !project_->checkPermission(Kesv::PermissionRole::writer))
        return;
    const Kesv::Comic* comic = spreadableComic(*project_);
    if (!comic)
        return;
    const std::optional<CoverPages> covers = findCoverPages(*items_);
    if (!covers)
        return;

    // The records are made without loading: a page without a version stops the command before anything
    // is fetched, and the merge form loads the pages once the user confirmed them.
    std::vector<std::unique_ptr<SpreadSourcePage>> records;
    for (const Kesv::ComicItem* page : {covers->first, covers->spine, covers->fourth})
        if (page)
            records.push_back(std::make_unique<SpreadSourcePage>(page, false));
    const std::optional<QStringList> sources = coverSourceLines(records);
    if (!sources)
        return;
    for (const Kesv::ComicItem* page : {covers->first, covers->fourth, covers->spine})
        if (!confirmCoverSource(page))
            return;

    const std::unique_ptr<tolv::CMangaDocument> joined = joinCoverPages(records, *comic);
    if (!joined)
        return;
    std::optional<QTemporaryDir> folder;
    const QString path = writeJoinedCover(*joined, folder);
    if (path.isEmpty())
        return;
    const std::unique_ptr<Kesv::ImageItemBase> item = project_->newItem();
    auto* cover = dynamic_cast<Kesv::ComicItem*>(item.get());
    if (!cover)
        return;
    describeSpreadCover(*cover, *comic, *sources);
    DialogKesvImageItemAdd form(project_.get(), cover, items_.get(), nullptr);
    form.canvasHost = canvasHost;
    form.localFilePath = path;
    form.initialDataMode = DialogKesvImageItemAdd::dataFile;
    makeDescribedPage(form);
}

bool DialogProject::confirmCoverSource(const Kesv::ComicItem* page)
{
    if (!page)
        return true;
    const AppContext& context = AppContext::instance();
    const QString title = page->title().isEmpty() ? context.uiText(coverUntitledText) : page->title();
    const QString type = Kesv::comicItemTypeShortText(page->comicItemType());
    const QString version = QString::number(page->latestVersion().versionNumber());
    CanvasMatch match = CanvasMatch::none;
    const WidgetChild* canvas =
        canvasOfArtwork ? canvasOfArtwork(page->id(), page->latestVersion().versionNumber(), match) : nullptr;
    if (match == CanvasMatch::otherVersion)
        return runCoverBox(QMessageBox::Information, coverText(CoverText::otherVersionOpen).arg(type, title),
                           coverText(CoverText::useVersion).arg(title, version), QMessageBox::Ok | QMessageBox::Cancel)
            == QMessageBox::Ok;
    if (match == CanvasMatch::sameVersion && canvas && canvas->hasUnsavedChanges())
        return runCoverBox(QMessageBox::Information, coverText(CoverText::beingEdited).arg(type, title, version),
                           coverText(CoverText::changesLost), QMessageBox::Ok | QMessageBox::Cancel)
            == QMessageBox::Ok;
    return true;
}
