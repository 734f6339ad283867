/*
 * Turns menu texts into plain names by cutting at positions found from the end of the text,
 * working on copies.
 */
#include "app/shortcut_name.h"

QString stripMnemonic(const QString& text)
{
    const qsizetype group = text.lastIndexOf(QLatin1String("(&"));
    // In "Edit(&E)" the group starts at 4 and the last ")" is at 7, so four characters go.
    if (group < 0 || text.lastIndexOf(QLatin1Char(')')) != group + 3)
        return text;
    QString name = text;
    name.remove(group, 4);
    // The other markers of a menu text: "&&" shows one "&", a single "&" shows nothing.
    QString shown;
    shown.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i] != QLatin1Char('&'))
            shown += name[i];
        else if (i + 1 < name.size() && name[i + 1] == QLatin1Char('&'))
            shown += name[++i];
    }
    return shown;
}

QString shortcutNameWithoutMnemonic(const QString& text)
{
    QString name = stripMnemonic(text);
    const qsizetype dots = name.lastIndexOf(QLatin1String("..."));
    if (dots >= 0)
        name.remove(dots, 3);
    return name;
}
