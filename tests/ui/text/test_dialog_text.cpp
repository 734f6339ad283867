#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "app/app_context.h"
#include "engine/base/elapsed_clock.h"
#include "engine/document/manga_document.h"
#include "engine/text/font_family.h"
#include "engine/text/text_engine.h"
#include "engine/text/text_style.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "ui/canvas/widget_child.h"
#include "ui/text/dialog_text.h"
#include "ui/text/pixmap_delegate.h"
#include "ui/text/text_dialog_memory.h"
#include "ui/text/widget_text_color.h"

namespace {

QApplication& textTestApplication()
{
    static int argc = 1;
    static char name[] = "test_ui_text";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

int64_t testNow = 100000;
int64_t testClock()
{
    return testNow;
}

// The main window as the dialog sees it: settings, the current canvas and the refreshes.
class TextTestWindow : public QWidget, public FakeCanvasHost {
public:
    TextTestWindow()
    {
        AppContext::instance().mainWindow = this;
        setGeometry(100, 100, 800, 600);
    }
    ~TextTestWindow() override
    {
        if (AppContext::instance().mainWindow == this)
            AppContext::instance().mainWindow = nullptr;
    }
};

// An engine of named families; the capabilities are chosen per test.
class FakeTextEngine : public tolv::CTextEngineBase {
public:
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
    tolv::CTextRendererBase* createRenderer() override { return nullptr; }
    std::u16string name() const override { return u"fake"; }
    tolv::CFontFamilyBase* family(int index) const { return owned_[size_t(index)].get(); }

    bool spacing = true;
    bool vertical = true;
    bool strikeOut = true;

private:
    std::vector<std::unique_ptr<tolv::CFontFamilyBase>> owned_;
};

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

class DialogTextTest : private TextTestApplication, public ::testing::Test {
protected:
    void SetUp() override
    {
        textDialogMemory() = TTextDialogMemory{};
        window.settings.insert(QString::fromLatin1(DialogText::useCloudKey), false);
        tolv::setMsecClock(testClock);
    }
    void TearDown() override { tolv::setMsecClock(nullptr); }

    std::unique_ptr<DialogText> makeDialog()
    {
        auto dialog = std::make_unique<DialogText>();
        dialog->setTextEngine(&engine);
        return dialog;
    }
    static QComboBox* sizeField(DialogText& d)
    {
        for (QComboBox* box : d.findChildren<QComboBox*>())
            if (box->isEditable())
                return box;
        return nullptr;
    }
    static QComboBox* fontList(DialogText& d) { return d.findChild<QComboBox*>(QStringLiteral("fontlist")); }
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
    FakeTextEngine engine {{u"Alpha", u"Beta", u"", u"Gamma", u"Delta", u"Epsilon"}, 1};
};

TEST_F(DialogTextTest, SizeButtonsStepAsTheUnitAndSizeSay)
{
    struct Case {
        int unit;
        const char* start;
        const char* button;
        const char* expected;
    };
    const Case cases[] = {
        {0, "10.5", "-", "10.0"}, {0, "21", "-", "20"},   {0, "1", "-", "1"},    {0, "3", "-", "2.5"},
        {0, "19.5", "+", "20"},   {1, "10", "+", "11"},   {0, "10", "+", "10.5"}, {1, "10.5", "-", "9"},
        {0, "1024", "+", "1024"},
    };
    for (const Case& c : cases) {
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

    QTest::mouseClick(cloudBox(*dialog), Qt::LeftButton);
    EXPECT_EQ(dialog->maxCharSize(), 128);
    EXPECT_EQ(sizeField(*dialog)->currentText(), QStringLiteral("128"));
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

    QTest::mouseClick(cloudBox(*dialog), Qt::LeftButton);
    edgeWidth->setValue(3);
    ASSERT_TRUE(edgeOnly->isEnabled());
    tolv::TTextStyle before;
    dialog->getTextStyle(before);
    QTest::mouseClick(edgeOnly, Qt::LeftButton);
    tolv::TTextStyle after;
    dialog->getTextStyle(after);
    EXPECT_EQ(after.color, before.color & 0x00FFFFFFu);

    // The swatch shows a checkerboard for the transparent colour, inside its red frame.
    auto* swatch = dialog->findChildren<WidgetTextColor*>().front();
    swatch->resize(18, 18);
    const QImage shown = swatch->grab().toImage();
    EXPECT_EQ(shown.pixel(0, 0) & 0xFFFFFFu, 0xFF0000u);
    const QRgb inside = shown.pixel(3, 3) & 0xFFFFFFu;
    EXPECT_TRUE(inside == 0xC0C0C0u || inside == 0xFFFFFFu) << std::hex << inside;

    // Back to no edge: edge only goes off and the text is opaque again.
    edgeWidth->setValue(0);
    EXPECT_FALSE(edgeOnly->isEnabled());
    EXPECT_FALSE(edgeOnly->isChecked());
    dialog->getTextStyle(after);
    EXPECT_EQ(after.color, before.color | 0xFF000000u);
}

TEST_F(DialogTextTest, AStyleRoundTripsThroughTheControls)
{
    auto dialog = makeDialog();
    tolv::TTextStyle style;
    style.lines = {u"first", u"second", u""};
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
    for (QLineEdit* line : dialog->findChildren<QLineEdit*>())
        if (line->maximumWidth() == 50)
            edit = line;
    ASSERT_TRUE(slider && edit);
    slider->setValue(45);
    EXPECT_EQ(edit->text(), QStringLiteral("45"));
    edit->setFocus();
    edit->selectAll();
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
        EXPECT_EQ(first->pos().x(), window.geometry().x() + 10);
        first->move(123, 77);
        first->hide();
    }
    auto second = makeDialog();
    second->show();
    EXPECT_EQ(second->pos(), QPoint(123, 77));
}

TEST_F(DialogTextTest, LivePreviewWritesTheActiveTextLayerOnlyAfterAPause)
{
    WidgetChild canvas(&window);
    ASSERT_TRUE(canvas.initDocument(64, 64, 72, 2));
    int32_t index = 0;
    tolv::CMangaLayer* layer = canvas.canvas.document->addTextLayer(index, true);
    ASSERT_TRUE(layer);
    canvas.canvas.document->setActiveLayer(index);
    window.current = &canvas;

    auto dialog = makeDialog();
    dialog->show();
    QTest::keyClicks(textEdit(*dialog), QStringLiteral("ab"));
    QTest::qWait(250);
    EXPECT_TRUE(layer->textStyle.lines.empty()) << "rendered while typing";

    testNow += DialogText::previewPauseMsec;
    window.refreshes.clear();
    QTest::qWait(250);
    ASSERT_EQ(layer->textStyle.lines.size(), 1u);
    EXPECT_EQ(layer->textStyle.lines[0], u"ab");
    ASSERT_FALSE(window.refreshes.empty());
    EXPECT_EQ(window.refreshes.back(), 0x800u);

    // Nothing more until the next change.
    layer->textStyle.lines.clear();
    testNow += DialogText::previewPauseMsec;
    QTest::qWait(250);
    EXPECT_TRUE(layer->textStyle.lines.empty());
    window.current = nullptr;
}

TEST_F(DialogTextTest, RecentFontsComeFirstAndTheDefaultIsChosen)
{
    // Empty history: no copies, the default family.
    {
        auto dialog = makeDialog();
        EXPECT_EQ(listNames(*dialog), QStringList({"Alpha", "Beta", "Gamma", "Delta", "Epsilon"}));
        EXPECT_EQ(fontList(*dialog)->currentText(), QStringLiteral("Beta"));
    }
    // Ten names of which the fifth, seventh, eighth and ninth exist: three copies, the default chosen
    // because the most recent name has none.
    const char* history[] = {"n0", "n1", "n2", "n3", "Delta", "n5", "Alpha", "Epsilon", "Gamma", "n9"};
    for (int i = 0; i < 10; ++i)
        window.settings.insert(QStringLiteral("textDialog/useHistory%1").arg(i), QString::fromLatin1(history[i]));
    auto dialog = makeDialog();
    EXPECT_EQ(listNames(*dialog),
              QStringList({"Delta", "Alpha", "Epsilon", "Alpha", "Beta", "Gamma", "Delta", "Epsilon"}));
    EXPECT_EQ(fontList(*dialog)->currentIndex(), 4);
    EXPECT_EQ(fontList(*dialog)->itemData(0, Qt::BackgroundRole).value<QBrush>().color(), QColor(24, 24, 24, 128));
    EXPECT_FALSE(fontList(*dialog)->itemData(3, Qt::BackgroundRole).isValid());

    // The engine of the last use with its most recent font copied: the copy is chosen.
    window.settings.insert(QStringLiteral("textDialog/useHistory0"), QStringLiteral("Gamma"));
    auto again = std::make_unique<DialogText>();
    textDialogMemory().engine = &engine;
    again->setTextEngine(&engine);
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
    const Case cases[] = {
        {ten, "Gamma", {"Gamma", "h0", "h1", "h3", "h4", "h5", "h6", "h7", "h8", "h9"}},
        {ten, "Delta", {"Delta", "h0", "h1", "Gamma", "h3", "h4", "h5", "h6", "h7", "h8"}},
        {{}, "Alpha", {"Alpha"}},
    };
    for (const Case& c : cases) {
        window.settings.clear();
        window.settings.insert(QString::fromLatin1(DialogText::useCloudKey), false);
        for (int i = 0; i < c.history.size(); ++i)
            window.settings.insert(QStringLiteral("textDialog/useHistory%1").arg(i), c.history[i]);
        auto dialog = makeDialog();
        dialog->show();
        QComboBox* list = fontList(*dialog);
        const int entry = list->findText(QString::fromLatin1(c.chosen), Qt::MatchExactly);
        list->setCurrentIndex(entry);
        QTest::keyClicks(textEdit(*dialog), QStringLiteral("x"));
        QTest::mouseClick(okButton(*dialog), Qt::LeftButton);
        ASSERT_EQ(dialog->result(), QDialog::Accepted);
        QStringList written;
        for (int i = 0; window.settings.contains(QStringLiteral("textDialog/useHistory%1").arg(i)); ++i)
            written << window.settings.value(QStringLiteral("textDialog/useHistory%1").arg(i)).toString();
        EXPECT_EQ(written, c.expected) << c.chosen;
        EXPECT_EQ(window.settings.value(QStringLiteral("textDialog/fontIndex")).toInt(), list->currentIndex());
        EXPECT_FALSE(window.settings.value(QStringLiteral("textDialog/useCloudText")).toBool());
    }
}

TEST_F(DialogTextTest, AReplacedFontShowsTheNoticeAndAsksOnAccept)
{
    for (const bool confirm : {false, true}) {
        window.settings.remove(QString::fromLatin1(DialogText::replacementAlertKey));
        auto dialog = makeDialog();
        dialog->show();
        tolv::TTextStyle style;
        style.lines = {u"t"};
        style.setFontName(u"Missing", 0);
        dialog->setTextStyle(style);
        EXPECT_TRUE(dialog->findChild<QGroupBox*>()->isVisible());
        EXPECT_EQ(fontList(*dialog)->currentText(), QStringLiteral("Beta"));

        QString asked;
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
        EXPECT_EQ(window.settings.value(QString::fromLatin1(DialogText::replacementAlertKey)).toBool(), confirm);
        if (confirm)
            EXPECT_EQ(window.settings.value(QString::fromLatin1(DialogText::replacementAlertIdKey)).toInt(), 502);
    }
    // Once suppressed, accepting asks nothing.
    auto dialog = makeDialog();
    dialog->show();
    tolv::TTextStyle style;
    style.lines = {u"t"};
    style.setFontName(u"Missing", 0);
    dialog->setTextStyle(style);
    QTest::mouseClick(okButton(*dialog), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(DialogTextTest, EngineCapabilitiesEnableTheirControls)
{
    engine.vertical = false;
    engine.strikeOut = false;
    engine.spacing = false;
    auto dialog = std::make_unique<DialogText>();
    QCheckBox* vertical = childWithText<QCheckBox>(*dialog, QStringLiteral("Vertical"));
    QCheckBox* strike = childWithText<QCheckBox>(*dialog, QStringLiteral("Strikethrough"));
    QSpinBox* spacing = dialog->findChildren<QSpinBox*>().front();
    vertical->setChecked(true);
    strike->setChecked(true);
    spacing->setValue(5);
    dialog->setTextEngine(&engine);
    EXPECT_FALSE(vertical->isEnabled());
    EXPECT_TRUE(vertical->isHidden());
    EXPECT_FALSE(vertical->isChecked());
    EXPECT_FALSE(strike->isEnabled());
    EXPECT_FALSE(strike->isChecked());
    EXPECT_FALSE(spacing->isEnabled());
    EXPECT_EQ(spacing->value(), 0);
}

TEST_F(DialogTextTest, TheCloudChoiceDefaultsToOnAndColourSwatchesAskForAColour)
{
    window.settings.clear();
    auto dialog = std::make_unique<DialogText>();
    EXPECT_TRUE(cloudBox(*dialog)->isChecked());
    EXPECT_EQ(dialog->textEngine()->name(), u"cloud");

    WidgetTextColor::setColorChooser([](QWidget*, uint32_t& colour) {
        colour = 0x80112233u;
        return true;
    });
    auto* swatch = dialog->findChildren<WidgetTextColor*>().back();
    QTest::mouseClick(swatch, Qt::LeftButton);
    WidgetTextColor::setColorChooser(nullptr);
    tolv::TTextStyle style;
    dialog->getTextStyle(style);
    EXPECT_EQ(style.edgeColor, 0x80112233u);
}

} // namespace
