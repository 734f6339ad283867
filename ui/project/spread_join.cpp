/*
 * Turns loaded comic pages into one spread document, and checks beforehand whether they fit the
 * project's template. A SpreadSourcePage owns a clone of its item and, after open, the document
 * read from the file that the image open dialog hands back. checkSpreadGuides and
 * spreadCanKeepLayers only read those documents. joinSpreadPages copies them, brings the copies to
 * nominal size, flattens, orders and trims them, and passes them to the joiner. The order of those
 * steps matters, because planSpreadTrim works from a page's position and its width at nominal
 * size.
 */
#include "ui/project/spread_join.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cmath>

#include "app/app_context.h"
#include "engine/document/export_options.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/format/kzp_container.h"
#include "engine/format/save_load_options.h"
#include "ui/cloud/cloud_artwork_dialogs.h"
#include "ui/kesvmodel/kesv_enum_texts.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"

namespace {

// Comic item type numbers. spreadNominalSize tests 4 to 7 and 4 to the spine as ranges, so their
// numeric order matters as well as their values.
constexpr int spreadComicItemCover = 2;
constexpr int spreadComicItemCover1 = 4;
constexpr int spreadComicItemCover4 = 7;
constexpr int spreadComicItemCover14 = 8;
constexpr int spreadComicItemCover23 = 9;
constexpr int spreadComicItemSpine = Kesv::ComicItem::spine;

// Values of SpreadJoinSettings::colorMode; a number other than these two gives a 32-bit spine.
constexpr int spreadColorModeGray = 2;
constexpr int spreadColorModeMono = 3;

// Half a tenth of a centimetre, with room for the decimal lengths that do not add up exactly in binary.
constexpr double spreadGuideToleranceCm = 0.05 + 1e-9;
// The join's limit on either side of the spread.
constexpr int spreadMaxSidePx = 20000;

// These numbers belong to three separate catalogs: 72 is looked up with uiText, 4220 to 4223 with
// comicProjectText, and 25, 12, 13 and 14 with newImageText. A number passed to another lookup
// would fetch an unrelated text.
constexpr int spreadUntitledText = 72;
constexpr int spreadNoTemplateText = 4220;
constexpr int spreadNoTemplateInfoText = 4221;
constexpr int spreadGuideMismatchText = 4222;
constexpr int spreadGuideFixText = 4223;
constexpr int spreadGuideSettingsText = 25;
constexpr int spreadFinishLineText = 12;
constexpr int spreadSafeLineText = 13;
constexpr int spreadBleedText = 14;

QString spreadNames(const std::vector<SpreadSourcePage*>& pages)
{
    QStringList names;
    for (const SpreadSourcePage* page : pages)
        names << QLatin1Char('"') + page->displayName + QLatin1Char('"');
    return names.join(QStringLiteral(", "));
}

QString spreadSize(int labelText, double widthCm, double heightCm)
{
    // One decimal is shown, so widths of 18.2 and 25.7 read as label(18.2x25.7cm).
    return QStringLiteral("%1(%2x%3cm)")
        .arg(AppContext::instance().newImageText(labelText), QString::number(widthCm, 'f', 1),
             QString::number(heightCm, 'f', 1));
}

QString spreadMismatchLine(const std::vector<SpreadSourcePage*>& pages, int what, const QString& expected,
                           const QString& unit)
{
    // The four values go in through a single arg call, which replaces the markers in one pass.
    // With chained calls, a page title containing "%2" would be taken for a marker.
    const AppContext& context = AppContext::instance();
    return context.comicProjectText(spreadGuideMismatchText)
        .arg(spreadNames(pages), context.newImageText(what), expected, unit);
}

SpreadGuideProblem spreadProblem(const QString& text, int fixedSetting)
{
    const AppContext& context = AppContext::instance();
    return {text, context.comicProjectText(spreadGuideFixText).arg(context.newImageText(fixedSetting))};
}

// A spine is compared by its outer frame only, with the project's spine width in place of the page
// width. Other types must match in both the inner and the outer frame.
bool spreadFrameMatches(const tolv::TComicGuide& guide, int type, const Kesv::Comic& project)
{
    if (type == spreadComicItemSpine)
        return spreadGuideMatches(guide.outerHeight, project.outerFrameHeightCm())
            && spreadGuideMatches(guide.outerWidth, project.spineWidthCm());
    return spreadGuideMatches(guide.innerHeight, project.innerFrameHeightCm())
        && spreadGuideMatches(guide.innerWidth, project.innerFrameWidthCm())
        && spreadGuideMatches(guide.outerHeight, project.outerFrameHeightCm())
        && spreadGuideMatches(guide.outerWidth, project.outerFrameWidthCm());
}

// The page flattened into one 32-bit layer over its background (transparent on a checkered one), the
// text layers kept with keepText; the page then has the default background. No history is kept: the
// page is a working copy.
void spreadFlatten(tolv::CMangaDocument& page, bool keepText)
{
    tolv::TExportOptions options;
    options.mode = tolv::TExportOptions::modeDocument;
    // Without a rectangle to export the page stays as it is, layers and background included.
    if (!options.resolveRect(page))
        return;
    // The background has to be taken before the merge and before the reset below, as the merged
    // layer is composed over it.
    tolv::getExportBackground(options, page);
    // Both flags go together: text left out of the merge stays as layers beside the merged one.
    options.excludeText = keepText ? 1 : 0;
    options.mergeToLayer = keepText ? 1 : 0;
    page.mergeAllLayers(options);
    page.background = tolv::TBackgroundColour();
    page.checkerBG = 1;
}

// The copy belongs to the caller, so resizing or flattening it does not touch the source page.
// Null when the document cannot be set up or copied.
std::unique_ptr<tolv::CMangaDocument> spreadWorkingCopy(const tolv::CMangaDocument& page)
{
    auto copy = std::make_unique<tolv::CMangaDocument>(page.snapState, page.settings);
    if (!copy->isValid() || !copy->copyFrom(page))
        return nullptr;
    return copy;
}

std::unique_ptr<tolv::CMangaDocument> spreadBlankSpine(const Kesv::Comic& project, const SpreadJoinSettings& settings)
{
    const tolv::CMangaEngine& engine = tolv::CMangaEngine::instance();
    auto spine = std::make_unique<tolv::CMangaDocument>(engine.snap(), engine.settings());
    const int kind = settings.colorMode == spreadColorModeGray ? tolv::CMangaLayer::kind8
        : settings.colorMode == spreadColorModeMono            ? tolv::CMangaLayer::kind1
                                                               : tolv::CMangaLayer::kind32;
    // Spine width by cover height is also what spreadNominalSize gives for a spine, so the new
    // page needs no resizing to line up with the covers.
    if (!spine->isValid() || !spine->reset(project.spineWidthPx(), project.coverHeightPx(), kind))
        return nullptr;
    spine->setDpi(settings.dpi);
    spine->background = settings.background;
    spine->checkerBG = settings.transparent ? 1 : 0;
    return spine;
}

// The type travels with its document because inserting the spine and reversing the order break the
// match with the caller's page list.
struct SpreadWorkPage {
    std::unique_ptr<tolv::CMangaDocument> document;
    int type = 0;
};

} // namespace

