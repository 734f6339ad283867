#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "engine/document/comic_guide.h"
#include "engine/page/background_colour.h"
#include "engine/spread/document_joiner.h"

namespace Kesv {
class Comic;
class ComicItem;
} // namespace Kesv

namespace tolv {
class CMangaDocument;
} // namespace tolv

// One source page of a spread: a copy of its item, its document once loaded, and the names it shows by.
struct SpreadSourcePage {
    // Copies the item (null: a record without item and without names). With openNow the page is loaded
    // at once.
    SpreadSourcePage(const Kesv::ComicItem* source, bool openNow);
    ~SpreadSourcePage();
    SpreadSourcePage(const SpreadSourcePage&) = delete;
    SpreadSourcePage& operator=(const SpreadSourcePage&) = delete;

    // Loads the page's latest version through the image open dialog, in its document-only mode; nothing
    // without an item or once loaded.
    void open();
    // The item's comic item type; 0 without an item.
    int comicItemType() const;

    std::unique_ptr<Kesv::ComicItem> item;
    std::unique_ptr<tolv::CMangaDocument> document;
    bool loaded = false;
    // "<short type> (<title>)".
    QString displayName;
    // The item's title, "Untitled" for an empty one.
    QString title;
};

// How the pages' layers go into the spread (the values the merge choice carries).
enum class SpreadMerge { all = 0, keepText = 1, none = 2 };
// Which way the pages run (the values the order choice carries).
enum class SpreadProgression { leftToRight = 1, rightToLeft = 2 };

// Where a page's canvas is cut, as the anchor of the part that stays.
inline constexpr int kSpreadAnchorLeft = 3;
inline constexpr int kSpreadAnchorCentre = 4;
inline constexpr int kSpreadAnchorRight = 5;

struct SpreadTrim {
    // 0 or less: the page is left out of the spread.
    int width = 0;
    int anchor = kSpreadAnchorCentre;
};

// The new width of every page of the spread, left to right: the outer pages lose the bleed at their inner
// edge, pages in between at both. With keepBleed the outer pages keep what of the bleed half the spine
// (without its own bleeds) covers, and the pages in between give up that room.
std::vector<SpreadTrim> planSpreadTrim(const std::vector<int>& widths, int bleedPx, int spineWidthPx, bool keepBleed);

// A guide length of a page matches the project's when the two lie within 0.05 cm, bounds included.
bool spreadGuideMatches(double pageCm, double projectCm);

// The first check the pages fail (no comic guide, frame sizes, bleed), as the box tells it; an empty text
// when every page fits the project's template.
struct SpreadGuideProblem {
    QString text;
    QString informativeText;
    bool failed() const { return !text.isEmpty(); }
};
SpreadGuideProblem checkSpreadGuides(const std::vector<SpreadSourcePage*>& pages, const Kesv::Comic& project);

// Whether the pages given run against the spread's left-to-right order: the outside spread cover is
// given front first, so it turns round for left-to-right books; any other spread for right-to-left ones.
bool spreadReversesPages(SpreadProgression progression, int targetType);

// The pages' background colour and transparent flag when every page shares them.
bool spreadCommonBackground(const std::vector<SpreadSourcePage*>& pages, tolv::TBackgroundColour& background,
                            bool& transparent);
// The pages may keep their layers: they share their background and the spread can hold every layer and a
// folder per page.
bool spreadCanKeepLayers(const std::vector<SpreadSourcePage*>& pages);

// The page's canvas size its item type asks for in the project.
void spreadNominalSize(int comicItemType, const Kesv::Comic& project, int& width, int& height);

struct SpreadJoinSettings {
    int targetType = 0;
    SpreadMerge merge = SpreadMerge::keepText;
    SpreadProgression progression = SpreadProgression::rightToLeft;
    bool keepBleed = false;
    int dpi = 0;
    int colorMode = 0;
    tolv::TBackgroundColour background;
    bool transparent = true;
    // Present for the outside spread cover only.
    tolv::TComicGuide guide;
    int bleedPx = 0;
};

// The spread made of the loaded pages: each normalised to its nominal size, flattened unless its layers
// are kept, a blank spine added for an outside spread without one, put in left-to-right order, trimmed
// and joined. It works on copies of the pages, so a join that fails leaves the pages as they were and
// may be run again. out receives the joined document only with ok.
tolv::EDocumentJoin joinSpreadPages(const std::vector<SpreadSourcePage*>& pages, const Kesv::Comic& project,
                                    const SpreadJoinSettings& settings, std::unique_ptr<tolv::CMangaDocument>& out);
