/*
 * Writes the texts of the catalogs as one CSV table, with a row per text id and a column per
 * language. It collects the ids a section holds, switches the context through the languages to
 * read each text, then restores the starting language before it touches the disk. Only setLanguage
 * is used for the switching, so Qt's translator and the engine's table stay as they were. Other
 * code that reads texts from this context must not run meanwhile, since it would see the language
 * change under it.
 */
#include "app/app_context.h"

#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

#include <array>
#include <set>

#include "text/language_table.h"
#include "text/text_catalog.h"
#include "text/text_sections.h"

namespace {

// The export's columns: Japanese first, then English, then the other languages.
constexpr std::array<LanguageKind, languageKindCount> exportLanguageOrder = {1,  0,  2,  3,  4,  5,  6, 7, 9,
                                                                             10, 11, 12, 13, 14, 15, 8, 16};

// Columns that must not be empty for a row to pass: ja, en, zh_CN, zh_TW, ko, pt and ru.
bool exportColumnRequired(LanguageKind kind)
{
    // Kinds 0 to 5 are six of the required languages and kind 9 is the seventh; the comparison
    // depends on the numbering of the kinds.
    return kind <= 5 || kind == 9;
}

QString exportCell(QString text)
{
    // A line break becomes a backslash and the letter n, which keeps a row on one line of the
    // file. Quotes are doubled before the outer pair is added, or that pair would be doubled too:
    // say "hi" becomes "say ""hi""".
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Every id that some language of a catalog holds, within the export's range 0..99999; the others give
// the empty text in Japanese and are skipped.
std::set<int> exportIds(const TextCatalog& catalog)
{
    // The set merges an id that several languages hold into one row and puts the rows of a section
    // in ascending order.
    std::set<int> ids;
    for (const TextCatalogBlock& block : catalog.blocks) {
        for (uint32_t i = 0; i < block.count; ++i) {
            if (block.ids[i] >= 0 && block.ids[i] <= 99999)
                ids.insert(block.ids[i]);
        }
    }
    return ids;
}

} // namespace

bool AppContext::exportMessageCsv()
{
    return exportMessageCsv(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

bool AppContext::exportMessageCsv(const QString& folder)
{
    const LanguageKind startLanguage = language();
    QStringList header = {QStringLiteral("check"), QStringLiteral("name"), QStringLiteral("index")};
    for (LanguageKind kind : exportLanguageOrder)
        header << localeNameForKind(kind);

    QStringList rows;
    for (const TextSection& section : textSections()) {
        if (!section.catalog || !section.data)
            continue;
        for (int id : exportIds(*section.data)) {
            QStringList cells;
            QString english;
            bool complete = true;
            for (LanguageKind kind : exportLanguageOrder) {
                setLanguage(kind);
                QString text = section.catalog(*this, id);
                // Japanese is the first column, so leaving the loop here leaves cells empty, and
                // the size check below drops the row.
                if (kind == 1 && text.isEmpty())
                    break;
                // English is the second column and is known before the later ones are compared
                // with it. A later text equal to the English counts as untranslated: its cell is
                // emptied, and in a required language the row becomes NG.
                if (kind == 0)
                    english = text;
                else if (kind != 1 && text == english)
                    text.clear();
                if (text.isEmpty() && exportColumnRequired(kind))
                    complete = false;
                cells << exportCell(text);
            }
            if (cells.size() != languageKindCount)
                continue;
            rows << (complete ? QStringLiteral("OK,") : QStringLiteral("NG,")) + QLatin1String(section.name)
                    + QLatin1Char(',') + QString::number(id) + QLatin1Char(',') + cells.join(QLatin1Char(','));
        }
    }
    // Comes before the file work so that the failure returns below also leave the starting
    // language in place.
    setLanguage(startLanguage);

    if (!QDir().mkpath(folder))
        return false;
    QSaveFile file(folder + QStringLiteral("/langs.csv"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    file.write((header.join(QLatin1Char(',')) + QLatin1Char('\n') + rows.join(QLatin1Char('\n'))).toUtf8());
    // QSaveFile replaces the target only here, and commit also reports an earlier write error,
    // which is why the result of write is not tested.
    return file.commit();
}