SpreadSourcePage::SpreadSourcePage(const Kesv::ComicItem* source, bool openNow)
{
    if (source) {
        // The record owns this clone, so the caller's item may go away afterwards.
        item.reset(source->clone());
        title = item->title().isEmpty() ? AppContext::instance().uiText(spreadUntitledText) : item->title();
        displayName = QStringLiteral("%1 (%2)").arg(Kesv::comicItemTypeShortText(item->comicItemType()), title);
    }
    if (openNow)
        open();
}

// Defined here, where the item and document types are complete; the header only declares them, and
// unique_ptr needs the full type to delete.
SpreadSourcePage::~SpreadSourcePage() = default;

int SpreadSourcePage::comicItemType() const
{
    return item ? item->comicItemType() : 0;
}

// A failure at any step leaves document and loaded unchanged, so open can simply be called again.
void SpreadSourcePage::open()
{
    if (!item || loaded)
        return;
    const auto& imageOpen = cloudArtworkDialogs().imageOpen;
    if (!imageOpen)
        return;
    const TCloudDocument file = imageOpen(nullptr, *item, item->latestVersion().versionNumber());
    if (file.path.isEmpty())
        return;
    const tolv::CMangaEngine& engine = tolv::CMangaEngine::instance();
    // Read into a local document first, so that a file that breaks off halfway never becomes the
    // page's document.
    auto loadedDocument = std::make_unique<tolv::CMangaDocument>(engine.snap(), engine.settings());
    tolv::TLoadOption report;
    const bool read = loadedDocument->isValid() && tolv::isKzpFile(file.path.toStdU16String())
        && tolv::loadKzpFile(*loadedDocument, file.path.toStdU16String(), nullptr, report, nullptr);
    // The file was only needed for reading and is removed whether or not that worked.
    QFile::remove(file.path);
    if (!read)
        return;
    document = std::move(loadedDocument);
    loaded = true;
}

