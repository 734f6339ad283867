/*
 * Sends hand-made drag, drop and timer events to a shown main window and checks which of its four
 * drop targets declare that they could take the data. Two states are followed separately: the
 * targets' flags, which change as soon as a drag event is handled, and the visibility of the hint
 * overlays, which catches up only when an overlay gets its timer event. Both are read through the
 * overlays that are direct children of the window, so the position of an overlay in that list is
 * the index used in every expected value. The later cases follow a drop into the reference view
 * through to its pixels, and look at what a hint paints when its target is hidden.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDockWidget>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimerEvent>
#include <QUrl>

#include <array>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "tests/ui/shell/fresh_main_window_test.h"
#include "tests/ui/shell/main_window_parts.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/canvas/widget_dnd_info_overlay.h"
#include "ui/panels/widget_brush.h"
#include "ui/panels/widget_layer.h"
#include "ui/panels/widget_layer_list.h"
#include "ui/reference/widget_reference.h"
#include "ui/reference/widget_reference_main.h"
#include "ui/shell/main_window.h"

namespace {

// Central widget, layer list, reference view, brush panel.
using TDropFlags = std::array<bool, 4>;

// Events go straight to a widget through sendEvent, so the handlers have finished when a helper
// returns, and no real pointer or desktop drag takes part.
class MainWindowDropTest : public FreshMainWindowTest {
protected:
    // The base SetUp has to come first, because window is used right after it. A fatal failure
    // here keeps the test body from running, so the tests may rely on a current canvas and on
    // indexes 0 to 3 being valid.
    void SetUp() override
    {
        FreshMainWindowTest::SetUp();
        window->show();
        window->startupTick();
        ASSERT_NE(window->currentChild(), nullptr);
        ASSERT_EQ(window->findChildren<WidgetDnDInfoOverlay*>(Qt::FindDirectChildrenOnly).size(), 4);
    }
    TDropFlags flags() const
    {
        // Reads the flag from the widget an overlay points at, not from the overlay, so the result
        // is right even while the hints have not yet reacted.
        TDropFlags result{};
        for (size_t i = 0; i < result.size(); ++i)
            result[i] = window->findChildren<WidgetDnDInfoOverlay*>(Qt::FindDirectChildrenOnly)[qsizetype(i)]
                            ->target()
                            ->acceptsCurrentDrag;
        return result;
    }
    void tickOverlays() const
    {
        for (WidgetDnDInfoOverlay* overlay : window->findChildren<WidgetDnDInfoOverlay*>(Qt::FindDirectChildrenOnly)) {
            // The event carries the overlay's own timer id, so its timer handler runs at once and
            // the test need not wait for the real interval.
            QTimerEvent tick(overlay->tickTimerId());
            QCoreApplication::sendEvent(overlay, &tick);
        }
    }
    // isVisible() also needs the parent window to be shown, which SetUp has done.
    TDropFlags overlaysShown() const
    {
        TDropFlags result{};
        for (size_t i = 0; i < result.size(); ++i)
            result[i] =
                window->findChildren<WidgetDnDInfoOverlay*>(Qt::FindDirectChildrenOnly)[qsizetype(i)]->isVisible();
        return result;
    }
    // Only a URL is made: paths such as /d/a.png are never created by these tests, so what is
    // marked follows from the name. The caller keeps the data alive while events point to it.
    static std::unique_ptr<QMimeData> fileData(const char* file)
    {
        auto data = std::make_unique<QMimeData>();
        data->setUrls({QUrl::fromLocalFile(QString::fromLatin1(file))});
        return data;
    }
    // A drag entering the widget; whether it was accepted.
    static bool enter(QWidget* widget, const QMimeData& data)
    {
        QDragEnterEvent event(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
        return event.isAccepted();
    }
};

TEST_F(MainWindowDropTest, OneOverlayPerTargetInOrder)
{
    EXPECT_TRUE(window->acceptDrops());
    // The same order as in TDropFlags. The layer list and the reference view are widgets inside
    // their panels, while the brush panel is itself the target.
    const std::array<QWidget*, 4> targets = {window->canvasArea(), panelOf<WidgetLayer>(*window, "DockLayer")->list,
                                             panelOf<WidgetReference>(*window, "DockReference")->view,
                                             panelOf<WidgetBrush>(*window, "DockBrush")};
    for (size_t i = 0; i < targets.size(); ++i) {
        WidgetDnDInfoOverlay* overlay =
            window->findChildren<WidgetDnDInfoOverlay*>(Qt::FindDirectChildrenOnly)[qsizetype(i)];
        EXPECT_EQ(overlay->target(), targets[i]) << i;
        EXPECT_EQ(overlay->parentWidget(), window.get()) << i;
        EXPECT_FALSE(overlay->isVisible()) << i;
    }
}

TEST_F(MainWindowDropTest, ADragMarksEveryTargetThatCouldTakeItAtOnce)
{
    struct Case {
        const char* file;
        bool accepted;
        TDropFlags marked;
    };
    // The window takes every drag some target could take (so that it hears when the drag leaves); the
    // brush panel takes native documents, brush files and scripts besides pictures.
    const Case cases[] = {
        {"/d/a.png", true, {true, true, true, true}},      {"/d/a.PNG", true, {true, true, true, true}},
        {"/d/a.kzp", true, {true, false, true, true}},     {"/d/a.bmp", true, {true, true, false, false}},
        {"/d/a.gif", true, {false, true, true, false}},    {"/d/a.psd", true, {true, false, false, false}},
        {"/d/a.kzb", true, {false, false, false, true}},   {"/d/a.bs", true, {false, false, false, true}},
        {"/d/a.txt", false, {false, false, false, false}}, {"/d/a.tiff", false, {false, false, false, false}},
    };
    // For a.bmp the window accepts because the first two targets are marked, though the other two
    // are not; for a.txt none is, and the window refuses. The leave at the end of each round
    // clears the marks, so no row inherits those of the row before.
    for (const Case& c : cases) {
        const std::unique_ptr<QMimeData> data = fileData(c.file);
        EXPECT_EQ(enter(window.get(), *data), c.accepted) << c.file;
        EXPECT_EQ(flags(), c.marked) << c.file;
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(window.get(), &leave);
        EXPECT_EQ(flags(), TDropFlags{}) << c.file;
    }
    // Data without files marks nothing.
    QMimeData text;
    // The text spells a picture's path, so treating plain text as a file name would set marks and
    // fail here.
    text.setText(QStringLiteral("/d/a.png"));
    enter(window.get(), text);
    EXPECT_EQ(flags(), TDropFlags{});
}

TEST_F(MainWindowDropTest, ATargetUnderThePointerMarksTheOthersToo)
{
    const std::unique_ptr<QMimeData> png = fileData("/d/a.png");
    enter(panelOf<WidgetReference>(*window, "DockReference")->view, *png);
    EXPECT_EQ(flags(), (TDropFlags{true, true, true, true}));
    // A move with other data marks afresh.
    const std::unique_ptr<QMimeData> text = fileData("/d/a.txt");
    // No new enter comes before this move, so the marks left by a.png must be cleared by the
    // move's own data.
    QDragMoveEvent move(QPoint(6, 6), Qt::CopyAction, text.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panelOf<WidgetLayer>(*window, "DockLayer")->list, &move);
    EXPECT_EQ(flags(), TDropFlags{});
    // Sets every mark again; otherwise the leave below would have nothing to clear and its check
    // would prove nothing.
    enter(panelOf<WidgetLayer>(*window, "DockLayer")->list, *png);
    EXPECT_EQ(flags(), (TDropFlags{true, true, true, true}));
    // Leaving a target clears every mark.
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(panelOf<WidgetLayer>(*window, "DockLayer")->list, &leave);
    EXPECT_EQ(flags(), TDropFlags{});
}

TEST_F(MainWindowDropTest, HintsShowAtTheNextTickAndGoAfterADrop)
{
    const std::unique_ptr<QMimeData> png = fileData("/d/a.png");
    // No event loop runs in this test body, so the overlays' own timers cannot fire and each
    // change of visibility comes from tickOverlays().
    enter(window.get(), *png);
    EXPECT_EQ(overlaysShown(), TDropFlags{});
    tickOverlays();
    EXPECT_EQ(overlaysShown(), (TDropFlags{true, true, true, true}));
    // A drop on the window itself opens nothing and clears the marks; the hints follow at the next tick.
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, png.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(flags(), TDropFlags{});
    EXPECT_EQ(overlaysShown(), (TDropFlags{true, true, true, true}));
    tickOverlays();
    EXPECT_EQ(overlaysShown(), TDropFlags{});
}

TEST_F(MainWindowDropTest, ReferenceViewShowsADroppedNativeDocumentFlattened)
{
    QTemporaryDir folder;
    WidgetChild* drawn = window->currentChild();
    tolv::CMangaLayer& layer = *canvasEngine(*drawn).document->getLayer(0);
    // Two neighbouring pixels with different values in each colour channel would expose swapped
    // channels or a picture shifted by one column.
    layer.image32.setPixel(10, 12, 0xFF102030u);
    layer.image32.setPixel(11, 12, 0xFFA0B0C0u);
    const QString path = folder.filePath(QStringLiteral("page.kzp"));
    ASSERT_TRUE(drawn->files().saveToPath(path, false));
    QFile whole(path);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    QFile cut(folder.filePath(QStringLiteral("cut.kzp")));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(whole.read(whole.size() / 2));
    // Closing writes out the buffered bytes, so openFile() below reads the full first half of the
    // document.
    cut.close();

    WidgetReferenceMain& reference = *panelOf<WidgetReference>(*window, "DockReference")->view;
    auto data = std::make_unique<QMimeData>();
    data->setUrls({QUrl::fromLocalFile(path)});
    EXPECT_TRUE(enter(&reference, *data));
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&reference, &drop);
    // The picture has the canvas's full size, so the layer's coordinates can be used in it
    // unscaled.
    ASSERT_EQ(reference.picture().size(), QSize(1600, 1200));
    EXPECT_EQ(reference.picture().pixel(10, 12), 0xFF102030u);
    EXPECT_EQ(reference.picture().pixel(11, 12), 0xFFA0B0C0u);
    EXPECT_EQ(flags(), TDropFlags{});
    // Half a document is no picture: the view is emptied.
    EXPECT_FALSE(reference.openFile(cut.fileName()));
    EXPECT_FALSE(reference.isLoaded());
    EXPECT_TRUE(reference.path().isEmpty());
}

TEST_F(MainWindowDropTest, HintOverATargetInAHiddenDockIsTransparent)
{
    dockOf(*window, "DockReference")->hide();
    const std::unique_ptr<QMimeData> png = fileData("/d/a.png");
    enter(window.get(), *png);
    tickOverlays();
    WidgetDnDInfoOverlay* hint = window->findChildren<WidgetDnDInfoOverlay*>(Qt::FindDirectChildrenOnly)[2];
    // Shown while its target could take the drag, yet it paints nothing and lets the mouse through.
    EXPECT_TRUE(hint->isVisible());
    EXPECT_TRUE(hint->testAttribute(Qt::WA_TransparentForMouseEvents));
    QImage image(hint->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Empty render flags leave out the window background and child widgets, so the image holds
    // just what the overlay paints itself.
    hint->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y), 0u) << x << "," << y;
    // The layer list's dock still shows: its hint paints.
    WidgetDnDInfoOverlay* layers = window->findChildren<WidgetDnDInfoOverlay*>(Qt::FindDirectChildrenOnly)[1];
    QImage shown(layers->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it is cleared before painting. The colour expected
    // below is fully opaque and therefore unchanged by the premultiplied format.
    shown.fill(Qt::transparent);
    layers->render(&shown, QPoint(), QRegion(), QWidget::RenderFlags());
    EXPECT_EQ(shown.pixel(0, 0), 0xFF2CA9E1u);
}

} // namespace
