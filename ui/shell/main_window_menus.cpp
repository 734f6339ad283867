#include "ui/shell/main_window.h"

#include <QAction>
#include <QDockWidget>
#include <QMenu>
#include <QSettings>
#include <QStatusBar>

#include <iterator>

#include "app/app_context.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/page/refresh_flag.h"
#include "engine/paint/redud_state.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/toolbar_keyboardless_support.h"
#include "ui/canvas/widget_child.h"
#include "ui/panels/widget_color.h"
#include "ui/panels/widget_palette.h"
#include "ui/shell/main_window_ui.h"

namespace {

constexpr int restartForLanguageText = 66; // "In order to update the language setting, the program wil..."

} // namespace

void MainWindow::onWindowMenu()
{
    docks_.onWindowMenu();
}

void MainWindow::onHelpMenu()
{
    // A language change closes the window: not over open documents.
    ui->menu(QStringLiteral("menu_HelpKesvLanguage"))->setEnabled(currentChild() == nullptr);
    // The entries reach the language command as their marks change: setting the marks is no choice.
    for (QAction* entry : languageActions_) {
        const QSignalBlocker quiet(entry);
        entry->setChecked(entry->text() == languageName);
    }
    QAction* hiddenAuto = ui->action(ActionId::HelpAuto);
    const QSignalBlocker quiet(hiddenAuto);
    hiddenAuto->setChecked(languageName == QStringLiteral("Auto"));
}

void MainWindow::onTimelapseMenu()
{
    WidgetChild* child = currentChild();
    QAction* enabled = ui->action(ActionId::TimelapseEnabled);
    enabled->setEnabled(child != nullptr);
    if (child)
        enabled->setChecked(child->canvas.document->isTimelapseRecording());
}

void MainWindow::onHelpLanguageChanged()
{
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
    request.text = AppContext::instance().uiText(restartForLanguageText);
    showCanvasBox(request);
    close();
}