std::vector<SpreadTrim> planSpreadTrim(const std::vector<int>& widths, int bleedPx, int spineWidthPx, bool keepBleed)
{
    const int n = int(widths.size());
    // Half the spine's visible width, its own two bleeds taken off. With a bleed of 30, a spine of
    // 200 gives 70 and a spine of 100 gives 20. Integer division drops an odd pixel.
    const int half = (spineWidthPx - 2 * bleedPx) / 2;
    std::vector<SpreadTrim> plan(widths.size());
    for (int i = 0; i < n; ++i) {
        const int w = widths[size_t(i)];
        const bool first = i == 0;
        // A lone page counts as first, not last: it stays anchored left and is trimmed at its
        // right edge only.
        const bool last = !first && i == n - 1;
        SpreadTrim& trim = plan[size_t(i)];
        trim.anchor = first ? kSpreadAnchorLeft : last ? kSpreadAnchorRight : kSpreadAnchorCentre;
        // Take widths 1000, 200, 1000 and bleed 30. Without keepBleed they become 970, 140, 970.
        // With it, half is 70 and covers the bleed, so they become 1000, 80, 1000: the same total
        // of 2080, the spine giving up 30 more on each side. With a spine of 100, half is only 20,
        // so the outer pages get 990 and the spine 0, which drops it from the spread.
        if (!keepBleed)
            trim.width = first || last ? w - bleedPx : w - 2 * bleedPx;
        else if (half >= bleedPx)
            trim.width = first || last ? w : w - 4 * bleedPx;
        else
            trim.width = first || last ? w - bleedPx + half : 0;
    }
    return plan;
}

bool spreadGuideMatches(double pageCm, double projectCm)
{
    // A project length of 18.2 and a page length of 18.25 match, though their binary difference
    // comes out slightly above 0.05; 18.26 does not match.
    return std::fabs(projectCm - pageCm) <= spreadGuideToleranceCm;
}

