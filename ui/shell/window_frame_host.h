#pragma once

#include <QList>

#include "ui/commands/options_window.h"
#include "ui/commands/tick_window.h"
#include "ui/commands/tool_window.h"

class MainWindow;
struct WindowGroups;
class QDropEvent;
class WidgetDnDInfoOverlay;

// The main window as its options file, its ticks and its tool commands see it: the frame Qt lays out,
// the files and the clock behind it, the title, the status bar, the drop hints, the tool bar with the active brush, and
// the close sequence's questions and shutdown work.
class WindowFrameHost final : public IOptionsWindow, public ITickWindow, public IToolWindow {
public:
    WindowFrameHost(MainWindow& window, WindowGroups& groups) : window_(window), groups_(groups) {}
    // The label of the status text, stretched over the status bar.
    void buildStatusLabel();
    // The program's own title, with the current canvas's name after it.
    void setProductTitle(const QString& title);
    void refreshWindowTitle();
    // Another sub-window has become the active one: the title follows it, and a canvas that became
    // current brings the menus' enabling and the status bar up to date.
    void onSubWindowActivated();

    // The drop hints over the central widget, the layer list, the reference view and the brush panel:
    // each target marked while a drag it could take is over the window.
    void buildDropOverlays();
    void markDropTargets(QDropEvent* event);
    void clearDropTargets();
    bool anyDropTargetMarked() const;

    // The close sequence. The questions about queued cloud uploads and the running brush upload (Yes
    // cancels it); false when the user keeps the program running.
    bool confirmCloseWithUploads();
    bool confirmCloseWithBrushUpload();
    // The one-time work: timers and autosave stopped, every settings file written.
    void shutDown();
    // From the shutdown work on: the login state and the autosave recovery are no longer acted on.
    bool closing() const { return closing_; }

    QMainWindow& layoutWindow() override;
    const TDataFolderPaths& dataPaths() const override;
    QSettings& languageFile() const override;
    const QString& storedLanguageName() const override;
    QStringList& recentFileList() override;
    void applyToolOptions() override;
    void onBucketLeakChanged(bool on) override;
    void onWandLeakChanged(bool on) override;
    int64_t now() const override;
    QStatusBar* tickStatusBar() const override;
    QLabel* statusLabel() const override;
    void onEditMenu() override;
    void startupTick() override;
    QAction* toolActionOf(int toolIndex) const override;
    void applyActiveBrush() override;
    void toolSelected(int previous) override;

private:
    MainWindow& window_;
    WindowGroups& groups_;
    QLabel* statusLabel_ = nullptr;
    QList<WidgetDnDInfoOverlay*> dropOverlays_;
    QString productTitle_;
    bool closing_ = false;
};
