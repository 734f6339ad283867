#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QToolBar>

#include <memory>
#include <tuple>

#include "engine/document/manga_engine.h"
#include "engine/image/manga_snap.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_ui.h"
#include "ui/shell/slider_alpha.h"

namespace {

class ToolActionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uiTestApplication();
        data = MainWindow::dataFolderUnder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
        QDir(data).removeRecursively();
        setCanvasBox([](const TCanvasBoxRequest&) { return QMessageBox::No; });
        window = std::make_unique<MainWindow>();
    }
    void TearDown() override
    {
        tolv::CMangaEngine::instance().tool()->setBrushTool();
        tolv::CMangaEngine::instance().tool()->setShapeBrush(0);
        window.reset();
        setCanvasBox({});
        QDir(data).removeRecursively();
    }
    int checkedToolActions() const
    {
        int checked = 0;
        for (QAction* a : window->toolActions)
            checked += a->isChecked() ? 1 : 0;
        return checked;
    }

    QString data;
    std::unique_ptr<MainWindow> window;
};

TEST_F(ToolActionsTest, TheToolBarHoldsTheNineteenActionsInTheirGroups)
{
    ASSERT_EQ(checkedToolActions(), 1);
    EXPECT_TRUE(window->toolActions[0]->isChecked());
    QToolBar* bar = window->toolBar;
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->objectName(), QStringLiteral("ToolBar"));
    EXPECT_EQ(window->toolBarArea(bar), Qt::LeftToolBarArea);
    EXPECT_EQ(bar->iconSize(), QSize(20, 20));
    // Tool indices in bar order, -1 for a separator.
    const int expected[] = {0, 2, 18, 17, 1, -1, 3, -1, 6, 4, 5, -1, 7, 8, 9, 10, 11, -1, 12, 13, 14, -1, 15, 16};
    const QList<QAction*> shown = bar->actions();
    ASSERT_EQ(shown.size(), int(std::size(expected)));
    for (int i = 0; i < shown.size(); ++i) {
        if (expected[i] < 0) {
            EXPECT_TRUE(shown[i]->isSeparator()) << i;
            continue;
        }
        EXPECT_EQ(shown[i], window->toolActionOf(expected[i])) << i;
        EXPECT_TRUE(shown[i]->text().isEmpty());
        EXPECT_FALSE(shown[i]->icon().isNull());
        EXPECT_TRUE(shown[i]->isCheckable());
    }
    struct TTip {
        int toolIndex;
        const char* tip;
    };
    const TTip tips[] = {{0, "Brush Tool"}, {18, "Lasso Eraser"}, {8, "Lasso Tool"}, {13, "Panel Editor"},
                         {14, "Divide Tool"}, {17, "Shape Brush Tool"}, {16, "Hand Tool"}};
    for (const TTip& t : tips)
        EXPECT_EQ(window->toolActionOf(t.toolIndex)->statusTip(), QString::fromLatin1(t.tip)) << t.toolIndex;
}

TEST_F(ToolActionsTest, ToolActionsAndIndicesSwitchTheToolAndKeepOneCheck)
{
    const tolv::CMangaTool& tool = *tolv::CMangaEngine::instance().tool();
    window->toolActionOf(2)->trigger();
    EXPECT_TRUE(tool.isEraserTool());
    EXPECT_EQ(window->currentToolIndex(), 2);
    EXPECT_EQ(checkedToolActions(), 1);
    EXPECT_TRUE(window->toolActionOf(2)->isChecked());
    EXPECT_TRUE(window->ui->action(QStringLiteral("action_ToolEraser"))->isChecked());

    window->setTool(17);
    EXPECT_TRUE(tool.isBrushTool());
    EXPECT_TRUE(tool.isShapeBrush());
    EXPECT_EQ(window->currentToolIndex(), 17);
    EXPECT_TRUE(window->ui->action(QStringLiteral("action_ToolShapeBrush"))->isChecked());
    EXPECT_FALSE(window->ui->action(QStringLiteral("action_ToolBrush"))->isChecked());

    window->setTool(0);
    EXPECT_FALSE(tool.isShapeBrush());
    EXPECT_EQ(window->currentToolIndex(), 0);
    EXPECT_TRUE(window->toolActionOf(0)->isChecked());
    EXPECT_EQ(checkedToolActions(), 1);

    // The selection eraser has no engine tool yet: nothing changes.
    window->setTool(11);
    EXPECT_EQ(window->currentToolIndex(), 0);
    EXPECT_TRUE(window->toolActionOf(0)->isChecked());
    window->setTool(16);
    EXPECT_EQ(window->currentToolIndex(), 16);
}

} // namespace