SpreadGuideProblem checkSpreadGuides(const std::vector<SpreadSourcePage*>& pages, const Kesv::Comic& project)
{
    const AppContext& context = AppContext::instance();
    // This check must come first: a page that is not loaded is reported here too, and the later
    // checks use document and its guide without testing them again.
    std::vector<SpreadSourcePage*> withoutGuide;
    for (SpreadSourcePage* page : pages)
        if (!page->document || !page->document->comicGuide.present)
            withoutGuide.push_back(page);
    if (!withoutGuide.empty())
        return {context.comicProjectText(spreadNoTemplateText).arg(spreadNames(withoutGuide)),
                context.comicProjectText(spreadNoTemplateInfoText)};

    // Pages and spines are gathered apart because the sizes expected of them differ; each group
    // gets its own line in the message.
    std::vector<SpreadSourcePage*> wrongPages;
    std::vector<SpreadSourcePage*> wrongSpines;
    for (SpreadSourcePage* page : pages) {
        const int type = page->comicItemType();
        if (!spreadFrameMatches(page->document->comicGuide, type, project))
            (type == spreadComicItemSpine ? wrongSpines : wrongPages).push_back(page);
    }
    if (!wrongPages.empty() || !wrongSpines.empty()) {
        QStringList lines;
        if (!wrongPages.empty())
            lines << spreadMismatchLine(
                wrongPages, spreadGuideSettingsText,
                spreadSize(spreadFinishLineText, project.outerFrameWidthCm(), project.outerFrameHeightCm())
                    + QStringLiteral(", ")
                    + spreadSize(spreadSafeLineText, project.innerFrameWidthCm(), project.innerFrameHeightCm()),
                QString());
        if (!wrongSpines.empty())
            lines << spreadMismatchLine(
                wrongSpines, spreadGuideSettingsText,
                spreadSize(spreadFinishLineText, project.spineWidthCm(), project.outerFrameHeightCm()), QString());
        return spreadProblem(lines.join(QLatin1Char('\n')), spreadGuideSettingsText);
    }

    // Reached only when all frames fit, so a page wrong in both frame and bleed is reported for
    // its frame first.
    std::vector<SpreadSourcePage*> wrongBleed;
    for (SpreadSourcePage* page : pages)
        if (!spreadGuideMatches(page->document->comicGuide.bleed, project.bleedWidthCm()))
            wrongBleed.push_back(page);
    if (!wrongBleed.empty())
        return spreadProblem(spreadMismatchLine(wrongBleed, spreadBleedText,
                                                QString::number(project.bleedWidthCm(), 'f', 1), QStringLiteral("cm")),
                             spreadBleedText);
    return {};
}

bool spreadReversesPages(SpreadProgression progression, int targetType)
{
    const bool outside = targetType == spreadComicItemCover14;
    return (progression == SpreadProgression::rightToLeft) != outside;
}

bool spreadCommonBackground(const std::vector<SpreadSourcePage*>& pages, tolv::TBackgroundColour& background,
                            bool& transparent)
{
    // The outputs start at the defaults and change only after all pages agree, so a false result
    // leaves the default background and transparent set. An empty list returns true with the same
    // values.
    background = tolv::TBackgroundColour();
    transparent = true;
    const tolv::CMangaDocument* first = nullptr;
    for (const SpreadSourcePage* page : pages) {
        const tolv::CMangaDocument* document = page->document.get();
        if (!document)
            return false;
        if (!first) {
            // checkerBG is compared as a flag, so two different non-zero values count as equal.
            first = document;
        } else if (document->background.value() != first->background.value()
                   || bool(document->checkerBG) != bool(first->checkerBG)) {
            return false;
        }
    }
    if (first) {
        background = first->background;
        transparent = first->checkerBG != 0;
    }
    return true;
}

bool spreadCanKeepLayers(const std::vector<SpreadSourcePage*>& pages)
{
    tolv::TBackgroundColour background;
    bool transparent = true;
    if (!spreadCommonBackground(pages, background, transparent))
        return false;
    // One folder per page is counted up front: two pages with 30 and 40 layers need 72. The
    // documents are known to exist here, since spreadCommonBackground returns false for a missing
    // one.
    qint64 layers = qint64(pages.size());
    for (const SpreadSourcePage* page : pages)
        layers += page->document->layers.count();
    return layers <= tolv::CMangaDocument::maxLayers;
}

void spreadNominalSize(int comicItemType, const Kesv::Comic& project, int& width, int& height)
{
    // Height and width are chosen separately: covers, joined covers and the spine share the cover
    // height but differ in width. Other types, including the 0 of a page without an item, get the
    // project's default size.
    const bool cover = comicItemType == spreadComicItemCover
        || (comicItemType >= spreadComicItemCover1 && comicItemType <= spreadComicItemSpine);
    height = cover ? project.coverHeightPx() : project.defaultHeightPx();
    if (comicItemType == spreadComicItemCover
        || (comicItemType >= spreadComicItemCover1 && comicItemType <= spreadComicItemCover4))
        width = project.coverWidthPx(false);
    else if (comicItemType == spreadComicItemCover14 || comicItemType == spreadComicItemCover23)
        width = project.coverWidthPx(true);
    else if (comicItemType == spreadComicItemSpine)
        width = project.spineWidthPx();
    else
        width = project.defaultWidthPx();
}

