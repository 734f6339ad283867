#include "app/app_context.h"
#include "text/str_3d.h"
#include "text/str_auto_save.h"
#include "text/str_el.h"
#include "text/str_filter_base.h"
#include "text/str_material.h"
#include "text/str_reference_panel.h"
#include "text/str_shortcut.h"

// The accessors of the miscellaneous, material, filter, 3D, reference-panel, shortcut and backup
// catalogs: each asks its catalog with this context and the id.

QString AppContext::miscText(int id) const
{
    return ::miscText(*this, id);
}

QString AppContext::comicMaterialText(int id) const
{
    return StrMaterial(*this, id);
}

QString AppContext::filterText(int id) const
{
    return StrFilterBase(*this, id);
}

QString AppContext::text3D(int id) const
{
    return Str3D(*this, id);
}

QString AppContext::referencePanelText(int id) const
{
    return StrReferencePanel(*this, id);
}

QString AppContext::shortcutText(int id) const
{
    return StrShortcut(*this, id);
}

QString AppContext::autoSaveText(int id) const
{
    return StrAutoSave(*this, id);
}
