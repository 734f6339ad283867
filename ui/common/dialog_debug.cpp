/*
 * Builds the log window from top to bottom: status labels, log view, clear button, and the
 * checkbox that debugLog consults before it appends. The widgets are public members that the log
 * functions write to directly; the window itself handles only clearing.
 */
#include "ui/common/dialog_debug.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "app/app_context.h"

namespace {

constexpr int debugMargin = 4;
constexpr int debugLogStretch = 99;
constexpr int debugWidth = 300;
constexpr int debugHeight = 500;
// Catalog ids of the window's texts.
constexpr int debugTitleText = 270;
constexpr int debugClearText = 240;
constexpr int debugAddLogText = 271;

} // namespace

DialogDebug::DialogDebug(QWidget* parent) : QDialog(parent)
{
    const AppContext& context = AppContext::instance();
    AppContext::removeHelpButton(this);
    // Changing window flags hides a widget already on screen, so this belongs here, before the
    // first show.
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setWindowTitle(context.uiText(debugTitleText));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    setContentsMargins(debugMargin, debugMargin, debugMargin, debugMargin);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(debugMargin, debugMargin, debugMargin, debugMargin);
    for (QLabel*& line : statusLines) {
        line = new QLabel(QStringLiteral("---"), this);
        layout->addWidget(line, 0);
    }
    log = new QTextEdit(this);
    // Stretch 99 against 0 for the labels and 1 for each control below gives the log nearly all
    // the spare height.
    layout->addWidget(log, debugLogStretch);
    auto* clear = new QPushButton(context.uiText(debugClearText), this);
    layout->addWidget(clear, 1);
    addLog = new QCheckBox(context.uiText(debugAddLogText), this);
    addLog->setChecked(true);
    layout->addWidget(addLog, 1);
    connect(clear, &QPushButton::clicked, this, &DialogDebug::onClear);
}

QSize DialogDebug::sizeHint() const
{
    return {debugWidth, debugHeight};
}

void DialogDebug::onClear(bool)
{
    // Status lines keep their text.
    log->clear();
}
