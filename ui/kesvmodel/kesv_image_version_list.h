#pragma once

#include <QString>

#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_resource_list.h"
#include "ui/kesvmodel/kesv_resources.h"

// One page of the versions of a cloud image, fetched from the image's "versions/" collection in the
// order the service gives them.
namespace Kesv {

class ImageVersionList : public ResourceListTemplate<ImageVersion>, public IUserMappable {
public:
    // More versions than any page the program asks for; the rest of a longer reply is not read.
    static constexpr int maxItems = 1000;

    // The versions of the image; the list keeps the image's path, not the image.
    explicit ImageVersionList(const ImageBase& image);

    // A new version of the list's image, not on the service yet; it gives the list its collection, the
    // image's path followed by "versions/".
    ImageVersion* newItem() const override { return new ImageVersion(imagePath_); }
    int itemLimit() const override { return maxItems; }
    // Each version takes its users from the map, in list order.
    void mapUsers(const ResourceMapTemplate<qint64, User>& users) override;

private:
    QString imagePath_;
};

} // namespace Kesv
