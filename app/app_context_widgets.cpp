/*
 * Collects stateless helpers for dialogs, tool bars and icons; the one piece of shared state they
 * read is the context's mainWindow pointer. The pixel ratio of a widget is the kind of value
 * highDpiImagePath takes to choose an image file.
 */
#include "app/app_context.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <cmath>

void AppContext::removeHelpButton(QWidget* dialog)
{
    // Call it before the dialog is shown: Qt hides a window whose flags are changed, and it then
    // needs another show.
    if (dialog)
        dialog->setWindowFlags(dialog->windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

QString AppContext::opacityPercentText(int value)
{
    const double scaled = double(value * 100) / 255.0;
    // Rounds halves away from zero on both sides: 128 gives 50.196 and so "50 %", while -2 gives
    // -0.784 and so -1.
    const int percent = int(scaled < 0 ? -std::floor(-scaled + 0.5) : std::floor(scaled + 0.5));
    return QString::number(percent) + QStringLiteral(" %");
}

double AppContext::devicePixelRatio(QObject* object) const
{
    if (auto* widget = qobject_cast<QWidget*>(object))
        return widget->devicePixelRatioF();
    // 1.0 serves callers that run before the main window exists.
    return mainWindow ? mainWindow->devicePixelRatioF() : 1.0;
}

QString highDpiImagePath(const QString& path, double ratio)
{
    QString result = path;
    const QFileInfo info(path);
    const QString base = info.absolutePath() + QLatin1Char('/') + info.baseName();
    const QString suffix = info.suffix();
    const int last = int(std::ceil(ratio));
    for (int i = 2; i <= last; ++i) {
        const QString candidate = QStringLiteral("%1@%2x.%3").arg(base).arg(i).arg(suffix);
        // The first gap ends the search; an @3x file without an @2x file is never found.
        if (!QFileInfo::exists(candidate))
            break;
        result = candidate;
    }
    return result;
}

void setButtonIconText(QObject* target, QObject* container, const QString& iconPath, const QString& tip,
                       const QString& text, int iconSize)
{
    if (!target || !container)
        return;
    const QIcon icon(iconPath);
    // The size goes to the container, the icon to the target; a standalone tool button can be
    // passed as both.
    if (auto* button = qobject_cast<QToolButton*>(container))
        button->setIconSize(QSize(iconSize, iconSize));
    else if (auto* bar = qobject_cast<QToolBar*>(container))
        bar->setIconSize(QSize(iconSize, iconSize));
    if (auto* button = qobject_cast<QToolButton*>(target)) {
        button->setIcon(icon);
        if (!tip.isEmpty()) {
            button->setToolTip(tip);
            button->setStatusTip(tip);
        }
        if (!text.isEmpty())
            button->setText(text);
    } else if (auto* action = qobject_cast<QAction*>(target)) {
        action->setIcon(icon);
        // An empty tip or text leaves what the action already has, whereas the icon is replaced in
        // every call.
        if (!tip.isEmpty()) {
            action->setToolTip(tip);
            action->setStatusTip(tip);
        }
        if (!text.isEmpty())
            action->setText(text);
    }
}
