#pragma once

#include <functional>

#include "engine/page/refresh_flag.h"
#include "ui/canvas/canvas_host.h"
#include "ui/commands/action_id.h"

class QWidget;
class WidgetBrush;
class WidgetBrushControl;
class WidgetBrushPreview;
class WidgetCentral;
class WidgetChild;
class WidgetColor;
class WidgetLayer;
class WidgetPalette;

namespace tolv {
struct TBrushInfo;
}

// What the panels work with beside their own widgets, handed to them by the main window once it has
// built its docks (tests hand their own): the roles of the canvases' host, the main window (the parent of the
// panels' boxes and the owner of the form actions), the document area, and the panels that show what
// another panel changed. Any of them may be null.
// The roles of the canvases' host that the panels call: the views a panel's change refreshes, the current canvas,
// the settings and the data folder, and the docks beside the panels.
using TPanelHost = THostRoles<IHostViews, IHostCanvases, IHostSettings, IHostDocks>;

struct TPanelServices {
    TPanelHost host;
    QWidget* window = nullptr;
    WidgetCentral* central = nullptr;
    WidgetLayer* layers = nullptr;
    WidgetBrush* brushes = nullptr;
    WidgetBrushControl* brushControl = nullptr;
    WidgetBrushPreview* brushPreview = nullptr;
    WidgetColor* colour = nullptr;
    WidgetPalette* palette = nullptr;
    // Runs the main window's command of a form action directly (not through the action, whose enabled
    // state may lag behind the documents); the command guards itself. Null: the panels' buttons that run
    // a window command do nothing.
    std::function<void(ActionId)> runCommand;
};
// What a panel widget reads of the window. The main window hands each dock panel the services it keeps
// (`setPanelServices`, tests hand their own); a panel hands its parts, and a panel or command the dialogs it
// opens, when it makes them: the services themselves, or the holder that made them to read through
// (`takeServicesFrom`). Before anything is handed, every service is null.
class PanelServicesHolder {
public:
    virtual ~PanelServicesHolder() = default;
    // The services stay the owner's and must outlive this holder or be taken away (null) first.
    void setPanelServices(const TPanelServices* services) { handed_ = services; }
    // A part reads the services of the holder that made it, as they are at each call, unless it was handed its
    // own. The maker outlives the part (a widget's parent, a dialog's opener).
    void takeServicesFrom(const PanelServicesHolder& maker) { maker_ = &maker; }

    const TPanelServices& panelServices() const;
    // A role of the canvases' host, null until the main window is built.
    template <class Role>
    Role* panelHost() const
    {
        return panelServices().host.template role<Role>();
    }
    // The canvas a dialog opened on one works on, handed by its opener; its parts read their maker's. Without one
    // handed, the main window's current canvas, or null.
    void setPanelCanvas(WidgetChild* canvas) { canvas_ = canvas; }
    WidgetChild* panelCanvas() const;
    // Brings what the refresh flags name up to date through the main window after a panel changed state
    // that is not the document's (the colours); nothing without a window. A document's change refreshes
    // through the canvas's commands instead.
    void panelRefreshEditorState(tolv::RefreshFlags flags) const;
    // The brush record the brush panels show and change: the brush list's current brush (the eraser's
    // record under the eraser tool), or the engine's brush without a brush list; null when the list has
    // no active entry.
    tolv::TBrushInfo* panelActiveBrush() const;
    // The brush list repaints; nothing without one.
    void panelRepaintBrushList() const;

private:
    const TPanelServices* handed_ = nullptr;
    const PanelServicesHolder* maker_ = nullptr;
    WidgetChild* canvas_ = nullptr;
};
