#include "ui/common/message_box_title.h"

#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSpacerItem>

namespace {

// Room beside a title for the title bar's icon, its buttons and paddings, in text lines of the window's font.
constexpr int titleBarControlLines = 10;

} // namespace

int titleFitWidth(const QWidget& window)
{
    // An untitled window shows the program's name.
    const QString title =
        window.windowTitle().isEmpty() ? QGuiApplication::applicationDisplayName() : window.windowTitle();
    if (title.isEmpty())
        return 0;
    // Window managers mostly set titles in bold.
    QFont titleFont = window.font();
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    return metrics.horizontalAdvance(title) + titleBarControlLines * metrics.height();
}

void fitMessageBoxToTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    const int width = titleFitWidth(box);
    if (width == 0 || !grid)
        return;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}
