#include "app/app_context.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include "text/language_table.h"

void AppContext::setLanguageFromName(const QString& name)
{
    LanguageKind chosen = -1;
    if (name == QLatin1String("Auto")) {
        const QLocale system;
        if (system.language() == QLocale::Chinese) {
            const QLocale::Territory territory = system.territory();
            chosen = territory == QLocale::HongKong || territory == QLocale::Taiwan ? 3 : 2;
        } else if (system.language() != QLocale::English) {
            const auto found = localeLanguageToKind_.find(system.language());
            if (found != localeLanguageToKind_.end())
                chosen = found->second;
        }
    } else if (name != QLatin1String("English")) {
        for (const LanguageTableRow& row : languageTable) {
            if (name == QLatin1String(row.displayName)) {
                chosen = row.kind;
                break;
            }
        }
    }
    if (chosen >= 0) {
        applyLanguage(chosen);
        return;
    }
    // English, or a language without texts of its own: the engine still gets its (English) texts, or new
    // layers and shapes would be named by their number alone.
    setTranslationEnabled(false);
    installEngineTexts();
}

void AppContext::applyLanguage(LanguageKind kind)
{
    setLanguage(kind);
    installQtTranslator();
    installEngineTexts();
}

void AppContext::installQtTranslator()
{
    // Qt's own dialogs in the chosen language, once the application object exists (before it there is
    // nothing to install into); the translator is installed even when no file loads.
    if (!QCoreApplication::instance())
        return;
    if (translator_)
        QCoreApplication::removeTranslator(translator_.get());
    translator_ = std::make_unique<QTranslator>();
    const QString file = QStringLiteral("qt_") + locale().name();
    const QString besideProgram =
        QCoreApplication::applicationDirPath() + QDir::separator() + QStringLiteral("translations");
    if (!translator_->load(file, QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && !translator_->load(file, besideProgram))
        qDebug() << "No Qt translations" << file << "- Qt's own dialogs stay in English";
    QCoreApplication::installTranslator(translator_.get());
}
