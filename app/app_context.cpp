#include "app/app_context.h"

#include <QTranslator>

#include "text/engine_text.h"
#include "text/engine_text_catalog.h"
#include "text/language_table.h"
#include "text/str_kesv_artwork.h"
#include "text/str_kesv_image.h"
#include "text/str_kesv_network.h"
#include "text/str_kesv_project.h"
#include "text/str_kesv_misc.h"
#include "text/str_main.h"

AppContext::AppContext()
{
    // A later row replaces an earlier one of the same system language, so Chinese maps to Traditional;
    // the language choice tells the two apart by territory.
    for (const LanguageTableRow& row : languageTable)
        localeLanguageToKind_[row.locale] = row.kind;
}

AppContext::~AppContext() = default;

AppContext& AppContext::instance()
{
    static AppContext context;
    return context;
}

QString AppContext::uiText(int id) const
{
    return StrMain(*this, id);
}

std::u16string AppContext::engineText(int id) const
{
    return ::engineText(*this, id);
}

QString AppContext::accountText(int id) const
{
    return StrKesvNetwork(*this, id);
}

QString AppContext::comicProjectText(int id) const
{
    return StrKesvProject(*this, id);
}

QString AppContext::messageText(int id) const
{
    return StrKesvMisc(*this, id);
}

QString AppContext::cloudGalleryText(int id) const
{
    return StrKesvArtwork(*this, id);
}

QString AppContext::artworkInfoText(int id) const
{
    return StrKesvImage(*this, id);
}

int AppContext::languageCount()
{
    return static_cast<int>(languageTable.size());
}

QString AppContext::languageDisplayName(LanguageKind kind)
{
    for (const LanguageTableRow& row : languageTable) {
        if (row.kind == kind)
            return QString::fromLatin1(row.displayName);
    }
    return QStringLiteral("Auto");
}

QLocale AppContext::locale() const
{
    return QLocale(localeNameForKind(language()));
}

void AppContext::installEngineTexts() const
{
    tolv::setEngineTextTable(tolv::makeEngineTextTable([this](int32_t id) { return engineText(id); }));
}
