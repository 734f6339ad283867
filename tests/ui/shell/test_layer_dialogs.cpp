#include <gtest/gtest.h>

#include <QLineEdit>

#include "engine/document/manga_document.h"
#include "engine/history/manga_undo.h"
#include "tests/ui/shell/fresh_main_window_test.h"
#include "ui/canvas/widget_child.h"
#include "ui/dialogs/dialog_layer_rotate.h"
#include "ui/dialogs/widget_layer_rotate.h"

class LayerDialogsTest : public FreshMainWindowTest {
protected:
    void SetUp() override
    {
        FreshMainWindowTest::SetUp();
        window->show();
        window->startupTick();
        ASSERT_NE(window->currentChild(), nullptr);
    }
    tolv::CMangaUndo& history() { return *window->currentChild()->canvas.history; }
};

TEST_F(LayerDialogsTest, RotateByZeroRecordsNothingAndAnAngleOneEntry)
{
    const int32_t before = history().getUndoCount();
    window->dialogRunner = [](QDialog&) { return true; };
    window->onLayerRotateDegree();
    EXPECT_EQ(history().getUndoCount(), before);

    window->dialogRunner = [](QDialog& dialog) {
        dynamic_cast<DialogLayerRotate&>(dialog).preview->setAngle(90.0);
        return true;
    };
    window->onLayerRotateDegree();
    EXPECT_EQ(history().getUndoCount(), before + 1);
    EXPECT_TRUE(history().entryAt(history().getHead() - 1).name.empty());
    EXPECT_TRUE(window->currentChild()->canvas.document->isModified());

    window->dialogRunner = [](QDialog& dialog) {
        dynamic_cast<DialogLayerRotate&>(dialog).preview->setAngle(45.0);
        return false;
    };
    window->onLayerRotateDegree();
    EXPECT_EQ(history().getUndoCount(), before + 1);
}
