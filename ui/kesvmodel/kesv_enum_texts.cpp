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

// The general message of each comic item type 1 to 10, and of any other value.
constexpr int comicItemTypeTextIds[] = {1001, 1000, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009};
constexpr int otherComicItemText = 1002;
constexpr int comicItemTypeShortTextIds[] = {1001, 1000, 1002, 1010, 1011, 1012, 1013, 1014, 1015, 1009};
constexpr int firstColorModeText = 1200;
constexpr int colorModeCount = 3;
// The general message of each version state 1 to 4: the rejected and the ready text are in swapped order.
constexpr int versionStatusTextIds[] = {1600, 1601, 1603, 1602};
constexpr int nativeDocumentText = 1301;
constexpr int draftComicItemText = 1302;

} // namespace

QString comicItemTypeDisplayText(int type)
{
    const bool known = type >= 1 && type <= int(std::size(comicItemTypeTextIds));
    return AppContext::instance().messageText(known ? comicItemTypeTextIds[type - 1] : otherComicItemText);
}

QString comicItemTypeShortText(int type)
{
    const bool known = type >= 1 && type <= int(std::size(comicItemTypeShortTextIds));
    return AppContext::instance().messageText(known ? comicItemTypeShortTextIds[type - 1] : otherComicItemText);
}

QString colorModeDisplayText(int mode)
{
    if (mode < 1 || mode > colorModeCount)
        return QString();
    return AppContext::instance().messageText(firstColorModeText + mode - 1);
}

QString versionStatusDisplayText(int status)
{
    if (status < 1 || status > int(std::size(versionStatusTextIds)))
        return QString();
    return AppContext::instance().messageText(versionStatusTextIds[status - 1]);
}

QString contentTypeDisplayText(const QString& mime)
{
    const QString lower = mime.toLower();
    if (lower == QLatin1String("image/vnd.emberlyn"))
        return AppContext::instance().messageText(nativeDocumentText);
    if (lower == QLatin1String("image/vnd.kestrova.draftcomicitem"))
        return AppContext::instance().messageText(draftComicItemText);
    return mime;
}

QString artworkTypeDisplayText(int type)
{
    return artworkTypeText(type, 0);
}

QString artworkTypeDisplayText2(int type)
{
    return artworkTypeText(type, 1);
}

} // namespace Kesv
