/*
 * Drives a material paste from the library panel to the canvas through a real main window. The
 * fixture writes a small image to a temporary folder and registers it as a tone; the test then
 * pastes that item twice on one default canvas. The first paste is dropped by a tool change and
 * the second is applied, so the undo count read at the end depends on the first having left no
 * history.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>

#include <memory>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/tool/manga_material_paste.h"
#include "tests/ui/shell/fresh_main_window_test.h"
#include "tests/ui/shell/main_window_parts.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/canvas/widget_material_paste.h"
#include "ui/material/material_item.h"
#include "ui/material/material_item_model.h"
#include "ui/panels/widget_material.h"
#include "ui/shell/main_window.h"

namespace {

class MaterialPasteFlowTest : public FreshMainWindowTest {
protected:
    // A tone added to the library of the material panel.
    MaterialItem* addTone()
    {
        QImage tone(4, 4, QImage::Format_ARGB32);
        tone.fill(0xFF000000u);
        const QString path = sources.filePath(QStringLiteral("dots.png"));
        // A failed save is only recorded here: the fatal ASSERT macros need a void function, and
        // this one returns the item. The caller stops on a null item instead.
        EXPECT_TRUE(tone.save(path, "PNG"));
        window->showMaterialDock(true);
        MaterialItemModel* model = panelOf<WidgetMaterial>(*window, "DockMaterial")->model();
        return model->addMaterialFile(model->categoryIndex(MaterialItem::Tone), path, QString());
    }

    // Deletes its folder when the fixture is destroyed, so the path handed to the library stays
    // valid for the whole test body.
    QTemporaryDir sources;
};

TEST_F(MaterialPasteFlowTest, AToneFromThePanelFloatsAtTheCanvasCentreUntilAToolChange)
{
    window->show();
    WidgetChild* canvas = window->newDefaultCanvas();
    ASSERT_NE(canvas, nullptr);
    WidgetMaterialPaste* bar = window->canvasArea()->materialPaste;
    MaterialItem* tone = addTone();
    ASSERT_NE(tone, nullptr);
    panelOf<WidgetMaterial>(*window, "DockMaterial")->pasteMaterial(tone);
    ASSERT_TRUE(bar->isActive());
    EXPECT_EQ(bar->targetCanvas(), canvas);
    EXPECT_TRUE(window->canvasHost().surroundings().materialPasteOwns(canvas));
    // The drop point is the 1600 x 1200 canvas's centre, back from the screen within a pixel.
    EXPECT_NEAR(bar->pasteTool()->centreX(), 800.0, 1.0);
    EXPECT_NEAR(bar->pasteTool()->centreY(), 600.0, 1.0);

    // A drag of the entry carries it in the material item format.
    MaterialItemModel* model = panelOf<WidgetMaterial>(*window, "DockMaterial")->model();
    // mimeData() returns a new object that the caller owns, hence the unique_ptr.
    std::unique_ptr<QMimeData> drag(model->mimeData({model->indexFromItem(tone)}));
    ASSERT_NE(drag, nullptr);
    ASSERT_TRUE(drag->hasFormat(QStringLiteral("application/vnd.emberlyn.materialitemmodel.material")));
    MaterialItem dragged;
    ASSERT_TRUE(MaterialItem::fromByteArray(
        dragged, drag->data(QStringLiteral("application/vnd.emberlyn.materialitemmodel.material"))));
    EXPECT_EQ(dragged.category(), int(MaterialItem::Tone));
    // Compared with the source item, so the bytes must survive a full round trip through the drag
    // format.
    EXPECT_EQ(dragged.fileName(), tone->fileName());

    // Changing the tool cancels the paste; nothing was drawn.
    window->setTool(2);
    EXPECT_FALSE(bar->isActive());
    EXPECT_EQ(canvasEngine(*canvas).history->getUndoCount(), 0);

    // OK draws it as one step.
    panelOf<WidgetMaterial>(*window, "DockMaterial")->pasteMaterial(tone);
    ASSERT_TRUE(bar->isActive());
    bar->applyPaste();
    // An absolute count: 0 after the cancelled paste, then 1, so applying must add exactly one
    // undo step.
    EXPECT_EQ(canvasEngine(*canvas).history->getUndoCount(), 1);
    EXPECT_FALSE(bar->isActive());
}

} // namespace
