#include "ui/common/message_box_title.h"

#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSpacerItem>

namespace {

// Room beside a title for the title bar's icon, its buttons and paddings, in text lines of the box's font.
constexpr int titleBarControlLines = 10;

} // namespace

void fitMessageBoxToTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    // An untitled window shows the program's name.
    const QString title = box.windowTitle().isEmpty() ? QGuiApplication::applicationDisplayName() : box.windowTitle();
    if (title.isEmpty() || !grid)
        return;
    // Window managers mostly set titles in bold.
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    const int width = metrics.horizontalAdvance(title) + titleBarControlLines * metrics.height();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}
