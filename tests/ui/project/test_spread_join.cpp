/*
 * Checks how cover and spine pages are joined into one spread document, from the planned trim
 * widths through the joined layers to the messages for pages that do not fit. Small helpers build
 * a project and loaded pages in memory. A test owns its pages through unique_ptrs and hands raw
 * pointers to the code under test by way of spreadList(), so it can look at the same pages again
 * after the call. Several tests run a table of cases and trace the row, so that a failure names
 * its case. Page sizes are in pixels, guide lengths in centimetres.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "ui/kesvmodel/kesv_enum_texts.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/project/spread_join.h"

namespace {

using tolv::CMangaDocument;
using tolv::CMangaLayer;
using tolv::EDocumentJoin;

// spreadTestCover14 and spreadTestCover23 serve as target types of a join, the other values as
// types of the pages given to it.
constexpr int spreadTestCover1 = 4;
constexpr int spreadTestCover2 = 5;
constexpr int spreadTestCover3 = 6;
constexpr int spreadTestCover4 = 7;
constexpr int spreadTestCover14 = 8;
constexpr int spreadTestCover23 = 9;
constexpr int spreadTestSpine = 10;
constexpr uint32_t spreadTestRed = 0xffff0000u;

// A project in pixels: finished cover 80 x 50, bleed 10, so a cover is 100 x 70 and the spine its width
// plus 20.
Kesv::Comic spreadPixelProject(int spine)
{
    Kesv::Comic project;
    project.setDefaultUnit(Kesv::ImageContainerBase::unitPx);
    project.setDefaultDPI(350);
    project.setDefaultWidth(100);
    project.setDefaultHeight(70);
    project.setDefaultOuterFrameWidth(80);
    project.setDefaultOuterFrameHeight(50);
    project.setDefaultInnerFrameWidth(60);
    project.setDefaultInnerFrameHeight(40);
    project.setDefaultBleedWidth(10);
    // The spine is set without its bleeds, unlike the page width above: a spine of 20 stands for a
    // spine page of 20 + 2 * 10 = 40 pixels.
    project.setDefaultSpineWidth(spine);
    return project;
}

// A project in millimetres: finished 182 x 257, safe area 150 x 220, bleed 3, spine 12.
Kesv::Comic spreadMetricProject()
{
    Kesv::Comic project;
    project.setDefaultUnit(Kesv::ImageContainerBase::unitMm);
    project.setDefaultDPI(350);
    // These lengths are millimetres while a page's guide holds centimetres, so 182 here has to
    // match 18.2 there.
    project.setDefaultOuterFrameWidth(182);
    project.setDefaultOuterFrameHeight(257);
    project.setDefaultInnerFrameWidth(150);
    project.setDefaultInnerFrameHeight(220);
    project.setDefaultBleedWidth(3);
    project.setDefaultSpineWidth(12);
    return project;
}

// A loaded page of the type: w x h, one 32-bit layer with a red pixel in its top-left corner.
std::unique_ptr<SpreadSourcePage> spreadPage(int type, const QString& title, int w, int h, int extraLayers = 0)
{
    Kesv::ComicItem item;
    item.setComicItemType(type);
    item.setTitle(title);
    auto page = std::make_unique<SpreadSourcePage>(&item, false);
    const tolv::CMangaEngine& engine = tolv::CMangaEngine::instance();
    page->document = std::make_unique<CMangaDocument>(engine.snap(), engine.settings());
    // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot be used in a
    // function that returns the page.
    EXPECT_TRUE(page->document->reset(w, h, CMangaLayer::kind32));
    CMangaLayer& layer = *page->document->getLayer(0);
    // Pixels are addressed in the layer's own coordinates. Subtracting the offset finds the
    // document's corner: with an offset of -8 it is the layer's pixel 8.
    layer.image32.setPixel(-layer.attributes.ofsx, -layer.attributes.ofsy, spreadTestRed);
    for (int i = 0; i < extraLayers; ++i) {
        // Layers are added on top of the one the reset leaves, so extraLayers = 599 gives a page
        // of 600.
        int32_t index = -1;
        EXPECT_TRUE(page->document->addLayer32(index, false, false));
    }
    // The document was filled in by hand, so the page has to be marked as loaded by hand too.
    page->loaded = true;
    return page;
}

void spreadSetGuide(SpreadSourcePage& page, double outerW, double outerH, double innerW, double innerH, double bleed)
{
    tolv::TComicGuide& guide = page.document->comicGuide;
    // Marks the page as having a guide. Without a call of this helper the page counts as one with
    // no manga template.
    guide.present = 1;
    guide.outerWidth = outerW;
    guide.outerHeight = outerH;
    guide.innerWidth = innerW;
    guide.innerHeight = innerH;
    guide.bleed = bleed;
}

std::vector<SpreadSourcePage*> spreadList(const std::vector<std::unique_ptr<SpreadSourcePage>>& pages)
{
    // The list only borrows the pages. The vector of unique_ptrs has to outlive each use of it.
    std::vector<SpreadSourcePage*> list;
    for (const auto& page : pages)
        list.push_back(page.get());
    return list;
}

} // namespace

// Bleed 10 on 100-pixel covers around a spine: unchecked, each outer page loses 10 at its inner edge and
// the spine 10 on each side; checked, half the spine without its bleeds (s / 2) decides.
TEST(SpreadJoin, TrimPlanFollowsTheBleedAndTheSpine)
{
    struct TCase {
        const char* what;
        // Widths of the given pages from left to right, bleeds included. The spine below is
        // counted the same way, so a 60 px spine is 40 finished pixels and its half is 20.
        std::vector<int> widths;
        int spine;
        bool keepBleed;
        std::vector<int> result;
    };
    // With the bleed kept, a half spine of at least 10 gives way to the covers' inner bleeds: 60 -
    // 2 * 10 - 2 * 10 = 20 stays and the covers keep 100. At 40 px the same sum leaves 0. At 30 px
    // the half is 5, so each cover is cut by the missing 10 - 5 and ends at 95, and again no spine
    // is left.
    const TCase cases[] = {
        {"unchecked, 40 px spine", {100, 40, 100}, 40, false, {90, 20, 90}},
        {"checked, 60 px spine: half 20 >= 10", {100, 60, 100}, 60, true, {100, 20, 100}},
        {"checked, 40 px spine: half 10 >= 10", {100, 40, 100}, 40, true, {100, 0, 100}},
        {"checked, 30 px spine: half 5 < 10", {100, 30, 100}, 30, true, {95, 0, 95}},
        {"a single page is the first page", {100}, 40, false, {90}},
        {"two pages", {100, 100}, 40, false, {90, 90}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<SpreadTrim> plan = planSpreadTrim(c.widths, 10, c.spine, c.keepBleed);
        // The sizes must agree before the loop below, which indexes the expected widths by the
        // plan's length.
        ASSERT_EQ(plan.size(), c.result.size());
        for (size_t i = 0; i < plan.size(); ++i)
            EXPECT_EQ(plan[i].width, c.result[i]) << i;
        // The anchor is the side that stays in place while the width shrinks: the leftmost page is
        // cut on its right, the rightmost on its left, and a spine equally on both sides.
        EXPECT_EQ(plan.front().anchor, kSpreadAnchorLeft);
        // In a plan of one page, front and back are the same entry and it is anchored left, so the
        // right anchor is checked from two pages on.
        if (plan.size() > 1) {
            EXPECT_EQ(plan.back().anchor, kSpreadAnchorRight);
        }
        if (plan.size() > 2) {
            EXPECT_EQ(plan[1].anchor, kSpreadAnchorCentre);
        }
    }
}

// The whole join for the four worked cases: the 1st and 4th cover are given, the spine is made blank at
// the project's spine width (20, 40, 20 and 10 between the bleeds).
TEST(SpreadJoin, OutsideCoverJoinsToTheWorkedWidths)
{
    struct TCase {
        int spine;
        bool keepBleed;
        int width;
        int folders;
    };
    // Spine pages are 20 wider than the project's spine. Unchecked, 20 gives 90 + 20 + 90 = 200.
    // Checked, 40 gives 100 + 20 + 100 = 220, 20 gives 100 + 0 + 100 = 200, and 10 gives 95 + 0 +
    // 95 = 190. A spine trimmed to 0 gets no folder, which is why the last two rows count 2.
    const TCase cases[] = {{20, false, 200, 3}, {40, true, 220, 3}, {20, true, 200, 2}, {10, true, 190, 2}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.spine);
        const Kesv::Comic project = spreadPixelProject(c.spine);
        std::vector<std::unique_ptr<SpreadSourcePage>> pages;
        // Only the covers are given. A third folder in the result can come only from the spine
        // that the join makes itself.
        pages.push_back(spreadPage(spreadTestCover1, QStringLiteral("Front"), 100, 70));
        pages.push_back(spreadPage(spreadTestCover4, QStringLiteral("Back"), 100, 70));
        SpreadJoinSettings settings;
        settings.targetType = spreadTestCover14;
        settings.merge = SpreadMerge::none;
        settings.keepBleed = c.keepBleed;
        settings.bleedPx = 10;
        settings.dpi = 350;
        std::unique_ptr<CMangaDocument> out;
        ASSERT_EQ(joinSpreadPages(spreadList(pages), project, settings, out), EDocumentJoin::ok);
        EXPECT_EQ(out->width, c.width);
        EXPECT_EQ(out->height, 70);
        int folders = 0;
        // Folders stand in the same flat list as the other layers, so they are counted by asking
        // each entry.
        for (int32_t i = 0; i < out->layers.count(); ++i)
            folders += out->getLayer(i)->isFolder() ? 1 : 0;
        EXPECT_EQ(folders, c.folders);
        // The caller's pages are left as they were.
        EXPECT_EQ(pages[0]->document->width, 100);
        EXPECT_EQ(pages[1]->document->width, 100);
    }
}

// Pages given 1st cover, spine, 4th cover (outside) or 2nd, 3rd cover (inside); the top folder holds the
// leftmost page.
TEST(SpreadJoin, PageOrderFollowsTheProgression)
{
    struct TCase {
        const char* what;
        int target;
        // The order in which the pages are handed over. It is the same for both progressions of a
        // target, so the change in the result comes from the progression alone.
        std::vector<int> given;
        SpreadProgression progression;
        std::vector<int> leftToRight;
    };
    const TCase cases[] = {
        {"outside, left to right",
         spreadTestCover14,
         {spreadTestCover1, spreadTestSpine, spreadTestCover4},
         SpreadProgression::leftToRight,
         {spreadTestCover4, spreadTestSpine, spreadTestCover1}},
        {"outside, right to left",
         spreadTestCover14,
         {spreadTestCover1, spreadTestSpine, spreadTestCover4},
         SpreadProgression::rightToLeft,
         {spreadTestCover1, spreadTestSpine, spreadTestCover4}},
        {"inside, left to right",
         spreadTestCover23,
         {spreadTestCover2, spreadTestCover3},
         SpreadProgression::leftToRight,
         {spreadTestCover2, spreadTestCover3}},
        {"inside, right to left",
         spreadTestCover23,
         {spreadTestCover2, spreadTestCover3},
         SpreadProgression::rightToLeft,
         {spreadTestCover3, spreadTestCover2}},
    };
    const Kesv::Comic project = spreadPixelProject(20);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::unique_ptr<SpreadSourcePage>> pages;
        // The spine page is given at its full width: the project's spine of 20 plus two bleeds of
        // 10.
        for (int type : c.given)
            pages.push_back(spreadPage(type, QString(), type == spreadTestSpine ? 40 : 100, 70));
        SpreadJoinSettings settings;
        settings.targetType = c.target;
        settings.merge = SpreadMerge::none;
        settings.progression = c.progression;
        settings.bleedPx = 10;
        std::unique_ptr<CMangaDocument> out;
        ASSERT_EQ(joinSpreadPages(spreadList(pages), project, settings, out), EDocumentJoin::ok);
        std::vector<std::u16string> folders;
        // The last layer in the list is the topmost one, so walking backwards collects the folders
        // from top to bottom, which is left to right on the spread.
        for (int32_t i = out->layers.count() - 1; i >= 0; --i)
            if (out->getLayer(i)->isFolder())
                folders.push_back(out->getLayer(i)->attributes.name);
        // The pages have no title and their folders are named after the page type. Comparing whole
        // lists also catches a missing or an extra folder.
        std::vector<std::u16string> expected;
        for (int type : c.leftToRight)
            expected.push_back(Kesv::comicItemTypeDisplayText(type).toStdU16String());
        EXPECT_EQ(folders, expected);
    }
}

// A join that fails (two pages of 600 layers kept unmerged pass 1024) leaves the caller's pages as they
// were, so a second attempt starts from the same pages.
TEST(SpreadJoin, AFailedJoinLeavesThePagesUntouched)
{
    const Kesv::Comic project = spreadPixelProject(20);
    std::vector<std::unique_ptr<SpreadSourcePage>> pages;
    // One layer from the reset plus 599 make 600 per page and 1200 in all. The width of 120
    // differs from the project's cover width of 100, so a page resized in place would show up in
    // the checks below.
    pages.push_back(spreadPage(spreadTestCover2, QString(), 120, 70, 599));
    pages.push_back(spreadPage(spreadTestCover3, QString(), 120, 70, 599));
    EXPECT_FALSE(spreadCanKeepLayers(spreadList(pages)));
    SpreadJoinSettings settings;
    settings.targetType = spreadTestCover23;
    settings.merge = SpreadMerge::none;
    settings.progression = SpreadProgression::rightToLeft;
    settings.bleedPx = 10;
    // The second round uses the very same pages. It would meet other widths or layer counts if the
    // first had changed them.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        std::unique_ptr<CMangaDocument> out;
        EXPECT_NE(joinSpreadPages(spreadList(pages), project, settings, out), EDocumentJoin::ok);
        // A failed join must hand out no document, not even a partly joined one.
        EXPECT_FALSE(out);
        for (const auto& page : pages) {
            EXPECT_EQ(page->document->width, 120);
            EXPECT_EQ(page->document->layers.count(), 600);
        }
        EXPECT_EQ(pages[0]->comicItemType(), spreadTestCover2);
    }
}

TEST(SpreadJoin, GuideLengthsMatchWithinAHalfMillimetre)
{
    struct TCase {
        double project;
        bool matches;
    };
    // Lengths are centimetres, so half a millimetre is 0.05 and both ends belong to the range:
    // 18.15 and 18.25 still match 18.2, while 18.14 and 18.26 do not. At the ends a rounding error
    // in the difference could tip the result.
    const TCase cases[] = {{18.15, true}, {18.2, true}, {18.25, true}, {18.26, false}, {18.14, false}};
    for (const TCase& c : cases)
        EXPECT_EQ(spreadGuideMatches(18.2, c.project), c.matches) << c.project;
}

TEST(SpreadJoin, GuideChecksNameThePagesThatDoNotFit)
{
    const Kesv::Comic project = spreadMetricProject();
    struct TCase {
        const char* what;
        // Outer width of the 1st cover, spine width (outer width of the spine page), bleed of both.
        double coverWidth, spineWidth, bleed;
        // When false, the cover gets no guide at all and the report is about that alone.
        bool coverHasGuide;
        QString text;
        QString informative;
    };
    const QString fix = QStringLiteral("Fix %1’s settings and try again please.");
    // Only the lengths that differ from the project by more than the tolerance are off: a cover of
    // 18.3 against 18.2, a spine of 1.5 against 1.2, a bleed of 0.5 against 0.3. Guide faults get
    // one line per page, because the wanted lengths differ between cover and spine. The bleed is
    // the same for both, so one line names all pages concerned.
    const TCase cases[] = {
        {"every page fits", 18.2, 1.2, 0.3, true, QString(), QString()},
        {"a page without guide", 18.2, 1.2, 0.3, false,
         QStringLiteral("\"1st Cover (Untitled)\" doesn’t have Manga Template set."),
         QStringLiteral("Please set up a manga template and try again.")},
        {"the spine alone is off", 18.2, 1.5, 0.3, true,
         QStringLiteral("\"Spine (Back strip)\"’s Comic Guide Lines Settings cannot be set to "
                        "(Finish Line (Bookbinding)(1.2x25.7cm))’s settings"),
         fix.arg(QStringLiteral("Comic Guide Lines Settings"))},
        {"cover and spine are off", 18.3, 1.5, 0.3, true,
         QStringLiteral("\"1st Cover (Untitled)\"’s Comic Guide Lines Settings cannot be set to "
                        "(Finish Line (Bookbinding)(18.2x25.7cm), Safe Line(15.0x22.0cm))’s settings\n"
                        "\"Spine (Back strip)\"’s Comic Guide Lines Settings cannot be set to "
                        "(Finish Line (Bookbinding)(1.2x25.7cm))’s settings"),
         fix.arg(QStringLiteral("Comic Guide Lines Settings"))},
        {"the bleed is off", 18.2, 1.2, 0.5, true,
         QStringLiteral("\"1st Cover (Untitled)\", \"Spine (Back strip)\"’s Bleed cannot be set to (0.3cm)’s "
                        "settings"),
         fix.arg(QStringLiteral("Bleed"))},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::unique_ptr<SpreadSourcePage>> pages;
        // The pages are only 10 x 10 pixels, and the first case still fits: the check goes by the
        // lengths in the guide, not by the size of the canvas.
        pages.push_back(spreadPage(spreadTestCover1, QString(), 10, 10));
        pages.push_back(spreadPage(spreadTestSpine, QStringLiteral("Back strip"), 10, 10));
        // An empty title is replaced when the page is made, and the messages show that
        // replacement.
        EXPECT_EQ(pages[0]->title, QStringLiteral("Untitled"));
        if (c.coverHasGuide)
            spreadSetGuide(*pages[0], c.coverWidth, 25.7, 15.0, 22.0, c.bleed);
        // The spine's inner size of 0.1 is far from the project's safe area, yet the first case
        // reports nothing: a spine is not held to the safe line, and its message names none.
        spreadSetGuide(*pages[1], c.spineWidth, 25.7, 0.1, 0.1, c.bleed);
        const SpreadGuideProblem problem = checkSpreadGuides(spreadList(pages), project);
        EXPECT_EQ(problem.text, c.text);
        EXPECT_EQ(problem.informativeText, c.informative);
    }
}

// Keeping the layers needs one background and transparent flag on every page.
TEST(SpreadJoin, LayersMayBeKeptOnlyOverOneBackground)
{
    std::vector<std::unique_ptr<SpreadSourcePage>> pages;
    pages.push_back(spreadPage(spreadTestCover1, QString(), 10, 10));
    pages.push_back(spreadPage(spreadTestCover4, QString(), 10, 10));
    EXPECT_TRUE(spreadCanKeepLayers(spreadList(pages)));
    // Flips the flag on one page only, whatever its default is.
    pages[1]->document->checkerBG = pages[0]->document->checkerBG ? 0 : 1;
    EXPECT_FALSE(spreadCanKeepLayers(spreadList(pages)));
    // The flag is made equal again first, so that the background colour is the only difference
    // left.
    pages[1]->document->checkerBG = pages[0]->document->checkerBG;
    pages[1]->document->background.g = 0;
    tolv::TBackgroundColour background;
    bool transparent = false;
    // The outputs are filled in even when the pages disagree: opaque white, with the transparent
    // flag set. The flag starts as false here to show that the call sets it.
    EXPECT_FALSE(spreadCommonBackground(spreadList(pages), background, transparent));
    EXPECT_EQ(background.value(), 0xffffffffu);
    EXPECT_TRUE(transparent);
}
