#include "ui/shell/window_frame_host.h"

#include <QLabel>
#include <QStatusBar>

#include "engine/base/elapsed_clock.h"
#include "ui/brush/widget_brush_list.h"
#include "ui/panels/widget_brush.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_ui.h"
#include "ui/shell/window_groups.h"

void WindowFrameHost::buildStatusLabel()
{
    statusLabel_ = new QLabel(&window_);
    window_.ui->statusBar->addWidget(statusLabel_, 1);
}

QMainWindow& WindowFrameHost::layoutWindow()
{
    return window_;
}

const TDataFolderPaths& WindowFrameHost::dataPaths() const
{
    return window_.folderPaths;
}

QSettings& WindowFrameHost::languageFile() const
{
    return *window_.languageSettings;
}

const QString& WindowFrameHost::storedLanguageName() const
{
    return window_.languageName;
}

QStringList& WindowFrameHost::recentFileList()
{
    return window_.recentFiles;
}

void WindowFrameHost::applyToolOptions()
{
    window_.applyToolOptions();
}

void WindowFrameHost::onBucketLeakChanged(bool on)
{
    window_.onBucketLeakChanged(on);
}

void WindowFrameHost::onWandLeakChanged(bool on)
{
    window_.onWandLeakChanged(on);
}

int64_t WindowFrameHost::now() const
{
    const TWindowHooks& hooks = window_.hooks_;
    return hooks.clock ? hooks.clock() : int64_t(tolv::elapsedMsec());
}

QStatusBar* WindowFrameHost::tickStatusBar() const
{
    return window_.ui->statusBar;
}

QLabel* WindowFrameHost::statusLabel() const
{
    return statusLabel_;
}

void WindowFrameHost::onEditMenu()
{
    window_.onEditMenu();
}

void WindowFrameHost::startupTick()
{
    window_.startupTick();
}

QAction* WindowFrameHost::toolActionOf(int toolIndex) const
{
    return window_.groups_->bars.toolActionOf(toolIndex);
}

void WindowFrameHost::applyActiveBrush()
{
    const WindowPanels& panels = window_.groups_->panels;
    if (panels.brushPanel && panels.brushPanel->list)
        panels.brushPanel->list->applyActiveBrush();
}

void WindowFrameHost::toolSelected(int previous)
{
    emit window_.afterToolSelected(previous);
}
