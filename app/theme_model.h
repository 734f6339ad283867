#pragma once

#include <QColor>
#include <QObject>
#include <QString>

#include <memory>

namespace kbp_model {

class ThemeModelPrivate;
class AppModelPrivate;

// Reads texts of the theme: with a theme folder, every ":/stylesheet/" in the path and in the text read
// stands for that folder, so a theme's style sheet finds its images beside it; a url() naming a file
// outside that folder and the resources is emptied. Empty when the file cannot be read or is larger
// than 4 MiB.
QString readThemeFile(const QString& path, const QString& themeDir);

// The look of the whole interface: the dark style sheet and the two item text colours, read from the
// built-in resources or from a theme folder. Each load announces the style sheet once the colours are set.
class ThemeModel : public QObject {
    Q_OBJECT

public:
    explicit ThemeModel(QObject* parent = nullptr);
    ~ThemeModel() override;

    // The folder of "default.css", "uischeme.json" and "images/"; kept with a trailing "/".
    void setThemeDir(const QString& folder);
    QString themeDir() const;
    void loadStylesheet();

    QString stylesheet() const;
    // Invalid until a load found them.
    QColor textColorActive() const;
    QColor textColorDisabled() const;

signals:
    void stylesheetLoaded(const QString& styleSheet);

private:
    std::unique_ptr<ThemeModelPrivate> d_;
};

// The application's models; the theme is the only one.
class AppModel : public QObject {
    Q_OBJECT

public:
    explicit AppModel(QObject* parent = nullptr);
    ~AppModel() override;

    ThemeModel* themeModel() const;

private:
    AppModelPrivate* d_;
};

} // namespace kbp_model
