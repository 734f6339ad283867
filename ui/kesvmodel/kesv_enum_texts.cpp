#include "ui/kesvmodel/kesv_enum_texts.h"

#include <iterator>

#include "app/app_context.h"

namespace Kesv {

namespace {

// The general message of each type's singular name; the plural is the next id.
constexpr int artworkTypeTextIds[] = {1100, 1104, 1106, 1108, 1110, 1102};

QString artworkTypeText(int type, int offset)
{
    if (type < 1 || type > int(std::size(artworkTypeTextIds)))
        return QString();
    return AppContext::instance().messageText(artworkTypeTextIds[type - 1] + offset);
}

} // namespace

QString artworkTypeDisplayText(int type)
{
    return artworkTypeText(type, 0);
}

QString artworkTypeDisplayText2(int type)
{
    return artworkTypeText(type, 1);
}

} // namespace Kesv
