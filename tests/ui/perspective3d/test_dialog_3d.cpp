/*
 * Tests the 3D scene editor on its own and then the path from a document layer into the editor and
 * back. The first fixture loads a small scene into a Dialog3D and works through its panel's
 * actions, tools and window events. The second builds a document with a plain layer and a vector
 * layer, and calls editScene3DLayer with a runner that plays the user and returns the dialog's
 * result. Questions and nested dialogs go through replaceable hooks shared by the whole program,
 * so each fixture clears the ones it uses in TearDown. The remembered window place, the language
 * and the shared editor instance also outlive a test and are reset where they matter.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/page/manga_view_refresh.h"
#include "tests/ui/perspective3d/perspective3d_test_support.h"
#include "text/language_table.h"
#include "ui/perspective3d/dialog_3d.h"
#include "ui/perspective3d/dialog_3d_prop.h"
#include "ui/perspective3d/edit_scene3d_layer.h"
#include "ui/perspective3d/widget_3d.h"
#include "ui/perspective3d/widget_3d_panel.h"
#include "ui/perspective3d/widget_3d_panel_list.h"

namespace {

using tolv::CMangaObject3D;

// An editor loaded with a new 3D layer's scene; close questions are counted and answered.
struct Dialog3DFixture : ::testing::Test {
    // Forgets the remembered window place first, so that where an earlier test left its editor
    // cannot affect this one.
    void SetUp() override
    {
        Dialog3D::forgetPlace();
        // Must come before the dialog: it also creates the Qt application, which has to exist
        // before any widget.
        content = newScene3DContent();
        dialog = std::make_unique<Dialog3D>();
        dialog->loadScene(*content);
        // The handler reads answer at the time it is asked, so a test can change the reply between
        // two closes.
        setDialog3DCloseQuestion([this](QWidget*, const QString& text) {
            questions.push_back(text);
            return answer;
        });
    }
    // The question handler holds this fixture's address, so it must not stay installed after the
    // test.
    void TearDown() override
    {
        setDialog3DCloseQuestion({});
        setDialog3DPropRunner({});
    }

    // The scene the view works on, where the panel's actions land. Objects are numbered from 0:
    // the stage is 0 and the first cube is 1.
    tolv::CMangaScene3D& scene() { return dialog->view->scene; }
    Widget3DPanel& panel() { return *dialog->panel; }
    bool modified() const { return dialog->view->view->sceneModified != 0; }
    int32_t current() { return scene().objects.currentIndex(); }

    std::unique_ptr<tolv::CMangaVector> content;
    std::unique_ptr<Dialog3D> dialog;
    std::vector<QString> questions;
    QMessageBox::StandardButton answer = QMessageBox::Ok;
};

TEST_F(Dialog3DFixture, AddBoxOnAFreshLayerNamesBox1AgainAndGroundsIt)
{
    ASSERT_EQ(scene().objectCount(), 2);
    // The loaded cube got its name by hand, so the scene's box counter has not moved and the first
    // added box is called Box1 as well.
    panel().actionAddBox->trigger();
    ASSERT_EQ(scene().objectCount(), 3);
    const CMangaObject3D& box = *scene().objectAt(2);
    EXPECT_EQ(box.name, u"Box1");
    EXPECT_EQ(box.kind, CMangaObject3D::kindBox);
    EXPECT_EQ(box.boxSize.x, 100);
    EXPECT_EQ(box.color, 0xff40ff40u);
    EXPECT_EQ(box.position.y, 0);
    EXPECT_EQ(current(), 2);
    // The new object replaces the selection instead of joining it.
    EXPECT_EQ(scene().objects.countSelected(), 1);
    EXPECT_TRUE(modified());
    panel().actionAddPlane->trigger();
    // Planes have a counter of their own: this one is number 1, and the next box is still number
    // 2.
    EXPECT_EQ(scene().objectAt(3)->name, u"Plane1");
    EXPECT_EQ(scene().objectAt(3)->planeWidth, 200);
    panel().actionAddBox->trigger();
    EXPECT_EQ(scene().objectAt(4)->name, u"Box2");
}

// Every tool's hint in every language leaves the editor at the size it opened at, the hint whole: a long
// one (German "Ziehen verschiebt ein Objekt, Ziehen mit rechter Maustaste bewegt es nach oben/unten")
// goes on more lines instead of widening the editor from 700 to 810 pixels.
TEST_F(Dialog3DFixture, EveryToolsHintKeepsTheEditorsSizeInEveryLanguage)
{
    dialog->resize(dialog->sizeHint());
    dialog->show();
    QApplication::processEvents();
    // The size every hint is compared with, taken after the layout has settled.
    const QSize opened = dialog->size();
    ASSERT_EQ(opened, QSize(700, 400));
    const QLabel& hint = *dialog->hint;
    for (const LanguageTableRow& language : languageTable) {
        // Choosing English turns translated texts off; each language turns them on again.
        AppContext::instance().setTranslationEnabled(true);
        AppContext::instance().setLanguageFromName(QString::fromLatin1(language.displayName));
        // The camera twice: on, then off again, which brings back the select tool's hint.
        for (QAction* tool : {dialog->actionMove, dialog->actionRotate, dialog->actionSelect, dialog->actionCamera,
                              dialog->actionCamera}) {
            tool->trigger();
            // The new text changes the layout through queued events; without this the size would
            // be read too early.
            QApplication::processEvents();
            const std::string shown = hint.text().toStdString();
            EXPECT_EQ(dialog->size(), opened) << language.displayName << ": " << shown;
            // heightForWidth is the height the wrapped text needs at the label's present width. If
            // it fits into the label's height, no line is cut off.
            EXPECT_LE(hint.heightForWidth(hint.width()), hint.height()) << language.displayName << ": " << shown;
        }
    }
    // The language belongs to the program, not to the dialog; other tests compare hints with
    // English text.
    AppContext::instance().setLanguageFromName(QStringLiteral("English"));
}

// The question on closing a changed scene is the editor's own box, centred on it.
TEST_F(Dialog3DFixture, TheCloseQuestionIsCentredOnTheEditor)
{
    // Removes the fixture's handler, so that the editor's real message box appears.
    setDialog3DCloseQuestion({});
    dialog->show();
    dialog->move(150, 120);
    QApplication::processEvents();
    dialog->view->setSceneModified();
    const QWidget* owner = nullptr;
    QRect asked;
    // close() does not return while the box is open, so this is queued beforehand and runs inside
    // the box's own event loop.
    QTimer::singleShot(0, dialog.get(), [&owner, &asked] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // Parent and geometry are noted before the click, because the click ends the box.
        owner = box->parentWidget();
        asked = box->frameGeometry();
        box->button(QMessageBox::Cancel)->click();
    });
    dialog->close();
    EXPECT_EQ(owner, dialog.get());
    const QPoint off = asked.center() - dialog->frameGeometry().center();
    // Centres are whole pixels, so odd and even sizes can differ by one in each direction.
    EXPECT_LE(off.manhattanLength(), 2) << asked.x() << ',' << asked.y();
    // Cancel keeps the editor open.
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(Dialog3DFixture, TheFirstCameraIsTheDefaultAndDeletingItPromotesTheNext)
{
    // A distance of its own shows later that a new camera takes over the view's current camera.
    dialog->view->camera.distance = 450;
    panel().actionAddCamera->trigger();
    panel().actionAddCamera->trigger();
    ASSERT_EQ(scene().objectCount(), 4);
    EXPECT_EQ(scene().objectAt(2)->name, u"Camera1");
    EXPECT_EQ(scene().objectAt(3)->name, u"Camera2");
    // The stage and the cube are 0 and 1, so the cameras come at 2 and 3; just the first one added
    // is the default.
    EXPECT_TRUE(scene().objectAt(2)->defaultCamera);
    EXPECT_FALSE(scene().objectAt(3)->defaultCamera);
    EXPECT_EQ(scene().objectAt(3)->camera.distance, 450);
    EXPECT_TRUE(dialog->view->camera.matches(scene().objectAt(3)->camera));

    scene().objects.setCurrentAndSelectOnly(2);
    panel().actionDelete->trigger();
    ASSERT_EQ(scene().objectCount(), 3);
    // Camera2 has moved down from 3 to 2 and taken over as the default.
    EXPECT_EQ(scene().defaultCameraIndex(), 2);
    // The only camera gone, none is the default.
    scene().objects.setCurrentAndSelectOnly(2);
    panel().actionDelete->trigger();
    EXPECT_EQ(scene().defaultCameraIndex(), -1);
}

TEST_F(Dialog3DFixture, DeletingTheTopRowMakesThePreviousObjectCurrent)
{
    panel().actionAddBox->trigger();
    ASSERT_EQ(current(), 2);
    // The new box at index 2 goes and the object before it, the first cube, becomes current.
    panel().actionDelete->trigger();
    EXPECT_EQ(scene().objectCount(), 2);
    EXPECT_EQ(current(), 1);
    // A duplicate lands right after the current object and becomes current.
    scene().objectAt(1)->position.x = 33;
    panel().actionDuplicate->trigger();
    ASSERT_EQ(scene().objectCount(), 3);
    EXPECT_EQ(current(), 2);
    // The copy keeps the name and the position; it does not get a new number as an added box does.
    EXPECT_EQ(scene().objectAt(2)->name, u"Box1");
    EXPECT_EQ(scene().objectAt(2)->position.x, 33);
}

TEST_F(Dialog3DFixture, TheStageCannotBeDuplicatedDeletedOrGrounded)
{
    scene().objects.setCurrentAndSelectOnly(0);
    // Off the ground on purpose, so that a grounding which went through would show as a changed
    // height.
    scene().objectAt(0)->position.y = 7;
    panel().updateActions();
    EXPECT_FALSE(panel().actionDuplicate->isEnabled());
    EXPECT_FALSE(panel().actionDelete->isEnabled());
    // The ground action stays enabled for the stage; it is the handler that leaves the stage where
    // it is.
    EXPECT_TRUE(dialog->actionGround->isEnabled());
    // The handlers are called directly because a disabled action ignores trigger(). They have to
    // refuse on their own as well.
    panel().onDelete(false);
    panel().onDuplicate(false);
    dialog->onActionGround(false);
    EXPECT_EQ(scene().objectCount(), 2);
    EXPECT_EQ(scene().objectAt(0)->position.y, 7);
    EXPECT_FALSE(modified());

    // Any other object is grounded by its lowest vertex.
    scene().objects.setCurrentAndSelectOnly(1);
    scene().objectAt(1)->position.y = 50;
    dialog->onActionGround(false);
    EXPECT_EQ(scene().objectAt(1)->position.y, 0);
    EXPECT_TRUE(modified());
}

TEST_F(Dialog3DFixture, AFullSceneDisablesAddingAndDuplicating)
{
    // addBox gives a null result once the scene is full, which ends the loop at maxObjects.
    while (scene().addBox(0xff000000u)) {}
    ASSERT_EQ(scene().objectCount(), tolv::CMangaScene3D::maxObjects);
    panel().updateActions();
    for (QAction* action :
         {panel().actionAddBox, panel().actionAddPlane, panel().actionAddCamera, panel().actionDuplicate})
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    EXPECT_TRUE(panel().actionDelete->isEnabled());
    // A refused box must not use up a number, or the next one added would skip a name.
    const int32_t boxes = scene().boxCounter;
    panel().onAddBox(false);
    panel().onAddCamera(false);
    panel().onDuplicate(false);
    EXPECT_EQ(scene().objectCount(), tolv::CMangaScene3D::maxObjects);
    EXPECT_EQ(scene().boxCounter, boxes);
    dialog->view->redraw();
    panel().actionDelete->trigger();
    // One free place is enough to enable adding again, without a call to updateActions from here.
    EXPECT_TRUE(panel().actionAddBox->isEnabled());
}

TEST_F(Dialog3DFixture, ToolsExcludeEachOtherAndTheHintFollows)
{
    // Reads the label anew at each call, so it gives the present text and not a copy from the
    // start of the test.
    const auto hint = [&] { return dialog->hint->text(); };
    const AppContext& context = AppContext::instance();
    dialog->actionMove->trigger();
    EXPECT_TRUE(dialog->actionMove->isChecked());
    EXPECT_FALSE(dialog->actionSelect->isChecked());
    EXPECT_EQ(dialog->view->view->tool, tolv::CMangaView3D::Tool::move);
    EXPECT_EQ(hint(), context.text3D(32));
    // A click on the checked tool leaves it checked.
    dialog->actionMove->trigger();
    EXPECT_TRUE(dialog->actionMove->isChecked());

    scene().objects.setCurrentAndSelectOnly(0);
    // The current object was changed on the scene itself, which does not tell the dialog, so the
    // hint is refreshed by hand.
    dialog->updateHint();
    EXPECT_EQ(hint(), QStringLiteral("Stage cannot be controlled"));
    dialog->actionRotate->trigger();
    EXPECT_FALSE(dialog->actionMove->isChecked());
    // The hint depends on both the tool and the current object: rotating gives text 34 for the
    // stage here and 33 for the cube further down.
    EXPECT_EQ(hint(), context.text3D(34));
    panel().actionAddCamera->trigger();
    dialog->updateHint();
    EXPECT_EQ(hint(), QStringLiteral("Camera cannot be controlled"));
    scene().objects.setCurrentAndSelectOnly(1);
    dialog->updateHint();
    EXPECT_EQ(hint(), context.text3D(33));

    // Camera mode picks with the select tool and gives the rotate tool back afterwards.
    dialog->actionCamera->trigger();
    EXPECT_EQ(dialog->view->view->tool, tolv::CMangaView3D::Tool::select);
    // The other tools are locked while camera mode is on, so the tool to return to cannot change
    // meanwhile.
    EXPECT_FALSE(dialog->actionRotate->isEnabled());
    EXPECT_EQ(hint(), context.text3D(31));
    dialog->actionCamera->trigger();
    EXPECT_EQ(dialog->view->view->tool, tolv::CMangaView3D::Tool::rotate);
    EXPECT_TRUE(dialog->actionSelect->isEnabled());
    dialog->actionSelect->trigger();
    EXPECT_EQ(hint(), context.text3D(30));
}

TEST_F(Dialog3DFixture, ReopeningShowsTheSelectToolAtTheStoredGeometry)
{
    dialog->show();
    dialog->move(40, 30);
    dialog->resize(720, 410);
    // pos() includes the window frame and size() does not; the second editor is measured in the
    // same way, so the two can be compared.
    const QRect placed(dialog->pos(), dialog->size());
    // Hides the editor with camera mode on top of the move tool, so both have to be reset: the
    // mode must end and must not bring the move tool back.
    dialog->actionMove->trigger();
    dialog->actionCamera->trigger();
    dialog->hide();
    EXPECT_TRUE(dialog->actionSelect->isChecked());
    EXPECT_FALSE(dialog->actionMove->isChecked());
    EXPECT_FALSE(dialog->actionCamera->isChecked());
    EXPECT_TRUE(dialog->actionMove->isEnabled());
    EXPECT_EQ(dialog->view->view->tool, tolv::CMangaView3D::Tool::select);
    EXPECT_FALSE(dialog->view->view->cameraMode);

    // Another editor opens where this one was.
    Dialog3D other;
    other.loadScene(*content);
    other.show();
    // The place is shared by all editors: hiding the first one stored it and showing the second
    // one used it.
    EXPECT_EQ(QRect(other.pos(), other.size()), placed);
    other.hide();
}

TEST_F(Dialog3DFixture, ClosingAsksOnlyAfterChangesAndEscapeNeverAsks)
{
    dialog->show();
    dialog->close();
    // An unchanged scene closes without a question, and the result is Rejected, so nothing is
    // applied.
    EXPECT_TRUE(questions.empty());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);

    dialog->show();
    EXPECT_FALSE(modified());
    panel().actionAddBox->trigger();
    answer = QMessageBox::Cancel;
    dialog->close();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], QStringLiteral("Close without applying updates?"));
    // Cancel calls off the close; the same close with Ok goes through below.
    EXPECT_TRUE(dialog->isVisible());
    answer = QMessageBox::Ok;
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);

    dialog->show();
    panel().actionAddBox->trigger();
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    // The two come from the cancelled close and the confirmed one. Escape leaves the number as it
    // is, although a box had just been added.
    EXPECT_EQ(questions.size(), 2u);
}

TEST_F(Dialog3DFixture, ARenameAloneIsAChangeTheCloseAsksAbout)
{
    dialog->resize(700, 400);
    dialog->show();
    // Plays the rename dialog: it enters a name and returns Accepted without opening a window.
    setDialog3DPropRunner([](Dialog3DProp& rename) {
        rename.setName(QStringLiteral("Crate"));
        return int(QDialog::Accepted);
    });
    Widget3DPanelList& list = *panel().list;
    // The click goes to y = 60, so the list must be tall enough for its second row to be visible.
    ASSERT_GT(list.height(), 80);
    const QPoint name(60, 60); // the second row: the stage
    QTest::mouseMove(&list, name);
    QTest::mousePress(&list, Qt::LeftButton, {}, name);
    QTest::mouseRelease(&list, Qt::LeftButton, {}, name);
    // A double click arrives as press, release, double click, release. The pair above and the
    // release below complete that order around this event.
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(name), list.mapToGlobal(QPointF(name)), Qt::LeftButton,
                            Qt::LeftButton, {});
    QApplication::sendEvent(&list, &doubleClick);
    QTest::mouseRelease(&list, Qt::LeftButton, {}, name);
    // The list shows the last object at the top, so of two objects the second row is number 0, the
    // stage.
    EXPECT_EQ(scene().objectAt(0)->name, u"Crate");
    EXPECT_TRUE(modified());
    answer = QMessageBox::Cancel;
    dialog->close();
    // Nothing but the name was changed, so the rename alone must have marked the scene as
    // modified.
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_TRUE(dialog->isVisible());
    answer = QMessageBox::Ok;
    dialog->close();
}

// The view side of the history, which the editor's tests do not look at.
struct TSceneEditView : tolv::CMangaViewRefresh {
    void update(tolv::TPaintContext*) override {}
    void redrawRect(const tolv::TRect&) override {}
    void centerDocument() override {}
    void clearCache() override {}
    void notifyLayerRect(tolv::CMangaLayer&, int32_t, int32_t, int32_t, int32_t) override {}
    void notifyLayerRebuilt(tolv::CMangaLayer&, bool) override {}
    void notifyLayerCleared(tolv::CMangaLayer&) override {}
};

bool sameImage(const tolv::CImage32& a, const tolv::CImage32& b)
{
    // Sizes are compared first, because the loop takes its bounds from a and would otherwise read
    // outside a smaller b.
    if (a.width != b.width || a.height != b.height)
        return false;
    for (int32_t y = 0; y < a.height; ++y)
        for (int32_t x = 0; x < a.width; ++x)
            if (a.getPixel(x, y) != b.getPixel(x, y))
                return false;
    return true;
}

// A document of 800 x 600 with a plain 32-bit layer at index 0 and, above it, an active vector
// layer whose one object holds the 3D scene.
struct Scene3DLayerEdit : ::testing::Test {
    void SetUp() override
    {
        uiTestApplication();
        ASSERT_TRUE(document.setCanvasSize(800, 600));
        int32_t index = -1;
        plain = document.layers.appendNew(index);
        // The layers are appended straight to the list, so the link to the document, the kind and
        // the size are set here by hand.
        plain->document = &document;
        plain->kind = tolv::CMangaLayer::kind32;
        plain->setSize(800, 600);
        layer = document.layers.appendNew(layerIndex);
        layer->document = &document;
        layer->kind = tolv::CMangaLayer::kindVector;
        layer->setSize(800, 600);
        tolv::CMangaVector* content = layer->vectors.insertNewSelected(0);
        content->setDocument(&document);
        std::unique_ptr<tolv::CMangaVector> made = newScene3DContent();
        // The helper's content is deleted when SetUp returns, so the layer's object gets a copy.
        content->copyFrom(*made, &document);
        // Left, top, width and height: the scene's window covers x from 80 to 720 and y from 60 to
        // 540 on the page.
        content->rect = tolv::TRect(80, 60, 640, 480);
        document.setActiveLayer(layerIndex);
    }
    // A runner may refer to a test's local variables, so it must not outlive the test.
    void TearDown() override { setDialog3DRunner({}); }

    tolv::CMangaVector& content() { return *layer->vectors.at(0); }

    tolv::CMangaDocument document{nullptr, nullptr};
    tolv::CMangaUndo history;
    // plain and layer point to entries of the document's layer list; the fixture does not delete
    // them.
    tolv::CMangaLayer* plain = nullptr;
    tolv::CMangaLayer* layer = nullptr;
    int32_t layerIndex = -1;
};

TEST_F(Scene3DLayerEdit, OkWritesTheSceneBackAsOneUndoEntry)
{
    // Draws the preview before the edit, so there is an image to compare with afterwards.
    content().updateThumbnailSize();
    content().renderThumbnail();
    // Held by value, because the edit draws the object's own preview again.
    const tolv::CImage32 preview = content().preview;
    ASSERT_GT(preview.width, 8);
    setDialog3DRunner([](Dialog3D& editor) {
        EXPECT_EQ(editor.view->scene.objectCount(), 2);
        EXPECT_EQ(editor.view->crop, tolv::TRect(80, 60, 640, 480));
        editor.panel->actionAddBox->trigger();
        editor.panel->actionAddCamera->trigger();
        // Half the starting distance of 600. It is set on the view and not on the added camera, so
        // this is the value that must reach camera3D.
        editor.view->camera.distance = 300;
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(editScene3DLayer(document, history, layerIndex));
    // Two added objects and a moved camera are a single step in the history.
    EXPECT_EQ(history.getUndoCount(), 1);
    EXPECT_EQ(history.entryAt(history.getHead() - 1).name, "Vector(3D)");
    ASSERT_EQ(content().scene->objectCount(), 4);
    EXPECT_EQ(content().scene->objectAt(2)->name, u"Box1");
    EXPECT_EQ(content().camera3D.distance, 300);
    // The new camera was current in the editor; the layer never keeps a camera current.
    EXPECT_EQ(content().scene->objects.currentIndex(), 0);
    EXPECT_TRUE(document.modified);
    // The object's preview shows the closer camera.
    EXPECT_FALSE(sameImage(content().preview, preview));

    TSceneEditView view;
    // Goes back to position 0, before the edit: the two original objects and the distance of 600
    // return together.
    history.execute(0, nullptr, document, view, nullptr);
    EXPECT_EQ(layer->vectors.at(0)->scene->objectCount(), 2);
    EXPECT_EQ(layer->vectors.at(0)->camera3D.distance, 600);
}

TEST_F(Scene3DLayerEdit, AnythingButOkChangesNothing)
{
    // The box is added to the editor's scene alone; with Rejected the layer, the history and the
    // modified flag stay as they were.
    setDialog3DRunner([](Dialog3D& editor) {
        editor.panel->actionAddBox->trigger();
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(editScene3DLayer(document, history, layerIndex));
    EXPECT_EQ(history.getUndoCount(), 0);
    EXPECT_EQ(content().scene->objectCount(), 2);
    EXPECT_FALSE(document.modified);

    // Only a vector layer whose only object is a scene opens the editor.
    int runs = 0;
    setDialog3DRunner([&](Dialog3D&) {
        ++runs;
        return int(QDialog::Accepted);
    });
    // Three refusals: index 0 is the plain layer, 5 is past the two layers, and the last call
    // finds a second object beside the scene.
    EXPECT_FALSE(editScene3DLayer(document, history, 0));
    EXPECT_FALSE(editScene3DLayer(document, history, 5));
    layer->vectors.insertNewSelected(1);
    EXPECT_FALSE(editScene3DLayer(document, history, layerIndex));
    // The runner was not called once, so the refusal comes before the editor opens.
    EXPECT_EQ(runs, 0);
    // Repeated calls return the same editor.
    EXPECT_EQ(Dialog3D::instance(), Dialog3D::instance());
}

TEST_F(Scene3DLayerEdit, TheCompositeShowsTheLayersWindowBehindTheScene)
{
    // Red left of x = 400, blue right of it; the window spans 80..720, so its left edge is red and
    // its right edge blue.
    plain->image32.fillRect(0, 0, 400, 600, 0xffff0000u);
    // The colours meet at x = 400, the middle of the window from 80 to 720, so each edge of the
    // scene shows one pure colour.
    plain->image32.fillRect(400, 0, 400, 600, 0xff0000ffu);
    setDialog3DRunner([](Dialog3D& editor) {
        editor.resize(700, 400);
        editor.show();
        QApplication::processEvents();
        // Mind the names: view is the widget, view.view the 3D view inside it, and scene.view the
        // image that 3D view draws, with the scene starting at x0, y0.
        Widget3D& view = *editor.view;
        tolv::CMangaView3D& scene = *view.view;
        const int32_t x0 = scene.sceneLeft();
        const int32_t y0 = scene.sceneTop();
        // The last column of the scene is x0 + width - 1; this is two pixels further in, matching
        // the x0 + 2 on the left.
        const int32_t right = x0 + scene.sceneImage.width - 3;
        EXPECT_EQ(scene.view.getPixel(x0 + 2, y0 + 2), 0xffffffffu);
        editor.actionMerge->trigger();
        // The page behind the window is scaled to the scene image, so its corner pixels match the
        // window's corners.
        EXPECT_EQ(view.background.width, scene.sceneImage.width);
        EXPECT_EQ(view.background.height, scene.sceneImage.height);
        EXPECT_EQ(view.background.getPixel(0, 0), 0xffff0000u);
        EXPECT_EQ(view.background.getPixel(view.background.width - 1, 0), 0xff0000ffu);
        EXPECT_EQ(scene.view.getPixel(x0 + 2, y0 + 2), 0xffff0000u);
        EXPECT_EQ(scene.view.getPixel(right, y0 + 2), 0xff0000ffu);
        editor.actionMerge->trigger();
        // Switched off again, the page disappears and the white ground returns.
        EXPECT_EQ(scene.view.getPixel(x0 + 2, y0 + 2), 0xffffffffu);
        // Showing the page is a matter of display, not an edit, so closing would not ask about it.
        EXPECT_FALSE(scene.sceneModified);
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(editScene3DLayer(document, history, layerIndex));
    // The runner showed the editor, and the instance is shared, so it is hidden here before the
    // next test.
    Dialog3D::instance()->hide();
}

} // namespace
