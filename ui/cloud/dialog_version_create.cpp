#include "ui/cloud/dialog_version_create.h"

#include <utility>

namespace {

TVersionCreateDialog& versionCreateDialog()
{
    static TVersionCreateDialog dialog;
    return dialog;
}

} // namespace

TVersionCreateDialog setVersionCreateDialog(TVersionCreateDialog dialog)
{
    return std::exchange(versionCreateDialog(), std::move(dialog));
}

std::optional<TVersionCreateAnswer> askVersionCreate(QWidget* parent, const Kesv::ImageBase& image, bool background)
{
    return versionCreateDialog() ? versionCreateDialog()(parent, image, background) : std::nullopt;
}
