#include "ui/shell/main_window.h"

#include "engine/base/wait_cursor.h"
#include "engine/document/export_options.h"
#include "engine/document/manga_document.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_child.h"
#include "ui/dialogs/dialog_layer_merge.h"

void MainWindow::onLayerMergeAll()
{
    if (!isCommandAllowed(ActionId::LayerMergeAll, &MainWindow::onLayerMenu) || !currentChild())
        return;
    WidgetChild* child = nullptr;
    if (!filterTargetCanvas(child))
        return;
    const tolv::CMangaDocument& document = child->document();
    DialogLayerMerge dialog;
    dialog.setMainWindow(this);
    dialog.setBackgroundOpaque(!document.checkerBG);
    if (!(hooks_.dialogRunner ? hooks_.dialogRunner(dialog) : dialog.exec() == QDialog::Accepted))
        return;
    const tolv::CWaitCursorScope wait;
    tolv::TExportOptions options;
    // Transparent unless the background colour is to be flattened in.
    options.background = 0;
    options.mode = tolv::TExportOptions::modeDocument;
    options.excludeText = dialog.excludesTextLayers() ? 1 : 0;
    options.mergeToLayer = dialog.preservesUnmergedLayers() ? 1 : 0;
    const bool bakesBackground = dialog.flattensBackground() && !document.checkerBG;
    if (bakesBackground)
        options.background = document.background.value();
    child->layers().mergeAllLayers(options, bakesBackground);
}
