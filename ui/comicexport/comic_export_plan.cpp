/*
 * Works out the printed page numbers, the sides of the book and the output names as plain values;
 * nothing here creates a folder or writes a file, and the three functions share no state.
 */
#include "ui/comicexport/comic_export_plan.h"

#include <QDir>

std::vector<ComicPageNumbering> planPageNumbers(const std::vector<ComicPageEntry>& pages,
                                                const ComicPageNumberChoice& choice, PageProgression progression)
{
    // Every entry starts as "print nothing, no side", so the result matches the input in length
    // even when printing is off or an item is skipped.
    std::vector<ComicPageNumbering> plan(pages.size());
    if (!choice.print)
        return plan;
    int count = 1;
    for (size_t j = 0; j < pages.size(); ++j) {
        if (pages[j].itemType != comicItemTypePage)
            continue;
        ComicPageNumbering& page = plan[j];
        // Because count moves only past pages, start 5 with a page, another item and a page gives
        // 5, -1, 6.
        page.printNumber = choice.useOwnNumber ? pages[j].pageNumber : choice.start + count - 1;
        const bool odd = count % 2 == 1;
        if (progression == PageProgression::leftToRight)
            page.side = odd ? tolv::PageSide::right : tolv::PageSide::left;
        else if (progression == PageProgression::rightToLeft)
            page.side = odd ? tolv::PageSide::left : tolv::PageSide::right;
        ++count;
    }
    return plan;
}

QString comicExportFileName(const QString& folder, int index, int digits, const QString& format)
{
    // Index 7 with 4 digits and "PNG" ends in "/0007.png".
    return folder + QLatin1Char('/') + QStringLiteral("%1").arg(index, digits, 10, QLatin1Char('0')) + QLatin1Char('.')
        + format.toLower();
}

QString comicExportDestination(const QString& outputPath, bool createSubFolder, const QDateTime& now,
                               const QString& desktopFolder, const QString& uuidName)
{
    if (outputPath.isEmpty())
        return desktopFolder + QDir::separator() + uuidName;
    if (!createSubFolder)
        return outputPath;
    return outputPath + QDir::separator() + now.toString(QStringLiteral("yyyyMMdd_hhmmss"));
}