tolv::EDocumentJoin joinSpreadPages(const std::vector<SpreadSourcePage*>& pages, const Kesv::Comic& project,
                                    const SpreadJoinSettings& settings, std::unique_ptr<tolv::CMangaDocument>& out)
{
    std::vector<SpreadWorkPage> work;
    for (const SpreadSourcePage* page : pages) {
        if (!page->document)
            return tolv::EDocumentJoin::badInput;
        SpreadWorkPage entry{spreadWorkingCopy(*page->document), page->comicItemType()};
        if (!entry.document)
            return tolv::EDocumentJoin::noDocument;
        int width = 0;
        int height = 0;
        spreadNominalSize(entry.type, project, width, height);
        // Centring puts the page's surplus or shortfall evenly on both sides, so the later trim
        // cuts the bleed from a canvas of the expected size.
        if ((entry.document->width != width || entry.document->height != height)
            && !entry.document->resizeCanvas(width, height, kSpreadAnchorCentre, true, nullptr))
            return tolv::EDocumentJoin::noDocument;
        // A page without a comic guide is not flattened, whatever the merge choice.
        if (settings.merge != SpreadMerge::none && entry.document->comicGuide.present)
            spreadFlatten(*entry.document, settings.merge == SpreadMerge::keepText);
        work.push_back(std::move(entry));
    }

    // Looked up before a blank spine may be added, so it tells only of a spine the caller
    // supplied; keepBleed below depends on that difference.
    const bool hasSpine = std::any_of(work.begin(), work.end(),
                                      [](const SpreadWorkPage& page) { return page.type == spreadComicItemSpine; });
    if (settings.targetType == spreadComicItemCover14 && !hasSpine) {
        SpreadWorkPage spine{spreadBlankSpine(project, settings), spreadComicItemSpine};
        if (!spine.document)
            return tolv::EDocumentJoin::noDocument;
        // Front and back become front, spine, back. With an empty list the index falls to 0 and
        // the spine stands alone.
        work.insert(work.begin() + std::min<size_t>(1, work.size()), std::move(spine));
    }
    // Must follow the insertion, which counts from the given order, and precede the trim plan,
    // which treats the first entry as the left page.
    if (spreadReversesPages(settings.progression, settings.targetType))
        std::reverse(work.begin(), work.end());

    // A supplied spine turns keepBleed off, since the covers' bleed would take room from its
    // picture; a blank spine added above does not.
    const bool keepBleed = settings.keepBleed && !hasSpine
        && (settings.targetType == spreadComicItemCover14 || settings.targetType == spreadComicItemCover23);
    std::vector<int> widths;
    for (const SpreadWorkPage& page : work)
        widths.push_back(page.document->width);
    const std::vector<SpreadTrim> plan = planSpreadTrim(widths, settings.bleedPx, project.spineWidthPx(), keepBleed);
    // These are plain pointers into work, which must stay alive and unchanged until join returns.
    std::vector<tolv::CMangaDocument*> documents;
    std::vector<std::u16string> names;
    for (size_t i = 0; i < work.size(); ++i) {
        // A page planned away gets neither a document nor a name, which keeps the two lists
        // matched by index.
        if (plan[i].width <= 0)
            continue;
        tolv::CMangaDocument& document = *work[i].document;
        if (!document.resizeCanvas(plan[i].width, document.height, plan[i].anchor, true, nullptr))
            return tolv::EDocumentJoin::noDocument;
        documents.push_back(&document);
        names.push_back(Kesv::comicItemTypeDisplayText(work[i].type).toStdU16String());
    }

    const tolv::CMangaEngine& engine = tolv::CMangaEngine::instance();
    tolv::CDocumentJoiner joiner;
    joiner.dpi = settings.dpi;
    joiner.background = settings.background;
    joiner.transparent = settings.transparent;
    joiner.guide = settings.guide;
    joiner.snap = engine.snap();
    joiner.settings = engine.settings();
    joiner.maxWidth = spreadMaxSidePx;
    joiner.maxHeight = spreadMaxSidePx;
    // The early returns above leave out untouched; only the joiner can fill it.
    return joiner.join(out, documents, names);
}
