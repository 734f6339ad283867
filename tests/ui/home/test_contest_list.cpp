/*
 * Builds the contest list dialog and single entries as real widgets, clicks them in code and
 * checks texts, pictures, files, requests and usage events. The fixture redirects the program's
 * global hooks (main window, banner folder, opening of addresses, message boxes) to recorders and
 * temporary places in SetUp and puts the old values back in TearDown. JSON objects made by
 * contestJson pass through listOf into a contest list, which goes to a dialog or, by its first
 * contest, to an entry. The seen-codes file and the banner cache lie in the test's own folder, so
 * several dialogs within one test share them while separate tests do not.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <utility>
#include <vector>

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "tests/ui/home/home_test_support.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/common/clickable_label.h"
#include "ui/common/window_services.h"
#include "ui/home/dialog_kesv_contest_list.h"
#include "ui/home/widget_contest_item.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_contest.h"
#include "ui/kesvmodel/kesv_file.h"

namespace {

// Relative to the data folder. The window's dataPath is that folder plus a slash, so the dialog
// and the helpers below reach the same file.
constexpr char listSeenCodesFile[] = "dialogSettings/DialogKesvContestList/default.json";

// Expected texts are looked up by number instead of being spelled out, so the checks do not depend
// on the language in use.
QString listMessageText(int id)
{
    return AppContext::instance().messageText(id);
}

// The entries of the list in their order, without the "See more" link.
std::vector<WidgetContestItem*> listEntriesOf(const DialogKesvContestList& dialog)
{
    // The pointers belong to the dialog and hold until its next rebuild. Changing the sort order
    // replaces the entries, so call this again afterwards.
    std::vector<WidgetContestItem*> entries;
    QLayout* layout = dialog.widget_main->layout();
    for (int i = 0; i < layout->count(); ++i) {
        // The cast gives null for the link, and also for a layout item that holds no widget, so
        // both are passed over.
        if (auto* entry = qobject_cast<WidgetContestItem*>(layout->itemAt(i)->widget()))
            entries.push_back(entry);
    }
    return entries;
}

// The codes come in layout order, which is what lets the sort test compare them directly with an
// expected sequence.
QStringList listCodesOf(const DialogKesvContestList& dialog)
{
    QStringList codes;
    for (const WidgetContestItem* entry : listEntriesOf(dialog))
        codes.append(entry->contest().contestMasterCode());
    return codes;
}

// Reads the mark from the entry's own contest, so a contest that is marked but not listed does not
// appear here.
QStringList listNewCodesOf(const DialogKesvContestList& dialog)
{
    QStringList codes;
    for (const WidgetContestItem* entry : listEntriesOf(dialog)) {
        if (entry->contest().isNew())
            codes.append(entry->contest().contestMasterCode());
    }
    return codes;
}

} // namespace

// The contest list and its entries over the fake service, which hosts the pictures, answers the watch
// calls and collects the usage events; the main window is a stand-in with the test's data folder.
class ContestListTest : public ::testing::Test {
protected:
    // Runs once before the first fixture object is made, ahead of any widget. Qt needs its
    // application object to exist before a widget is built.
    static void SetUpTestSuite() { cloudTestApplication(); }
    void SetUp() override
    {
        // The network settings are reset here and again in TearDown, so a change made by one test
        // does not reach the next.
        resetNetworkIni();
        ASSERT_TRUE(data.isValid());
        pointHomeServiceAt(server, data);
        // The window is built here and not with the fixture, so that TearDown can destroy it at a
        // chosen point, after the globals have let go of it.
        window.emplace();
        window->dataPath = data.path() + QLatin1Char('/');
        // Exchange installs the test's window and hands back the old pointer in one step. The same
        // object serves as both window and canvas host.
        previousWindow_ = std::exchange(AppContext::instance().mainWindow, &*window);
        previousHost_ = std::exchange(AppContext::instance().canvasHost, &*window);
        setWindowServices({&*window, &*window});
        // bannerRoot gives a reference to the stored path, so assigning through it moves the
        // cache. A new folder for each test means that the first banner request has to go to the
        // server, which the download counts rely on.
        previousBanners_ = std::exchange(Kesv::ContestBanner::bannerRoot(),
                                         data.filePath(QStringLiteral("contest_banner_cache")) + QLatin1Char('/'));
        // Addresses are recorded and no browser is started. The lambda holds this fixture's
        // pointer, so it must be taken out again before the fixture goes.
        previousOpener_ = setExternalUrlOpener([this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
        // No box waits for a user. The answer is read when the box comes up, so a test may change
        // boxAnswer between cases, and the box's details are copied because the box is only lent
        // for the call.
        previousBoxes_ = setCloudBoxRunner([this](QMessageBox& box) {
            boxes.push_back({box.icon(), box.text(), box.standardButtons()});
            return int(boxAnswer);
        });
    }
    void TearDown() override
    {
        // The two recorders go first, as they point into this fixture.
        setCloudBoxRunner(previousBoxes_);
        setExternalUrlOpener(previousOpener_);
        Kesv::ContestBanner::bannerRoot() = previousBanners_;
        AppContext::instance().mainWindow = previousWindow_;
        AppContext::instance().canvasHost = previousHost_;
        // The globals must be back on the old window and host before window.reset() below, or they
        // would point at a destroyed window.
        setWindowServices({previousWindow_, previousHost_});
        window.reset();
        resetNetworkIni();
    }

    // A contest that can be applied to, of the code and category, with its picture addresses on the server.
    static QJsonObject contestJson(const QString& code, const QString& category = QStringLiteral("20"))
    {
        return QJsonObject{
            {QStringLiteral("contestMasterCode"), code},
            {QStringLiteral("title"), QStringLiteral("T") + code},
            {QStringLiteral("canSubmit"), true},
            {QStringLiteral("detailPageUrl"), QStringLiteral("https://site.example/c/") + code},
            {QStringLiteral("categories"), QJsonArray{QJsonObject{{QStringLiteral("categoryCode"), category}}}}};
    }
    QJsonObject withPictures(QJsonObject json) const
    {
        // The picture's path comes from the contest's code: "A" gets /img/A.png on the fake
        // server. The object is taken by value, so the caller's JSON stays without a picture.
        const QString code = json.value(QStringLiteral("contestMasterCode")).toString();
        json.insert(QStringLiteral("bannerImage"),
                    QJsonObject{{QStringLiteral("url"), server.baseUrl() + QStringLiteral("/img/") + code + ".png"}});
        return json;
    }
    // Contests are filled by importFromJson and not field by field, so the tests also cover how
    // the JSON keys are read. The order of the input is kept.
    static Kesv::ContestList listOf(const std::vector<QJsonObject>& contests)
    {
        Kesv::ContestList list;
        for (const QJsonObject& json : contests) {
            Kesv::Contest contest;
            contest.importFromJson(json);
            list.append(contest);
        }
        return list;
    }
    // A missing file and an empty one both give empty bytes, so a comparison with the expected
    // JSON fails in either case.
    QByteArray seenCodesBytes() const
    {
        QFile file(data.filePath(QLatin1String(listSeenCodesFile)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeSeenCodes(const QByteArray& bytes) const
    {
        const QString path = data.filePath(QLatin1String(listSeenCodesFile));
        // The temporary folder starts without the subfolders, and opening a file for writing does
        // not create them.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        // Truncate drops what an earlier dialog wrote, so that no tail of a longer list is left
        // behind. The file is flushed and closed when it goes out of scope, before a dialog reads
        // it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    int requestsTo(const QByteArray& path) const { return int(server.requestsTo(path).size()); }
    // The usage events received, as "category/action/label", once `count` of them have come.
    QStringList events(int count)
    {
        // Evaluated anew at each poll, because requests go on arriving while the wait below runs
        // the event loop.
        const auto received = [this] {
            QStringList result;
            for (const FakeCloudServer::TRequest& request : server.requests) {
                if (request.path != homeCollectPath)
                    continue;
                // The body is read as form data. Full decoding turns escaped characters back, so
                // that an address in the label compares as plain text.
                const QUrlQuery form(QString::fromUtf8(request.body));
                result.append(form.queryItemValue(QStringLiteral("ec"), QUrl::FullyDecoded) + QLatin1Char('/')
                              + form.queryItemValue(QStringLiteral("ea"), QUrl::FullyDecoded) + QLatin1Char('/')
                              + form.queryItemValue(QStringLiteral("el"), QUrl::FullyDecoded));
            }
            return result;
        };
        // Waits up to ten seconds. More events than asked for also end the wait and are returned,
        // so a caller comparing the whole list notices a surplus. It is EXPECT since ASSERT cannot
        // be used in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitFor([&] { return received().size() >= count; }, 10000));
        return received();
    }

    // What is kept of a message box after the box itself has gone.
    struct TBox {
        QMessageBox::Icon icon;
        QString text;
        QMessageBox::StandardButtons buttons;
    };
    // Declared before the server and the window, so the folder is removed after both have been
    // destroyed.
    QTemporaryDir data;
    FakeCloudServer server;
    std::optional<HomeTestWindow> window;
    std::vector<QUrl> opened;
    std::vector<TBox> boxes;
    // Given to each box until a test sets another answer.
    QMessageBox::StandardButton boxAnswer = QMessageBox::No;

private:
    // These hold what SetUp replaced, for TearDown to put back.
    QWidget* previousWindow_ = nullptr;
    ICanvasHost* previousHost_ = nullptr;
    QString previousBanners_;
    TExternalUrlOpener previousOpener_;
    TCloudBoxRunner previousBoxes_;
};

TEST_F(ContestListTest, OnlyWhatTheListDidNotShowLastTimeIsNew)
{
    // B has two categories and D one the application does not enter: neither is listed nor remembered.
    QJsonObject twoCategories = contestJson(QStringLiteral("B"));
    // Replaces the single category set by contestJson, so B differs from A in nothing but its code
    // and its number of categories.
    twoCategories.insert(QStringLiteral("categories"),
                         QJsonArray{QJsonObject{{QStringLiteral("categoryCode"), QStringLiteral("20")}},
                                    QJsonObject{{QStringLiteral("categoryCode"), QStringLiteral("07")}}});
    const Kesv::ContestList first =
        listOf({contestJson(QStringLiteral("A")), twoCategories, contestJson(QStringLiteral("C"), QStringLiteral("07")),
                contestJson(QStringLiteral("D"), QStringLiteral("05"))});
    {
        // The block ends this dialog before the file is read and before the next one opens, as a
        // user would close and reopen the list.
        DialogKesvContestList dialog(first);
        EXPECT_EQ(dialog.windowTitle(), listMessageText(10116));
        EXPECT_EQ(listNewCodesOf(dialog), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
        // Every contest is kept and marked, listed or not.
        EXPECT_EQ(dialog.contests().count(), 4);
    }
    // The comparison is byte for byte: compact JSON with one key, and neither B nor D in it
    // although the dialog kept both.
    EXPECT_EQ(seenCodesBytes(), QByteArray(R"({"masterCodes":["A","C"]})"));
    {
        // The same contests again: A and C are now in the file, so nothing is marked.
        DialogKesvContestList dialog(first);
        EXPECT_TRUE(listNewCodesOf(dialog).isEmpty());
    }
    // E has come since: it alone is new.
    Kesv::ContestList second = first;
    // Added to a copy of the first list, so the codes already saved stay part of what is shown.
    second.append(listOf({contestJson(QStringLiteral("E"))}).constFirst());
    {
        DialogKesvContestList dialog(second);
        EXPECT_EQ(listNewCodesOf(dialog), QStringList{QStringLiteral("E")});
    }
    EXPECT_EQ(seenCodesBytes(), QByteArray(R"({"masterCodes":["A","C","E"]})"));
}

TEST_F(ContestListTest, ASavedFileThatIsNotTheListsMarksAsItSays)
{
    const Kesv::ContestList contests = listOf({contestJson(QStringLiteral("A")), contestJson(QStringLiteral("C"))});
    // Content that is not an object with an array under masterCodes counts as nothing seen, so
    // both contests are new. In the mixed array the number and the object are skipped and the
    // string "C" still counts, which leaves A alone as new.
    const struct {
        QByteArray saved;
        QStringList isNew;
    } cases[] = {
        {R"({"other":["A","C"]})", {QStringLiteral("A"), QStringLiteral("C")}},
        {"not json at all", {QStringLiteral("A"), QStringLiteral("C")}},
        {R"(["A","C"])", {QStringLiteral("A"), QStringLiteral("C")}},
        {R"({"masterCodes":"A"})", {QStringLiteral("A"), QStringLiteral("C")}},
        {R"({"masterCodes":[1,{"x":"A"},"C"]})", {QStringLiteral("A")}},
        {QByteArray(), {QStringLiteral("A"), QStringLiteral("C")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved.constData());
        // Written anew for each case, because the dialog of the case before has replaced the file
        // with a good list.
        writeSeenCodes(c.saved);
        DialogKesvContestList dialog(contests);
        EXPECT_EQ(listNewCodesOf(dialog), c.isNew);
        // A file that cannot be used is passed over without telling the user.
        EXPECT_TRUE(boxes.empty());
    }
    // Each opening wrote the list it showed.
    EXPECT_EQ(seenCodesBytes(), QByteArray(R"({"masterCodes":["A","C"]})"));
}

TEST_F(ContestListTest, TheSortBoxOrdersTheEntriesByTheDateTexts)
{
    // Sets both dates as raw text. The texts share one format and one offset, so their order as
    // text is also their order in time.
    const auto dated = [](const char* code, const char* start, const char* finish, const char* category = "20") {
        QJsonObject json = contestJson(QString::fromLatin1(code), QString::fromLatin1(category));
        json.insert(QStringLiteral("startedAt"), QString::fromLatin1(start));
        json.insert(QStringLiteral("finishedAt"), QString::fromLatin1(finish));
        return json;
    };
    // By start the order is C, A, B; by deadline it is B with none, then C, then A. D has the
    // latest start and would lead the list if its category were entered, so its absence shows in
    // the starting order.
    const Kesv::ContestList contests = listOf({dated("A", "2024-01-01T00:00:00+09:00", "2024-03-01T00:00:00+09:00"),
                                               dated("B", "2024-02-01T00:00:00+09:00", ""),
                                               dated("C", "2023-12-01T00:00:00+09:00", "2024-02-01T00:00:00+09:00"),
                                               dated("D", "2025-01-01T00:00:00+09:00", "", "05")});
    DialogKesvContestList dialog(contests);
    ASSERT_EQ(dialog.combo_sort->count(), 4);
    // The four labels have consecutive message numbers, from 10133 to 10136. Index and stored
    // value are equal, which is why the loop further down may select an order by index.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(dialog.combo_sort->itemText(i), listMessageText(10133 + i));
        EXPECT_EQ(dialog.combo_sort->itemData(i).toInt(), i);
    }
    // Start date, latest first, from the start.
    EXPECT_EQ(dialog.combo_sort->currentData().toInt(), 1);
    EXPECT_EQ(listCodesOf(dialog), (QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}));
    // Order 1 stands last because it is already selected at the start: a combo box reports no
    // change when its current index is set again, and no rebuild would be tested.
    const struct {
        int order;
        QStringList codes;
    } cases[] = {
        {0, {QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")}},
        // An empty deadline comes before every other one.
        {2, {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")}},
        {3, {QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("B")}},
        {1, {QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        dialog.combo_sort->setCurrentIndex(c.order);
        EXPECT_EQ(listCodesOf(dialog), c.codes);
        // The entries and then the link, nothing left of the earlier build.
        QLayout* layout = dialog.widget_main->layout();
        // Three entries and the link make four. A leftover entry would raise the count, and D
        // would as well.
        ASSERT_EQ(layout->count(), 4);
        EXPECT_EQ(layout->itemAt(3)->widget(), dialog.moreContestsLink);
        EXPECT_EQ(dialog.moreContestsLink->text(), listMessageText(9720));
    }
}

TEST_F(ContestListTest, AChosenContestEndsTheListOrIsOfferedOnTheWebSite)
{
    // Builds contest A with page limits in its category; -1 stands for a limit that is not set.
    // The page address already carries a query, which matters for the expected address below.
    const auto limited = [](const QString& category, int pagesMin, int pagesMax) {
        QJsonObject json = contestJson(QStringLiteral("A"), category);
        json.insert(QStringLiteral("detailPageUrl"), QStringLiteral("https://site.example/c/A?x=1"));
        json.insert(QStringLiteral("categories"),
                    QJsonArray{QJsonObject{{QStringLiteral("categoryCode"), category},
                                           {QStringLiteral("validation"),
                                            QJsonObject{{QStringLiteral("npagesMin"), pagesMin},
                                                        {QStringLiteral("npagesMax"), pagesMax}}}}});
        return json;
    };
    // For category 20 a 2 in either limit brings up the question, even when the other limit is not
    // set, while limits of 1 do not. Category 07 is accepted with 3 to 5 pages. Answering yes
    // opens the site, but does not accept the dialog.
    const struct {
        const char* name;
        QJsonObject contest;
        QMessageBox::StandardButton answer;
        int result;
        bool asked;
        std::vector<QUrl> opened;
    } cases[] = {
        {"single page", limited(QStringLiteral("20"), 1, 1), QMessageBox::Yes, QDialog::Accepted, false, {}},
        {"no page limit", limited(QStringLiteral("20"), -1, -1), QMessageBox::Yes, QDialog::Accepted, false, {}},
        {"a comic of pages", limited(QStringLiteral("07"), 3, 5), QMessageBox::Yes, QDialog::Accepted, false, {}},
        // The mark is appended to the address as it is, query or not.
        {"two pages, yes",
         limited(QStringLiteral("20"), -1, 2),
         QMessageBox::Yes,
         QDialog::Rejected,
         true,
         {QUrl(QStringLiteral("https://site.example/c/A?x=1?ref=kestrovapaintpro"), QUrl::TolerantMode)}},
        {"two pages, no", limited(QStringLiteral("20"), 2, -1), QMessageBox::No, QDialog::Rejected, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both records grow over the whole test, so they are emptied to let the counts below speak
        // for this case alone.
        boxes.clear();
        opened.clear();
        boxAnswer = c.answer;
        DialogKesvContestList dialog(listOf({c.contest}));
        const std::vector<WidgetContestItem*> entries = listEntriesOf(dialog);
        ASSERT_EQ(entries.size(), 1u);
        // click() runs the connected code before it returns, so the results can be checked at
        // once.
        entries[0]->button_apply->click();
        // Rejected is also the value of a dialog that has not ended, so for the two asked cases
        // this shows just that the list was not accepted.
        EXPECT_EQ(dialog.result(), c.result);
        // The chosen contest is the entry's own copy.
        EXPECT_EQ(dialog.selectedContest(), &entries[0]->contest());
        // ASSERT, because the next checks read the first box.
        ASSERT_EQ(boxes.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(boxes[0].icon, QMessageBox::Information);
            EXPECT_EQ(boxes[0].text, listMessageText(10139));
            EXPECT_EQ(boxes[0].buttons, QMessageBox::Yes | QMessageBox::No);
        }
        EXPECT_EQ(opened, c.opened);
    }
    // No contest had a tag picture: nothing was downloaded on the way.
    EXPECT_EQ(requestsTo("/img/A.png"), 0);
}

TEST_F(ContestListTest, SeeMoreOpensTheSitesListInTheUsersLanguage)
{
    // The language belongs to the whole application, so it is kept here and put back after the
    // loop.
    const LanguageKind previous = AppContext::instance().language();
    // Japanese and Korean go out under their own codes; German falls back to "en".
    const struct {
        LanguageKind language;
        const char* locale;
    } cases[] = {{languageKindOfCode("ja"), "ja"}, {languageKindOfCode("de"), "en"}, {languageKindOfCode("ko"), "ko"}};
    DialogKesvContestList dialog(Kesv::ContestList{});
    dialog.show();
    // An empty list shows the link alone.
    EXPECT_TRUE(listEntriesOf(dialog).empty());
    ASSERT_NE(dialog.moreContestsLink, nullptr);
    QStringList expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // Changed while the dialog is open, so the address has to be built at the click and not
        // when the dialog was made.
        AppContext::instance().applyLanguage(c.language);
        opened.clear();
        QTest::mouseClick(dialog.moreContestsLink, Qt::LeftButton);
        // The locale is part of the query and therefore stands before the fragment.
        const QString url = server.baseUrl() + QStringLiteral("/contests/openList/?ref=kestrovapaintpro&locale=")
            + QLatin1String(c.locale) + QStringLiteral("#currentother");
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].toString(), url);
        // The usage event carries the full address as its label, so the three clicks leave three
        // different events.
        expected.append(QStringLiteral("DialogKesvContestList/contestMoreClicked/") + url);
    }
    AppContext::instance().applyLanguage(previous);
    // Following the link neither closes the list nor chooses a contest.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.selectedContest(), nullptr);
    EXPECT_EQ(events(3), expected);
    dialog.reject();
}

// The entry shows the service's texts as they are, the kind of the contest and the period in local time.
TEST_F(ContestListTest, AnEntryShowsKindTitlePeriodAndWhetherItTakesEntries)
{
    // Periods are shown in local time, so the zone is fixed for the comparison. tzset makes the C
    // library read the changed variable.
    const QByteArray previousZone = qgetenv("TZ");
    qputenv("TZ", "UTC");
    tzset();
    // In the first case 10:00 at +09:00 becomes 01:00 UTC, and midnight on June 1 becomes 15:00 on
    // May 31, so the date changes too. The kind text is message 10144 for category 07 and 10143
    // for category 20.
    const struct {
        QString category;
        QString start;
        QString finish;
        bool canSubmit;
        bool watched;
        QString title;
        QString period;
    } cases[] = {
        {QStringLiteral("07"), QStringLiteral("2024-05-01T10:00:00+09:00"), QStringLiteral("2024-06-01T00:00:00+09:00"),
         true, false, listMessageText(10144) + QStringLiteral(" <b>T</b>"),
         listMessageText(10142).arg(QStringLiteral("2024/05/01 01:00:00"),
                                    QStringLiteral("2024/05/31 15:00:00 (UTC)"))},
        // A date that does not read is left out of the period.
        {QStringLiteral("20"), QStringLiteral("someday"), QStringLiteral("2024-01-02T03:04:05Z"), false, true,
         listMessageText(10143) + QStringLiteral(" <b>T</b>"),
         listMessageText(10142).arg(QString(), QStringLiteral("2024/01/02 03:04:05 (UTC)"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category.toStdString());
        QJsonObject json = contestJson(QStringLiteral("A"), c.category);
        // A title with markup shows that tags from the service are displayed as characters and not
        // applied as formatting.
        json.insert(QStringLiteral("title"), QStringLiteral("<b>T</b>"));
        json.insert(QStringLiteral("startedAt"), c.start);
        json.insert(QStringLiteral("finishedAt"), c.finish);
        json.insert(QStringLiteral("canSubmit"), c.canSubmit);
        json.insert(QStringLiteral("isWatched"), c.watched);
        // The list is a temporary that ends with this statement, so the item has to keep a contest
        // of its own.
        WidgetContestItem item(listOf({json}).constFirst());
        EXPECT_EQ(item.label_title->text(), c.title);
        EXPECT_EQ(item.label_title->textFormat(), Qt::PlainText);
        EXPECT_EQ(item.label_finish_date->text(), c.period);
        EXPECT_EQ(item.button_apply->text(), listMessageText(c.canSubmit ? 10114 : 10115));
        EXPECT_EQ(item.button_apply->isEnabled(), c.canSubmit);
        EXPECT_EQ(item.button_watch_later->isChecked(), c.watched);
        EXPECT_EQ(item.button_watch_later->text(), listMessageText(c.watched ? 10113 : 10112));
        EXPECT_EQ(item.button_open_web_page->text(), QStringLiteral("https://site.example/c/A"));
        EXPECT_EQ(item.label_open_web_page->text(), listMessageText(10111));
    }
    // A null value means that the variable was not set at all, which differs from set but empty,
    // so it is removed in that case.
    if (previousZone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", previousZone);
    tzset();
}

TEST_F(ContestListTest, TheWatchToggleFollowsTheServicesAnswer)
{
    // One path serves both directions: PUT sets the mark and DELETE takes it away.
    const QByteArray watchPath = "/pub-api/v1/contests/A/watch/";
    WidgetContestItem item(listOf({contestJson(QStringLiteral("A"))}).constFirst());
    server.answer(watchPath, FakeCloudServer::envelopeReply("S000000", "{}"));
    // No wait follows, so the call to the service and its answer must be finished when click()
    // returns.
    item.button_watch_later->click();
    EXPECT_TRUE(item.contest().isWatched());
    EXPECT_TRUE(item.button_watch_later->isChecked());
    EXPECT_EQ(item.button_watch_later->text(), listMessageText(10113));

    // The service is unreachable: the mark and the button stay as they were.
    server.answer(watchPath, FakeCloudServer::statusReply(503, "text/plain", "down"));
    // Qt flips a checkable button before it reports the click, so after the failed call the entry
    // has to set the button back to checked.
    item.button_watch_later->click();
    EXPECT_TRUE(item.contest().isWatched());
    EXPECT_TRUE(item.button_watch_later->isChecked());
    EXPECT_EQ(item.button_watch_later->text(), listMessageText(10113));
    // The failure is the one step that raised a box; the successful click before it was silent.
    EXPECT_EQ(boxes.size(), 1u);

    // Replaces the failing answer for the same path, and the third click then does what the second
    // could not.
    server.answer(watchPath, FakeCloudServer::envelopeReply("S000000", "{}"));
    item.button_watch_later->click();
    EXPECT_FALSE(item.contest().isWatched());
    EXPECT_FALSE(item.button_watch_later->isChecked());
    EXPECT_EQ(item.button_watch_later->text(), listMessageText(10112));
    QList<QByteArray> methods;
    for (const FakeCloudServer::TRequest& request : server.requests) {
        if (request.path == watchPath)
            methods.append(request.method);
    }
    // The second click sent DELETE and failed. The third sends DELETE again and not PUT, which
    // shows that the mark had not moved.
    EXPECT_EQ(methods, (QList<QByteArray>{"PUT", "DELETE", "DELETE"}));
    // An event is sent for the failed click too. Its action is the contest's title "TA" and its
    // label is empty.
    EXPECT_EQ(events(3), (QStringList(3, QStringLiteral("widgetContestItem::onWatchLaterClicked/TA/"))));
}

TEST_F(ContestListTest, TheBannerIsFittedMarkedWhenNewAndTakenFromTheCacheNextTime)
{
    // Wider than it is high, so width decides the fit: 960 to 480 is a half, and the height of 480
    // becomes 240.
    server.answer("/img/A.png", FakeCloudServer::statusReply(200, "image/png", pngPictureBytes(960, 480, Qt::blue)));
    const Kesv::ContestList contests = listOf({withPictures(contestJson(QStringLiteral("A")))});
    {
        DialogKesvContestList dialog(contests);
        WidgetContestItem* entry = listEntriesOf(dialog).at(0);
        ASSERT_TRUE(QTest::qWaitFor([entry] { return !entry->label_banner->pixmap().isNull(); }, 10000));
        // 960 x 480 fitted into 480 x 480, the new badge at (5, 5).
        const QImage banner = entry->label_banner->pixmap().toImage();
        EXPECT_EQ(banner.size(), QSize(480, 240));
        // The point (14, 14) lies on the badge and has its colour, while (40, 40) is outside it
        // and shows the picture.
        EXPECT_EQ(banner.pixelColor(5 + 9, 5 + 9), QColor(0xf1, 0x98, 0x1c));
        EXPECT_EQ(banner.pixelColor(40, 40), QColor(Qt::blue));
    }
    // The copy is named by the hash of its address, not by the address's file name.
    const QStringList cached = QDir(Kesv::ContestBanner::bannerRoot()).entryList(QDir::Files);
    // ASSERT, because the name of the first file is read next.
    ASSERT_EQ(cached.size(), 1);
    EXPECT_FALSE(cached[0].contains(QLatin1String("A.png")));
    {
        // Seen now: no badge, and no second download.
        DialogKesvContestList dialog(contests);
        // Read straight after the dialog is built, without a wait: a cached banner has to be there
        // already.
        const QImage banner = listEntriesOf(dialog).at(0)->label_banner->pixmap().toImage();
        EXPECT_EQ(banner.size(), QSize(480, 240));
        // The same point as before is blue now, because opening the first dialog put A on the list
        // of seen codes.
        EXPECT_EQ(banner.pixelColor(5 + 9, 5 + 9), QColor(Qt::blue));
    }
    // Counts over both dialogs, so the second one did not ask the server.
    EXPECT_EQ(requestsTo("/img/A.png"), 1);
}

// A new order rebuilds the entries while their banners are still on the way: the old entries go with
// their downloads, and only the new ones show what arrives.
TEST_F(ContestListTest, ResortingWhileBannersDownloadDropsTheOldEntriesDownloads)
{
    FakeCloudServer::TReply held = FakeCloudServer::statusReply(200, "image/png", pngPictureBytes(48, 48, Qt::blue));
    // The server keeps the answer back until release(), which holds the download open while the
    // order is changed.
    held.hold = true;
    server.answer("/img/A.png", held);
    DialogKesvContestList dialog(listOf({withPictures(contestJson(QStringLiteral("A")))}));
    // The request must have reached the server before the change, or there would be no running
    // download to drop.
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount("/img/A.png") == 1; }, 10000));
    // The box starts at index 1, so 0 is a real change and rebuilds the entries.
    dialog.combo_sort->setCurrentIndex(0);
    // The first download went with its entry; the new entry asks again.
    ASSERT_TRUE(QTest::qWaitFor([this] { return requestsTo("/img/A.png") == 2; }, 10000));
    // Two requests have come but one is held, so the first connection has ended. Without this wait
    // release() could come before the server holds the second request.
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount("/img/A.png") == 1; }, 10000));
    server.release("/img/A.png");
    // Fetched after the change, since the earlier entry no longer exists.
    WidgetContestItem* entry = listEntriesOf(dialog).at(0);
    ASSERT_TRUE(QTest::qWaitFor([entry] { return !entry->label_banner->pixmap().isNull(); }, 10000));
    // Fitting also enlarges: 48 x 48 grows to 480 x 480.
    EXPECT_EQ(entry->label_banner->pixmap().size(), QSize(480, 480));
}

TEST_F(ContestListTest, BannerBytesThatAreNoPictureLeaveTheBannerEmpty)
{
    const struct {
        const char* name;
        FakeCloudServer::TReply reply;
    } cases[] = {
        {"not a picture", FakeCloudServer::statusReply(200, "image/png", "this is no png")},
        {"no banner there", FakeCloudServer::statusReply(404, "text/plain", "missing")},
        {"a header of a huge picture",
         FakeCloudServer::statusReply(
             200, "image/png",
             pngPictureBytes(1, 1, Qt::red).replace(QByteArray("\0\0\0\1\0\0\0\1", 8), "\0\1\0\0\0\1\0\0"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one address, so a file kept from an earlier case could otherwise take
        // the place of the new answer.
        QDir(Kesv::ContestBanner::bannerRoot()).removeRecursively();
        server.answer("/img/A.png", c.reply);
        WidgetContestItem item(listOf({withPictures(contestJson(QStringLiteral("A")))}).constFirst());
        // An entry built without the dialog is told to load its banner here.
        item.loadBanner();
        // The answer is handled, and the banner shown if it were one, before its call goes.
        ASSERT_TRUE(QTest::qWaitFor([&item] { return cloudRepliesAlive(item) == 0; }, 10000));
        // An entry without a banner stays usable and raises no box, unlike a missing tag picture
        // in the next test.
        EXPECT_TRUE(item.label_banner->pixmap().isNull());
        EXPECT_TRUE(boxes.empty());
    }
}

TEST_F(ContestListTest, ApplyFetchesTheTagPictureOnceAndHandsTheContestOn)
{
    server.answer("/img/tag.png", FakeCloudServer::statusReply(200, "image/png", pngPictureBytes(20, 10, Qt::green)));
    QJsonObject json = contestJson(QStringLiteral("A"));
    json.insert(QStringLiteral("tagImage"),
                QJsonObject{{QStringLiteral("url"), server.baseUrl() + QStringLiteral("/img/tag.png")}});
    const Kesv::ContestList contests = listOf({json});
    // The first round downloads the picture. The second uses a new entry for the same address and
    // finds the copy, so one request is counted after both.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        WidgetContestItem item(contests.constFirst());
        std::vector<Kesv::Contest*> chosen;
        QObject::connect(&item, &WidgetContestItem::contestSelected,
                         [&chosen](Kesv::Contest* contest) { chosen.push_back(contest); });
        item.button_apply->click();
        // Checked right after the click, so the entry fetches the picture first and reports the
        // contest before click() returns.
        ASSERT_EQ(chosen.size(), 1u);
        EXPECT_EQ(chosen[0], &item.contest());
        // Loads the file from disk. A missing or unreadable file would give an empty image, and
        // its size would not match.
        EXPECT_EQ(QImage(chosen[0]->tagImage().localFilePath()).size(), QSize(20, 10));
    }
    EXPECT_EQ(requestsTo("/img/tag.png"), 1);

    // A tag picture that does not come: shown by the wait, and the entry still goes on.
    json.insert(QStringLiteral("tagImage"),
                QJsonObject{{QStringLiteral("url"), server.baseUrl() + QStringLiteral("/img/gone.png")}});
    server.answer("/img/gone.png", FakeCloudServer::statusReply(404, "text/plain", "gone"));
    // Made from the changed JSON, whose tagImage now has an address that the server answers with
    // 404.
    WidgetContestItem item(listOf({json}).constFirst());
    int chosen = 0;
    QObject::connect(&item, &WidgetContestItem::contestSelected, [&chosen](Kesv::Contest*) { ++chosen; });
    item.button_apply->click();
    EXPECT_EQ(chosen, 1);
    // The empty path is how the receiver can tell that there is no picture, as the contest is
    // handed on regardless.
    EXPECT_TRUE(item.contest().tagImage().localFilePath().isEmpty());
    // Counts from the start of the test, so the two successful rounds raised no box.
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(ContestListTest, TheDetailLinkOpensOnlyWebPages)
{
    // The address comes from the service's data, so its scheme decides whether it is handed to the
    // system: the https page is opened, the file and script addresses are not.
    for (const char* page : {"https://site.example/c/A", "file:///etc/passwd", "javascript:alert(1)"}) {
        SCOPED_TRACE(page);
        opened.clear();
        QJsonObject json = contestJson(QStringLiteral("A"));
        json.insert(QStringLiteral("detailPageUrl"), QString::fromLatin1(page));
        WidgetContestItem item(listOf({json}).constFirst());
        item.button_open_web_page->click();
        const bool web = QByteArray(page).startsWith("https:");
        // For the refused addresses the recorder must stay empty, which shows that the opener was
        // not called at all.
        ASSERT_EQ(opened.size(), web ? 1u : 0u);
        if (web) {
            EXPECT_EQ(opened[0], QUrl(QString::fromLatin1(page)));
        }
    }
}
