#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace Kesv {
class ImageBase;
}

// The answers of the new-version dialog of a cloud save: the comment, whether the upload runs in the
// background, and whether the dialog found the connection offline.
struct TVersionCreateAnswer {
    QString comment;
    bool background = false;
    bool offline = false;
};

// The dialog as a function: null when rejected. Its window comes with the cloud upload feature and
// installs itself here; tests install answers. Without one, a new-version save is not made.
using TVersionCreateDialog =
    std::function<std::optional<TVersionCreateAnswer>(QWidget* parent, const Kesv::ImageBase& image, bool background)>;

TVersionCreateDialog setVersionCreateDialog(TVersionCreateDialog dialog);
std::optional<TVersionCreateAnswer> askVersionCreate(QWidget* parent, const Kesv::ImageBase& image, bool background);