namespace {

TEST_F(ToolActionsTest, OptionBarsFollowTheToolAndTheirControlsReachTheirSlots)
{
    const OptionBars& bars = window->optionBars;
    for (QToolBar* bar : {bars.fillBar, bars.bucketBar, bars.wandBar, bars.selectBar, bars.lassoEraserBar,
                          bars.gradBar, bars.moveBar, bars.textBar, bars.spoitBar, bars.nullBar}) {
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->isHidden()) << bar->objectName().toStdString();
        EXPECT_EQ(window->toolBarArea(bar), Qt::TopToolBarArea);
    }
    EXPECT_EQ(bars.fillBar->objectName(), QStringLiteral("FillBar"));
    EXPECT_EQ(bars.selectBar->objectName(), QStringLiteral("SelectBar"));
    EXPECT_EQ(bars.nullLabel->text(), QStringLiteral("No Option"));

    struct TShown {
        int toolIndex;
        QToolBar* bar;
    };
    const TShown shown[] = {{6, bars.fillBar},         {4, bars.bucketBar}, {9, bars.wandBar},  {7, bars.selectBar},
                            {18, bars.lassoEraserBar}, {5, bars.gradBar}, {3, bars.moveBar},   {12, bars.textBar}, {15, bars.spoitBar},
                            {16, bars.nullBar},        {0, nullptr}};
    for (const TShown& s : shown) {
        window->setTool(s.toolIndex);
        for (QToolBar* bar : {bars.fillBar, bars.bucketBar, bars.wandBar, bars.selectBar, bars.lassoEraserBar,
                              bars.gradBar, bars.moveBar, bars.textBar, bars.spoitBar, bars.nullBar})
            EXPECT_EQ(!bar->isHidden(), bar == s.bar) << s.toolIndex << " " << bar->objectName().toStdString();
    }

    // The shape lists choose the tool's shape, and choosing one selects the tool.
    const tolv::CMangaTool& tool = *tolv::CMangaEngine::instance().tool();
    bars.fillShape->setCurrentIndex(1);
    EXPECT_TRUE(tool.isFillEllipseTool());
    EXPECT_EQ(window->currentToolIndex(), 6);
    bars.fillShape->setCurrentIndex(2);
    EXPECT_TRUE(tool.isFillPolygonTool());
    bars.selectShape->setCurrentIndex(1);
    EXPECT_TRUE(tool.isSelectEllipseTool());
    EXPECT_EQ(window->currentToolIndex(), 7);
    EXPECT_TRUE(window->ui->action(QStringLiteral("action_ToolSelect"))->isChecked());

    // Value labels.
    struct TLabel {
        QSlider* slider;
        QLabel* label;
        int value;
        const char* text;
    };
    const TLabel labels[] = {{bars.fillOpacity, bars.fillOpacityValue, 64, "25 %"},
                             {bars.fillOpacity, bars.fillOpacityValue, 255, "100 %"},
                             {bars.bucketTolerance, bars.bucketToleranceValue, 37, "37"},
                             {bars.wandTolerance, bars.wandToleranceValue, 254, "254"}};
    for (const TLabel& l : labels) {
        l.slider->setValue(l.value);
        EXPECT_EQ(l.label->text(), QString::fromLatin1(l.text));
    }
    EXPECT_EQ(bars.fillOpacity->minimum(), 3);
    EXPECT_EQ(bars.bucketTolerance->maximum(), 254);
    EXPECT_EQ(bars.fillCornerRadius->currentText(), QStringLiteral("60"));
    EXPECT_EQ(bars.wandExpand->minimum(), -32);
}

} // namespace

