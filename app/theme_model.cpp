#include "app/theme_model.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace kbp_model {

namespace {

const QString themeResourceRoot = QStringLiteral(":/stylesheet/");

} // namespace

class ThemeModelPrivate {
public:
    virtual ~ThemeModelPrivate() = default;

    QString themeDir;
    QString styleSheet;
    QColor textColorActive;
    QColor textColorDisabled;
};

class AppModelPrivate : public QObject {
public:
    explicit AppModelPrivate(AppModel* owner)
        : QObject(owner)
        , themeModel(new ThemeModel(owner))
    {
    }

    ThemeModel* themeModel;
};

QString readThemeFile(const QString& path, const QString& themeDir)
{
    QString resolved = path;
    if (!themeDir.isEmpty())
        resolved.replace(themeResourceRoot, themeDir);
    QFile file(resolved);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QString text = QString::fromUtf8(file.readAll());
    if (!themeDir.isEmpty())
        text.replace(themeResourceRoot, themeDir);
    return text;
}

ThemeModel::ThemeModel(QObject* parent)
    : QObject(parent)
    , d_(std::make_unique<ThemeModelPrivate>())
{
}

ThemeModel::~ThemeModel() = default;

void ThemeModel::setThemeDir(const QString& folder)
{
    d_->themeDir = folder;
    if (!d_->themeDir.endsWith(QLatin1Char('/')))
        d_->themeDir += QLatin1Char('/');
}

QString ThemeModel::themeDir() const
{
    return d_->themeDir;
}

void ThemeModel::loadStylesheet()
{
    d_->styleSheet = readThemeFile(themeResourceRoot + QStringLiteral("default.css"), d_->themeDir);
    const QString scheme = readThemeFile(themeResourceRoot + QStringLiteral("uischeme.json"), d_->themeDir);
    const QJsonObject colours = QJsonDocument::fromJson(scheme.toUtf8()).object();
    d_->textColorActive = QColor::fromString(colours.value(QStringLiteral("textColorActive")).toString());
    d_->textColorDisabled = QColor::fromString(colours.value(QStringLiteral("textColorDisabled")).toString());
    emit stylesheetLoaded(d_->styleSheet);
}

QString ThemeModel::stylesheet() const
{
    return d_->styleSheet;
}

QColor ThemeModel::textColorActive() const
{
    return d_->textColorActive;
}

QColor ThemeModel::textColorDisabled() const
{
    return d_->textColorDisabled;
}

AppModel::AppModel(QObject* parent)
    : QObject(parent)
    , d_(new AppModelPrivate(this))
{
}

AppModel::~AppModel() = default;

ThemeModel* AppModel::themeModel() const
{
    return d_->themeModel;
}

} // namespace kbp_model
