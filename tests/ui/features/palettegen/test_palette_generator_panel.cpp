/*
 * Drives the palette generator panel inside a floating dock and compares its tabs with the JSON
 * file it keeps. The settings dialog is replaced through the static
 * WidgetPaletteGenerator::askSettings, so a test decides the answer in advance and can see what
 * was offered. A test writes the file first if it needs one, calls open(), clicks buttons, then
 * looks at the tabs, the file or the dock's geometry. The static hook and the engine's foreground
 * colour outlive a test and are restored in TearDown.
 */
#include <gtest/gtest.h>

#include <QDockWidget>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "engine/document/manga_engine.h"
#include "engine/paint/redud_state.h"
#include "tests/support/ui_test_application.h"
#include "ui/features/palettegen/widget_generated_palette.h"
#include "ui/features/palettegen/widget_palette_generator.h"

namespace {

// What the stand-in settings dialog answers and what it was given.
QJsonObject generatorAnswer;
// SetUp resets just the counter. The answer and the offered object carry over between tests, so a
// test has to set generatorAnswer before a click that asks.
QJsonObject generatorOffered;
int generatorAsks = 0;

// Returning an empty object plays the cancelled dialog.
QJsonObject answerGeneratorSettings(const QJsonObject& current)
{
    ++generatorAsks;
    generatorOffered = current;
    return generatorAnswer;
}

// Serves both as input and as expectation: the panel hands a tab's settings back and writes them
// with the same keys and values, so whole objects can be compared.
QJsonObject generatorTab(const char* name)
{
    return QJsonObject{{"name", name}, {"huePattern", 0}, {"hCount", 3},  {"vCount", 3},
                       {"hueDeg", 10}, {"sCurVal", true}, {"bStart", 90}, {"bEnd", 10}};
}

} // namespace

// The panel in its floating window, with the settings file in a private folder.
class PaletteGeneratorPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        state = tolv::CMangaEngine::instance().redudState();
        savedFore = state->getForeColor();
        savedAsk = WidgetPaletteGenerator::askSettings;
        // The real hook must be saved before this assignment, or TearDown would have nothing to
        // restore.
        WidgetPaletteGenerator::askSettings = answerGeneratorSettings;
        generatorAsks = 0;
        path = WidgetPaletteGenerator::settingsPathIn(folder.path());
    }
    void TearDown() override
    {
        // The dock owns the panel, so this destroys both. Deleting null is harmless, which covers
        // tests that have already deleted the dock and cleared the pointer.
        delete dock;
        state->setForeColor(savedFore);
        WidgetPaletteGenerator::askSettings = savedAsk;
    }
    // Call it before open(), which reads the file once. The QFile closes on leaving this function,
    // so the data is on disk by then.
    void writeFile(const QJsonObject& root)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(root).toJson());
    }
    // A missing or unparsable file gives an empty object, so a caller's comparison fails instead
    // of the read.
    QJsonObject readFile() const
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QJsonObject();
        return QJsonDocument::fromJson(file.readAll()).object();
    }
    // The order matters: the dock gets a known place and size, the panel goes into it, and then
    // the settings load, since the load may move and resize the window around the panel. The
    // previous dock is not deleted here, so a test that opens repeatedly must delete it first.
    void open()
    {
        dock = new QDockWidget;
        dock->setFloating(true);
        dock->move(40, 50);
        dock->resize(300, 200);
        panel = new WidgetPaletteGenerator(path);
        dock->setWidget(panel);
        panel->loadSettings();
        dock->show();
    }
    void click(QToolButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Gives null for an index without a tab, so tests assert the tab count before using the
    // result.
    WidgetGeneratedPalette* page(int i) const
    {
        return qobject_cast<WidgetGeneratedPalette*>(panel->tabWidget->widget(i));
    }

    // Declared first so that the application exists before any widget is made.
    QApplication& application = uiTestApplication();
    QTemporaryDir folder;
    QString path;
    tolv::CMangaRedudState* state = nullptr;
    uint32_t savedFore = 0;
    WidgetPaletteGenerator::TSettingsAsk savedAsk = nullptr;
    QDockWidget* dock = nullptr;
    // Owned by the dock: after the dock is deleted this pointer is stale until the next open().
    WidgetPaletteGenerator* panel = nullptr;
};

TEST_F(PaletteGeneratorPanelTest, WithoutAFileThePanelIsEmptyAndOnlyAddActs)
{
    open();
    EXPECT_EQ(panel->tabWidget->count(), 0);
    EXPECT_EQ(dock->pos(), QPoint(40, 50));
    // These three buttons act on the current tab. Without one they neither ask for settings nor
    // create the file.
    click(panel->buttonSettings);
    click(panel->buttonRemove);
    click(panel->buttonSyncForeColor);
    EXPECT_EQ(generatorAsks, 0);
    EXPECT_FALSE(QFile::exists(path));

    generatorAnswer = QJsonObject();
    click(panel->buttonAdd);
    EXPECT_EQ(panel->tabWidget->count(), 0);
    EXPECT_FALSE(QFile::exists(path));
    generatorAnswer = generatorTab("NoName");
    click(panel->buttonAdd);
    // Adding starts from an empty object, whereas editing offers the tab's own settings.
    EXPECT_TRUE(generatorOffered.isEmpty());
    ASSERT_EQ(panel->tabWidget->count(), 1);
    EXPECT_EQ(panel->tabWidget->tabText(0), QStringLiteral("NoName"));
    // The file appears as soon as the tab is added, and the window's place is written along with
    // the tabs.
    const QJsonObject root = readFile();
    EXPECT_EQ(root.value("tabs").toArray(), QJsonArray{generatorTab("NoName")});
    const QJsonObject place = root.value("geometry").toObject();
    EXPECT_EQ(place.value("left").toInt(), dock->geometry().left());
    EXPECT_EQ(place.value("w").toInt(), dock->geometry().width());
}

