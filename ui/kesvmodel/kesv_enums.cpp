#include "ui/kesvmodel/kesv_enums.h"

#include <span>

#include "ui/kesvmodel/kesv_permission_role.h"

namespace {

using Kesv::kesvValueOf;
using Kesv::kesvWordOf;
using Kesv::TKesvWord;

constexpr TKesvWord artworkTypeWords[] = {{1, "illustration"}, {2, "comic"},          {3, "comicitem"},
                                          {4, "draftcomic"},   {5, "draftcomicitem"}, {6, "material"}};
constexpr TKesvWord colorModeWords[] = {{1, "rgba32"}, {1, "argb32"}, {2, "grayscale8"}, {3, "monochrome1"}};
constexpr TKesvWord emailStatusWords[] = {{0, "initial"}, {1, "active"}, {2, "bounced"}};
constexpr TKesvWord uploadStatusWords[] = {{0, "uploading"},  {1, "rejected"},        {2, "waitProcess"},
                                           {3, "processing"}, {4, "processRejected"}, {5, "ready"},
                                           {6, "expired"}};
constexpr TKesvWord materialTypeWords[] = {{1, "brush"}, {2, "item"}, {3, "pattern"},
                                           {4, "stamp"}, {5, "tile"}, {6, "tone"}};
constexpr TKesvWord artworkStatusWords[] = {{1, "reserved"}, {2, "processing"}, {3, "rejected"},        {4, "ready"},
                                            {5, "locked"},   {6, "deleted"},    {7, "physicalDeleting"}};
constexpr TKesvWord pageSpreadWords[] = {{1, "auto"}, {2, "center"}, {3, "left"}, {4, "right"}};
using Role = Kesv::PermissionRole;
constexpr TKesvWord permissionRoleWords[] = {{int(Role::reader), "reader"},
                                             {int(Role::writer), "writer"},
                                             {int(Role::moderator), "moderator"},
                                             {int(Role::admin), "admin"},
                                             {int(Role::owner), "owner"}};

} // namespace

namespace Kesv {

QString kesvWordOf(std::span<const TKesvWord> table, int value, int fallback)
{
    for (const TKesvWord& entry : table)
        if (entry.value == value)
            return QString::fromLatin1(entry.word);
    if (fallback != noWordFallback)
        return kesvWordOf(table, fallback);
    return QString();
}

int kesvValueOf(std::span<const TKesvWord> table, const QString& text, int fallback)
{
    for (const TKesvWord& entry : table)
        if (text == QLatin1String(entry.word))
            return entry.value;
    return fallback;
}

QString artworkTypeToString(int type)
{
    return kesvWordOf(artworkTypeWords, type);
}

int artworkTypeFromString(const QString& text)
{
    return kesvValueOf(artworkTypeWords, text, 0);
}

int artworkStatusFromString(const QString& text)
{
    return kesvValueOf(artworkStatusWords, text, 0);
}

QString colorModeToString(int mode)
{
    return kesvWordOf(colorModeWords, mode);
}

int colorModeFromString(const QString& text)
{
    return kesvValueOf(colorModeWords, text, 0);
}

int colorModeFromEngineDepth(int depth)
{
    switch (depth) {
    case 0:
        return 3;
    case 1:
        return 2;
    case 2:
        return 1;
    default:
        return 0;
    }
}

int colorModeToEngineDepth(int mode)
{
    switch (mode) {
    case 2:
        return 1;
    case 3:
        return 0;
    default:
        return 2;
    }
}

QString emailStatusToString(int status)
{
    return kesvWordOf(emailStatusWords, status);
}

int emailStatusFromString(const QString& text)
{
    return kesvValueOf(emailStatusWords, text, -1);
}

QString uploadStatusToString(int status)
{
    return kesvWordOf(uploadStatusWords, status);
}

int uploadStatusFromString(const QString& text)
{
    return kesvValueOf(uploadStatusWords, text, -1);
}

QString materialTypeToString(int type)
{
    return kesvWordOf(materialTypeWords, type);
}

int materialTypeFromString(const QString& text)
{
    return kesvValueOf(materialTypeWords, text, 0);
}

QString permissionRoleToString(int role)
{
    return kesvWordOf(permissionRoleWords, role);
}

int permissionRoleFromString(const QString& text)
{
    return kesvValueOf(permissionRoleWords, text, 0);
}

QString pageSpreadToString(int spread)
{
    return kesvWordOf(pageSpreadWords, spread, 1);
}

int pageSpreadFromString(const QString& text)
{
    return kesvValueOf(pageSpreadWords, text, 1);
}

} // namespace Kesv
