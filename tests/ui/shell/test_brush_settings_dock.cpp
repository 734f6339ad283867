#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSlider>
#include <QTimerEvent>

#include "app/app_context.h"
#include "engine/paint/brush_info.h"
#include "tests/ui/shell/fresh_main_window_test.h"
#include "tests/ui/shell/main_window_parts.h"
#include "text/language_table.h"
#include "ui/commandgroups/window_ticks.h"
#include "ui/panels/widget_brush_control.h"
#include "ui/shell/window_groups.h"

namespace {

class BrushSettingsDockTest : public FreshMainWindowTest {
protected:
    void TearDown() override
    {
        FreshMainWindowTest::TearDown();
        AppContext::instance().setLanguageFromName(QStringLiteral("English"));
    }
    // A first run in the language, as a painter who chose it finds the window: every dock at its default
    // width.
    void openIn(const LanguageTableRow& language)
    {
        window.reset();
        QDir(data).removeRecursively();
        QSettings(data + QStringLiteral("Language.ini"), QSettings::IniFormat)
            .setValue(QStringLiteral("language/name"), QString::fromLatin1(language.displayName));
        AppContext::instance().setTranslationEnabled(true);
        window = std::make_unique<MainWindow>();
        window->show();
        // The start-up tick, which opens the first canvas and settles the panels, has run.
        QTimerEvent startup(window->groups().ticks.timerId(WindowTick::startup));
        QCoreApplication::sendEvent(window.get(), &startup);
        QApplication::processEvents();
    }
};

// Watercolor's two values (Color Mixing 70, Complement 30) are shown whole beside their names in every
// language at the dock's default width: inside the part of the panel that scrolls, none under its scroll
// bar, and wide enough for their digits.
TEST_F(BrushSettingsDockTest, EveryValueIsWholeAtTheDefaultWidthInEveryLanguage)
{
    for (const LanguageTableRow& language : languageTable) {
        SCOPED_TRACE(language.displayName);
        openIn(language);
        WidgetBrushControl& control = *panelOf<WidgetBrushControl>(*window, "DockBrushControl");
        tolv::TBrushInfo& brush = *control.panelActiveBrush();
        const tolv::TBrushInfo kept = brush;
        brush.setKind(tolv::kBrushWaterColor);
        control.updateControl();
        QApplication::processEvents();
        const QWidget& viewport = *control.scrollArea->viewport();
        const char* const values[] = {"70", "30"};
        for (size_t row = 0; row < 2; ++row) {
            const QLabel& value = *control.optionValues[row];
            ASSERT_TRUE(value.isVisible()) << row;
            EXPECT_EQ(value.text(), QLatin1String(values[row]));
            const QRect shown(value.mapTo(&viewport, QPoint(0, 0)), value.size());
            EXPECT_GE(shown.left(), 0) << row;
            EXPECT_LE(shown.right(), viewport.width() - 1) << row;
            EXPECT_GE(value.contentsRect().width(), value.fontMetrics().horizontalAdvance(value.text())) << row;
            // The name beside it whole too: the lines its width needs fit its height, none wider.
            const QLabel& name = *control.optionNames[row];
            const QRect needed = name.fontMetrics().boundingRect(QRect(0, 0, name.contentsRect().width(), 10000),
                                                                 Qt::TextWordWrap, name.text());
            EXPECT_LE(needed.width(), name.contentsRect().width()) << row;
            EXPECT_LE(needed.height(), name.contentsRect().height()) << row;
            // A wrapped name takes all the room the slider can give, so it goes on as few lines as the row
            // allows (French "Niveau de mélange des couleurs" went one word a line at its stretch's share).
            if (name.wordWrap()) {
                EXPECT_EQ(control.optionSliders[row]->width(), control.optionSliders[row]->minimumWidth()) << row;
            }
        }
        // The scroll range ends at the last row: scrolled to its end, that row is in view with no more than a
        // line of room under it.
        const auto rowBottom = [&control](size_t row) {
            return std::max(control.optionNames[row]->geometry().bottom(),
                            control.optionValues[row]->geometry().bottom());
        };
        const QLabel& second = *control.optionNames[1];
        QScrollBar& bar = *control.scrollArea->verticalScrollBar();
        bar.setValue(bar.maximum());
        QApplication::processEvents();
        const int lastBottom = control.optionContent->mapTo(&viewport, QPoint(0, rowBottom(1))).y();
        EXPECT_LT(lastBottom, viewport.height());
        if (bar.maximum() > 0) {
            EXPECT_GE(lastBottom, viewport.height() - 1 - second.fontMetrics().height()) << bar.maximum();
        }
        bar.setValue(0);
        brush = kept;
    }
}

} // namespace
