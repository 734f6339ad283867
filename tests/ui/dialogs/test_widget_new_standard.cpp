#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <vector>

#include "tests/support/ui_test_application.h"
#include "ui/dialogs/widget_bg.h"
#include "ui/dialogs/widget_new_standard.h"

namespace {

void newPaneApplication()
{
    uiTestApplication();
}

class NewStandardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        newPaneApplication();
        pane = std::make_unique<WidgetNewStandard>();
        pane->show();
    }
    // Pastes the text over what the field held, as the user would with Ctrl+V: one edit, so that a
    // half-typed number is never bounded on the way.
    static void type(QLineEdit* edit, const QString& text)
    {
        QApplication::clipboard()->setText(text);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }
    void chooseUnit(QComboBox* box, int unit)
    {
        box->setCurrentIndex(unit);
        emit box->activated(unit);
    }

    std::unique_ptr<WidgetNewStandard> pane;
};

TEST_F(NewStandardTest, TypedSizesAreHeldWithinOneTo20000Pixels)
{
    EXPECT_EQ(pane->pixelWidth(), 1600);
    EXPECT_EQ(pane->pixelHeight(), 1200);
    EXPECT_EQ(pane->dpi(), 350);
    EXPECT_EQ(WidgetNewStandard::lastCreated, pane.get());

    chooseUnit(pane->widthUnitBox, WidgetNewStandard::unitPixel);
    type(pane->widthEdit, QStringLiteral("25000"));
    EXPECT_EQ(pane->widthEdit->text(), QStringLiteral("20000"));
    EXPECT_EQ(pane->pixelWidth(), 20000);
    type(pane->widthEdit, QStringLiteral("0"));
    EXPECT_EQ(pane->widthEdit->text(), QStringLiteral("1"));
    EXPECT_EQ(pane->pixelWidth(), 1);

    // 0.001 cm at 350 dpi is 0.1378 pixels: one pixel, shown back as 1 x 2.54 / 350 cm.
    chooseUnit(pane->heightUnitBox, WidgetNewStandard::unitCm);
    type(pane->heightEdit, QStringLiteral("0.001"));
    EXPECT_EQ(pane->pixelHeight(), 1);
    EXPECT_EQ(pane->heightEdit->text(), QStringLiteral("0.00725714"));
    // 10 cm at 350 dpi: int(350 x 10 / 2.54) = int(1377.95).
    type(pane->heightEdit, QStringLiteral("10"));
    EXPECT_EQ(pane->pixelHeight(), 1377);
    // A decimal comma passes the field but does not read as a number: the size stays.
    type(pane->heightEdit, QStringLiteral("21,5"));
    EXPECT_EQ(pane->heightEdit->text(), QStringLiteral("21,5"));
    EXPECT_EQ(pane->pixelHeight(), 1377);

    // The resolution is cut to 2400, and the sizes follow it: 10 cm at 2400 dpi is int(9448.8).
    type(pane->heightEdit, QStringLiteral("10"));
    type(pane->dpiBox->lineEdit(), QStringLiteral("3000"));
    EXPECT_EQ(pane->dpiBox->currentText(), QStringLiteral("2400"));
    EXPECT_EQ(pane->dpi(), 2400);
    EXPECT_EQ(pane->pixelHeight(), 9448);
    pane->dpiBox->setEditText(QString());
    EXPECT_EQ(pane->dpi(), 1);
}

