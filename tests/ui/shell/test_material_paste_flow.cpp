#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QMimeData>

#include <memory>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/tool/manga_material_paste.h"
#include "tests/ui/shell/fresh_main_window_test.h"
#include "ui/material/material_item.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_material_paste.h"
#include "ui/panels/widget_material.h"
#include "ui/shell/main_window.h"

namespace {

class MaterialPasteFlowTest : public FreshMainWindowTest {
protected:
    // A tone of the library in the material panel.
    QListWidgetItem* addTone()
    {
        const QString folder = window->dataFolder() + QStringLiteral("material2/tone/");
        EXPECT_TRUE(QDir().mkpath(folder));
        QImage tone(4, 4, QImage::Format_ARGB32);
        tone.fill(0xFF000000u);
        EXPECT_TRUE(tone.save(folder + QStringLiteral("dots.png"), "PNG"));
        window->showMaterialDock(true);
        window->materialPanel->addMaterial(3, folder + QStringLiteral("dots.png"));
        return window->materialPanel->list->item(window->materialPanel->list->count() - 1);
    }
};

TEST_F(MaterialPasteFlowTest, AToneFromThePanelFloatsAtTheCanvasCentreUntilAToolChange)
{
    window->show();
    WidgetChild* canvas = window->newDefaultCanvas();
    ASSERT_NE(canvas, nullptr);
    WidgetMaterialPaste* bar = window->central->materialPaste;
    QListWidgetItem* tone = addTone();
    window->materialPanel->pasteMaterial(tone);
    ASSERT_TRUE(bar->isActive());
    EXPECT_EQ(bar->targetCanvas(), canvas);
    EXPECT_TRUE(window->materialPasteOwns(canvas));
    // The drop point is the 1600 x 1200 canvas's centre, back from the screen within a pixel.
    EXPECT_NEAR(bar->pasteTool()->centreX(), 800.0, 1.0);
    EXPECT_NEAR(bar->pasteTool()->centreY(), 600.0, 1.0);

    // A drag of the entry carries it in the material item format.
    const QModelIndex index = window->materialPanel->list->model()->index(0, 0);
    std::unique_ptr<QMimeData> drag(window->materialPanel->list->model()->mimeData({index}));
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(drag->formats(), QStringList{QStringLiteral("application/vnd.emberlyn.materialitemmodel.material")});
    MaterialItem dragged;
    ASSERT_TRUE(MaterialItem::fromByteArray(dragged, drag->data(drag->formats().first())));
    EXPECT_EQ(dragged.category(), int(MaterialItem::Tone));
    EXPECT_TRUE(dragged.data(MaterialItem::PathRole).toString().endsWith(QStringLiteral("/dots.png")));

    // Changing the tool cancels the paste; nothing was drawn.
    window->setTool(2);
    EXPECT_FALSE(bar->isActive());
    EXPECT_EQ(canvas->canvas.history->getUndoCount(), 0);

    // OK draws it as one step.
    window->materialPanel->pasteMaterial(tone);
    ASSERT_TRUE(bar->isActive());
    bar->applyPaste();
    EXPECT_EQ(canvas->canvas.history->getUndoCount(), 1);
    EXPECT_FALSE(bar->isActive());
}

} // namespace
