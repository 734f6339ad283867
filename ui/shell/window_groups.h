#pragma once

#include <QString>

#include <functional>
#include <utility>

#include "app/settings/data_folder.h"
#include "ui/commandgroups/annotation_commands.h"
#include "ui/commandgroups/app_link_commands.h"
#include "ui/commandgroups/cloud_document_commands.h"
#include "ui/commandgroups/cloud_project_commands.h"
#include "ui/commandgroups/cloud_session.h"
#include "ui/commandgroups/colour_commands.h"
#include "ui/commandgroups/command_bars.h"
#include "ui/commandgroups/document_opening.h"
#include "ui/commandgroups/edit_commands.h"
#include "ui/commandgroups/file_commands.h"
#include "ui/commandgroups/filter_commands.h"
#include "ui/commandgroups/help_commands.h"
#include "ui/commandgroups/layer_commands.h"
#include "ui/commandgroups/material_commands.h"
#include "ui/commandgroups/option_bars.h"
#include "ui/commandgroups/panel_files.h"
#include "ui/commandgroups/select_commands.h"
#include "ui/commandgroups/settings_sync_commands.h"
#include "ui/commandgroups/shortcut_commands.h"
#include "ui/commandgroups/snap_commands.h"
#include "ui/commandgroups/tool_commands.h"
#include "ui/commandgroups/view_commands.h"
#include "ui/commandgroups/window_bars.h"
#include "ui/commandgroups/window_docks.h"
#include "ui/commandgroups/window_options.h"
#include "ui/commandgroups/window_panels.h"
#include "ui/commandgroups/window_ticks.h"
#include "ui/commands/refresh_dispatcher.h"
#include "ui/shell/command_runner.h"
#include "ui/shell/main_window.h"
#include "ui/shell/restored_fit_watch.h"
#include "ui/shell/window_canvas_host.h"
#include "ui/shell/window_cloud_host.h"
#include "ui/shell/window_command_host.h"
#include "ui/shell/window_frame_host.h"
#include "ui/shell/window_hooks.h"
#include "ui/shell/window_startup.h"

// The main window's command groups and what they reach the window through, held apart from the window
// so that its header names them without their headers. Each is built before the groups that take it,
// and all of them go before the window's own fields.
struct WindowGroups {
    WindowGroups(MainWindow& window, TWindowHooks& hooks, const TDataFolderPaths& folders, QString& languageName)
        : window(window), hooks(hooks), folders(folders), languageName(languageName)
    {
    }
    WindowGroups(const WindowGroups&) = delete;
    WindowGroups& operator=(const WindowGroups&) = delete;

    MainWindow& window;
    TWindowHooks& hooks;
    const TDataFolderPaths& folders;
    QString& languageName;

    // The form's actions, menus and bars joined to their commands, which run in the command log's scope.
    CommandRunner commands{hooks};
    WindowStartup startup;
    WindowCommandHost commandHost{window, *this};
    RefreshDispatcher refreshDispatcher{commandHost};
    OptionBars optionBars;
    CommandBars commandBars;
    WindowPanels panels;
    PanelFiles panelFiles{panels};
    // Made before the groups that take its roles; it only keeps the groups it reaches.
    WindowCanvasHost canvasHost{window,
                                {panels, panelFiles, options, docks, tools, colour, materials, annotations, session,
                                 cloudHost, refreshDispatcher}};
    WindowCloudHost cloudHost{window, *this, docks, panelFiles, cloudDocuments};
    WindowFrameHost frameHost{window, *this};
    CloudSession session{commandHost, canvasHost, cloudHost, commandBars};
    SnapCommands snap{commandHost, optionBars};
    SelectCommands select{commandHost};
    EditCommands edit{commandHost};
    ViewCommands view{commandHost, panels.services()};
    FilterCommands filter{commandHost, view};
    LayerCommands layer{commandHost};
    MaterialCommands materials{commandHost, canvasHost, panels.services(), layer, tools};
    FileCommands file{commandHost};
    ShortcutCommands shortcuts{commandHost};
    ToolCommands tools{commandHost, frameHost, optionBars};
    ColourCommands colour{commandHost, panels, tools, optionBars};
    AnnotationCommands annotations{commandHost, panels, session, tools, commandBars};
    CloudDocumentCommands cloudDocuments{commandHost, canvasHost, session, cloudHost, cloudHost, panels};
    CloudProjectCommands cloudProjects{commandHost, canvasHost,  cloudHost, cloudDocuments,
                                       session,     annotations, panels,    commandBars};
    SettingsSyncCommands settingsSync{commandHost, canvasHost, cloudHost, session, panels};
    WindowOptions options{commandHost, canvasHost, panels, frameHost, view, tools, optionBars, commandBars};
    WindowTicks ticks{commandHost, frameHost, tools, panels};
    WindowDocks docks{commandHost, frameHost, panels, options, tools, settingsSync, commandBars, annotations};
    // The bars' controls run their commands in the window's command scope.
    WindowBars bars{window,
                    [this](const char* name, std::function<void()> run) { return commands.slot(name, std::move(run)); },
                    commandHost,
                    optionBars,
                    commandBars,
                    tools,
                    select};
    AppLinkCommands appLinks{commandHost, cloudDocuments, cloudHost, session, panels};
    DocumentOpening opening{commandHost};
    HelpCommands help{commandHost, canvasHost, folders, languageName, panels, docks, hooks.folderOpener};
    // When the window back from maximised is fitted into its working area.
    TRestoredFitWatch restoredFit;
};