TEST_F(NewStandardTest, UnitsChangeTheTextButNeverTheSize)
{
    // 1600 x 2.54 / 350 = 11.6114..., cut to two decimals.
    chooseUnit(pane->widthUnitBox, WidgetNewStandard::unitCm);
    EXPECT_EQ(pane->widthEdit->text(), QStringLiteral("11.61"));
    chooseUnit(pane->widthUnitBox, WidgetNewStandard::unitInch);
    EXPECT_EQ(pane->widthEdit->text(), QStringLiteral("4.57"));
    chooseUnit(pane->widthUnitBox, WidgetNewStandard::unitPixel);
    EXPECT_EQ(pane->widthEdit->text(), QStringLiteral("1600"));
    EXPECT_EQ(pane->pixelWidth(), 1600);

    pane->setHeightUnit(WidgetNewStandard::unitCm);
    EXPECT_EQ(pane->heightUnitBox->currentIndex(), 1);
    QTest::mousePress(pane->swapButton, Qt::LeftButton);
    EXPECT_EQ(pane->pixelWidth(), 1200);
    EXPECT_EQ(pane->pixelHeight(), 1600);
    EXPECT_EQ(pane->widthUnit(), WidgetNewStandard::unitCm);
    EXPECT_EQ(pane->heightEdit->text(), QStringLiteral("1600"));
}

// A4 at 350 dpi: int(350 x 21 / 2.54) = 2893 and int(350 x 29.7 / 2.54) = 4092, on white.
TEST_F(NewStandardTest, ATemplateFillsTheSizeAndAWhiteBackground)
{
    const int a4 = pane->templateBox->findText(QStringLiteral("A4 (210 * 297 mm)"));
    ASSERT_EQ(a4, 3);
    EXPECT_EQ(pane->templateBox->count(), 24);
    EXPECT_EQ(pane->backgroundIndex(), 0);
    pane->templateBox->setCurrentIndex(a4);
    EXPECT_EQ(pane->widthEdit->text(), QStringLiteral("21.0"));
    EXPECT_EQ(pane->heightEdit->text(), QStringLiteral("29.7"));
    EXPECT_EQ(pane->widthUnit(), WidgetNewStandard::unitCm);
    EXPECT_EQ(pane->heightUnit(), WidgetNewStandard::unitCm);
    EXPECT_EQ(pane->pixelWidth(), 2893);
    EXPECT_EQ(pane->pixelHeight(), 4092);
    EXPECT_EQ(pane->backgroundIndex(), 1);
    EXPECT_EQ(pane->swatch->kind, WidgetBG::kindColor);
    EXPECT_EQ(pane->swatch->colour, 0xffffffffu);

    // Typing afterwards leaves the template.
    type(pane->widthEdit, QStringLiteral("20"));
    EXPECT_EQ(pane->templateBox->currentIndex(), 0);
    EXPECT_EQ(pane->pixelWidth(), 2755);

    pane->templateBox->setCurrentIndex(pane->templateBox->findText(QStringLiteral("Webtoon1")));
    EXPECT_EQ(pane->widthEdit->text(), QStringLiteral("690"));
    EXPECT_EQ(pane->pixelHeight(), 20000);
}

TEST_F(NewStandardTest, TheHistoryFillsTheSizeAndForgetsADeletedEntry)
{
    pane->addToHistory();
    pane->templateBox->setCurrentIndex(3);
    pane->addToHistory();
    pane->refreshHistoryList();
    const QStringList expected{QStringLiteral("21 cm * 29.7 cm (350 dpi)"),
                               QStringLiteral("1600 px * 1200 px (350 dpi)")};
    EXPECT_EQ(pane->history.lines(), expected);
    ASSERT_EQ(pane->historyView->model()->rowCount(), 2);

    // Clicking the second line brings back 1600 x 1200 pixels.
    const QModelIndex second = pane->historyView->model()->index(1, 0);
    pane->historyView->setCurrentIndex(second);
    QTest::mouseClick(pane->historyView->viewport(), Qt::LeftButton, {},
                      pane->historyView->visualRect(second).center());
    EXPECT_EQ(pane->pixelWidth(), 1600);
    EXPECT_EQ(pane->pixelHeight(), 1200);
    EXPECT_EQ(pane->widthEdit->text(), QStringLiteral("1600"));
    EXPECT_EQ(pane->widthUnit(), WidgetNewStandard::unitPixel);
    EXPECT_TRUE(pane->deleteButton->isEnabled());

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("NewHistory.ini"));
    QTest::mousePress(pane->deleteButton, Qt::LeftButton);
    EXPECT_EQ(pane->history.lines(), QStringList{expected.front()});
    pane->saveHistory(path);
    WidgetNewStandard other;
    other.loadHistory(path);
    other.refreshHistoryList();
    EXPECT_EQ(other.history.lines(), QStringList{expected.front()});

    // An entry with no size still gives a canvas of at least one pixel.
    NewHistoryEntry empty;
    empty.width = 0;
    empty.height = 0;
    empty.dpi = 0;
    other.history.add(empty);
    other.refreshHistoryList();
    other.onHistoryClick(other.historyView->model()->index(0, 0));
    EXPECT_EQ(other.pixelWidth(), 1);
    EXPECT_EQ(other.pixelHeight(), 1);
}

