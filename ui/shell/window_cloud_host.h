#pragma once

#include "ui/commands/cloud_document_window.h"
#include "ui/commands/cloud_project_window.h"
#include "ui/commands/cloud_session_window.h"
#include "ui/commands/sync_window.h"

class CloudDocumentCommands;
class MainWindow;
class PanelFiles;
class WindowDocks;
struct WindowGroups;

// The main window as its cloud and settings-sync commands see it: the guard of their menu entries, the
// project window, and the steps of the window's other groups that they start.
class WindowCloudHost final : public ISyncWindow,
                              public ICloudSessionWindow,
                              public ICloudProjectWindow,
                              public ICloudDocumentWindow {
public:
    WindowCloudHost(MainWindow& window, WindowGroups& groups, WindowDocks& docks, PanelFiles& panelFiles,
                    CloudDocumentCommands& documents)
        : window_(window), groups_(groups), docks_(docks), panelFiles_(panelFiles), documents_(documents)
    {
    }

    // The login manager, the home dialog and the app-link dispatcher, after Network.ini is read.
    void buildCloud();
    // The comic-project window, made once by the window's constructor after the home dialog.
    void buildProjectWindow();

    bool cloudCommandAllowed(ActionId action) override;
    void showMaterialDock(bool visible) override;
    void saveBrushGroups() override;
    bool isClosing() const override;
    bool closeProjectAndCloudCanvases() override;
    DialogProject* cloudProjectWindow() const override;
    void onWindowReference() override;
    bool cloudDocumentCommandAllowed(ActionId action, bool windowMenuStep) override;
    void onFileNew() override;
    void publishOpenProject(qint64 projectId) override;

private:
    MainWindow& window_;
    WindowGroups& groups_;
    WindowDocks& docks_;
    PanelFiles& panelFiles_;
    CloudDocumentCommands& documents_;
    DialogProject* projectWindow_ = nullptr;
};