namespace {

TEST_F(ToolActionsTest, BarValuesReachThePaintState)
{
    // The paint state is the process's: what this test writes is put back at its end.
    tolv::CMangaRedudState& state = *tolv::CMangaEngine::instance().redudState();
    const auto restore = [&state, kept = std::make_tuple(state.shapeAntialias, state.shapeRoundCorners,
                                                        state.shapeCornerRatio, state.fillFromCenter, state.fillSquare,
                                                        state.shapeOpacity, state.bucketReference, state.bucketTolerance,
                                                        state.bucketAntialias, state.bucketExtend, state.wandReference,
                                                        state.wandTolerance, state.wandAntialias, state.wandExtend,
                                                        state.selectionAntialias, state.selectionRoundCorners,
                                                        state.selectionCornerRatio, state.selectFromCenter,
                                                        state.selectSquare, state.lassoEraseAllLayers,
                                                        state.movePicksLayer, state.spoitTarget, state.gradientColorMode,
                                                        state.gradientShape, state.gradientEdgeMode)]() {
        std::tie(state.shapeAntialias, state.shapeRoundCorners, state.shapeCornerRatio, state.fillFromCenter,
                 state.fillSquare, state.shapeOpacity, state.bucketReference, state.bucketTolerance,
                 state.bucketAntialias, state.bucketExtend, state.wandReference, state.wandTolerance,
                 state.wandAntialias, state.wandExtend, state.selectionAntialias, state.selectionRoundCorners,
                 state.selectionCornerRatio, state.selectFromCenter, state.selectSquare, state.lassoEraseAllLayers,
                 state.movePicksLayer, state.spoitTarget, state.gradientColorMode, state.gradientShape,
                 state.gradientEdgeMode) = kept;
    };
    const OptionBars& bars = window->optionBars;
    bars.fillAntiAlias->setChecked(false);
    bars.fillRoundCorners->setChecked(true);
    bars.fillCornerRadius->setEditText(QStringLiteral("80"));
    bars.fillFromCentre->setChecked(true);
    bars.fillConstrain->setChecked(true);
    bars.fillOpacity->setValue(128);
    bars.bucketReference->setCurrentIndex(1);
    bars.bucketTolerance->setValue(30);
    bars.bucketExpand->setValue(-5);
    bars.wandTolerance->setValue(200);
    bars.wandExpand->setValue(7);
    bars.wandAntiAlias->setChecked(false);
    bars.selectCornerRadius->setEditText(QStringLiteral("round"));
    bars.lassoEraserAllLayers->setChecked(true);
    bars.movePicksLayer->setChecked(true);
    bars.spoitReference->setCurrentIndex(1);
    bars.gradColours->setCurrentIndex(2);
    bars.gradShape->setCurrentIndex(1);
    bars.selectRoundCorners->setChecked(true);
    window->applyToolOptions();
    const tolv::CMangaRedudState& s = *tolv::CMangaEngine::instance().redudState();
    EXPECT_EQ(s.shapeAntialias, 0);
    EXPECT_EQ(s.shapeRoundCorners, 1);
    EXPECT_DOUBLE_EQ(s.shapeCornerRatio, 0.8);
    EXPECT_EQ(s.fillFromCenter, 1);
    EXPECT_EQ(s.fillSquare, 1);
    EXPECT_EQ(s.shapeOpacity, 128u);
    EXPECT_EQ(s.bucketReference, 1u);
    EXPECT_EQ(s.bucketTolerance, 30u);
    EXPECT_EQ(s.bucketAntialias, 1);
    EXPECT_EQ(s.bucketExtend, -5);
    EXPECT_EQ(s.wandTolerance, 200u);
    EXPECT_EQ(s.wandExtend, 7);
    EXPECT_EQ(s.wandAntialias, 0);
    EXPECT_EQ(s.selectionAntialias, 1);
    EXPECT_EQ(s.selectionRoundCorners, 1);
    // A typed radius that is no number is no radius.
    EXPECT_DOUBLE_EQ(s.selectionCornerRatio, 0.0);
    EXPECT_EQ(s.lassoEraseAllLayers, 1);
    EXPECT_EQ(s.movePicksLayer, 1);
    EXPECT_EQ(s.spoitTarget, 1u);
    EXPECT_EQ(s.gradientColorMode, 2);
    EXPECT_EQ(s.gradientShape, 1);
    EXPECT_EQ(s.gradientEdgeMode, 0);
    restore();
}

} // namespace

namespace {

TEST_F(ToolActionsTest, SnapToGridFollowsTheBarOfTheCurrentTool)
{
    const OptionBars& bars = window->optionBars;
    const tolv::CMangaSnap& snap = *tolv::CMangaEngine::instance().snap();
    bars.fillSnapToGrid->setChecked(true);
    struct TCase {
        int toolIndex;
        int32_t gridSnap;
    };
    // Only the fill bar's box is checked: the fill tool snaps, the select and gradient tools do not.
    const TCase cases[] = {{6, 1}, {7, 0}, {5, 0}, {0, 0}};
    for (const TCase& c : cases) {
        window->setTool(c.toolIndex);
        window->applyToolOptions();
        EXPECT_EQ(snap.getGridSnap(), c.gridSnap) << c.toolIndex;
    }
    bars.gradSnapToGrid->setChecked(true);
    window->setTool(5);
    window->applyToolOptions();
    EXPECT_EQ(snap.getGridSnap(), 1);
    window->setTool(0);
    window->applyToolOptions();
    EXPECT_EQ(snap.getGridSnap(), 0);
}

} // namespace
