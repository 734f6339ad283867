/*
 * Takes the image's path once, at construction; versions added after a mapUsers call are not
 * reached by it.
 */
#include "ui/kesvmodel/kesv_image_version_list.h"

namespace Kesv {

ImageVersionList::ImageVersionList(const ImageBase& image) : imagePath_(image.path())
{
}

void ImageVersionList::mapUsers(const ResourceMapTemplate<qint64, User>& users)
{
    for (int i = 0; i < count(); ++i)
        at(i)->mapUsers(users);
}

} // namespace Kesv
