/*
 * Drives the central widget's progress bar, drops and double clicks against a fake host that
 * records what it is asked to do. Progress runs on an injected clock, so the tests set the time
 * and never sleep. Events are built by hand and passed to sendEvent, which delivers them before it
 * returns, so the host's records can be checked straight after.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QProgressBar>
#include <QUrl>

#include "tests/ui/canvas/fake_canvas_host.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/material/material_item.h"

TEST(WidgetCentral, ProgressShowsOnlyAfterASecond)
{
    uiTestApplication();
    FakeCanvasHost host;
    WidgetCentral central(&host, nullptr);
    int64_t now = 5000;
    // The clock is replaced before beginProgress so that the start is taken as 5000. The lambda
    // reads now by reference, so a later assignment moves the time.
    central.setClock([&] { return now; });
    central.beginProgress();
    tolv::TProgressInfo info;
    info.setPercent(40.0);
    // 900 ms after the start, so the report leaves the bar hidden; at 6500 the elapsed time is
    // 1500 ms and the next report shows it.
    now = 5900;
    central.onProgress(info);
    EXPECT_FALSE(central.isProgressShown());
    now = 6500;
    central.onProgress(info);
    EXPECT_TRUE(central.isProgressShown());
    EXPECT_EQ(central.progressBar()->value(), 40);
    EXPECT_EQ(central.progressBar()->format(), QStringLiteral("%p%"));
    // A count takes over from the percentage: the range becomes 7 and the text changes to value
    // over maximum, 3/7.
    info.setCount(3, 7);
    central.onProgress(info);
    EXPECT_EQ(central.progressBar()->maximum(), 7);
    EXPECT_EQ(central.progressBar()->value(), 3);
    EXPECT_EQ(central.progressBar()->format(), QStringLiteral("%v/%m"));
    central.endProgress();
    EXPECT_FALSE(central.isProgressShown());
    EXPECT_FALSE(central.isProgressActive());
}

TEST(WidgetCentral, DropHintsBySuffix)
{
    struct Case {
        const char* file;
        bool hint;
    };
    // Suffixes match in either case and as a whole: tif gets a hint, tiff does not. The last path
    // ends in kzp but has no dot, so no suffix.
    const Case cases[] = {
        {"/tmp/a.kzp", true},   {"/tmp/a.PNG", true},  {"/tmp/a.jpeg", true},
        {"/tmp/a.psd", true},   {"/tmp/a.webp", true}, {"/tmp/a.tif", true},
        {"/tmp/a.tiff", false}, {"/tmp/a.gif", false}, {"/tmp/kzp", false},
    };
    uiTestApplication();
    FakeCanvasHost host;
    const WidgetCentral central(&host, nullptr);
    for (const Case& c : cases) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromLatin1(c.file))});
        EXPECT_EQ(central.canDropMimeData(&data), c.hint) << c.file;
    }
    QMimeData text;
    text.setText(QStringLiteral("/tmp/a.png"));
    EXPECT_FALSE(central.canDropMimeData(&text));
    EXPECT_FALSE(central.canDropMimeData(nullptr));
}

TEST(WidgetCentral, DropsOpenEveryUrlAndDoubleClickOpensAFile)
{
    uiTestApplication();
    FakeCanvasHost host;
    WidgetCentral central(&host, nullptr);
    QMimeData data;
    // A suffix without a hint is still handed on: the open code decides.
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/d/a.png")), QUrl::fromLocalFile(QStringLiteral("/d/b.gif"))});
    central.resize(100, 100);
    central.show();
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&central, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&central, &drop);
    EXPECT_EQ(host.opened, (std::vector<QString>{QStringLiteral("/d/a.png"), QStringLiteral("/d/b.gif")}));
    EXPECT_EQ(central.dropHintText(), QStringLiteral("To open as a new canvas\ndrop it here."));

    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&central, &click);
    EXPECT_EQ(host.fileOpens, 1);
}

// A material entry in a drag that another program started could name any file: the canvas takes none.
TEST(WidgetCentral, AMaterialEntryFromOutsideTheProgramIsNotDropped)
{
    uiTestApplication();
    FakeCanvasHost host;
    WidgetCentral central(&host, nullptr);
    WidgetChild canvas(&host);
    ASSERT_TRUE(canvas.initDocument(100, 80, 600, 2));
    // With a current canvas there is somewhere to paste, so an empty materialPastes means a
    // refusal and not a missing target.
    host.current = &canvas;
    MaterialItem entry;
    entry.setCategory(MaterialItem::Tile);
    entry.setFileName(QStringLiteral("t.png"));
    entry.setData(QStringLiteral("/etc/passwd"), MaterialItem::PathRole);
    QMimeData data;
    data.setData(QStringLiteral("application/vnd.emberlyn.materialitemmodel.material"),
                 MaterialItem::toByteArray(entry));
    // Sent directly, the drop belongs to no QDrag of this program, so its source is null, as for a
    // drag from another program.
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&central, &drop);
    EXPECT_TRUE(host.materialPastes.empty());
    EXPECT_TRUE(host.opened.empty());
}
