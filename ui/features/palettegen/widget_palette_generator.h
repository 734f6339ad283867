#pragma once

#include <QJsonObject>
#include <QSize>
#include <QString>
#include <QWidget>

#include <cstdint>

class QTabWidget;
class QToolButton;
class WidgetGeneratedPalette;

namespace tolv {
struct CMangaPalette;
}

// The palette generator panel: one generated palette per tab, with buttons that add, edit and remove
// tabs and re-base the current tab on the foreground colour. Its tabs and its floating window's
// geometry live in one JSON file, written after every change so that nothing returns or goes missing
// after a crash.
class WidgetPaletteGenerator : public QWidget {
    Q_OBJECT

public:
    // The settings file is read by loadSettings and written by saveSettings.
    explicit WidgetPaletteGenerator(const QString& settingsPath, QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // Reads the tabs and places the window that holds the panel. A missing or unreadable file leaves the
    // panel empty and the window where its owner put it; a stored place that lies on no screen is moved
    // onto the primary screen.
    void loadSettings();
    // Writes the window's geometry and the tabs in order; false when the file cannot be written (the old
    // one is then kept).
    bool saveSettings() const;

    // "dialogSettings/WidgetGeneratedPalette/settings.json" below the data folder.
    static QString settingsPathIn(const QString& dataFolder);

    // Tests replace the settings dialog: it gets the tab's settings (empty to add one) and returns the
    // accepted settings, or an empty object when cancelled.
    using TSettingsAsk = QJsonObject (*)(const QJsonObject& current);
    static TSettingsAsk askSettings;

    QToolButton* buttonSyncForeColor = nullptr;
    QToolButton* buttonAdd = nullptr;
    QToolButton* buttonSettings = nullptr;
    QToolButton* buttonRemove = nullptr;
    QTabWidget* tabWidget = nullptr;

signals:
    // A page's swatch became the foreground colour, or was chosen as a new palette entry.
    void foregroundPicked();
    void paletteEntryChosen(const tolv::CMangaPalette& entry);

public slots:
    void onColorChanged();
    void onSettingsClicked();
    void onAddClicked();
    void onRemoveClicked();
    void onSyncFGClicked();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    WidgetGeneratedPalette* currentPage() const;
    void addPage(const QJsonObject& settings);

    QString settingsPath_;
    uint32_t syncedColor = 0xff000000u;
};
