#include "app/theme_model.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "engine/files/file_paths.h"

namespace kbp_model {

namespace {

const QString themeResourceRoot = QStringLiteral(":/stylesheet/");
// A theme file is outside data: the built-in style sheet is some 30 KB.
constexpr qint64 themeFileMaxBytes = qint64(4) << 20;

// Whether a file a theme's style sheet names may be read: a built-in resource, or a path inside the
// theme folder (for an existing file, after following its links).
bool themeUrlAllowed(const QString& reference, const QString& themeDir)
{
    if (reference.startsWith(QStringLiteral(":/")))
        return true;
    const QFileInfo file(reference);
    if (!file.isAbsolute())
        return false;
    if (file.exists()) {
        const QString root = QFileInfo(themeDir).canonicalFilePath();
        return !root.isEmpty() && file.canonicalFilePath().startsWith(root + QLatin1Char('/'));
    }
    return QDir::cleanPath(reference).startsWith(QDir::cleanPath(themeDir) + QLatin1Char('/'));
}

// Every url(...) of the text that names a file outside the theme folder and the resources becomes
// url(), so a theme cannot make the program read files elsewhere.
QString themeConfineUrls(const QString& text, const QString& themeDir)
{
    static const QRegularExpression url(QStringLiteral(R"(url\(\s*(["']?)([^"')]*)\1\s*\))"),
                                        QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype last = 0;
    for (QRegularExpressionMatchIterator it = url.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(text).mid(last, match.capturedStart() - last);
        out += themeUrlAllowed(match.captured(2).trimmed(), themeDir) ? match.captured(0) : QStringLiteral("url()");
        last = match.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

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
    explicit AppModelPrivate(AppModel* owner) : QObject(owner), themeModel(new ThemeModel(owner)) {}

    ThemeModel* themeModel;
};

QString readThemeFile(const QString& path, const QString& themeDir)
{
    QString resolved = path;
    if (!themeDir.isEmpty())
        resolved.replace(themeResourceRoot, themeDir);
    QFile file(resolved);
    // The folder comes from the command line: a FIFO named like a theme file would hold the start for ever.
    if (!tolv::openRegularFileRead(file))
        return QString();
    file.setTextModeEnabled(true);
    const QByteArray bytes = file.read(themeFileMaxBytes + 1);
    if (bytes.size() > themeFileMaxBytes)
        return QString();
    QString text = QString::fromUtf8(bytes);
    if (!themeDir.isEmpty()) {
        text.replace(themeResourceRoot, themeDir);
        text = themeConfineUrls(text, themeDir);
    }
    return text;
}

ThemeModel::ThemeModel(QObject* parent) : QObject(parent), d_(std::make_unique<ThemeModelPrivate>())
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

AppModel::AppModel(QObject* parent) : QObject(parent), d_(new AppModelPrivate(this))
{
}

AppModel::~AppModel() = default;

ThemeModel* AppModel::themeModel() const
{
    return d_->themeModel;
}

} // namespace kbp_model
