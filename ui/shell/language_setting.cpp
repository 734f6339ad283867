#include "ui/shell/language_setting.h"

#include <array>

QString languageNameFromSettings(const QVariant& name, const QVariant& index)
{
    static constexpr std::array<const char*, 16> byIndex = {
        "English", "Japanese", "Chinese (Simplified)", "Chinese (Traditional)", "Korean", "Portugues",
        "Spanish", "German", "French", "Russian", "Italian", "Thai", "Vietnamese", "Polish", "Indonesian", "Malay"};
    if (name.isValid() && !name.isNull())
        return name.toString();
    bool ok = false;
    const int i = index.isValid() ? index.toInt(&ok) : 0;
    if (ok && i >= 1 && i <= int(byIndex.size()))
        return QString::fromLatin1(byIndex[size_t(i - 1)]);
    return QStringLiteral("Auto");
}
