/*
 * Loads theme folders made for the tests and checks the style sheet text and the two text colours
 * that come out. The usual path is to write default.css and uischeme.json, name the folder with
 * setThemeDir, call loadStylesheet and then read the results. A file changed after a load counts
 * from the next load on. A missing or unreadable file costs only its own part: the sheet still
 * loads without colours, and the colours without a sheet.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include "app/theme_model.h"
#include "tests/support/fifo_deadline.h"

namespace {

// Replaces the whole content, since WriteOnly truncates. The bytes go out as given, so CR LF stays
// CR LF on disk, and the file is closed when the function returns. A failed open ends only this
// helper; the calling test goes on, but is marked as failed.
void themeWrite(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// A theme folder whose style sheet names one of its images by the built-in prefix.
class ThemeFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        themeWrite(folder.filePath(QStringLiteral("default.css")),
                   "QDockWidget { titlebar-close-icon: url(:/stylesheet/images/close.png); }\n");
        themeWrite(folder.filePath(QStringLiteral("uischeme.json")),
                   R"({"textColorActive": "#FF102030", "textColorDisabled": "#80405060"})");
    }

    QTemporaryDir folder;
};

TEST_F(ThemeFolderTest, ImagesResolveInsideTheFolderWithOrWithoutTheTrailingSlash)
{
    // The prefix :/stylesheet/ becomes the folder's path with one slash, so both spellings of the
    // folder must give the same address, without a double slash.
    const QString expected = QStringLiteral("QDockWidget { titlebar-close-icon: url(") + folder.path()
        + QStringLiteral("/images/close.png); }\n");
    for (const QString& given : {folder.path(), folder.path() + QStringLiteral("/")}) {
        kbp_model::ThemeModel theme;
        theme.setThemeDir(given);
        EXPECT_EQ(theme.themeDir(), folder.path() + QStringLiteral("/"));
        theme.loadStylesheet();
        EXPECT_EQ(theme.stylesheet(), expected) << given.toStdString();
        // The scheme writes alpha first and QColor takes it last: #80405060 is alpha 0x80, red
        // 0x40, green 0x50 and blue 0x60.
        EXPECT_EQ(theme.textColorActive(), QColor(0x10, 0x20, 0x30, 0xFF));
        EXPECT_EQ(theme.textColorDisabled(), QColor(0x40, 0x50, 0x60, 0x80));
    }
}

// The second load must give the new text and not a kept copy. The signal carries the text, so the
// list holds one item for each load, in order.
TEST_F(ThemeFolderTest, EveryLoadReadsAnewAndAnnouncesOnce)
{
    kbp_model::ThemeModel theme;
    theme.setThemeDir(folder.path());
    QStringList announced;
    QObject::connect(&theme, &kbp_model::ThemeModel::stylesheetLoaded,
                     [&announced](const QString& text) { announced << text; });
    theme.loadStylesheet();
    themeWrite(folder.filePath(QStringLiteral("default.css")), "QWidget { color: red; }");
    theme.loadStylesheet();
    ASSERT_EQ(announced.size(), 2);
    EXPECT_TRUE(announced.at(0).contains(QStringLiteral("titlebar-close-icon")));
    EXPECT_EQ(announced.at(1), QStringLiteral("QWidget { color: red; }"));
}

TEST_F(ThemeFolderTest, MissingOrBrokenSchemeLeavesTheColoursInvalid)
{
    kbp_model::ThemeModel theme;
    theme.setThemeDir(folder.path());
    // The empty scheme stands for no file at all: the old one is removed and nothing is written.
    // The others are text that is not JSON, a number where a string belongs, and a string that
    // names no colour. None of them has textColorDisabled, so that colour must be invalid too.
    for (const QByteArray& scheme : {QByteArray(), QByteArray("not json"), QByteArray(R"({"textColorActive": 5})"),
                                     QByteArray(R"({"textColorActive": "no colour"})")}) {
        QFile::remove(folder.filePath(QStringLiteral("uischeme.json")));
        if (!scheme.isEmpty())
            themeWrite(folder.filePath(QStringLiteral("uischeme.json")), scheme);
        theme.loadStylesheet();
        EXPECT_FALSE(theme.textColorActive().isValid()) << scheme.toStdString();
        EXPECT_FALSE(theme.textColorDisabled().isValid()) << scheme.toStdString();
        EXPECT_FALSE(theme.stylesheet().isEmpty());
    }
}

// A theme folder given on the command line whose style sheet or colour scheme is a FIFO loads at once as one
// without that file, where opening it would wait for a writer for ever; a file written with CR LF line ends
// is read as text, one line end each.
TEST_F(ThemeFolderTest, AThemeFileThatIsAFifoIsPassedOverAtOnce)
{
    // Each row names the file that becomes a FIFO and says which results must still arrive:
    // without default.css the colours are valid, without uischeme.json the sheet is there.
    const struct {
        const char* fifo;
        bool styleSheet;
        bool colours;
    } cases[] = {{"default.css", false, true}, {"uischeme.json", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fifo);
        QTemporaryDir theme;
        ASSERT_TRUE(theme.isValid());
        // Both files are written first and one is then swapped for a FIFO, so the other one shows
        // that the load carries on.
        themeWrite(theme.filePath(QStringLiteral("default.css")), "QWidget {\r\n color: red; }\r\n");
        themeWrite(theme.filePath(QStringLiteral("uischeme.json")), R"({"textColorActive": "#FF102030"})");
        const QString fifo = theme.filePath(QLatin1String(c.fifo));
        ASSERT_TRUE(QFile::remove(fifo));
        const QByteArray fifoName = makeFifo(fifo);
        ASSERT_FALSE(fifoName.isEmpty());
        kbp_model::ThemeModel model;
        model.setThemeDir(theme.path());
        EXPECT_TRUE(endsBeforeDeadline({fifoName}, [&model] { model.loadStylesheet(); }));
        EXPECT_EQ(model.stylesheet(), c.styleSheet ? QStringLiteral("QWidget {\n color: red; }\n") : QString());
        EXPECT_EQ(model.textColorActive().isValid(), c.colours);
    }
}

TEST(ThemeModel, AnEmptyFolderGivesAnEmptyStyleSheet)
{
    QTemporaryDir empty;
    kbp_model::AppModel model;
    kbp_model::ThemeModel* theme = model.themeModel();
    ASSERT_NE(theme, nullptr);
    // The theme model is a QObject child of the AppModel, which deletes it, so the test must not.
    EXPECT_EQ(theme->parent(), &model);
    EXPECT_FALSE(theme->textColorActive().isValid());
    theme->setThemeDir(empty.path());
    theme->loadStylesheet();
    EXPECT_TRUE(theme->stylesheet().isEmpty());
    EXPECT_EQ(kbp_model::readThemeFile(QStringLiteral(":/stylesheet/none.css"), empty.path() + QStringLiteral("/")),
              QString());
}

} // namespace

namespace {

// A theme is outside data: its style sheet reaches no file beyond its folder and the resources, and
// an oversized file is not read.
TEST_F(ThemeFolderTest, TheStyleSheetReachesNothingOutsideItsFolder)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    // This file really exists, so an empty url() below means that it was refused for its place and
    // not because nothing was found.
    themeWrite(outside.filePath(QStringLiteral("secret.png")), "x");
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("images")));
    themeWrite(folder.filePath(QStringLiteral("images/own.png")), "x");
    // By name the link lies inside the folder, but its target is outside. Only following the link
    // tells the two apart.
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("secret.png")),
                            folder.filePath(QStringLiteral("images/link.png"))));
    const QString root = folder.path() + QStringLiteral("/");
    // An address under the prefix becomes an absolute path, and a resource address stays as it is,
    // quotes included. A refused address shrinks to url() while the rest of the rule stays. The
    // path with .. leads to the real secret.png, because both temporary folders have the same
    // parent. A plain relative address is refused too, even with URL in capitals.
    const struct {
        QString given;
        QString kept;
    } cases[] = {
        {QStringLiteral("url(:/stylesheet/images/own.png)"),
         QStringLiteral("url(") + root + QStringLiteral("images/own.png)")},
        {QStringLiteral("url(\":/icons/close.png\")"), QStringLiteral("url(\":/icons/close.png\")")},
        {QStringLiteral("url(") + outside.filePath(QStringLiteral("secret.png")) + QStringLiteral(")"),
         QStringLiteral("url()")},
        {QStringLiteral("url(:/stylesheet/../") + QFileInfo(outside.path()).fileName() + QStringLiteral("/secret.png)"),
         QStringLiteral("url()")},
        {QStringLiteral("url(:/stylesheet/images/link.png)"), QStringLiteral("url()")},
        {QStringLiteral("URL( 'relative.png' )"), QStringLiteral("url()")},
    };
    for (const auto& c : cases) {
        themeWrite(folder.filePath(QStringLiteral("default.css")),
                   (QStringLiteral("QWidget { image: ") + c.given + QStringLiteral("; }")).toUtf8());
        kbp_model::ThemeModel theme;
        theme.setThemeDir(folder.path());
        theme.loadStylesheet();
        EXPECT_EQ(theme.stylesheet(), QStringLiteral("QWidget { image: ") + c.kept + QStringLiteral("; }"))
            << c.given.toStdString();
    }

    // 4 << 20 is 4194304, so this sheet is one byte over 4 MiB. It holds only spaces, so the text
    // would not be empty if it had been read.
    themeWrite(folder.filePath(QStringLiteral("default.css")), QByteArray((4 << 20) + 1, ' '));
    kbp_model::ThemeModel theme;
    theme.setThemeDir(folder.path());
    theme.loadStylesheet();
    EXPECT_TRUE(theme.stylesheet().isEmpty());
}

} // namespace
