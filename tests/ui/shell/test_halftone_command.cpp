#include <gtest/gtest.h>

#include <QComboBox>
#include <QTimerEvent>

#include <vector>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "tests/ui/shell/fresh_main_window_test.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/commandgroups/window_ticks.h"
#include "ui/dialogs/dialog_halftone.h"
#include "ui/dialogs/widget_halftone.h"
#include "ui/shell/window_groups.h"

namespace {

class HalftoneCommandTest : public FreshMainWindowTest {
protected:
    WidgetChild* start()
    {
        window->show();
        // Sending the startup timer's event by hand runs that tick at once instead of waiting for
        // the timer.
        QTimerEvent event(window->groups().ticks.timerId(WindowTick::startup));
        QCoreApplication::sendEvent(window.get(), &event);
        // Installed after the startup tick, so boxes shown during startup are not counted.
        setCanvasBox([this](const TCanvasBoxRequest& request) {
            boxes.push_back(request);
            return QMessageBox::Cancel;
        });
        return window->currentChild();
    }

    // Runs Layer > Add / Halftone and answers the dialog with vertical lines.
    void addHalftone(bool accept)
    {
        bool answered = false;
        // The runner refers to this call's locals, so each call installs its own before running
        // the command.
        window->hooks().dialogRunner = [&](QDialog& shown) {
            auto* dialog = qobject_cast<DialogHalftone*>(&shown);
            answered = dialog != nullptr;
            if (dialog)
                dialog->halftone->typeBox->setCurrentIndex(1);
            return accept;
        };
        window->onLayerAddHalftone();
        EXPECT_TRUE(answered);
    }

    std::vector<TCanvasBoxRequest> boxes;
};

TEST_F(HalftoneCommandTest, AddsTheChosenScreenAndWarnsOfALowResolutionOncePerCanvas)
{
    WidgetChild* child = start();
    ASSERT_NE(child, nullptr);
    tolv::CMangaDocument& document = *canvasEngine(*child).document;
    const int32_t layers = document.layers.count();
    // A refused dialog must add no layer.
    addHalftone(false);
    EXPECT_EQ(document.layers.count(), layers);
    // 350 dpi: no warning.
    document.dpi = 350;
    addHalftone(true);
    ASSERT_EQ(document.layers.count(), layers + 1);
    const tolv::CMangaLayer& added = *document.getActiveLayer();
    EXPECT_EQ(added.kind, tolv::CMangaLayer::kind8);
    // The type is not the combo box index: choosing index 1 gives type 3. The line value of 60
    // comes without the runner setting it.
    EXPECT_EQ(added.attributes.halftoneType, 3);
    EXPECT_EQ(added.attributes.halftoneLine, 60);
    EXPECT_TRUE(boxes.empty());
    // 200 dpi: warned at the first halftone layer only.
    document.dpi = 200;
    addHalftone(true);
    addHalftone(true);
    // One layer at 350 dpi and two at 200 make three. The warning was answered with Cancel, yet
    // its layer was still added.
    EXPECT_EQ(document.layers.count(), layers + 3);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Too low resolution"));
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("Please use a resolution higher than 300dpi")));
}

} // namespace
