#include "ui/dialogs/dialog_position.h"

#include <QHash>
#include <QPoint>
#include <QWidget>

#include "app/app_context.h"

namespace {

QHash<QString, QPoint>& rememberedDialogPositions()
{
    static QHash<QString, QPoint> positions;
    return positions;
}

} // namespace

void moveToRememberedPosition(QWidget& dialog, const QString& key)
{
    const QHash<QString, QPoint>& positions = rememberedDialogPositions();
    const auto stored = positions.constFind(key);
    if (stored != positions.constEnd()) {
        dialog.move(*stored);
        return;
    }
    // The dialog's centre on the main window's centre.
    if (const QWidget* window = AppContext::instance().mainWindow)
        dialog.move(window->geometry().center() - dialog.rect().center());
}

void rememberDialogPosition(const QWidget& dialog, const QString& key)
{
    rememberedDialogPositions().insert(key, dialog.pos());
}

void forgetDialogPositions()
{
    rememberedDialogPositions().clear();
}
