#include "ui/kesvmodel/cloud_box.h"

#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>

#include <utility>

namespace {

// Room beside a title for the title bar's icon, its buttons and paddings, in text lines of the box's font.
constexpr int titleBarControlLines = 10;

// A box is as wide as its text, and a short text under a long title (an error code) left the title
// elided in the title bar: the box widens to its whole title.
void fitTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (box.windowTitle().isEmpty() || !grid)
        return;
    // Window managers mostly set titles in bold.
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    const int width = metrics.horizontalAdvance(box.windowTitle()) + titleBarControlLines * metrics.height();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

TCloudBoxRunner& cloudBoxRunner()
{
    static TCloudBoxRunner runner;
    return runner;
}

} // namespace

int runCloudBox(QMessageBox& box)
{
    fitTitle(box);
    const TCloudBoxRunner& runner = cloudBoxRunner();
    return runner ? runner(box) : box.exec();
}

TCloudBoxRunner setCloudBoxRunner(TCloudBoxRunner runner)
{
    return std::exchange(cloudBoxRunner(), std::move(runner));
}
