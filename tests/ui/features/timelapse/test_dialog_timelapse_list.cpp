#include <gtest/gtest.h>

#include <QItemSelectionModel>
#include <QJsonObject>
#include <QListView>
#include <QPainter>
#include <QStandardItemModel>

#include <filesystem>

#include "app/app_context.h"
#include "tests/support/file_bytes.h"
#include "tests/support/when_modal.h"
#include "tests/ui/features/timelapse/timelapse_test_window.h"
#include "text/language_table.h"
#include "ui/features/timelapse/dialog_timelapse.h"
#include "ui/features/timelapse/dialog_timelapse_list.h"
#include "ui/features/timelapse/timelapse_folders.h"
#include "ui/features/timelapse/timelapse_list_delegate.h"
#include "ui/features/timelapse/timelapse_texts.h"

namespace {

// Sets a folder's modification time, seconds after an arbitrary start, so that the list's order is known.
void touch(const QString& folder, int seconds)
{
    const auto start = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(folder.toStdString(), start + std::chrono::seconds(seconds));
}

QStringList names(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

TEST(TimelapseFolders, FrameNamesGiveTheCaptureTime)
{
    EXPECT_EQ(timelapseFrameTime(QStringLiteral("20261215183015123.png")),
              QDateTime(QDate(2026, 12, 15), QTime(18, 30, 15)));
    EXPECT_EQ(timelapseFrameTime(QStringLiteral("20240229000000")), QDateTime(QDate(2024, 2, 29), QTime(0, 0, 0)));
    for (const char* bad :
         {"", "2026121518301", "20261315183015.png", "20230229000000.png", "2026121518x015.png", "notes.txt"})
        EXPECT_FALSE(timelapseFrameTime(QString::fromLatin1(bad)).isValid()) << bad;
}

class DialogTimelapseListTest : public testing::Test {
protected:
    TimelapseTestWindow window;
    QString older, newer;

    void SetUp() override
    {
        older = window.makeTimelapse(QStringLiteral("older"),
                                     {QStringLiteral("20260101100000000.png"), QStringLiteral("20260101100002000.png"),
                                      QStringLiteral("20260101100004000.png")});
        newer = window.makeTimelapse(QStringLiteral("newer"),
                                     {QStringLiteral("20260101100001000.png"), QStringLiteral("20260101100003000.png")},
                                     {16, 12}, Qt::green);
        QFile notes(newer + QStringLiteral("/notes.txt"));
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("kept");
        notes.close();
        QDir().mkpath(window.root() + QStringLiteral("empty"));
        touch(older, 0);
        touch(window.root() + QStringLiteral("empty"), 5);
        touch(newer, 10);
    }

    static QString pathOf(const DialogTimelapseList& list, int row)
    {
        return list.model()->index(row, 0).data(TimelapsePathRole).toString();
    }

    static void select(DialogTimelapseList& list, std::initializer_list<int> rows)
    {
        list.selection()->clear();
        list.selection()->setCurrentIndex(list.model()->index(*rows.begin(), 0), QItemSelectionModel::NoUpdate);
        for (int row : rows)
            list.selection()->select(list.model()->index(row, 0), QItemSelectionModel::Select);
    }
};

// One tile per folder holding files, newest first, counting every file, with times from the frame names.
TEST_F(DialogTimelapseListTest, TilesShowEachTimelapseNewestFirst)
{
    DialogTimelapseList list(window.root(), &window);
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Timelapse Gallery"));
    ASSERT_EQ(list.model()->rowCount(), 2);
    EXPECT_EQ(pathOf(list, 0), newer);
    EXPECT_EQ(pathOf(list, 1), older);
    const QModelIndex first = list.model()->index(0, 0);
    EXPECT_EQ(first.data(TimelapseFrameCountRole).toInt(), 3);
    EXPECT_EQ(first.data(TimelapseStartRole).toString(), QStringLiteral("2026/01/01 10:00:01"));
    // The last file by name is the notes, which carry no time.
    EXPECT_EQ(first.data(TimelapseEndRole).toString(), QString());
    EXPECT_EQ(list.model()->index(1, 0).data(TimelapseEndRole).toString(), QStringLiteral("2026/01/01 10:00:04"));
    EXPECT_EQ(list.model()->index(1, 1).data(Qt::DisplayRole).toString(), QStringLiteral("older"));
    const QImage tile = first.data(Qt::DecorationRole).value<QIcon>().pixmap(192, 192).toImage();
    EXPECT_EQ(tile.size(), QSize(192, 192));
    EXPECT_EQ(tile.pixelColor(0, 0), QColor(64, 64, 64));
}

// Playing a tile hands the player the path of the document recorded into its folder: Save MP4 proposes
// its name for the video in the last output folder. A recording of no open document proposes the folder.
TEST_F(DialogTimelapseListTest, APlayedRecordingProposesItsDocumentsNameForTheVideo)
{
    DialogTimelapseList list(window.root(), &window);
    std::vector<QString> asked;
    list.documentPathOf = [this, &asked](const QString& folder) {
        asked.push_back(folder);
        return folder == newer ? window.dataPath + QStringLiteral("page.one.kzp") : QString();
    };
    const QString videos = window.dataPath + QStringLiteral("videos");
    ASSERT_TRUE(QDir().mkpath(videos));
    for (int row : {0, 1}) {
        select(list, {row});
        whenModal<DialogTimelapse>([&videos](DialogTimelapse& player) {
            player.fromJson(QJsonObject{{QStringLiteral("lastDir"), videos}});
            player.onSaveClicked();
            player.reject();
        });
        list.onSelected();
    }
    EXPECT_EQ(asked, (std::vector<QString>{newer, older}));
    EXPECT_EQ(window.proposedFolders, (std::vector<QString>{videos + QStringLiteral("/page.one.mp4"), videos}));
}

// Merging needs two tiles; the merged timelapse interleaves the sources' frames by name, the later
// selection wins a clash, it lists first and the sources stay.
TEST_F(DialogTimelapseListTest, MergingJoinsTheSelectedTimelapses)
{
    window.makeTimelapse(QStringLiteral("older"), {QStringLiteral("20260101100003000.png")}, {16, 12}, Qt::blue);
    touch(older, 0);
    DialogTimelapseList list(window.root(), &window);
    select(list, {0});
    list.onMergeClicked();
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0].text, QStringLiteral("Select all the items you want to merge and then execute."));
    EXPECT_EQ(list.model()->rowCount(), 2);

