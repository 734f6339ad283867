#pragma once

#include <QDateTime>
#include <QString>

#include <vector>

#include "engine/render/comic_page.h"

// Which pages of a comic project get which printed number, on which side of the book, and where
// each page's file goes. Plain code: the export job and its tests share it.

// How the project's pages follow each other.
enum class PageProgression : int { leftToRight = 1, rightToLeft = 2, topToBottom = 3 };

// The comic item kinds that matter here: only pages are numbered.
inline constexpr int comicItemTypePage = 1;

struct ComicPageEntry {
    int itemType = 0;
    // The page's own number; -1 when it has none.
    int pageNumber = -1;
};

struct ComicPageNumbering {
    // -1: nothing is printed.
    int printNumber = -1;
    tolv::PageSide side = tolv::PageSide::none;
};

struct ComicPageNumberChoice {
    bool print = false;
    // false: counted from start; true: each page's own number.
    bool useOwnNumber = false;
    int start = 1;
};

// One entry a page, in list order. Only page items get a number and a side, counted i = 1, 2, …
// among themselves: the i-th prints start + i - 1 (or its own number), and is a right-hand page
// for odd i when read left to right, a left-hand one when read right to left, and has no side
// when read top to bottom.
std::vector<ComicPageNumbering> planPageNumbers(const std::vector<ComicPageEntry>& pages,
                                                const ComicPageNumberChoice& choice, PageProgression progression);

// folder/index.format: the 1-based index padded with "0" to at least digits (never cut) and the
// format in lower case.
QString comicExportFileName(const QString& folder, int index, int digits, const QString& format);

// The folder the files go to: the chosen path, with a sub-folder named by the local time
// "yyyyMMdd_hhmmss" when asked; an empty path is a new folder on the desktop named by the UUID.
QString comicExportDestination(const QString& outputPath, bool createSubFolder, const QDateTime& now,
                               const QString& desktopFolder, const QString& uuidName);
