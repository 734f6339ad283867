/*
 * Drives the two transform bars through their own controls and checks what reaches the canvas's
 * floating transform, its undo history and the fake host. The tests set the transform's state
 * directly, then click the widgets or emit their signals. Assertions read the fixture's own
 * canvas, not the one the host reports, so a test can detach the canvas from the bars and still
 * see whether anything changed. The host's refreshes and transformChoices lists keep what the bars
 * asked for in order, so whole-list comparisons also catch extra calls.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/view/manga_view.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/canvas/widget_transform.h"
#include "ui/canvas/widget_transform_mesh.h"

namespace {

// The bars act on the host's current canvas, a 120 x 90 canvas with a block to transform.
class TransformBarsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs an application object before the first widget is built, so this comes before
        // the canvas.
        uiTestApplication();
        canvas = std::make_unique<WidgetChild>(&host);
        host.follow(*canvas);
        ASSERT_TRUE(canvas->initDocument(120, 90, 350, 2));
        tolv::CMangaLayer& layer = *canvasEngine(*canvas).document->getActiveLayer();
        layer.image32.fillRect(20, 20, 30, 30, 0xff305070u);
        layer.rebuildPyramid();
        host.current = canvas.get();
    }

    // Goes through the fixture's canvas rather than host.current, so it still works after a test
    // sets host.current to null.
    tolv::CMangaTransform& transform() { return canvasEngine(*canvas).view->floatingTransform; }
    static void click(QWidget* widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    }

    // Declared before canvas, which holds its address: members are destroyed in reverse order, so
    // the host outlives the canvas.
    FakeCanvasHost host;
    std::unique_ptr<WidgetChild> canvas;
};

using TMeshSize = std::pair<int, int>;

TEST_F(TransformBarsTest, MeshDivisionsNeverSendASingleCellByOne)
{
    WidgetTransformMesh bar({&host, nullptr, &host}, nullptr);
    // Four cells each way: five points.
    EXPECT_EQ(bar.columnBox->currentText(), QStringLiteral("4"));
    EXPECT_EQ(bar.rowBox->currentText(), QStringLiteral("4"));
    EXPECT_EQ(bar.columnBox->count(), 12);
    EXPECT_EQ(TMeshSize(bar.columns(), bar.rows()), TMeshSize(5, 5));
    transform().beginMesh();
    std::vector<TMeshSize> sent;
    const auto record = [&] { sent.emplace_back(transform().meshColumns, transform().meshRows); };
    // Slots run in connection order, so a recorder connected after the bar was built reads the
    // mesh sizes the bar has already written.
    QObject::connect(bar.columnBox, &QComboBox::currentIndexChanged, record);
    QObject::connect(bar.rowBox, &QComboBox::currentIndexChanged, record);
    // Index 0 is one cell, so two points. A single row of cells is accepted while there are still
    // four columns: 5 by 2 points.
    bar.rowBox->setCurrentIndex(0);
    ASSERT_EQ(sent, std::vector<TMeshSize>({{5, 2}}));
    sent.clear();
    bar.columnBox->setCurrentIndex(0);
    EXPECT_EQ(bar.rowBox->currentText(), QStringLiteral("2"));
    // One column beside one row would be 2 by 2 points, so the bar moves the rows to two cells,
    // three points. Each box's change is recorded once, and both records already show 2 by 3: the
    // forbidden size never reaches the transform, not even in between.
    EXPECT_EQ(sent, std::vector<TMeshSize>({{2, 3}, {2, 3}}));
    EXPECT_TRUE(transform().isMeshMode());
}

TEST_F(TransformBarsTest, LinkBoxesExcludeEachOther)
{
    transform().beginMesh();
    WidgetTransformMesh bar({&host, nullptr, &host}, nullptr);
    bar.show();
    struct TStep {
        // A pointer to member lets the table name a box without a bar; the loop binds it with
        // bar.*step.box.
        QCheckBox* WidgetTransformMesh::*box;
        bool vertical;
        bool horizontal;
    };
    // The steps build on each other, so their order matters: vertical on, horizontal takes over,
    // vertical takes over again, and a second click on the checked box leaves both off.
    const TStep steps[] = {
        {&WidgetTransformMesh::verticalLinkBox, true, false},
        {&WidgetTransformMesh::horizontalLinkBox, false, true},
        {&WidgetTransformMesh::verticalLinkBox, true, false},
        {&WidgetTransformMesh::verticalLinkBox, false, false},
    };
    for (const TStep& step : steps) {
        click(bar.*step.box);
        EXPECT_EQ(bar.verticalLinkBox->isChecked(), step.vertical);
        EXPECT_EQ(bar.horizontalLinkBox->isChecked(), step.horizontal);
        // The vertical box drives columnLink and the horizontal one rowLink.
        EXPECT_EQ(transform().columnLink, step.vertical ? 1 : 0);
        EXPECT_EQ(transform().rowLink, step.horizontal ? 1 : 0);
    }
}

TEST_F(TransformBarsTest, FreeBoxSwitchesTheModeAndOnlyLeavingRefreshes)
{
    transform().beginTransform();
    transform().mode = tolv::CMangaTransform::modeFree;
    WidgetTransform bar({&host, &host, &host}, nullptr);
    EXPECT_TRUE(bar.perspectiveBox->isChecked());
    // Building the bar does not take the mode over: the transform is already free, yet the box
    // starts unchecked.
    EXPECT_FALSE(bar.freeBox->isChecked());
    // Showing the bar with the box unchecked forces the normal mode.
    bar.show();
    EXPECT_TRUE(transform().isNormalMode());
    ASSERT_EQ(host.refreshes, std::vector<uint32_t>({0x123u}));
    click(bar.freeBox);
    EXPECT_TRUE(transform().isFreeMode());
    // Entering free mode asks for no refresh, so the count still holds just the one from showing
    // the bar.
    EXPECT_EQ(host.refreshes.size(), 1u);
    click(bar.freeBox);
    EXPECT_TRUE(transform().isNormalMode());
    EXPECT_EQ(host.refreshes, std::vector<uint32_t>({0x123u, 0x123u}));
    // The engine switched to four corners: the box follows without acting.
    transform().mode = tolv::CMangaTransform::modeFree;
    bar.syncFreeTransform();
    EXPECT_TRUE(bar.freeBox->isChecked());
    EXPECT_TRUE(transform().isFreeMode());
    // A sync that went through the click's path would have changed the mode or added a third
    // refresh.
    EXPECT_EQ(host.refreshes.size(), 2u);
}

TEST_F(TransformBarsTest, ControlsWriteTheTransformAndTheStoredChoices)
{
    transform().beginTransform();
    WidgetTransform bar({&host, &host, &host}, nullptr);
    bar.show();
    click(bar.perspectiveBox);
    EXPECT_EQ(transform().perspective, 0);
    click(bar.flipButton);
    EXPECT_TRUE(transform().getFlip());
    bar.anchorBox->setCurrentIndex(1);
    // Setting the index from code does not emit activated, which Qt keeps for a user's choice, so
    // the test emits it by hand.
    emit bar.anchorBox->activated(1);
    EXPECT_FALSE(transform().isCentreScaling());
    bar.filterBox->setCurrentIndex(0);
    emit bar.filterBox->activated(0);
    EXPECT_EQ(canvasEngine(*canvas).view->compositor.samplingMode, 0);
    WidgetTransformMesh mesh({&host, nullptr, &host}, nullptr);
    emit mesh.filterBox->activated(1);
    // Both bars write the same samplingMode: the 0 from the first bar is replaced by the mesh
    // bar's 1.
    EXPECT_EQ(canvasEngine(*canvas).view->compositor.samplingMode, 1);
    // The filter is stored under a separate key for each bar. The comparison covers the whole list
    // in order, so it also shows that the perspective and flip clicks store nothing.
    const std::vector<std::pair<TransformChoice, int>> stored = {
        {TransformChoice::anchor, 1}, {TransformChoice::filter, 0}, {TransformChoice::meshFilter, 1}};
    EXPECT_EQ(host.transformChoices, stored);
}

TEST_F(TransformBarsTest, OkDiscardsAnUnchangedTransformAndAppliesAChangedOne)
{
    WidgetTransform bar({&host, &host, &host}, nullptr);
    transform().beginTransform();
    click(bar.okButton);
    EXPECT_FALSE(transform().isActive());
    EXPECT_EQ(canvasEngine(*canvas).history->getUndoCount(), 0);
    // OK ended the transform, so each round has to begin a new one.
    transform().beginTransform();
    transform().translateX = 10.0;
    click(bar.okButton);
    EXPECT_FALSE(transform().isActive());
    EXPECT_EQ(canvasEngine(*canvas).history->getUndoCount(), 1);
    transform().beginTransform();
    transform().translateX = 10.0;
    click(bar.cancelButton);
    EXPECT_FALSE(transform().isActive());
    // The same shift that added an undo step with OK adds none with Cancel, so the count stays at
    // 1.
    EXPECT_EQ(canvasEngine(*canvas).history->getUndoCount(), 1);
}

TEST_F(TransformBarsTest, WithoutACanvasEverySlotDoesNothing)
{
    transform().beginTransform();
    // Free mode serves as a marker: with a canvas, showing the bar would force it back to normal.
    transform().mode = tolv::CMangaTransform::modeFree;
    host.current = nullptr;
    WidgetTransform bar({&host, &host, &host}, nullptr);
    WidgetTransformMesh mesh({&host, nullptr, &host}, nullptr);
    bar.show();
    mesh.show();
    for (QWidget* control :
         std::initializer_list<QWidget*>{bar.flipButton, bar.perspectiveBox, bar.freeBox, bar.okButton,
                                         bar.cancelButton, mesh.verticalLinkBox, mesh.okButton, mesh.cancelButton})
        click(control);
    emit bar.filterBox->activated(0);
    emit bar.anchorBox->activated(1);
    emit mesh.filterBox->activated(0);
    mesh.columnBox->setCurrentIndex(0);
    EXPECT_TRUE(transform().isActive());
    EXPECT_TRUE(transform().isFreeMode());
    EXPECT_FALSE(transform().getFlip());
    // 1 is the value before any click; with a canvas, the same click on the perspective box writes
    // 0.
    EXPECT_EQ(transform().perspective, 1);
    EXPECT_EQ(transform().columnLink, 0);
    EXPECT_TRUE(host.refreshes.empty());
    // The filter and anchor signals above would each store a choice if there were a canvas.
    EXPECT_TRUE(host.transformChoices.empty());
}

} // namespace
