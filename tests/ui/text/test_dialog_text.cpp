/*
 * Tests the text dialog against a fake main window that holds settings and records refreshes, a
 * fake engine of named families and a fake server that plays the text service. DialogTextTest
 * starts with cloud rendering off; DialogTextCloudTest turns it on and adds a canvas with an
 * active text layer; DialogTextPresetTest adds a data folder for presets. Time is a variable the
 * tests advance, so a test can call previewTick() at a chosen moment. The dialog memory, the clock
 * and the service address outlive a single test, so SetUp gives each a known value before a dialog
 * is made.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QJsonObject>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "engine/base/elapsed_clock.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/text/font_family.h"
#include "engine/text/text_engine.h"
#include "engine/text/text_style.h"
#include "tests/support/fake_cloud_server.h"
#include "tests/support/png_bytes.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/common/window_services.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_api_text_engine.h"
#include "ui/kesv/kesv_text_render_proxy.h"
#include "ui/kesvmodel/kesv_file.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/text/dialog_text.h"
#include "ui/text/pixmap_delegate.h"
#include "ui/text/text_dialog_memory.h"
#include "ui/text/widget_text_color.h"

namespace {

// Creates the application on the first call and returns the same object afterwards. QApplication
// keeps referring to argc and argv, so both are static. The application is not deleted, which
// spares static objects and late widgets from outliving it at exit.
QApplication& textTestApplication()
{
    static int argc = 1;
    static char name[] = "test_ui_text";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// The time the engine's millisecond clock reports while a test runs. It is moved forward but not
// reset between tests, so a test may rely on differences and not on the value itself.
int64_t testNow = 100000;
int64_t testClock()
{
    return testNow;
}

// The main window as the dialog sees it: settings, the current canvas and the refreshes.
class TextTestWindow : public QWidget, public FakeCanvasHost {
public:
    // Registers itself as main window, canvas host and window services, so code that looks these
    // up globally reaches this window. The fixed geometry matters too: the position test expects
    // the first dialog 10 pixels to the right of its left edge.
    TextTestWindow()
    {
        AppContext::instance().mainWindow = this;
        AppContext::instance().canvasHost = this;
        setWindowServices({this, this});
        setGeometry(100, 100, 800, 600);
    }
    ~TextTestWindow() override
    {
        // Clears the registration only while it is still its own. A window that has been replaced
        // must not unregister its successor.
        if (AppContext::instance().mainWindow == this) {
            AppContext::instance().mainWindow = nullptr;
            AppContext::instance().canvasHost = nullptr;
            setWindowServices({});
        }
    }
};

// An engine of named families; the capabilities are chosen per test.
class FakeTextEngine : public tolv::CTextEngineBase {
public:
    // Owns one family per name and passes the base class raw pointers, so the families live as
    // long as the engine. defaultIndex counts the names as given, the empty one included, and must
    // lie within them: in the fixture 1 is Beta and 3 is Gamma, the same numbers family() takes.
    FakeTextEngine(std::initializer_list<const char16_t*> names, int defaultIndex)
    {
        for (const char16_t* name : names) {
            owned_.push_back(std::make_unique<tolv::CFontFamilyBase>(name));
            appendFamily(owned_.back().get());
        }
        setDefaultFamily(owned_[size_t(defaultIndex)].get());
    }
    bool firstCapability() const override { return false; }
    bool supportsCharacterSpacing() const override { return spacing; }
    bool supportsVertical() const override { return vertical; }
    bool supportsStrikeOut() const override { return strikeOut; }
    void enumerateFamilies() override {}
    // With no renderer, a test using this engine can check the style written to a layer and the
    // refresh, but no pixels.
    tolv::CTextRendererBase* createRenderer() override { return nullptr; }
    std::u16string name() const override { return u"fake"; }
    tolv::CFontFamilyBase* family(int index) const { return owned_[size_t(index)].get(); }

    bool spacing = true;
    bool vertical = true;
    bool strikeOut = true;

private:
    std::vector<std::unique_ptr<tolv::CFontFamilyBase>> owned_;
};

// Finds a control by its visible caption and returns the first match, or null if there is none.
// The captions are therefore part of what the tests hold fixed: a reworded label makes the lookup
// fail.
template <typename T>
T* childWithText(QWidget& parent, const QString& text)
{
    for (T* child : parent.findChildren<T*>())
        if (child->text() == text)
            return child;
    return nullptr;
}

// The application exists before the fixture's window.
struct TextTestApplication {
    TextTestApplication() { textTestApplication(); }
};

QByteArray pngOf(int width, int height)
{
    return pngBytesOf(QSize(width, height), QColor(0, 0, 0));
}

constexpr const char* fontsPath = "/text-api/v1/fonts/";
constexpr const char* sheetUuid = "{5eed0000-0000-4000-8000-000000000001}";

// The service's fonts: two with samples on a 40 x 20 sheet, one whose sample lies off the sheet.
QByteArray fontListBody(const FakeCloudServer& server)
{
    // The entry "Gothic" has a different name, label and alias, so a test can tell which one the
    // dialog used: the list shows the label, and selectFont() is tried with the alias. The
    // rectangles give three cases on the 40 x 20 sheet: Gothic lies inside it, Mincho starts at
    // 30,10 and keeps only 10 x 10 of its 20 x 20, and Far misses it entirely.
    return QStringLiteral(R"({"defaultName":"Gothic","previewImage":{"url":"%1/files/sheet.png","uuid":"%2",)"
                          R"("contentType":"image/png","width":40,"height":20},"items":[)"
                          R"({"name":"Gothic","label":"Gothic Pro","aliases":["MS Gothic"],)"
                          R"("previewRect":{"x":0,"y":0,"width":20,"height":10}},)"
                          R"({"name":"Mincho","label":"Mincho","previewRect":{"x":30,"y":10,"width":20,"height":20}},)"
                          R"({"name":"Far","label":"Far","previewRect":{"x":100,"y":100,"width":5,"height":5}}]})")
        .arg(server.baseUrl(), QLatin1String(sheetUuid))
        .toUtf8();
}

// Points the service at the server, which answers the font list and its sheet.
void serveFonts(FakeCloudServer& server, const QString& networkIniPath)
{
    resetNetworkIni();
    pointServiceAt(server, networkIniPath);
    // The body carries this server's own base URL, so the sheet is fetched from the same fake and
    // counted among its requests. The picture answered for it has the 40 x 20 size the list
    // announces.
    server.answer(fontsPath,
                  {200, "application/json", FakeCloudServer::envelope("S000000", "", fontListBody(server)), {}, false});
    server.answer("/files/sheet.png", {200, "image/png", pngOf(40, 20), {}, false});
}

// The order of the bases matters. Bases are built before members, so the application exists by the
// time the window member, a QWidget, is constructed.
class DialogTextTest : private TextTestApplication, public ::testing::Test {
protected:
    void SetUp() override
    {
        // The memory is shared by all text dialogs of the process. Without this reset, the
        // position and the last engine of an earlier test would decide where a dialog opens and
        // which font it selects.
        textDialogMemory() = TTextDialogMemory{};
        // Without a stored choice and with a service configured, the dialog starts with cloud
        // rendering on. Storing false keeps the plain tests on the local side until they tick the
        // box.
        window.settings.insert(QString::fromLatin1(DialogText::useCloudKey), false);
        tolv::setMsecClock(testClock);
        // Switching to the service's engine fills its font list from the service.
        ASSERT_TRUE(fontFolder.isValid());
        serveFonts(fontServer, fontFolder.filePath(QStringLiteral("Network.ini")));
    }
    void TearDown() override
    {
        tolv::setMsecClock(nullptr);
        resetNetworkIni();
    }

    std::unique_ptr<DialogText> makeDialog()
    {
        // The constructor already picks an engine of its own. Setting the fake one afterwards
        // replaces it and fills the font list from the fake's families. The window is passed three
        // times because it plays every role the constructor asks for.
        auto dialog = std::make_unique<DialogText>(&window, &window, &window);
        dialog->setTextEngine(&engine);
        return dialog;
    }
    // The size field is recognised by being editable, and the first such combo box wins. Another
    // editable combo box in the dialog could be returned in its place.
    static QComboBox* sizeField(DialogText& d)
    {
        for (QComboBox* box : d.findChildren<QComboBox*>())
            if (box->isEditable())
                return box;
        return nullptr;
    }
    static QComboBox* fontList(DialogText& d) { return d.findChild<QComboBox*>(QStringLiteral("fontlist")); }
    // Recognised by its content: exactly two entries, the first being "pt". A third unit would
    // make this return null.
    static QComboBox* unitBox(DialogText& d)
    {
        for (QComboBox* box : d.findChildren<QComboBox*>())
            if (box->count() == 2 && box->itemText(0) == QStringLiteral("pt"))
                return box;
        return nullptr;
    }
    static QPlainTextEdit* textEdit(DialogText& d) { return d.findChild<QPlainTextEdit*>(); }
    static QCheckBox* cloudBox(DialogText& d)
    {
        return childWithText<QCheckBox>(d, QStringLiteral("Use Cloud Text Rendering"));
    }
    static QPushButton* okButton(DialogText& d)
    {
        return d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    }
    QStringList listNames(DialogText& d)
    {
        QStringList names;
        QComboBox* list = fontList(d);
        for (int i = 0; i < list->count(); ++i)
            names << list->itemText(i);
        return names;
    }

    TextTestWindow window;
    FakeTextEngine engine{{u"Alpha", u"Beta", u"", u"Gamma", u"Delta", u"Epsilon"}, 1};
    QTemporaryDir fontFolder;
    FakeCloudServer fontServer;
};

TEST_F(DialogTextTest, SizeButtonsStepAsTheUnitAndSizeSay)
{
    struct Case {
        int unit;
        const char* start;
        const char* button;
        const char* expected;
    };
    // In points the step is half a point in the lower range and a whole one higher up: 10.5 goes
    // down to 10.0, 21 down to 20. In unit 1 the step is 1 and a fraction is dropped first, so
    // 10.5 goes down to 9. At the ends 1 stays 1 and 1024 stays 1024. The results are compared as
    // text, so "10.0" against "20" checks the format as well.
    const Case cases[] = {
        {0, "10.5", "-", "10.0"}, {0, "21", "-", "20"},   {0, "1", "-", "1"},
        {0, "3", "-", "2.5"},     {0, "19.5", "+", "20"}, {1, "10", "+", "11"},
        {0, "10", "+", "10.5"},   {1, "10.5", "-", "9"},  {0, "1024", "+", "1024"},
    };
    for (const Case& c : cases) {
        // A new dialog for each case, so no unit or size is carried over from the one before.
        auto dialog = makeDialog();
        unitBox(*dialog)->setCurrentIndex(c.unit);
        sizeField(*dialog)->setEditText(QString::fromLatin1(c.start));
        QTest::mouseClick(childWithText<QToolButton>(*dialog, QString::fromLatin1(c.button)), Qt::LeftButton);
        EXPECT_EQ(sizeField(*dialog)->currentText(), QString::fromLatin1(c.expected)) << c.start << " " << c.button;
    }
}

TEST_F(DialogTextTest, CloudRenderingLowersTheSizeLimit)
{
    auto dialog = makeDialog();
    sizeField(*dialog)->setEditText(QStringLiteral("200"));
    EXPECT_EQ(dialog->maxCharSize(), 1024);
    EXPECT_EQ(sizeField(*dialog)->currentText(), QStringLiteral("200"));

    // The click changes the limit from 1024 to 128 and cuts the 200 already in the field at once,
    // without waiting for OK.
    QTest::mouseClick(cloudBox(*dialog), Qt::LeftButton);
    EXPECT_EQ(dialog->maxCharSize(), 128);
    EXPECT_EQ(sizeField(*dialog)->currentText(), QStringLiteral("128"));
    // The limit depends on the unit as well as on the engine, so a change of either has to work it
    // out again.
    unitBox(*dialog)->setCurrentIndex(1);
    EXPECT_EQ(dialog->maxCharSize(), 512);
}

TEST_F(DialogTextTest, EdgeOnlyNeedsAnEdgeAndCloudAndClearsTheTextAlpha)
{
    auto dialog = makeDialog();
    QToolButton* edgeOnly = childWithText<QToolButton>(*dialog, QStringLiteral("Edge only"));
    QSpinBox* edgeWidth = nullptr;
    for (QSpinBox* spin : dialog->findChildren<QSpinBox*>())
        if (spin->suffix() == QStringLiteral(" px"))
            edgeWidth = spin;
    ASSERT_TRUE(edgeOnly && edgeWidth);
    EXPECT_EQ(edgeWidth->value(), 0);
    EXPECT_FALSE(edgeOnly->isEnabled());

    // The box is ticked before the width is set, so that setting the width to 3 is the step that
    // completes both conditions for the button.
    QTest::mouseClick(cloudBox(*dialog), Qt::LeftButton);
    edgeWidth->setValue(3);
    ASSERT_TRUE(edgeOnly->isEnabled());
    tolv::TTextStyle before;
    dialog->getTextStyle(before);
    QTest::mouseClick(edgeOnly, Qt::LeftButton);
    tolv::TTextStyle after;
    dialog->getTextStyle(after);
    // Only the alpha byte is cleared and the colour itself stays: 0xFF102030 would become
    // 0x00102030. That is what lets the text get its colour back later.
    EXPECT_EQ(after.color, before.color & 0x00FFFFFFu);

    // The swatch shows a checkerboard for the transparent colour, inside its red frame.
    auto* swatch = dialog->findChildren<WidgetTextColor*>().front();
    // The first swatch found is the text colour; the colour chooser test takes the last one for
    // the edge colour. Their order in the dialog therefore matters to both tests.
    swatch->resize(18, 18);
    const QImage shown = swatch->grab().toImage();
    EXPECT_EQ(shown.pixel(0, 0) & 0xFFFFFFu, 0xFF0000u);
    // Cells of 6 from the corner, the grey one where the column and the row both fall in the first
    // half of a cell or both in the second (5 & 3 = 1 < 3), white where not (5 & 4 = 4).
    EXPECT_EQ(shown.pixel(3, 3) & 0xFFFFFFu, 0xC0C0C0u) << std::hex << shown.pixel(3, 3);
    EXPECT_EQ(shown.pixel(4, 3) & 0xFFFFFFu, 0xFFFFFFu) << std::hex << shown.pixel(4, 3);

    // Back to no edge: edge only goes off and the text is opaque again.
    edgeWidth->setValue(0);
    EXPECT_FALSE(edgeOnly->isEnabled());
    EXPECT_FALSE(edgeOnly->isChecked());
    dialog->getTextStyle(after);
    // Compared with the style read before edge only was switched on, so the colour has to survive
    // both the way to transparent and the way back.
    EXPECT_EQ(after.color, before.color | 0xFF000000u);
}

TEST_F(DialogTextTest, AStyleRoundTripsThroughTheControls)
{
    auto dialog = makeDialog();
    tolv::TTextStyle style;
    // The last line is empty on purpose: a text that ends in a line feed must not lose its final
    // line on the way through the text field.
    style.lines = {u"first", u"second", u""};
    // Gamma is not the engine's default, so reading it back shows that the style chose the font
    // and not the fallback.
    style.setFamily(engine.family(3));
    style.charSize = 12.5;
    style.sizeUnit = tolv::TTextStyle::unitPixels;
    style.charMargin = -4;
    style.lineMargin = 7;
    style.aa = false;
    style.align = tolv::TTextStyle::alignEnd;
    style.bold = true;
    style.italic = true;
    style.strikeOut = true;
    style.vertical = true;
    style.color = 0xFF102030u;
    style.edgeColor = 0xFF405060u;
    style.edgePixel = 4;
    // The style holds the turn in radians while the slider counts degrees, so this value has to
    // pass through 90 and come back as a quarter turn.
    style.rot = std::numbers::pi / 2;
    style.edgeRound = false;
    dialog->setTextStyle(style);

    tolv::TTextStyle out;
    dialog->getTextStyle(out);
    EXPECT_EQ(out.lines, style.lines);
    EXPECT_EQ(out.fontName, u"Gamma");
    EXPECT_EQ(out.fontFamily, engine.family(3));
    EXPECT_DOUBLE_EQ(out.charSize, 12.5);
    EXPECT_EQ(out.sizeUnit, style.sizeUnit);
    EXPECT_EQ(out.charMargin, -4);
    EXPECT_EQ(out.lineMargin, 7);
    EXPECT_FALSE(out.aa);
    EXPECT_EQ(out.align, style.align);
    EXPECT_TRUE(out.bold && out.italic && out.strikeOut && out.vertical);
    EXPECT_EQ(out.color, style.color);
    EXPECT_EQ(out.edgeColor, style.edgeColor);
    EXPECT_EQ(out.edgePixel, 4);
    EXPECT_DOUBLE_EQ(out.rot, std::numbers::pi / 2);
    EXPECT_FALSE(out.edgeRound);
    EXPECT_EQ(out.engine, &engine);
    EXPECT_FALSE(fontList(*dialog)->parentWidget()->findChild<QGroupBox*>()->isVisible());

    // A size that is no number reads as 0.
    sizeField(*dialog)->setEditText(QStringLiteral("abc"));
    dialog->getTextStyle(out);
    EXPECT_EQ(out.charSize, 0.0);
}

TEST_F(DialogTextTest, AnEmptiedRotationReadsZero)
{
    auto dialog = makeDialog();
    auto* slider = dialog->findChild<QSlider*>();
    QLineEdit* edit = nullptr;
    // The rotation field has no name to look it up by and is recognised by its maximum width of
    // 50. A change to that width in the dialog has to be followed here.
    for (QLineEdit* line : dialog->findChildren<QLineEdit*>())
        if (line->maximumWidth() == 50)
            edit = line;
    ASSERT_TRUE(slider && edit);
    slider->setValue(45);
    EXPECT_EQ(edit->text(), QStringLiteral("45"));
    edit->setFocus();
    edit->selectAll();
    // Everything is selected, so a single Backspace empties the field. The dialog must turn the
    // empty text into 0 in both controls; otherwise the slider would keep the old 45.
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(edit->text(), QStringLiteral("0"));
}

TEST_F(DialogTextTest, ControlReturnAcceptsOnlyWithText)
{
    auto dialog = makeDialog();
    dialog->show();
    QPlainTextEdit* edit = textEdit(*dialog);
    edit->setFocus();
    EXPECT_FALSE(okButton(*dialog)->isEnabled());
    // The shortcut must obey the same rule as the disabled OK button. If it went straight to
    // accept(), an empty text would close the dialog here.
    QTest::keyClick(dialog.get(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(dialog->isVisible());

    QTest::keyClicks(edit, QStringLiteral("hi"));
    EXPECT_TRUE(okButton(*dialog)->isEnabled());
    QTest::keyClick(dialog.get(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(DialogTextTest, TheSecondDialogOpensWhereTheFirstClosed)
{
    {
        auto first = makeDialog();
        first->show();
        // With nothing remembered the dialog is placed relative to the main window, 10 pixels in
        // from its left edge.
        EXPECT_EQ(first->pos().x(), window.geometry().x() + 10);
        first->move(123, 77);
        // Hiding is enough to store the position; neither accept() nor reject() is called. The
        // block then destroys the dialog, so the second one can only learn the place from the
        // shared memory.
        first->hide();
    }
    auto second = makeDialog();
    second->show();
    EXPECT_EQ(second->pos(), QPoint(123, 77));
}

TEST_F(DialogTextTest, ARememberedPlaceOffTheScreenIsBroughtBackOnIt)
{
    // Fills the memory as an earlier dialog would have left it, with a position far outside an
    // ordinary screen.
    textDialogMemory().shown = true;
    textDialogMemory().position = QPoint(5000, 5000);
    auto dialog = makeDialog();
    dialog->show();
    const QRect area = dialog->screen()->availableGeometry();
    const QRect frame = dialog->frameGeometry();
    EXPECT_TRUE(area.contains(frame.topLeft()));
    // Whole on the screen, or, when taller or wider than it, from its top or left edge.
    if (frame.height() <= area.height())
        EXPECT_LE(frame.bottom(), area.bottom());
    else
        EXPECT_EQ(frame.top(), area.top());
    if (frame.width() <= area.width())
        EXPECT_LE(frame.right(), area.right());
    else
        EXPECT_EQ(frame.left(), area.left());
}

TEST_F(DialogTextTest, LivePreviewWritesTheActiveTextLayerOnlyAfterAPause)
{
    WidgetChild canvas(&window);
    window.follow(canvas);
    ASSERT_TRUE(canvas.initDocument(64, 64, 72, 2));
    int32_t index = 0;
    tolv::CMangaLayer* layer = canvasEngine(canvas).document->addTextLayer(index, true);
    ASSERT_TRUE(layer);
    canvasEngine(canvas).document->setActiveLayer(index);
    window.current = &canvas;

    auto dialog = makeDialog();
    dialog->show();
    // The clock stands still while the keys are sent, so both letters count as typed at the same
    // moment and the pause runs from there.
    QTest::keyClicks(textEdit(*dialog), QStringLiteral("ab"));
    // The clock only moves when the test moves it: a tick a millisecond before the pause has passed
    // renders nothing, the tick at the pause renders.
    testNow += DialogText::previewPauseMsec - 1;
    dialog->previewTick();
    EXPECT_TRUE(layer->textStyle.lines.empty()) << "rendered while typing";

    testNow += 1;
    // Emptied first, so that the refresh found below must come from this tick and not from an
    // earlier change.
    window.refreshes.clear();
    dialog->previewTick();
    ASSERT_EQ(layer->textStyle.lines.size(), 1u);
    EXPECT_EQ(layer->textStyle.lines[0], u"ab");
    ASSERT_FALSE(window.refreshes.empty());
    EXPECT_EQ(window.refreshes.back(), 0x800u);

    // Nothing more until the next change.
    layer->textStyle.lines.clear();
    // The layer's lines were just cleared and another full pause goes by. A tick that rendered
    // without a new change would fill them again and be noticed.
    testNow += DialogText::previewPauseMsec;
    dialog->previewTick();
    EXPECT_TRUE(layer->textStyle.lines.empty());
    // The canvas is a local and is destroyed before the window, so the window must let go of its
    // pointer first.
    window.current = nullptr;
}

TEST_F(DialogTextTest, RecentFontsComeFirstAndTheDefaultIsChosen)
{
    // Empty history: no copies, the default family.
    {
        auto dialog = makeDialog();
        // The fake has six families, but the one with an empty name is not listed. From there on
        // list positions and engine indexes differ: Gamma is entry 2 here and family 3 in the
        // engine.
        EXPECT_EQ(listNames(*dialog), QStringList({"Alpha", "Beta", "Gamma", "Delta", "Epsilon"}));
        EXPECT_EQ(fontList(*dialog)->currentText(), QStringLiteral("Beta"));
    }
    // Ten names of which the fifth, seventh, eighth and ninth exist: three copies, the default chosen
    // because the most recent name has none.
    const char* history[] = {"n0", "n1", "n2", "n3", "Delta", "n5", "Alpha", "Epsilon", "Gamma", "n9"};
    // Index 0 is the most recent font. Delta, Alpha and Epsilon are the first three names the
    // engine has, so they are copied in that order; Gamma is the fourth found and gets no copy.
    for (int i = 0; i < 10; ++i)
        window.settings.insert(QStringLiteral("textDialog/useHistory%1").arg(i), QString::fromLatin1(history[i]));
    auto dialog = makeDialog();
    EXPECT_EQ(listNames(*dialog),
              QStringList({"Delta", "Alpha", "Epsilon", "Alpha", "Beta", "Gamma", "Delta", "Epsilon"}));
    // The three copies take entries 0 to 2 and the full list starts with Alpha at 3, which puts
    // Beta at 4.
    EXPECT_EQ(fontList(*dialog)->currentIndex(), 4);
    // The copies are marked by a background of their own. Entry 3 is the first of the full list
    // and must not have one.
    EXPECT_EQ(fontList(*dialog)->itemData(0, Qt::BackgroundRole).value<QBrush>().color(), QColor(24, 24, 24, 128));
    EXPECT_FALSE(fontList(*dialog)->itemData(3, Qt::BackgroundRole).isValid());

    // The engine of the last use with its most recent font copied: the copy is chosen.
    window.settings.insert(QStringLiteral("textDialog/useHistory0"), QStringLiteral("Gamma"));
    auto again = std::make_unique<DialogText>(&window, &window, &window);
    // Written between the constructor and setTextEngine(), so that the fake counts as the engine
    // of the last use when the list is filled. makeDialog() leaves no room for this step.
    textDialogMemory().engine = &engine;
    again->setTextEngine(&engine);
    // Gamma is in the list twice now. Entry 0 is the copy, so the recent font is selected at the
    // top and not at its place in the full list.
    EXPECT_EQ(fontList(*again)->currentIndex(), 0);
    EXPECT_EQ(fontList(*again)->currentText(), QStringLiteral("Gamma"));
}

TEST_F(DialogTextTest, AcceptingMovesTheFontToTheFrontOfTheHistory)
{
    struct Case {
        QStringList history;
        const char* chosen;
        QStringList expected;
    };
    const QStringList ten = {"h0", "h1", "Gamma", "h3", "h4", "h5", "h6", "h7", "h8", "h9"};
    // The history holds ten names without repeats. Gamma is already in it and only moves to the
    // front, closing the gap it leaves; Delta is new, so everything shifts down and h9 drops out;
    // an empty history gains a single entry.
    const Case cases[] = {
        {ten, "Gamma", {"Gamma", "h0", "h1", "h3", "h4", "h5", "h6", "h7", "h8", "h9"}},
        {ten, "Delta", {"Delta", "h0", "h1", "Gamma", "h3", "h4", "h5", "h6", "h7", "h8"}},
        {{}, "Alpha", {"Alpha"}},
    };
    for (const Case& c : cases) {
        window.settings.clear();
        // clear() also removed the choice the fixture stored, and without it the next dialog would
        // start on the cloud engine.
        window.settings.insert(QString::fromLatin1(DialogText::useCloudKey), false);
        for (int i = 0; i < c.history.size(); ++i)
            window.settings.insert(QStringLiteral("textDialog/useHistory%1").arg(i), c.history[i]);
        auto dialog = makeDialog();
        dialog->show();
        QComboBox* list = fontList(*dialog);
        // findText() returns the first match. Gamma has a copy at the top when the history names
        // it, so that copy is chosen in the first case, while Delta is found at its place in the
        // full list.
        const int entry = list->findText(QString::fromLatin1(c.chosen), Qt::MatchExactly);
        list->setCurrentIndex(entry);
        QTest::keyClicks(textEdit(*dialog), QStringLiteral("x"));
        QTest::mouseClick(okButton(*dialog), Qt::LeftButton);
        ASSERT_EQ(dialog->result(), QDialog::Accepted);
        QStringList written;
        // Reads on until a key is missing, so an eleventh entry or a gap in the numbering would
        // show up as a difference.
        for (int i = 0; window.settings.contains(QStringLiteral("textDialog/useHistory%1").arg(i)); ++i)
            written << window.settings.value(QStringLiteral("textDialog/useHistory%1").arg(i)).toString();
        EXPECT_EQ(written, c.expected) << c.chosen;
        EXPECT_EQ(window.settings.value(QStringLiteral("textDialog/fontIndex")).toInt(), list->currentIndex());
        EXPECT_FALSE(window.settings.value(QStringLiteral("textDialog/useCloudText")).toBool());
    }
}

TEST_F(DialogTextTest, AReplacedFontShowsTheNoticeAndAsksOnAccept)
{
    // Cancelling comes first and must leave the dialog open with nothing stored. The confirmed
    // round comes last because the check after the loop needs the answer it stores.
    for (const bool confirm : {false, true}) {
        window.settings.remove(QString::fromLatin1(DialogText::replacementAlertKey));
        auto dialog = makeDialog();
        dialog->show();
        tolv::TTextStyle style;
        style.lines = {u"t"};
        // The engine has no such family, so the dialog falls back to its default font, Beta, and
        // has to say so in the notice.
        style.setFontName(u"Missing", 0);
        dialog->setTextStyle(style);
        EXPECT_TRUE(dialog->findChild<QGroupBox*>()->isVisible());
        EXPECT_EQ(fontList(*dialog)->currentText(), QStringLiteral("Beta"));

        QString asked;
        // The click on OK opens a modal box and does not return until it is answered. The answer
        // is therefore queued beforehand and runs inside the box's own event loop.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_TRUE(box);
            asked = box->text();
            box->checkBox()->setChecked(true);
            box->button(confirm ? QMessageBox::Ok : QMessageBox::Cancel)->click();
        });
        QTest::mouseClick(okButton(*dialog), Qt::LeftButton);
        EXPECT_EQ(asked, QStringLiteral("Are you sure you wish to change this font?"));
        EXPECT_EQ(dialog->isVisible(), !confirm);
        // The check box is ticked in both rounds, but it only counts together with OK: after
        // Cancel the question must come up again next time.
        EXPECT_EQ(window.settings.value(QString::fromLatin1(DialogText::replacementAlertKey)).toBool(), confirm);
        if (confirm) {
            EXPECT_EQ(window.settings.value(QString::fromLatin1(DialogText::replacementAlertIdKey)).toInt(), 502);
        }
    }
    // Once suppressed, accepting asks nothing.
    auto dialog = makeDialog();
    dialog->show();
    tolv::TTextStyle style;
    style.lines = {u"t"};
    style.setFontName(u"Missing", 0);
    dialog->setTextStyle(style);
    // No answer is queued this time, so a question appearing here would hold the test up instead
    // of letting it reach the check below.
    QTest::mouseClick(okButton(*dialog), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(DialogTextTest, EngineCapabilitiesEnableTheirControls)
{
    engine.vertical = false;
    engine.strikeOut = false;
    engine.spacing = false;
    // Built without makeDialog() so that the controls can be switched on before the engine
    // arrives. This shows that setTextEngine() also resets what the engine cannot do, besides
    // disabling it.
    auto dialog = std::make_unique<DialogText>(&window, &window, &window);
    QCheckBox* vertical = childWithText<QCheckBox>(*dialog, QStringLiteral("Vertical"));
    QCheckBox* strike = childWithText<QCheckBox>(*dialog, QStringLiteral("Strikethrough"));
    // The first spin box found is the character spacing, so the order in which the dialog creates
    // its spin boxes matters here.
    QSpinBox* spacing = dialog->findChildren<QSpinBox*>().front();
    vertical->setChecked(true);
    strike->setChecked(true);
    spacing->setValue(5);
    dialog->setTextEngine(&engine);
    EXPECT_FALSE(vertical->isEnabled());
    // The dialog is not shown, so isVisible() would be false in any case. isHidden() is true only
    // if the control was hidden explicitly.
    EXPECT_TRUE(vertical->isHidden());
    EXPECT_FALSE(vertical->isChecked());
    EXPECT_FALSE(strike->isEnabled());
    EXPECT_FALSE(strike->isChecked());
    EXPECT_FALSE(spacing->isEnabled());
    EXPECT_EQ(spacing->value(), 0);
}

TEST_F(DialogTextTest, WithoutTheServiceTheLocalEngineRendersAndNothingIsAsked)
{
    // A fresh data folder: no Network.ini, the placeholder hosts.
    resetNetworkIni();
    loadNetworkIni(fontFolder.filePath(QStringLiteral("missing/Network.ini")));
    ASSERT_FALSE(isServiceConfigured());
    // Removes the stored false as well. With no choice stored, only the lack of a service can keep
    // the box off, and the last check can see whether accepting wrote one.
    window.settings.clear();
    // A stale list has to be asked for when it is needed, so an empty request list really means
    // that the dialog did not try.
    KesvApiTextEngine::markFontListStale();
    CloudBoxRecorder boxes;
    auto dialog = std::make_unique<DialogText>(&window, &window, &window);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(fontServer.requests.isEmpty());
    EXPECT_EQ(dialog->textEngine(), tolv::defaultTextEngine());
    EXPECT_FALSE(cloudBox(*dialog)->isChecked());
    EXPECT_FALSE(cloudBox(*dialog)->isEnabled());
    textEdit(*dialog)->setPlainText(QStringLiteral("a"));
    dialog->accept();
    // The choice the user never made is not stored as off.
    EXPECT_FALSE(window.settings.contains(QString::fromLatin1(DialogText::useCloudKey)));
}

TEST_F(DialogTextTest, TheCloudChoiceDefaultsToOnAndColourSwatchesAskForAColour)
{
    window.settings.clear();
    auto dialog = std::make_unique<DialogText>(&window, &window, &window);
    EXPECT_TRUE(cloudBox(*dialog)->isChecked());
    EXPECT_EQ(dialog->textEngine()->name(), u"cloud");

    // Takes the place of the colour chooser and answers at once, so no modal dialog opens. It
    // writes the colour through the reference, and returning true accepts it.
    WidgetTextColor::setColorChooser([](QWidget*, uint32_t& colour) {
        colour = 0x80112233u;
        return true;
    });
    auto* swatch = dialog->findChildren<WidgetTextColor*>().back();
    QTest::mouseClick(swatch, Qt::LeftButton);
    // The chooser is shared by all swatches and would otherwise go on answering in later tests.
    WidgetTextColor::setColorChooser(nullptr);
    tolv::TTextStyle style;
    dialog->getTextStyle(style);
    EXPECT_EQ(style.edgeColor, 0x80112233u);
}

QString formValue(const QList<QPair<QString, QString>>& form, const char* name)
{
    for (const auto& [key, value] : form)
        if (key == QLatin1String(name))
            return value;
    return QStringLiteral("<none>");
}

TEST(KesvTextRenderProxy, FormFieldsFollowTheServiceBounds)
{
    struct Case {
        const char* what;
        std::function<void(tolv::TTextStyle&)> set;
        const char* field;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"two lines",
         [](tolv::TTextStyle& s) {
             s.lines = {u"a", u"b"};
         },
         "text", "a%0Ab"},
        {"escapes", [](tolv::TTextStyle& s) { s.lines = {u"A b+c"}; }, "text", "A%20b%2Bc"},
        {"one empty line", [](tolv::TTextStyle& s) { s.lines = {u""}; }, "text", ""},
        {"black", [](tolv::TTextStyle& s) { s.color = 0xFF000000u; }, "fgcolor", "#000000"},
        {"orange, alpha dropped", [](tolv::TTextStyle& s) { s.color = 0x12FF8000u; }, "fgcolor", "#ff8000"},
        {"large size", [](tolv::TTextStyle& s) { s.charSize = 200; }, "fontsize", "128"},
        {"small size", [](tolv::TTextStyle& s) { s.charSize = 0.5; }, "fontsize", "1"},
        {"pixels",
         [](tolv::TTextStyle& s) {
             // The service is given points, so a size in pixels is converted with the style's dpi:
             // 100 x 72 / 350 = 20.5714.
             s.sizeUnit = 1;
             s.charSize = 100;
             s.dpi = 350;
         },
         "fontsize", "20.5714"},
        {"spacing", [](tolv::TTextStyle& s) { s.charMargin = -300; }, "letterspacing", "-128"},
        {"no spacing", [](tolv::TTextStyle& s) { s.charMargin = 0; }, "letterspacing", "<none>"},
        {"line spacing", [](tolv::TTextStyle& s) { s.lineMargin = 10.5; }, "linespacing", "10.5"},
        {"dpi cap", [](tolv::TTextStyle& s) { s.dpi = 3000; }, "dpi", "2400"},
        {"dpi cap, size at full dpi",
         [](tolv::TTextStyle& s) {
             // The cap applies to the dpi field and not to the conversion: 500 x 72 / 3000 = 12.
             // With the capped 2400 the size would come out as 15.
             s.dpi = 3000;
             s.sizeUnit = 1;
             s.charSize = 500;
         },
         "fontsize", "12"},
        {"left", [](tolv::TTextStyle& s) { s.align = 0; }, "linealign", "<none>"},
        {"centre", [](tolv::TTextStyle& s) { s.align = 1; }, "linealign", "center"},
        {"right", [](tolv::TTextStyle& s) { s.align = 2; }, "linealign", "right"},
        {"plain", [](tolv::TTextStyle&) {}, "fontweight", "<none>"},
        {"bold", [](tolv::TTextStyle& s) { s.bold = true; }, "fontweight", "bold"},
        {"upright", [](tolv::TTextStyle&) {}, "fontstyle", "<none>"},
        {"italic", [](tolv::TTextStyle& s) { s.italic = true; }, "fontstyle", "italic"},
        {"rows", [](tolv::TTextStyle&) {}, "vertical", "<none>"},
        {"columns", [](tolv::TTextStyle& s) { s.vertical = true; }, "vertical", "true"},
        {"smooth", [](tolv::TTextStyle& s) { s.aa = true; }, "antialias", "true"},
        {"sharp", [](tolv::TTextStyle& s) { s.aa = false; }, "antialias", "false"},
        {"font", [](tolv::TTextStyle& s) { s.fontName = u"Noto Sans"; }, "font", "Noto Sans"},
    };
    for (const Case& c : cases) {
        tolv::TTextStyle style;
        // Each case changes a default style, so a field not named in the case keeps its default
        // and cannot carry over from the case before.
        c.set(style);
        EXPECT_EQ(formValue(KesvTextRenderProxy::formFields(style), c.field), QString::fromLatin1(c.expected))
            << c.what;
    }
}

constexpr const char* renderPath = "/text-api/v1/render/";

// The dialog with the service's engine on a canvas whose active layer is a text layer, and the fake
// service behind the engine.
class DialogTextCloudTest : public DialogTextTest {
protected:
    void SetUp() override
    {
        // Runs first because it stores the cloud choice as off and points the service at
        // fontServer. The lines below override both, so from here on it is the requests of server
        // that count.
        DialogTextTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        serveFonts(server, folder.filePath(QStringLiteral("Network.ini")));
        window.settings.insert(QString::fromLatin1(DialogText::useCloudKey), true);
        window.follow(canvas);
        ASSERT_TRUE(canvas.initDocument(64, 64, 72, 2));
        int32_t index = 0;
        layer = canvasEngine(canvas).document->addTextLayer(index, true);
        ASSERT_TRUE(layer);
        canvasEngine(canvas).document->setActiveLayer(index);
        window.current = &canvas;
    }
    void TearDown() override
    {
        // The canvas belongs to this class and is destroyed before the window in the base class,
        // so the window's pointer to it is cleared first.
        window.current = nullptr;
        resetNetworkIni();
        DialogTextTest::TearDown();
    }
    int renderRequests() const
    {
        int count = 0;
        for (const FakeCloudServer::TRequest& request : server.requests)
            count += request.path.startsWith(renderPath) ? 1 : 0;
        return count;
    }
    // Types and lets the pause pass, so that the next tick previews.
    void typeAndPause(DialogText& dialog, const QString& text)
    {
        QTest::keyClicks(textEdit(dialog), text);
        testNow += DialogText::previewPauseMsec;
    }

    QByteArray fontReplyBody() const { return fontListBody(server); }
    // Matches the whole path, unlike renderRequests(), which accepts whatever begins with the
    // render path.
    int requestsTo(const char* path) const
    {
        int count = 0;
        for (const FakeCloudServer::TRequest& request : server.requests)
            count += request.path == path ? 1 : 0;
        return count;
    }

    QTemporaryDir folder;
    FakeCloudServer server;
    WidgetChild canvas{&window};
    tolv::CMangaLayer* layer = nullptr;
};

TEST_F(DialogTextCloudTest, OneRequestAtATimeAndItsPictureFillsTheLayer)
{
    // The reply is held until the test lets it go: the request is surely still out at the next tick.
    server.answer(renderPath, {200, "image/png", pngOf(7, 5), {}, true});
    auto dialog = std::make_unique<DialogText>(&window, &window, &window);
    // Nobody called setTextEngine(): the stored choice alone made the constructor take the
    // service's engine.
    ASSERT_EQ(dialog->textEngine(), KesvApiTextEngine::instance());
    dialog->show();
    QSignalSpy finished(dialog.get(), &DialogText::renderFinished);
    typeAndPause(*dialog, QStringLiteral("ab"));
    dialog->previewTick();
    ASSERT_NE(dialog->renderRequest(), nullptr);
    // A change while the request is out sends nothing at its tick.
    typeAndPause(*dialog, QStringLiteral("c"));
    dialog->previewTick();
    // The request travels only while events are processed, so its arrival has to be waited for.
    // The single held reply released next confirms that the tick after "c" added no second
    // request.
    ASSERT_TRUE(QTest::qWaitFor([&] { return renderRequests() == 1; }, 5000));
    EXPECT_EQ(server.releaseHeld(), 1);
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(renderRequests(), 1);
    EXPECT_EQ(dialog->renderRequest(), nullptr);
    EXPECT_EQ(layer->textStyle.dpi, 72u);
    // The layer's image takes the size of the picture in the reply, not the 64 x 64 of the
    // document.
    EXPECT_EQ(layer->image32.width(), 7);
    EXPECT_EQ(layer->image32.height(), 5);
    EXPECT_EQ(window.refreshes.back(), 0x800u);
}

TEST_F(DialogTextCloudTest, TheServiceFontsCarrySamplesCutFromOneCachedSheet)
{
    // The sheet: its left half opaque black glyphs, its right half empty.
    QImage sheet(40, 20, QImage::Format_ARGB32);
    // A new QImage starts with undefined pixels, so the right half has to be made transparent
    // before the left half is drawn.
    sheet.fill(Qt::transparent);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            sheet.setPixel(x, y, 0xFF000000);
    QByteArray sheetBytes;
    QBuffer buffer(&sheetBytes);
    buffer.open(QIODevice::WriteOnly);
    sheet.save(&buffer, "PNG");
    server.answer("/files/sheet.png", {200, "image/png", sheetBytes, {}, false});
    QTemporaryDir cache;
    // The cache folder is shared by the whole process. It is kept here, pointed at a temporary
    // folder for the test and put back at the end.
    const QString keptCache = Kesv::FileBase::cacheRoot();
    Kesv::FileBase::cacheRoot() = cache.path() + QLatin1Char('/');
    // Config.ini names a file outside the cache: it is not the dialog's to delete.
    const QString outside = folder.filePath(QStringLiteral("keep.png"));
    ASSERT_TRUE(sheet.save(outside, "PNG"));
    window.settings.insert(QStringLiteral("textDialog/previewCachePath"), outside);
    // The font list outlives a dialog and may still be fresh from an earlier test. Without this
    // the constructor would not ask this server for the list or the sheet.
    KesvApiTextEngine::markFontListStale();

    auto dialog = std::make_unique<DialogText>(&window, &window, &window);
    EXPECT_FALSE(KesvApiTextEngine::isFontListStale());
    QComboBox* list = fontList(*dialog);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(0), QStringLiteral("Gothic Pro"));
    EXPECT_EQ(list->currentText(), QStringLiteral("Gothic Pro"));
    EXPECT_TRUE(QFile::exists(outside));
    EXPECT_EQ(requestsTo("/files/sheet.png"), 1);
    const QString cached = window.settings.value(QStringLiteral("textDialog/previewCachePath")).toString();
    // The setting now names the newly fetched sheet inside the cache folder in place of the
    // outside file, which was left on the disk.
    EXPECT_TRUE(cached.startsWith(cache.path()));
    // Compared as QUuid values, so the way the identifier is written, with or without braces for
    // instance, makes no difference.
    EXPECT_EQ(QUuid::fromString(window.settings.value(QStringLiteral("textDialog/previewCacheUuid")).toString()),
              QUuid(QLatin1String(sheetUuid)));

    // Gothic's 20 x 10 sample turns white; at the default 50 % its list picture is 10 x 5 below a line.
    ASSERT_TRUE(list->itemData(0, PixmapDelegate::hasPreviewRole).toBool());
    const QImage large = list->itemData(0, PixmapDelegate::largePreviewRole).value<QPixmap>().toImage();
    // The large sample is scaled to a width of 240 and keeps its shape: 20 x 10 grows twelvefold
    // to 240 x 120, and Mincho's 10 x 10 below becomes 240 x 240.
    EXPECT_EQ(large.size(), QSize(240, 120));
    EXPECT_EQ(large.pixel(120, 60), 0xFFFFFFFFu);
    // The line height depends on the font of the machine running the test, so it is worked out and
    // not written as a number. The list picture is 10 + 8 = 18 wide, and 5 + the line + 4 high.
    const int line = int(1.2 * list->fontMetrics().height());
    EXPECT_EQ(list->itemData(0, PixmapDelegate::pictureRole).value<QPixmap>().size(), QSize(18, 5 + line + 4));
    // Mincho's rectangle reaches past the sheet: only its 10 x 10 part on the sheet is cut, all empty.
    ASSERT_TRUE(list->itemData(1, PixmapDelegate::hasPreviewRole).toBool());
    const QImage mincho = list->itemData(1, PixmapDelegate::largePreviewRole).value<QPixmap>().toImage();
    EXPECT_EQ(mincho.size(), QSize(240, 240));
    EXPECT_EQ(qAlpha(mincho.pixel(120, 120)), 0);
    // A sample wholly off the sheet gives no picture.
    EXPECT_FALSE(list->itemData(2, PixmapDelegate::hasPreviewRole).toBool());

    // Another dialog cuts the samples from the cached sheet without asking for it again; a name the
    // service knows under another name takes that font, with the notice.
    auto second = std::make_unique<DialogText>(&window, &window, &window);
    // Still the one request of the first dialog. The list itself was not asked for again either,
    // because it is no longer stale.
    EXPECT_EQ(requestsTo("/files/sheet.png"), 1);
    EXPECT_EQ(requestsTo(fontsPath), 1);
    ASSERT_TRUE(fontList(*second)->itemData(0, PixmapDelegate::hasPreviewRole).toBool());
    second->selectFont(QStringLiteral("MS Gothic"));
    EXPECT_EQ(fontList(*second)->currentText(), QStringLiteral("Gothic Pro"));
    // This dialog was not shown, so isVisible() would be false for everything in it. isVisibleTo()
    // tells whether the notice would appear once the dialog does.
    EXPECT_TRUE(second->findChild<QGroupBox*>()->isVisibleTo(second.get()));
    Kesv::FileBase::cacheRoot() = keptCache;
}

TEST_F(DialogTextCloudTest, AFailedFontListFallsBackToTheLocalEngineQuietlyAndIsAskedForAgain)
{
    // The transport succeeds with status 200 and the failure is only in the envelope's code, so
    // the engine has to look inside the reply to notice it.
    server.answer(fontsPath, {200, "application/json", FakeCloudServer::envelope("E000001", "down", "{}"), {}, false});
    KesvApiTextEngine::markFontListStale();
    CloudBoxRecorder boxes;
    // The engine is one shared object, so its families may come from earlier tests. Their number
    // is compared and not assumed.
    const size_t familiesBefore = KesvApiTextEngine::instance()->families().size();
    auto dialog = std::make_unique<DialogText>(&window, &window, &window);
    // Opening the dialog asked the service on its own: the failure is logged, not shown, and the local
    // engine renders; the stored choice stays.
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(KesvApiTextEngine::isFontListStale());
    EXPECT_EQ(dialog->textEngine(), tolv::defaultTextEngine());
    EXPECT_FALSE(cloudBox(*dialog)->isChecked());
    // The families of an earlier list stay.
    EXPECT_EQ(KesvApiTextEngine::instance()->families().size(), familiesBefore);
    textEdit(*dialog)->setPlainText(QStringLiteral("a"));
    dialog->accept();
    // The box is off only because the service failed, so accepting must not store that as the
    // user's choice.
    EXPECT_TRUE(window.settings.value(QString::fromLatin1(DialogText::useCloudKey)).toBool());
    // Ticking the box is the user's own choice: its failure is shown, and the local engine stays.
    auto ticked = std::make_unique<DialogText>(&window, &window, &window);
    cloudBox(*ticked)->click();
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(ticked->textEngine(), tolv::defaultTextEngine());
    EXPECT_FALSE(cloudBox(*ticked)->isChecked());
    auto again = std::make_unique<DialogText>(&window, &window, &window);
    // The first dialog asked once, the second asked when it was built and again when its box was
    // ticked, and this one asked once: 1 + 2 + 1 = 4. A failed list stays stale, so each attempt
    // asks anew.
    EXPECT_EQ(requestsTo(fontsPath), 4);
    // Signed in or out, the next fill asks again.
    server.answer(fontsPath,
                  {200, "application/json", FakeCloudServer::envelope("S000000", "", fontReplyBody()), {}, false});
    // Needs no call to markFontListStale(), since none of the failed attempts made the list fresh.
    auto third = std::make_unique<DialogText>(&window, &window, &window);
    EXPECT_FALSE(KesvApiTextEngine::isFontListStale());
    EXPECT_EQ(fontList(*third)->count(), 3);
}

TEST_F(DialogTextCloudTest, ClosingAbortsTheRequestAndNoPictureArrives)
{
    server.answer(renderPath, {200, "image/png", pngOf(7, 5), {}, true});
    auto dialog = std::make_unique<DialogText>(&window, &window, &window);
    dialog->show();
    typeAndPause(*dialog, QStringLiteral("ab"));
    dialog->previewTick();
    ASSERT_NE(dialog->renderRequest(), nullptr);
    // Makes sure the request has reached the server, so that hide() aborts one that is under way
    // and not one still waiting to be sent.
    ASSERT_TRUE(QTest::qWaitFor([&] { return renderRequests() == 1; }, 5000));
    const int32_t widthBefore = layer->image32.width();
    // The spy has to exist before hide(), because the abort may report its end at once.
    QSignalSpy finished(dialog.get(), &DialogText::renderFinished);
    dialog->hide();
    EXPECT_EQ(dialog->renderRequest(), nullptr);
    // The picture is sent after all, unless the closed connection is already gone; the aborted
    // request's end is handled and fills nothing.
    server.releaseHeld();
    // If the signal already came, wait() would look for another one and time out, so the recorded
    // emissions are checked first.
    ASSERT_TRUE(!finished.isEmpty() || finished.wait(5000));
    EXPECT_EQ(layer->image32.width(), widthBefore);
}

// What the service receives: the text field encoded once, so its escapes arrive as the form gave them
// ("+" as %2B, a line feed as %0A), never escaped a second time.
TEST_F(DialogTextCloudTest, TheRenderBodyCarriesTheTextEncodedOnce)
{
    struct TCase {
        const char* what;
        std::vector<std::u16string> lines;
        QByteArray field;
    };
    const TCase cases[] = {
        {"two lines", {u"a", u"b"}, "text=a%0Ab"},
        {"one empty line", {u""}, "text="},
        {"space and plus", {u"A b+c"}, "text=A%20b%2Bc"},
    };
    server.answer(renderPath, {200, "image/png", pngOf(2, 2), {}, false});
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        server.requests.clear();
        tolv::TTextStyle style;
        style.lines = c.lines;
        style.fontName = u"Gothic Pro";
        // The proxy is used without a dialog and is given a pointer to the style, which is
        // declared before it and so outlives it.
        KesvTextRenderProxy proxy(&style);
        QSignalSpy finished(&proxy, &KesvApiProxy::finished);
        proxy.send();
        ASSERT_TRUE(finished.wait(5000));
        ASSERT_EQ(renderRequests(), 1);
        const QList<QByteArray> fields = server.requests.back().body.split('&');
        // Whole fields are compared, so a second encoding would be caught: %0A would arrive as
        // %250A and nothing would match. The next check makes sure no other text field was sent
        // beside it.
        EXPECT_EQ(std::count(fields.begin(), fields.end(), c.field), 1) << server.requests.back().body.toStdString();
        EXPECT_EQ(
            std::count_if(fields.begin(), fields.end(), [](const QByteArray& f) { return f.startsWith("text="); }), 1);
        EXPECT_EQ(std::count(fields.begin(), fields.end(), QByteArray("font=Gothic%20Pro")), 1);
    }
}

// The preview sheet is the service's picture too: one beyond the service's largest answer, or no
// picture at all, is not decoded and the fonts are listed without samples.
TEST_F(DialogTextCloudTest, AnOversizedOrBrokenPreviewSheetGivesNoSamples)
{
    QTemporaryDir cache;
    const QString keptCache = Kesv::FileBase::cacheRoot();
    Kesv::FileBase::cacheRoot() = cache.path() + QLatin1Char('/');
    // A picture one pixel too wide and a single pixel high breaks the size limit while staying
    // tiny. The second body cannot be decoded at all.
    for (const QByteArray& body : {pngOf(KesvTextRenderProxy::maxImageSide + 1, 1), QByteArray("not a picture")}) {
        server.answer("/files/sheet.png", {200, "image/png", body, {}, false});
        // Both entries go and the list is marked stale, so that each round has to fetch the sheet
        // afresh. Otherwise the second body might never be asked for.
        window.settings.remove(QStringLiteral("textDialog/previewCachePath"));
        window.settings.remove(QStringLiteral("textDialog/previewCacheUuid"));
        KesvApiTextEngine::markFontListStale();
        auto dialog = std::make_unique<DialogText>(&window, &window, &window);
        QComboBox* list = fontList(*dialog);
        ASSERT_EQ(list->count(), 3);
        for (int i = 0; i < list->count(); ++i)
            EXPECT_FALSE(list->itemData(i, PixmapDelegate::hasPreviewRole).toBool()) << i;
    }
    Kesv::FileBase::cacheRoot() = keptCache;
}

TEST_F(DialogTextCloudTest, AnOversizedOrBrokenPictureLeavesTheLayerAlone)
{
    for (const QByteArray& body : {pngOf(KesvTextRenderProxy::maxImageSide + 1, 1), QByteArray("not a picture")}) {
        server.requests.clear();
        server.answer(renderPath, {200, "image/png", body, {}, false});
        auto dialog = std::make_unique<DialogText>(&window, &window, &window);
        dialog->show();
        QSignalSpy finished(dialog.get(), &DialogText::renderFinished);
        typeAndPause(*dialog, QStringLiteral("ab"));
        const int32_t widthBefore = layer->image32.width();
        // No previewTick() is called here. wait() runs the event loop, in which the dialog's own
        // timer ticks, and the clock already stands past the pause. The signal must come for a
        // failed picture too.
        ASSERT_TRUE(finished.wait(5000));
        EXPECT_EQ(layer->image32.width(), widthBefore);
    }
}

// The preset restore dialog's list as the text dialog reads it: one selected preset whose item took
// its index entry's fields.
class PresetRestoreList {
public:
    // The item gets its fields before it joins the model, which then owns it. The row is selected
    // before the view is handed over, since restoreSettings() reads the selected preset from that
    // view. The list must therefore still exist whenever a test restores.
    PresetRestoreList(DialogText& dialog, const QJsonObject& entry)
    {
        auto* item = new QStandardItem(QStringLiteral("preset"));
        dialog.applyIndexFields(entry, *item);
        model.appendRow(item);
        view.setModel(&model);
        view.selectionModel()->select(model.index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        dialog.setRestoreList(&view);
    }

    // Declared before the view, so that the view is destroyed first and does not outlive the model
    // it shows.
    QStandardItemModel model;
    QListView view;
};

class DialogTextPresetTest : public DialogTextTest {
protected:
    void SetUp() override
    {
        DialogTextTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        // Ends in a slash because the dialog's settings directory is a relative path appended to
        // it; together they make the folder that presetFolder() returns.
        window.dataPath = folder.path() + QLatin1Char('/');
        // The signed-in user is shared by the whole process. Each test starts signed out, and
        // TearDown signs out again so that later tests do not inherit a user.
        Kesv::authUser().setNull(true);
    }
    void TearDown() override
    {
        Kesv::authUser().setNull(true);
        DialogTextTest::TearDown();
    }
    QString presetFolder() const { return folder.path() + QStringLiteral("/dialogSettings/DialogText/"); }

    QTemporaryDir folder;
};

TEST_F(DialogTextPresetTest, RestoringKeepsTheTypedTextAndTheTurn)
{
    auto dialog = makeDialog();
    EXPECT_EQ(dialog->settingsDirectory(), QStringLiteral("dialogSettings/DialogText/"));
    auto* slider = dialog->findChild<QSlider*>();
    slider->setValue(45);
    ASSERT_TRUE(dialog->saveSettings(QStringLiteral("turned.json")));
    QJsonObject entry;
    dialog->addIndexFields(entry);
    EXPECT_EQ(entry.value(QStringLiteral("useCloudFont")), QJsonValue(false));

    // Turns back to 0 after saving, so the 45 found after the restore can only come from the
    // preset. The text is typed after saving for the same reason: the restore must leave it alone.
    slider->setValue(0);
    QTest::keyClicks(textEdit(*dialog), QStringLiteral("kept"));
    // An entry written before the field existed counts as the local renderer.
    PresetRestoreList list(*dialog, QJsonObject());
    EXPECT_EQ(list.model.item(0)->data(DialogText::useCloudFontRole), QVariant(false));
    dialog->restoreSettings(QStringLiteral("turned.json"));
    EXPECT_EQ(slider->value(), 45);
    EXPECT_EQ(textEdit(*dialog)->toPlainText(), QStringLiteral("kept"));
    EXPECT_FALSE(cloudBox(*dialog)->isChecked());
    const QString saved = QString::fromUtf8([&] {
        QFile file(presetFolder() + QStringLiteral("turned.json"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }());
    EXPECT_FALSE(saved.contains(QStringLiteral("kept")));
}

TEST_F(DialogTextPresetTest, ACloudPresetNeedsASignIn)
{
    auto dialog = makeDialog();
    auto* slider = dialog->findChild<QSlider*>();
    slider->setValue(30);
    ASSERT_TRUE(dialog->saveSettings(QStringLiteral("cloud.json")));
    slider->setValue(0);
    // The preset was saved with the local engine, but its index entry says cloud. It is the entry
    // of the selected item that decides whether a sign-in is needed.
    PresetRestoreList list(*dialog, QJsonObject{{QStringLiteral("useCloudFont"), true}});

    QString warning;
    // Queued before the restore, because the warning is modal and blocks inside restoreSettings().
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            warning = box->text();
            box->accept();
        }
    });
    dialog->restoreSettings(QStringLiteral("cloud.json"));
    EXPECT_EQ(warning, QStringLiteral("Login is required to restore the Cloud Text settings."));
    // Without a sign-in the whole preset is refused, not only its cloud part: the saved 30 is not
    // applied.
    EXPECT_EQ(slider->value(), 0);
    EXPECT_FALSE(cloudBox(*dialog)->isChecked());

    // An id is enough to count as signed in. No answer is queued for the second restore, so a
    // warning would hold it up here.
    Kesv::authUser().importFromJson(QJsonObject{{QStringLiteral("id"), 7}});
    dialog->restoreSettings(QStringLiteral("cloud.json"));
    EXPECT_EQ(slider->value(), 30);
    // The box goes on although the preset was saved with it off, again following the index entry.
    EXPECT_TRUE(cloudBox(*dialog)->isChecked());
    EXPECT_EQ(dialog->textEngine(), KesvApiTextEngine::instance());
}

TEST_F(DialogTextPresetTest, TheNoteNamesFlagsEdgeAndTurnAndNoLastSettingsAreKept)
{
    auto dialog = makeDialog();
    childWithText<QCheckBox>(*dialog, QStringLiteral("Bold"))->setChecked(true);
    // The edge width field is the spin box that stops at 50.
    for (QSpinBox* box : dialog->findChildren<QSpinBox*>())
        if (box->maximum() == 50)
            box->setValue(3);
    // The value follows its label without a space, and the turn is named even when it is 0. The
    // flags stand on a line of their own.
    EXPECT_EQ(dialog->defaultPresetNote(), QStringLiteral("Bold\nEdge width3px Rotate0\u00b0"));

    dialog->show();
    QTest::keyClicks(textEdit(*dialog), QStringLiteral("x"));
    dialog->accept();
    // Accepting writes no default.json for this dialog, so its last settings do not appear among
    // the presets.
    EXPECT_FALSE(QDir(presetFolder()).exists(QStringLiteral("default.json")));
}

} // namespace