// The swatch covers the left half of the widget: a 60 x 20 widget gives 30 x 20 pixels at ratio 1
// and 60 x 40 at ratio 2, whose checker squares are 8 pixels wide (period 16).
TEST_F(NewStandardTest, TheSwatchCoversTheLeftHalfAtThePixelRatio)
{
    WidgetBG swatch;
    swatch.resize(60, 20);
    swatch.renderAt(1.0);
    EXPECT_EQ(swatch.view.width, 30);
    EXPECT_EQ(swatch.view.height, 20);
    EXPECT_EQ(swatch.view.getPixel(0, 0), 0xff202020u);
    EXPECT_EQ(swatch.view.getPixel(3, 3), 0xffffffffu);
    EXPECT_EQ(swatch.view.getPixel(5, 3), 0xffe0e0e0u);
    swatch.renderAt(2.0);
    EXPECT_EQ(swatch.view.width, 60);
    EXPECT_EQ(swatch.view.height, 40);
    EXPECT_EQ(swatch.view.getPixel(7, 1), 0xffffffffu);
    EXPECT_EQ(swatch.view.getPixel(8, 1), 0xffe0e0e0u);
    EXPECT_EQ(swatch.view.getPixel(8, 8), 0xffffffffu);
    swatch.setBackground(WidgetBG::kindColor, 0xff336699u);
    EXPECT_EQ(swatch.view.getPixel(10, 10), 0xff336699u);
    EXPECT_EQ(swatch.view.getPixel(swatch.view.width - 1, 10), 0xff202020u);
}

// A click on the swatch asks for the colour, starting from the swatch's: OK makes the background that
// colour, opaque, and switches the page from "Transparent" to "Color"; Cancel changes nothing; with no
// question installed a click asks nothing.
TEST_F(NewStandardTest, PickingAColourOnTheSwatchSwitchesThePageToColor)
{
    ASSERT_EQ(pane->backgroundIndex(), 0);
    const TBackgroundColourQuestion kept = setBackgroundColourQuestion({});
    QTest::mouseClick(pane->swatch, Qt::LeftButton);
    EXPECT_EQ(pane->swatch->kind, WidgetBG::kindTransparent);

    std::vector<uint32_t> asked;
    std::optional<uint32_t> answer;
    setBackgroundColourQuestion([&](uint32_t colour) {
        asked.push_back(colour);
        return answer;
    });
    QTest::mouseClick(pane->swatch, Qt::LeftButton);
    EXPECT_EQ(pane->backgroundIndex(), 0);
    EXPECT_EQ(pane->swatch->kind, WidgetBG::kindTransparent);

    answer = 0x40336699u;
    QTest::mouseClick(pane->swatch, Qt::LeftButton);
    EXPECT_EQ(pane->backgroundIndex(), 1);
    EXPECT_EQ(pane->swatch->kind, WidgetBG::kindColor);
    EXPECT_EQ(pane->swatch->colour, 0xff336699u);
    EXPECT_EQ(pane->swatch->view.getPixel(3, 3), 0xff336699u);
    // The next question starts from the colour picked.
    answer.reset();
    QTest::mouseClick(pane->swatch, Qt::LeftButton);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[2], 0xff336699u);
    setBackgroundColourQuestion(kept);
}

} // namespace
