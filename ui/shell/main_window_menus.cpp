#include "ui/shell/main_window.h"

#include <QAction>
#include <QMenu>
#include <QSettings>
#include <QStatusBar>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/paint/redud_state.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/shell/main_window_ui.h"

void MainWindow::onFilterMenu()
{
    const TCommandScope command(*this, __func__);
    const WidgetChild* child = currentChild();
    const tolv::CMangaLayer* active = child ? child->canvas.document->getActiveLayer() : nullptr;
    // Filters work on the pixels of the current layer.
    const bool pixel = active && active->isPixelKind();
    for (QAction* entry : ui->menu(QStringLiteral("menu_Filter"))->actions())
        if (!entry->isSeparator())
            entry->setEnabled(pixel);
}

void MainWindow::onColorMenu()
{
    const TCommandScope command(*this, __func__);
    ui->action(QStringLiteral("action_ColorTrans"))
        ->setChecked(tolv::CMangaEngine::instance().redudState()->transparentColorSelected != 0);
}

void MainWindow::onWindowMenu()
{
    const TCommandScope command(*this, __func__);
    ui->action(QStringLiteral("action_WindowStatus"))->setChecked(!ui->statusBar->isHidden());
}

void MainWindow::onHelpMenu()
{
    const TCommandScope command(*this, __func__);
    // The entries reach the language command as their marks change: setting the marks is no choice.
    for (QAction* entry : languageActions_) {
        const QSignalBlocker quiet(entry);
        entry->setChecked(entry->text() == languageName);
    }
    QAction* hiddenAuto = ui->action(QStringLiteral("action_HelpAuto"));
    const QSignalBlocker quiet(hiddenAuto);
    hiddenAuto->setChecked(languageName == QStringLiteral("Auto"));
}

void MainWindow::onTimelapseMenu()
{
    const TCommandScope command(*this, __func__);
    WidgetChild* child = currentChild();
    QAction* enabled = ui->action(QStringLiteral("action_TimelapseEnabled"));
    enabled->setEnabled(child != nullptr);
    if (child)
        enabled->setChecked(child->canvas.document->isTimelapseRecording());
}

void MainWindow::onHelpLanguageChanged()
{
    const TCommandScope command(*this, __func__);
    auto* sent = qobject_cast<QAction*>(sender());
    if (!sent)
        return;
    onHelpMenu();
    if (sent->isEnabled())
        onLanguageChange(sent->text());
}

void MainWindow::onLanguageChange(const QString& name)
{
    if (name == languageName)
        return;
    languageName = name;
    QSettings language(dataFolder_ + QStringLiteral("Language.ini"), QSettings::IniFormat);
    language.setValue(QStringLiteral("language/name"), name);
    language.sync();
    TCanvasBoxRequest request;
    request.parent = this;
    request.icon = QMessageBox::Information;
    request.text = AppContext::instance().uiText(66);
    showCanvasBox(request);
    close();
}

void MainWindow::onWindowStatus()
{
    const TCommandScope command(*this, __func__);
    // The pre-step sets the check mark from the bar again: the user's choice is read first.
    QAction* own = ui->action(QStringLiteral("action_WindowStatus"));
    const bool show = own->isChecked();
    if (!isCommandAllowed("action_WindowStatus", &MainWindow::onWindowMenu))
        return;
    ui->statusBar->setVisible(show);
    own->setChecked(show);
}

void MainWindow::onColorTrans()
{
    const TCommandScope command(*this, __func__);
    tolv::CMangaEngine::instance().redudState()->transparentColorSelected =
        ui->action(QStringLiteral("action_ColorTrans"))->isChecked() ? 1 : 0;
    refreshViews(0x1008);
}
