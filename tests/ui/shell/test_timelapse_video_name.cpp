#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QItemSelectionModel>
#include <QJsonObject>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimerEvent>

#include <map>

#include "engine/files/desktop_folder.h"
#include "tests/support/when_modal.h"
#include "tests/ui/shell/fresh_main_window_test.h"
#include "ui/canvas/widget_child.h"
#include "ui/commandgroups/window_ticks.h"
#include "ui/common/file_dialogs.h"
#include "ui/features/timelapse/dialog_timelapse.h"
#include "ui/features/timelapse/dialog_timelapse_list.h"
#include "ui/features/timelapse/timelapse_folders.h"
#include "ui/shell/window_groups.h"

namespace {

class TimelapseVideoNameTest : public FreshMainWindowTest {};

// Timelapse > Video creation as a painter reaches it: the gallery, a recording played, Save MP4. The
// recording of an open canvas proposes its document's name (without the suffix) beside the document
// until an output folder was used, then in that folder; a recording whose canvas is closed proposes the
// desktop, then the output folder, alone.
TEST_F(TimelapseVideoNameTest, SaveMp4ProposesTheRecordedDocumentsNameBesideItOrInTheLastOutputFolder)
{
    window->show();
    // The start-up tick, which opens the first canvas and sweeps the timelapse folders, has run: it does
    // not come in the middle of the dialogs.
    QTimerEvent startup(window->groups().ticks.timerId(WindowTick::startup));
    QCoreApplication::sendEvent(window.get(), &startup);
    QApplication::processEvents();
    WidgetChild* child = window->newDefaultCanvas();
    ASSERT_NE(child, nullptr);
    QTemporaryDir documents;
    QTemporaryDir videos;
    ASSERT_TRUE(documents.isValid() && videos.isValid());
    child->setDocumentPath(documents.filePath(QStringLiteral("page.one.kzp")));
    QImage frame(8, 8, QImage::Format_ARGB32);
    frame.fill(Qt::red);
    const QString recorded = QDir::cleanPath(child->timelapseFolderPath());
    const QString closed = timelapseRoot(data) + QStringLiteral("closed");
    for (const QString& folder : {recorded, closed}) {
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(frame.save(folder + QStringLiteral("/20260101100000000.png")));
    }
    std::vector<QString> proposals;
    const TFileDialogHook previous =
        setSaveFileDialog([&proposals](QWidget*, const QString&, const QString& proposed, const QString&) {
            proposals.push_back(proposed);
            return QString();
        });
    // Per output folder used before (none, then the videos' folder), what each recording proposes.
    std::map<QString, std::map<QString, QString>> proposedFor;
    for (const QString& lastOutput : {QString(), videos.path()}) {
        whenModal<DialogTimelapseList>([&](DialogTimelapseList& gallery) {
            for (int row = 0; row < gallery.model()->rowCount(); ++row) {
                const QModelIndex tile = gallery.model()->index(row, 0);
                gallery.selection()->setCurrentIndex(tile, QItemSelectionModel::ClearAndSelect);
                whenModal<DialogTimelapse>([&lastOutput](DialogTimelapse& player) {
                    if (!lastOutput.isEmpty())
                        player.fromJson(QJsonObject{{QStringLiteral("lastDir"), lastOutput}});
                    player.onSaveClicked();
                    player.reject();
                });
                proposals.clear();
                gallery.onSelected();
                proposedFor[lastOutput][QDir::cleanPath(tile.data(TimelapsePathRole).toString())] =
                    proposals.empty() ? QString() : proposals.front();
            }
            gallery.reject();
        });
        window->onTimelapseList();
    }
    setSaveFileDialog(previous);
    const QString desktop = tolv::desktopFolder();
    ASSERT_FALSE(desktop.isEmpty());
    EXPECT_EQ(proposedFor[QString()],
              (std::map<QString, QString>{{recorded, documents.filePath(QStringLiteral("page.one.mp4"))},
                                          {closed, desktop}}));
    EXPECT_EQ(proposedFor[videos.path()],
              (std::map<QString, QString>{{recorded, videos.filePath(QStringLiteral("page.one.mp4"))},
                                          {closed, videos.path()}}));
}

} // namespace
