/*
 * Exercises the editor's side panel by typing into its property fields, clicking and dragging its
 * list rows and triggering its actions, then compares the scene's objects, the view's camera and
 * the state of the widgets. A click in the list changes the current object, the property part then
 * shows the fields of that object's kind, and an edit there is written to the object and marks the
 * scene modified. List rows run opposite to object indexes, which the click points have to allow
 * for. A camera is the special case: its slider changes the view first, and only Update stores the
 * view in the object.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <memory>

#include "engine/base/key_state.h"
#include "engine/uiview/object_list_view3d.h"
#include "tests/ui/perspective3d/perspective3d_test_support.h"
#include "ui/perspective3d/dialog_3d.h"
#include "ui/perspective3d/dialog_3d_prop.h"
#include "ui/perspective3d/widget_3d.h"
#include "ui/perspective3d/widget_3d_panel.h"
#include "ui/perspective3d/widget_3d_panel_list.h"
#include "ui/perspective3d/widget_3d_panel_prop.h"

namespace {

using tolv::CMangaObject3D;

constexpr int panelKeyControl = 17;

// An editor shown on a new 3D layer's scene; the list's rows are 40 pixels high, the last object on top.
struct PanelFixture : ::testing::Test {
    void SetUp() override
    {
        content = newScene3DContent();
        dialog = std::make_unique<Dialog3D>();
        dialog->loadScene(*content);
        dialog->resize(700, 600);
        dialog->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        tolv::clearPhysicalKeys();
        // A test's runner may hold references to its local variables, which are gone once the body
        // has ended, so it is removed here.
        setDialog3DPropRunner({});
        dialog->hide();
    }

    Widget3DPanelProp& prop() { return *dialog->panel->prop; }
    Widget3DPanelList& list() { return *dialog->panel->list; }
    tolv::CMangaScene3D& scene() { return dialog->view->scene; }
    // Needs a selected object, as the pointer is followed unchecked. The loaded scene starts with
    // its box selected.
    CMangaObject3D& current() { return *dialog->view->currentObject(); }
    bool modified() const { return dialog->view->view->sceneModified != 0; }
    // The middle of a row counted from the top: row 2 gives y = 100. The usual x of 80 lies on the
    // name, while tests pass 5 to hit the check cell.
    QPoint row(int h, int x = 80) const { return QPoint(x, h * 40 + 20); }
    void click(const QPoint& at)
    {
        QTest::mouseMove(&list(), at);
        QTest::mouseClick(&list(), Qt::LeftButton, {}, at);
    }
    // Plays the order Qt uses for a real double click: press, release, a double-click event in
    // place of the second press, release. The list thus handles an ordinary click first, which is
    // what the check cell test depends on.
    void doubleClick(const QPoint& at)
    {
        QTest::mouseMove(&list(), at);
        QTest::mousePress(&list(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(&list(), Qt::LeftButton, {}, at);
        QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(at), list().mapToGlobal(QPointF(at)), Qt::LeftButton,
                          Qt::LeftButton, {});
        QApplication::sendEvent(&list(), &event);
        QTest::mouseRelease(&list(), Qt::LeftButton, {}, at);
    }
    void type(QLineEdit* edit, const QString& text)
    {
        // With everything selected the first key replaces the old text. The keys arrive one at a
        // time, so typing 50 passes through 5 and the object follows each step.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    std::unique_ptr<tolv::CMangaVector> content;
    std::unique_ptr<Dialog3D> dialog;
};

TEST_F(PanelFixture, ABoxShowsItsSizesAndATypedWordIsZero)
{
    EXPECT_EQ(prop().shownKind, CMangaObject3D::kindBox);
    EXPECT_TRUE(prop().editY->isVisibleTo(&prop()));
    EXPECT_FALSE(prop().sliderFov->isVisibleTo(&prop()));
    EXPECT_EQ(prop().editX->text(), QStringLiteral("100"));
    // A cube: the long-side count is 1 and cannot be changed.
    EXPECT_FALSE(prop().spinLong->isEnabled());
    EXPECT_EQ(prop().spinLong->value(), 1);

    type(prop().editX, QStringLiteral("abc"));
    // Text that is no number counts as 0. The box is now 0 x 100 x 100 and no longer a cube, so
    // the long-side count may be changed.
    EXPECT_EQ(current().boxSize.x, 0);
    EXPECT_TRUE(modified());
    EXPECT_TRUE(prop().spinLong->isEnabled());
    // Nothing is compared afterwards: drawing a box of zero width only has to come back.
    dialog->view->redraw();

    type(prop().editX, QStringLiteral("50"));
    type(prop().editY, QStringLiteral("50"));
    // The box is 50 x 50 x 100 at this point, so a count of 3 is accepted; making it a cube in the
    // next line must throw that count away.
    prop().spinLong->setValue(3);
    type(prop().editZ, QStringLiteral("50"));
    EXPECT_FALSE(prop().spinLong->isEnabled());
    EXPECT_EQ(prop().spinLong->value(), 1);
    EXPECT_EQ(current().divLong, 1);
    type(prop().editZ, QStringLiteral("60"));
    EXPECT_TRUE(prop().spinLong->isEnabled());
    // Leaving the cube shape unlocks the count but does not bring the former 3 back.
    EXPECT_EQ(prop().spinLong->value(), 1);
    EXPECT_EQ(current().boxSize.z, 60);
    EXPECT_EQ(tolv::CObjectListView3D::summaryText(current()), u"Box [50 x 50 x 60 cm]");
}

TEST_F(PanelFixture, TheStageEditsXZAndItsDivisions)
{
    click(row(1)); // the stage
    ASSERT_TRUE(current().isStage());
    EXPECT_EQ(prop().shownKind, CMangaObject3D::kindPlane);
    EXPECT_FALSE(prop().editY->isVisibleTo(&prop()));
    // With 4 by 3 divisions these sizes give square cells: 364 / 4 and 273 / 3 are both 91.
    EXPECT_EQ(prop().editX->text(), QStringLiteral("364"));
    EXPECT_EQ(prop().editZ->text(), QStringLiteral("273"));
    EXPECT_EQ(prop().spinLong->value(), 4);
    EXPECT_EQ(prop().spinShort->value(), 3);
    // Selecting the stage fills the fields and spin boxes from the object, and that filling must
    // not count as an edit.
    EXPECT_FALSE(modified());
    type(prop().editX, QStringLiteral("400"));
    type(prop().editZ, QStringLiteral("300.5"));
    prop().spinShort->setValue(5);
    EXPECT_EQ(current().planeWidth, 400);
    EXPECT_EQ(current().planeDepth, 300.5);
    EXPECT_EQ(current().divShort, 5);
    EXPECT_TRUE(modified());
}

TEST_F(PanelFixture, TheFieldOfViewSliderAndUpdateStoreTheViewInTheCamera)
{
    dialog->panel->actionAddCamera->trigger();
    EXPECT_EQ(prop().shownKind, CMangaObject3D::kindCamera);
    EXPECT_EQ(prop().valueFov->text(), QStringLiteral("90 deg"));
    // The first camera is the default at once, and its box is locked because the mark can only be
    // moved by checking another camera.
    EXPECT_TRUE(prop().checkDefault->isChecked());
    EXPECT_FALSE(prop().checkDefault->isEnabled());
    EXPECT_FALSE(prop().buttonUpdate->isEnabled());

    prop().sliderFov->setValue(60);
    EXPECT_EQ(prop().valueFov->text(), QStringLiteral("60 deg"));
    // The slider acts on the view alone; the camera object keeps its 90 degrees until Update
    // copies the view into it.
    EXPECT_EQ(dialog->view->camera.angle, 60);
    EXPECT_EQ(current().camera.angle, 90);
    EXPECT_TRUE(prop().buttonUpdate->isEnabled());
    QTest::mouseClick(prop().buttonUpdate, Qt::LeftButton);
    EXPECT_EQ(current().camera.angle, 60);
    EXPECT_FALSE(prop().buttonUpdate->isEnabled());
    EXPECT_EQ(current().name, u"Camera1");
    // The star in front marks the default camera.
    EXPECT_EQ(tolv::CObjectListView3D::summaryText(current()), u"*Camera [60 deg]");
}

TEST_F(PanelFixture, CheckingDefaultOnAnotherCameraMovesTheMark)
{
    dialog->panel->actionAddCamera->trigger();
    dialog->panel->actionAddCamera->trigger();
    // The stage is 0, the box 1 and the cameras 2 and 3; the one added last is current.
    ASSERT_EQ(scene().objects.currentIndex(), 3);
    EXPECT_FALSE(prop().checkDefault->isChecked());
    EXPECT_TRUE(prop().checkDefault->isEnabled());
    QTest::mouseClick(prop().checkDefault, Qt::LeftButton);
    // Once checked, the box locks, so it cannot be cleared to leave the scene without a default
    // camera.
    EXPECT_FALSE(prop().checkDefault->isEnabled());
    EXPECT_EQ(scene().defaultCameraIndex(), 3);
    EXPECT_FALSE(scene().objectAt(2)->defaultCamera);
}

TEST_F(PanelFixture, ACameraRowMovesTheViewAndUpdateStartsDisabled)
{
    int32_t index = -1;
    // Added through the scene instead of the panel's action, so the view is not yet where this
    // camera looks. Distance 321 and angle 50 differ from the starting 600 and 90, which makes the
    // jump visible.
    CMangaObject3D* camera = scene().addObject(index);
    tolv::TCamera3DParams view;
    view.distance = 321;
    view.angle = 50;
    camera->setCamera(view);
    // Makes the box current, so that the click on the camera's row is a real change of selection.
    scene().objects.setCurrentAndSelectOnly(1);
    list().update();
    click(row(0));
    EXPECT_EQ(scene().objects.currentIndex(), 2);
    EXPECT_EQ(dialog->view->camera.distance, 321);
    EXPECT_EQ(dialog->view->camera.angle, 50);
    // After the jump the view equals what the camera stores, so nothing is left to update, and
    // looking through a camera is no edit.
    EXPECT_FALSE(prop().buttonUpdate->isEnabled());
    EXPECT_FALSE(modified());
}

TEST_F(PanelFixture, CtrlClickOnACheckCellInvertsTheOthersButCameras)
{
    dialog->panel->actionAddCamera->trigger();
    // Rows from the top: camera (2), box (1), stage (0).
    tolv::setPhysicalKeyHeld(panelKeyControl, true);
    // The box whose cell is clicked keeps its state, the stage goes from 1 to 0, and the camera
    // stays visible.
    click(row(1, 5));
    EXPECT_EQ(scene().objectAt(0)->visible, 0);
    EXPECT_EQ(scene().objectAt(1)->visible, 1);
    EXPECT_EQ(scene().objectAt(2)->visible, 1);
    tolv::clearPhysicalKeys();
    // A camera's cell does nothing; a hidden object counts as a change the close asks about.
    dialog->hide();
    dialog->show();
    click(row(0, 5));
    EXPECT_EQ(scene().objectAt(2)->visible, 1);
    EXPECT_FALSE(modified());
    click(row(2, 5));
    EXPECT_EQ(scene().objectAt(0)->visible, 1);
    EXPECT_TRUE(modified());
}

TEST_F(PanelFixture, ADoubleClickOnACheckCellInvertsOnceAndOnANameRenames)
{
    int renames = 0;
    // Takes the place of running the rename dialog modally: it checks the name filled in, empties
    // it and accepts. The counter tells whether a dialog was asked for at all.
    setDialog3DPropRunner([&](Dialog3DProp& rename) {
        ++renames;
        EXPECT_EQ(rename.name(), QStringLiteral("Box1"));
        rename.setName(QString());
        return int(QDialog::Accepted);
    });
    doubleClick(row(0, 5));
    // The first press has already inverted 1 to 0; were the double-click event to invert as well,
    // the box would be visible again.
    EXPECT_EQ(scene().objectAt(1)->visible, 0);
    EXPECT_EQ(renames, 0);
    doubleClick(row(0));
    EXPECT_EQ(renames, 1);
    // An empty name is accepted as it is, with no default put in its place.
    EXPECT_EQ(scene().objectAt(1)->name, u"");
    // Below the last row nothing opens, and the next click acts.
    doubleClick(row(5));
    EXPECT_EQ(renames, 1);
    click(row(1));
    EXPECT_EQ(scene().objects.currentIndex(), 0);
}

TEST_F(PanelFixture, DraggingTheTopRowToTheBottomMakesItTheFirstObject)
{
    dialog->panel->actionAddBox->trigger();
    // Rows: Box1 (2), Box1 (1), Stage (0). Half a row is not a move.
    QTest::mouseMove(&list(), row(0));
    QTest::mousePress(&list(), Qt::LeftButton, {}, row(0));
    // From y = 20 to 39 the pointer is still within the first row's 40 pixels.
    QTest::mouseMove(&list(), row(0) + QPoint(0, 19));
    QTest::mouseRelease(&list(), Qt::LeftButton, {}, row(0) + QPoint(0, 19));
    EXPECT_TRUE(scene().objectAt(0)->isStage());
    // Both boxes are called Box1, so the dragged one gets a name of its own to be recognised by.
    scene().objectAt(2)->name = u"top";
    QTest::mouseMove(&list(), row(0));
    QTest::mousePress(&list(), Qt::LeftButton, {}, row(0));
    QTest::mouseMove(&list(), row(2));
    QTest::mouseRelease(&list(), Qt::LeftButton, {}, row(2));
    EXPECT_EQ(scene().objectAt(0)->name, u"top");
    // The selection travels with the dragged object from 2 to 0, and the stage moves up to 1.
    EXPECT_EQ(scene().objects.currentIndex(), 0);
    EXPECT_TRUE(scene().objectAt(1)->isStage());
}

TEST_F(PanelFixture, TheScrollRangeFollowsTheCountAtTheLastResize)
{
    // The boxes go straight into the scene, so the list is not told and its scroll range stays as
    // it was.
    for (int i = 0; i < 20; ++i)
        scene().addBox(0xff000000u);
    const int before = list().scrollBar->maximum();
    // One pixel is enough to cause a resize, and that is when the objects are counted again: 20
    // boxes with the stage and the first box make 22 rows, 880 pixels less the visible height.
    list().resize(list().width(), list().height() + 1);
    QApplication::processEvents();
    EXPECT_EQ(list().scrollBar->maximum(), std::max(0, 22 * 40 - list().height()));
    EXPECT_GT(list().scrollBar->maximum(), before);
    EXPECT_EQ(list().scrollBar->singleStep(), 40);
}

TEST(Dialog3DPropPlace, TheRenameDialogOpensWhereTheLastOneWas)
{
    // There is no fixture here, and a widget needs the application object to exist first.
    uiTestApplication();
    {
        // The first dialog is destroyed before the second is made, so the position has to be kept
        // outside the object.
        Dialog3DProp first;
        EXPECT_EQ(first.windowTitle(), QStringLiteral("3D Object Property"));
        first.show();
        first.move(55, 44);
        first.hide();
    }
    Dialog3DProp second;
    second.show();
    EXPECT_EQ(second.pos(), QPoint(55, 44));
    second.hide();
}

} // namespace