    select(list, {0, 1});
    list.onMergeClicked();
    ASSERT_EQ(list.model()->rowCount(), 3);
    const QString merged = pathOf(list, 0);
    EXPECT_NE(merged, newer);
    EXPECT_NE(merged, older);
    EXPECT_EQ(QFileInfo(merged).fileName().size(), 32);
    EXPECT_EQ(names(merged),
              (QStringList{"20260101100000000.png", "20260101100001000.png", "20260101100002000.png",
                           "20260101100003000.png", "20260101100004000.png", "notes.txt"}));
    // Selected newer then older: the older folder's copy of the shared name wins.
    EXPECT_EQ(fileBytes(merged + QStringLiteral("/20260101100003000.png")),
              fileBytes(older + QStringLiteral("/20260101100003000.png")));
    EXPECT_EQ(names(newer).size(), 3);
    EXPECT_EQ(names(older).size(), 4);
}

// Removing asks first and works on one tile only.
TEST_F(DialogTimelapseListTest, RemovingDeletesOneTimelapseAfterAsking)
{
    DialogTimelapseList list(window.root(), &window);
    select(list, {0, 1});
    list.removeItem();
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0].text, QStringLiteral("Select only one item you want to delete and execute it."));
    EXPECT_EQ(list.model()->rowCount(), 2);

    select(list, {1});
    window.answer = QMessageBox::No;
    list.removeItem();
    EXPECT_EQ(window.boxes.back().text, QStringLiteral("Do you really want to delete this?"));
    EXPECT_TRUE(QDir(older).exists());
    EXPECT_EQ(list.model()->rowCount(), 2);

    window.answer = QMessageBox::Yes;
    list.removeItem();
    EXPECT_FALSE(QDir(older).exists());
    ASSERT_EQ(list.model()->rowCount(), 1);
    EXPECT_EQ(pathOf(list, 0), newer);
}

