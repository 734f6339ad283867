#include "ui/shell/main_window.h"

#include <QDockWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>

#include "ui/shell/main_window_ui.h"

namespace {

// The docks with a visibility key of their own, and whether each shows when its key is missing.
struct TDockKey {
    QDockWidget* MainWindow::*dock;
    const char* key;
    bool shownByDefault;
};

const TDockKey layoutDockKeys[] = {
    {&MainWindow::colorDock, "color/visible", true},
    {&MainWindow::paletteDock, "palette/visible", false},
    {&MainWindow::brushPreviewDock, "brushPreview/visible", true},
    {&MainWindow::brushControlDock, "brushControl/visible", true},
    {&MainWindow::brushDock, "brush/visible", true},
    {&MainWindow::naviDock, "navi/visible", true},
    {&MainWindow::layerDock, "layer/visible", true},
    {&MainWindow::referenceDock, "reference/visible", false},
    {&MainWindow::brushSizeDock, "brushSize/visible", true},
};

} // namespace

void MainWindow::restoreWindowLayout()
{
    // The layout as built, for the Window menu's command that puts it back.
    {
        QSettings initial(dataFolder_ + QStringLiteral("Initialize.ini"), QSettings::IniFormat);
        initial.setValue(QStringLiteral("main/geometry"), saveGeometry());
        initial.setValue(QStringLiteral("main/windowState"), saveState(0));
    }
    const QVariant state = settings_->value(QStringLiteral("main/windowState"));
    if (state.isValid()) {
        restoreState(state.toByteArray(), 0);
        restoreGeometry(settings_->value(QStringLiteral("main/geometry")).toByteArray());
    } else {
        // A first run fills the primary screen; un-maximised it keeps that screen's working area.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            setGeometry(screen->availableGeometry());
        setWindowState(Qt::WindowMaximized);
    }
    for (const TDockKey& entry : layoutDockKeys)
        if (QDockWidget* dock = this->*entry.dock)
            dock->setVisible(settings_->value(QString::fromLatin1(entry.key), entry.shownByDefault).toBool());
    ui->statusBar->setVisible(settings_->value(QStringLiteral("statusBar/visible"), true).toBool());
}

void MainWindow::saveWindowLayout()
{
    // A minimised window has no layout worth keeping: the stored one stays.
    if (isMinimized())
        return;
    for (const TDockKey& entry : layoutDockKeys)
        if (const QDockWidget* dock = this->*entry.dock)
            settings_->setValue(QString::fromLatin1(entry.key), !dock->isHidden());
    settings_->setValue(QStringLiteral("statusBar/visible"), !ui->statusBar->isHidden());
    settings_->setValue(QStringLiteral("main/windowState"), saveState(0));
    settings_->setValue(QStringLiteral("main/geometry"), saveGeometry());
}
