/*
 * Resolves the text ids of the menus, the brush and layer panels, the navigator, the transform
 * bars and the document windows' save and close prompts. The accessors hold no state of their own:
 * what they return depends on the id and on the language state of the context they pass along. A
 * menu or panel that is already on screen therefore keeps its old words after a language change
 * until its owner asks again.
 */
#include "app/app_context.h"
#include "text/str_brush_bottom.h"
#include "text/str_brush_folder.h"
#include "text/str_brush_list.h"
#include "text/str_child.h"
#include "text/str_layer_bottom.h"
#include "text/str_layer_list.h"
#include "text/str_layer_panel.h"
#include "text/str_menu_color.h"
#include "text/str_menu_edit.h"
#include "text/str_menu_file.h"
#include "text/str_menu_help.h"
#include "text/str_menu_layer.h"
#include "text/str_menu_select.h"
#include "text/str_menu_snap.h"
#include "text/str_menu_tool.h"
#include "text/str_menu_view.h"
#include "text/str_menu_window.h"
#include "text/str_navi_panel.h"
#include "text/str_transform.h"

// The accessors of the menu and panel catalogs: each asks its catalog with this context and the id.

QString AppContext::menuFileText(int id) const
{
    // The text comes back as a QString by value, so a caller may keep it for as long as it likes,
    // but the kept copy does not follow a later language change.
    return StrMenuFile(*this, id);
}

QString AppContext::menuEditText(int id) const
{
    return StrMenuEdit(*this, id);
}

QString AppContext::brushListText(int id) const
{
    return StrBrushList(*this, id);
}

QString AppContext::brushFolderText(int id) const
{
    return StrBrushFolder(*this, id);
}

QString AppContext::brushBottomText(int id) const
{
    return StrBrushBottom(*this, id);
}

QString AppContext::layerListText(int id) const
{
    return StrLayerList(*this, id);
}

QString AppContext::layerBottomText(int id) const
{
    return StrLayerBottom(*this, id);
}

QString AppContext::layerPanelText(int id) const
{
    // The id must come from this catalog's own numbering; the layer list and the layer button row
    // have separate catalogs, although all three serve the layers.
    return StrLayerPanel(*this, id);
}

QString AppContext::menuLayerText(int id) const
{
    return StrMenuLayer(*this, id);
}

QString AppContext::menuSelectText(int id) const
{
    return StrMenuSelect(*this, id);
}

QString AppContext::menuSnapText(int id) const
{
    return StrMenuSnap(*this, id);
}

QString AppContext::menuColorText(int id) const
{
    return StrMenuColor(*this, id);
}

QString AppContext::menuViewText(int id) const
{
    return StrMenuView(*this, id);
}

QString AppContext::menuToolText(int id) const
{
    return StrMenuTool(*this, id);
}

QString AppContext::menuWindowText(int id) const
{
    return StrMenuWindow(*this, id);
}

QString AppContext::menuHelpText(int id) const
{
    return StrMenuHelp(*this, id);
}

QString AppContext::saveCloseText(int id) const
{
    return StrChild(*this, id);
}

QString AppContext::naviPanelText(int id) const
{
    return StrNaviPanel(*this, id);
}

QString AppContext::transformText(int id) const
{
    return StrTransform(*this, id);
}
