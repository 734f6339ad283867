#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QSettings>
#include <QToolBar>
#include <QToolButton>

#include "app/app_context.h"
#include "tests/ui/shell/fresh_main_window_test.h"
#include "ui/shell/main_window.h"
#include "ui/shell/window_groups.h"

namespace {

// German gives the option bars their longest labels.
class OptionBarRowTest : public FreshMainWindowTest {
protected:
    void openInGerman()
    {
        QSettings(data + QStringLiteral("Language.ini"), QSettings::IniFormat)
            .setValue(QStringLiteral("language/name"), QStringLiteral("German"));
        AppContext::instance().setTranslationEnabled(true);
        window = std::make_unique<MainWindow>();
        window->show();
        QApplication::processEvents();
    }
    bool inTopRow(const QToolBar* bar) const { return bar->geometry().top() == undoBar()->geometry().top(); }
    const QToolBar* undoBar() const { return window->findChild<QToolBar*>(QStringLiteral("UndoBar")); }
    static bool hidesControls(const QToolBar* bar)
    {
        const auto* extension = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        return extension && extension->isVisible();
    }
};

// A German option bar that fits the window but not beside the file and undo bars takes a row of its
// own, with every control shown rather than some behind the extension button; one that fits beside them
// keeps the top row.
TEST_F(OptionBarRowTest, EveryBarThatFitsTheWindowShowsAllItsControls)
{
    openInGerman();
    const OptionBars& b = window->groups().optionBars;
    const std::vector<QToolBar*> optionBars = {b.brushBar, b.shapeBrushBar, b.dotBar,  b.divideBar, b.selectPenBar,
                                               b.fillBar,  b.bucketBar,     b.wandBar, b.selectBar, b.lassoEraserBar,
                                               b.gradBar,  b.moveBar,       b.textBar, b.spoitBar,  b.nullBar};
    int ownRow = 0;
    int topRow = 0;
    for (int tool = 0; QAction* action = window->toolActionOf(tool); ++tool) {
        action->trigger();
        QApplication::processEvents();
        const auto shown =
            std::find_if(optionBars.begin(), optionBars.end(), [](const QToolBar* bar) { return bar->isVisible(); });
        ASSERT_NE(shown, optionBars.end()) << tool;
        const QToolBar* bar = *shown;
        if (bar->sizeHint().width() > window->width())
            continue;
        EXPECT_FALSE(hidesControls(bar)) << "tool " << tool << ": " << bar->objectName().toStdString();
        ++(inTopRow(bar) ? topRow : ownRow);
    }
    EXPECT_GT(ownRow, 0);
    EXPECT_GT(topRow, 0);
}

} // namespace
