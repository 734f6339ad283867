#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QTimerEvent>
#include <QUrl>

#include <vector>

#include "tests/ui/canvas/null_canvas_host.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "ui/canvas/widget_dnd_info_overlay.h"
#include "ui/canvas/widget_file_droppable_base.h"

namespace {

// A main window as the drop targets see it: the input role that counts the marks and clears they pass on.
class DropHostWindow : public QWidget, public NullCanvasHost {
public:
    void markDropTargets(QDropEvent*) override { ++dropMarks; }
    void clearDropTargets() override { ++dropClears; }

    int dropMarks = 0;
    int dropClears = 0;
};

// A target with a hint of the test's choice that takes any data with URLs and, as every target does,
// accepts the drag entering it so that the moves, the leave and the drop come to it.
class HintTarget : public WidgetFileDroppableBase {
public:
    explicit HintTarget(QWidget* parent) : WidgetFileDroppableBase(parent) { setAcceptDrops(true); }
    bool canDropMimeData(const QMimeData* mimeData) const override { return mimeData && mimeData->hasUrls(); }
    QString dropHintText() const override { return hint; }
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        WidgetFileDroppableBase::dragEnterEvent(event);
        event->accept();
    }

    QString hint = QStringLiteral("To add as a layer\ndrop it here.");
};

// The target at (20, 30) of a shown window, 300 x 200, with its overlay.
class DropHintsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(400, 300);
        target = new HintTarget(&window);
        target->setDropHost(&window);
        target->setGeometry(20, 30, 300, 200);
        overlay = new WidgetDnDInfoOverlay(target, &window);
        window.show();
    }

    void tick()
    {
        QTimerEvent event(overlay->tickTimerId());
        QCoreApplication::sendEvent(overlay, &event);
    }

    // What the overlay paints over transparency. The first paint lays the overlay over its target, the
    // second draws at that size.
    QImage paintedHint()
    {
        QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        overlay->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        image.fill(Qt::transparent);
        overlay->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image;
    }

    QApplication& application = uiTestApplication();
    DropHostWindow window;
    HintTarget* target = nullptr;
    WidgetDnDInfoOverlay* overlay = nullptr;
};

// Horizontal bands of rows inside the frame that hold a pixel other than the fill.
int inkBands(const QImage& image, uint32_t fill)
{
    int bands = 0;
    bool inBand = false;
    for (int y = 10; y < image.height() - 10; ++y) {
        bool ink = false;
        for (int x = 10; x < image.width() - 10 && !ink; ++x)
            ink = image.pixel(x, y) != fill;
        if (ink && !inBand)
            ++bands;
        inBand = ink;
    }
    return bands;
}

TEST_F(DropHintsTest, DragEventsArePassedToTheMainWindow)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/d/a.png"))});
    // A drag that ends in a drop.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDragMoveEvent move(QPoint(6, 6), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    EXPECT_EQ(window.dropMarks, 2);
    EXPECT_EQ(window.dropClears, 0);
    QDropEvent drop(QPointF(6, 6), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    EXPECT_EQ(window.dropMarks, 2);
    EXPECT_EQ(window.dropClears, 1);
    // The base takes nothing itself: accepting a drop is the subclass's choice.
    EXPECT_FALSE(drop.isAccepted());
    // A drag that leaves.
    QDragEnterEvent again(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &again);
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(target, &leave);
    EXPECT_EQ(window.dropMarks, 3);
    EXPECT_EQ(window.dropClears, 2);
}

TEST_F(DropHintsTest, OverlayFollowsItsTargetsFlagAtTheNextTick)
{
    // Hidden from the start, letting clicks and drops through.
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(overlay->focusPolicy(), Qt::NoFocus);
    target->acceptsCurrentDrag = true;
    EXPECT_FALSE(overlay->isVisible());
    tick();
    EXPECT_TRUE(overlay->isVisible());
    target->acceptsCurrentDrag = false;
    EXPECT_TRUE(overlay->isVisible());
    tick();
    EXPECT_FALSE(overlay->isVisible());
}

