/*
 * Checks a grid settings dialog with one page in pixels and one in centimetres, and that it opens
 * again where it was last closed. Both tests reset the dialog's memory first, because it outlives
 * the single dialog and could carry values over from another test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "tests/support/ui_test_application.h"
#include "ui/dialogs/dialog_grid.h"
#include "ui/dialogs/widget_grid_pages.h"

namespace {

void gridDialogApplication()
{
    uiTestApplication();
}

// Gathers the labels at every depth of the page in child order, so a comparison checks wording,
// units and sequence together.
QStringList gridLabels(const QWidget& page)
{
    QStringList texts;
    for (const QLabel* label : page.findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

} // namespace

TEST(DialogGrid, PagesUnitsAndTabs)
{
    gridDialogApplication();
    DialogGrid::resetMemory();
    DialogGrid dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Grid Settings"));
    EXPECT_EQ(dialog.tabs->tabText(0), QStringLiteral("Pixel"));
    EXPECT_EQ(dialog.tabs->tabText(1), QStringLiteral("Cm"));
    EXPECT_EQ(dialog.unitTab(), 0);
    EXPECT_EQ(gridLabels(*dialog.pixelPage), (QStringList{"Width", "px", "Height", "px", "Subdivisions"}));
    EXPECT_EQ(gridLabels(*dialog.cmPage), (QStringList{"Width", "cm", "Height", "cm"}));
    // The values shown right after a reset, before anything has been stored.
    EXPECT_EQ(dialog.pixelX->text(), QStringLiteral("101"));
    EXPECT_EQ(dialog.cmY->text(), QStringLiteral("1.1"));
    EXPECT_EQ(dialog.subdivisions->count(), 10);
    // The entries count from 1, so index 9 is the number 10.
    EXPECT_EQ(dialog.subdivisions->itemText(9), QStringLiteral("10"));
    EXPECT_FALSE(dialog.cmX->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_EQ(dialog.pixelPage->sizeHint(), QSize(200, 1));
    EXPECT_EQ(dialog.cmPage->sizeHint(), QSize(250, 1));

    dialog.setUnitTab(1);
    EXPECT_EQ(dialog.unitTab(), 1);
    // There are only tabs 0 and 1; an index above or below them is ignored and tab 1 stays.
    dialog.setUnitTab(2);
    dialog.setUnitTab(-1);
    EXPECT_EQ(dialog.unitTab(), 1);
    dialog.setUnitTab(0);
    EXPECT_EQ(dialog.unitTab(), 0);
}

TEST(DialogGrid, SecondOpeningStandsWhereTheFirstClosed)
{
    gridDialogApplication();
    DialogGrid::resetMemory();
    {
        DialogGrid first;
        first.show();
        first.move(211, 97);
        first.reject();
    }
    // The first dialog was cancelled and is destroyed by now, so the position can come only from
    // the class's memory.
    DialogGrid second;
    second.show();
    EXPECT_EQ(second.pos(), QPoint(211, 97));
}
