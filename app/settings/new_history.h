#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// One size of the new-image dialog's history: the two sides as typed, each in its unit (0 pixel,
// 1 centimetre, 2 inch), and the resolution.
struct NewHistoryEntry {
    double width = 10.0;
    double height = 10.0;
    int widthUnit = 0;
    int heightUnit = 0;
    int dpi = 600;

    bool operator==(const NewHistoryEntry&) const = default;
};

// A side as the history and the new-canvas dialogs show it: in pixels its whole part, however large
// a damaged file makes it; in other units up to six significant digits.
QString newHistorySideText(double value, int unit);

// The sizes chosen for new canvases, newest first, at most 20 and none twice, kept in NewHistory.ini.
// The illustration page and the new-canvas dialog share this one reader and writer.
class NewHistory {
public:
    static constexpr size_t maxEntries = 20;

    // The entry goes to the front; an equal one further back goes, and so does the 21st.
    void add(const NewHistoryEntry& entry);
    // Nothing for a row outside the list.
    void remove(int row);
    // "1600 px * 1200 px (350 dpi)", "21 cm * 29.7 cm (350 dpi)": one line per entry.
    QStringList lines() const;

    // Groups 0, 1, 2 ... up to the first without "width", and no more than the history keeps. A file
    // that is missing or cannot be read gives an empty history; false when it could not be read.
    bool load(const QString& path);
    // Rewrites the file with every entry; an empty history leaves the file as it is. False, logged,
    // when the file cannot be written: the last good file stays.
    bool save(const QString& path) const;

    std::vector<NewHistoryEntry> entries;
};