TEST_F(DropHintsTest, HintIsAGreyBoxFramedInBlueOverItsTarget)
{
    target->acceptsCurrentDrag = true;
    tick();
    const QImage image = paintedHint();
    EXPECT_EQ(overlay->geometry(), QRect(20, 30, 300, 200));
    // #EE666666 premultiplied: 0x66 x 0xEE / 0xFF = 95.2, so 0x5F.
    const uint32_t fill = 0xEE5F5F5Fu;
    const uint32_t blue = 0xFF2CA9E1u;
    struct Probe {
        int x;
        int y;
        uint32_t colour;
    };
    // A 10-wide pen centred on the box's edges: 5 pixels of it fall inside, the rest is clipped.
    const Probe probes[] = {
        {0, 0, blue},   {4, 100, blue},   {5, 100, fill},   {295, 100, blue}, {294, 100, fill}, {150, 4, blue},
        {150, 5, fill}, {150, 195, blue}, {150, 194, fill}, {299, 199, blue}, {10, 10, fill},   {289, 189, fill},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(image.pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST_F(DropHintsTest, HintTextKeepsItsLinesInSilver)
{
    struct Case {
        const char* hint;
        int lines;
    };
    const Case cases[] = {
        {"To add as a layer\ndrop it here.", 2},
        {"Untuk menambah sebagai lapisan.", 1},
    };
    target->acceptsCurrentDrag = true;
    tick();
    for (const Case& c : cases) {
        target->hint = QString::fromUtf8(c.hint);
        const QImage image = paintedHint();
        EXPECT_EQ(inkBands(image, 0xEE5F5F5Fu), c.lines) << c.hint;
        // Fully covered glyph pixels are opaque silver.
        bool silver = false;
        for (int y = 0; y < image.height() && !silver; ++y)
            for (int x = 0; x < image.width() && !silver; ++x)
                silver = image.pixel(x, y) == 0xFFC0C0C0u;
        EXPECT_TRUE(silver) << c.hint;
    }
}

TEST_F(DropHintsTest, HintOverAHiddenTargetDrawsNothing)
{
    target->acceptsCurrentDrag = true;
    tick();
    target->hide();
    const QImage image = paintedHint();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y), 0u) << x << "," << y;
}

TEST_F(DropHintsTest, HintFollowsAMovedTarget)
{
    target->acceptsCurrentDrag = true;
    tick();
    paintedHint();
    target->setGeometry(40, 10, 120, 80);
    paintedHint();
    EXPECT_EQ(overlay->geometry(), QRect(40, 10, 120, 80));
}

TEST(DropSuffixes, LocalFilesAreMatchedByTheirLowerCaseSuffix)
{
    struct Case {
        std::vector<const char*> urls;
        bool local;
        bool match;
    };
    const Case cases[] = {
        {{"/d/a.PNG"}, true, true},
        {{"/d/a.txt", "/d/b.kzp"}, true, true},
        {{"/d/a.tiff"}, true, false},
        {{"/d/png"}, true, false},
        {{"/d/a.png.txt"}, true, false},
        {{"https://example.com/a.png"}, false, false},
        {{}, true, false},
    };
    const QStringList suffixes = {QStringLiteral("png"), QStringLiteral("kzp")};
    for (const Case& c : cases) {
        QList<QUrl> urls;
        for (const char* u : c.urls)
            urls.append(c.local ? QUrl::fromLocalFile(QString::fromLatin1(u)) : QUrl(QString::fromLatin1(u)));
        QMimeData data;
        data.setUrls(urls);
        EXPECT_EQ(carriesLocalFileWithSuffix(&data, suffixes), c.match) << (c.urls.empty() ? "none" : c.urls[0]);
    }
    QMimeData text;
    text.setText(QStringLiteral("/d/a.png"));
    EXPECT_FALSE(carriesLocalFileWithSuffix(&text, suffixes));
    EXPECT_FALSE(carriesLocalFileWithSuffix(nullptr, suffixes));
}

} // namespace