TEST_F(PaletteGeneratorPanelTest, EditAndRemoveAreWrittenAtOnce)
{
    writeFile(QJsonObject{{"tabs", QJsonArray{generatorTab("One"), generatorTab("Two")}}});
    open();
    ASSERT_EQ(panel->tabWidget->count(), 2);
    panel->tabWidget->setCurrentIndex(1);
    generatorAnswer = generatorTab("Second");
    click(panel->buttonSettings);
    EXPECT_EQ(generatorOffered, generatorTab("Two"));
    EXPECT_EQ(panel->tabWidget->tabText(1), QStringLiteral("Second"));
    EXPECT_EQ(page(1)->settings(), generatorTab("Second"));
    EXPECT_EQ(readFile().value("tabs").toArray(), (QJsonArray{generatorTab("One"), generatorTab("Second")}));
    // A cancelled edit keeps the tab.
    generatorAnswer = QJsonObject();
    click(panel->buttonSettings);
    EXPECT_EQ(panel->tabWidget->tabText(1), QStringLiteral("Second"));

    // Removing reaches the file without a close, so the tab does not return after a crash.
    click(panel->buttonRemove);
    EXPECT_EQ(readFile().value("tabs").toArray(), QJsonArray{generatorTab("One")});
    // With the second tab gone the first becomes current, so the same button now removes "One".
    click(panel->buttonRemove);
    EXPECT_EQ(panel->tabWidget->count(), 0);
    EXPECT_TRUE(readFile().value("tabs").toArray().isEmpty());
}

TEST_F(PaletteGeneratorPanelTest, AColourChangeReBasesOnlyTheCurrentTab)
{
    writeFile(QJsonObject{{"tabs", QJsonArray{generatorTab("One"), generatorTab("Two")}}});
    state->setForeColor(0xff102030u);
    open();
    ASSERT_EQ(panel->tabWidget->count(), 2);
    // Taken after loading, so the check below holds whatever base the second page started with.
    const uint32_t before = page(1)->baseColor;
    panel->tabWidget->setCurrentIndex(0);
    state->setForeColor(0xff00ff00u);
    panel->onColorChanged();
    EXPECT_EQ(page(0)->baseColor, 0xff00ff00u);
    EXPECT_EQ(page(1)->baseColor, before);
    panel->tabWidget->setCurrentIndex(1);
    state->setForeColor(0xff0000ffu);
    // The button reads the engine's colour itself; no onColorChanged() call comes before it. The
    // first page keeps the green it got while it was current.
    click(panel->buttonSyncForeColor);
    EXPECT_EQ(page(1)->baseColor, 0xff0000ffu);
    EXPECT_EQ(page(0)->baseColor, 0xff00ff00u);
}

TEST_F(PaletteGeneratorPanelTest, TheWindowKeepsItsPlaceWithoutGeometryAndComesBackOnScreen)
{
    struct Case {
        const char* name;
        QJsonValue geometry;
        bool stored;
    };
    // The on-screen case is placed relative to this rectangle, so it holds for any screen layout.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const Case cases[] = {
        {"no geometry", QJsonValue(), false},
        {"on screen", QJsonObject{{"left", screen.left() + 20}, {"top", screen.top() + 30}, {"w", 320}, {"h", 240}},
         true},
        {"off every screen", QJsonObject{{"left", -50000}, {"top", 60000}, {"w", 320}, {"h", 240}}, true},
        {"not an object", QJsonValue(12), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject root{{"tabs", QJsonArray{generatorTab("One")}}};
        // A default QJsonValue is null, which leaves the key out of the file. The number 12 is
        // written, to show that a wrong type counts as no geometry.
        if (!c.geometry.isUndefined() && !c.geometry.isNull())
            root.insert("geometry", c.geometry);
        writeFile(root);
        open();
        EXPECT_EQ(panel->tabWidget->count(), 1);
        if (!c.stored) {
            EXPECT_EQ(dock->size(), QSize(300, 200));
        } else {
            EXPECT_EQ(dock->size(), QSize(320, 240));
            // An unreachable position is corrected while the stored 320 x 240 is kept. Overlapping
            // the screen is enough; the exact place is left open.
            EXPECT_TRUE(screen.intersects(dock->geometry())) << dock->geometry().x() << "," << dock->geometry().y();
        }
        delete dock;
        // Cleared because TearDown deletes the dock again.
        dock = nullptr;
    }
}

TEST_F(PaletteGeneratorPanelTest, AnUnreadableFileLeavesThePanelEmpty)
{
    // Three ways to have no usable root object: JSON cut off midway, valid JSON whose root is an
    // array, and no text at all.
    for (const QByteArray& text : {QByteArray("{\"tabs\": [ {\"name\": "), QByteArray("[1, 2]"), QByteArray("")}) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        // Flushes the text to disk before open() reads it; the QFile is still in scope and could
        // otherwise hold it in its buffer.
        file.close();
        open();
        EXPECT_EQ(panel->tabWidget->count(), 0) << text.constData();
        EXPECT_EQ(dock->size(), QSize(300, 200));
        delete dock;
        dock = nullptr;
    }
}
