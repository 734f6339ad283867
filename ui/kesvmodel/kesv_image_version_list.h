#pragma once

#include <QList>
#include <QString>

#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_resource_list.h"

// One page of the versions of a cloud image, fetched from the image's "versions/" collection in the
// order the service gives them.
namespace Kesv {

class ImageVersionList : public ResourceListBase {
public:
    // More versions than any page the program asks for; the rest of a longer reply is not read.
    static constexpr int maxItems = 1000;

    explicit ImageVersionList(const ImageBase& image);

    int apiId() const override;
    QString basePath() const override;
    // "totalItems", then the object entries of "items" appended as versions of the image.
    void importFromJson(const QJsonObject& json) override;

    const QList<ImageVersion>& items() const { return items_; }

private:
    QString imagePath_;
    QList<ImageVersion> items_;
};

} // namespace Kesv
