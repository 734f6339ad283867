#include "app/shortcut_name.h"

QString shortcutNameWithoutMnemonic(const QString& text)
{
    QString name = text;
    const qsizetype group = name.lastIndexOf(QLatin1String("(&"));
    if (group >= 0 && name.lastIndexOf(QLatin1Char(')')) == group + 3)
        name.remove(group, 4);
    const qsizetype dots = name.lastIndexOf(QLatin1String("..."));
    if (dots >= 0)
        name.remove(dots, 3);
    return name;
}