// A tile's captions stay within the tile, however long: drawn whole, they ran into the neighbour's.
TEST(DialogTimelapseList, CaptionsStayWithinTheirTile)
{
    TimelapseTestWindow window;
    QStandardItemModel model;
    QPixmap icon(timelapseTileSide, timelapseTileSide);
    icon.fill(Qt::black);
    auto* item = new QStandardItem(QIcon(icon), QString());
    item->setData(QStringLiteral("2026/12/17 03:47:12 and a great deal more than a tile holds"), TimelapseStartRole);
    item->setData(QStringLiteral("2026/12/17 03:48:00"), TimelapseEndRole);
    item->setData(123456789, TimelapseFrameCountRole);
    model.appendRow(item);
    constexpr int tileWidth = 200;
    QImage image(3 * tileWidth, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        timelapseListDelegate delegate;
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, tileWidth, 300);
        option.state = QStyle::State_Enabled;
        delegate.paint(&painter, option, model.index(0, 0));
    }
    int inkedInside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) == 0)
                continue;
            EXPECT_LT(x, tileWidth) << "ink at " << x << "," << y;
            if (x >= tileWidth)
                return;
            inkedInside += y > timelapseTileSide ? 1 : 0;
        }
    // The captions are there, below the picture.
    EXPECT_GT(inkedInside, 0);
}

// The start, the end and the frame count under a tile of the gallery are whole in every language, each on
// the lines it needs: none wider than the tile's text (8 pixels in from each side), all above the next
// row of tiles. Cut with an ellipsis, "Start: 2026/12/30 00:…" lost the times.
TEST_F(DialogTimelapseListTest, CaptionsAreWholeInEveryLanguage)
{
    DialogTimelapseList list(window.root(), &window);
    list.resize(820, 640);
    list.show();
    QApplication::processEvents();
    const QRect tile = list.listView->visualRect(list.model()->index(0, 0));
    ASSERT_GT(tile.width(), 0);
    const QSize grid = list.listView->gridSize();
    QFont font;
    font.setPixelSize(15);
    const QFontMetrics metrics(font);
    const int width = tile.width() - 2 * 8;
    AppContext& context = AppContext::instance();
    for (const LanguageTableRow& language : languageTable) {
        context.setTranslationEnabled(true);
        context.setLanguageFromName(QString::fromLatin1(language.displayName));
        const QString captions[] = {
            context.messageText(timelapse_text::start).arg(QStringLiteral("2026/12/30 00:00:00")),
            context.messageText(timelapse_text::end).arg(QStringLiteral("2026/12/30 23:59:59")),
            context.messageText(timelapse_text::frameCount).arg(12345),
        };
        int lineCount = 0;
        for (const QString& caption : captions) {
            const std::string shown = std::string(language.displayName) + ": " + caption.toStdString();
            const QStringList lines = timelapseCaptionLines(font, width, caption);
            EXPECT_EQ(lines.join(QString()), caption) << shown;
            for (const QString& line : lines)
                EXPECT_LE(metrics.horizontalAdvance(line.trimmed()), width) << shown << " | " << line.toStdString();
            lineCount += int(lines.size());
        }
        // The lines' baselines sit 4 pixels low in their lines.
        EXPECT_LE(timelapseTileSide + lineCount * metrics.height() + 4 + metrics.descent(), grid.height())
            << language.displayName << ' ' << lineCount;
    }
    context.setLanguageFromName(QStringLiteral("English"));
}

// No timelapse folder at all gives an empty list.
TEST(DialogTimelapseList, NoRootGivesNoTiles)
{
    TimelapseTestWindow window;
    DialogTimelapseList list(window.root(), &window);
    EXPECT_EQ(list.model()->rowCount(), 0);
    EXPECT_TRUE(timelapseFolders(QString()).isEmpty());
}

} // namespace
