#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include "ui/material/material_item.h"
#include "ui/material/material_item_model.h"
#include "ui/material/material_item_view.h"

namespace {

QApplication& viewTestApplication()
{
    static int argc = 1;
    static char name[] = "test_ui_material";
    static char* argv[] = {name, nullptr};
    static QApplication* app =
        QApplication::instance() ? static_cast<QApplication*>(QApplication::instance()) : new QApplication(argc, argv);
    return *app;
}

QString writePng(const QString& path, int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

// The view's drag handlers called directly: a drop sent through the application goes to the drag
// manager's current target, which depends on whatever drag an earlier test left behind.
class TestMaterialItemView : public MaterialItemView {
public:
    using MaterialItemView::dragEnterEvent;
    using MaterialItemView::dropEvent;
};

class MaterialViewsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MaterialItem::setDataFolder(data.path() + QLatin1Char('/'));
        model.savingHeld = false;
        view.setModel(&model);
        view.setItemDelegate(&delegate);
    }

    // Before the view: a widget needs the application, and this suite may be the first to run.
    QApplication& application = viewTestApplication();
    QTemporaryDir data;
    QTemporaryDir sources;
    MaterialItemModel model;
    MaterialItemDelegate delegate;
    TestMaterialItemView view;
};

TEST_F(MaterialViewsTest, DroppedPngFilesJoinTheCurrentFolderAndOthersAreSkipped)
{
    const QModelIndex tiles = model.categoryIndex(MaterialItem::Tile);
    view.setRootIndex(tiles);
    MaterialItem* folder = model.addFolder(tiles);
    view.setCurrentIndex(model.indexFromItem(folder));

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(writePng(sources.filePath(QStringLiteral("a.png")), 4, 4, 0xFF00FF00u)),
                   QUrl::fromLocalFile(sources.filePath(QStringLiteral("b.jpg"))),
                   QUrl::fromLocalFile(writePng(sources.filePath(QStringLiteral("c.PNG")), 4, 4, 0xFF0000FFu))});
    EXPECT_FALSE(MaterialItemView::acceptsFiles(&files)) << "not every file is a PNG";
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    TMaterialRefusals refused;
    QObject::connect(&view, &MaterialItemView::filesRefused, [&refused](const TMaterialRefusals& r) { refused = r; });
    view.dropEvent(&drop);
    ASSERT_EQ(refused.size(), 1u) << "the file of another kind is told, as one the library does not take";
    EXPECT_EQ(refused[0].first, sources.filePath(QStringLiteral("b.jpg")));
    EXPECT_EQ(refused[0].second.failure, tolv::TOpenFailure::notTaken);
    ASSERT_EQ(folder->rowCount(), 2);
    EXPECT_EQ(folder->child(0)->text(), QStringLiteral("a"));
    EXPECT_EQ(folder->child(1)->text(), QStringLiteral("c"));
    EXPECT_EQ(view.currentIndex(), model.indexFromItem(folder->child(1)));
    EXPECT_TRUE(view.findChildren<QLineEdit*>().isEmpty()) << "two were added: no name is edited";

    // PNG files only are taken from outside, and never onto a partner category.
    QMimeData pngs;
    pngs.setUrls({QUrl::fromLocalFile(sources.filePath(QStringLiteral("a.png")))});
    EXPECT_TRUE(MaterialItemView::acceptsFiles(&pngs));
    view.setRootIndex(model.categoryIndex(MaterialItem::ZuvoItem));
    view.setCurrentIndex(QModelIndex());
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &pngs, Qt::LeftButton, Qt::NoModifier);
    enter.setDropAction(Qt::IgnoreAction);
    enter.ignore();
    view.dragEnterEvent(&enter);
    EXPECT_FALSE(enter.isAccepted());
}

TEST_F(MaterialViewsTest, TheLabelShowsTheEscapedNameAndTheSize)
{
    EXPECT_EQ(MaterialItemDelegate::labelHtml(QStringLiteral("<b>Dots</b>"), QSize(600, 300)),
              QStringLiteral("&lt;b&gt;Dots&lt;/b&gt;<br/><small>(600x300)</small>"));
    // A title of megabytes from a material's file or the service: only what a cell shows is laid out.
    EXPECT_EQ(MaterialItemDelegate::labelHtml(QString(1 << 22, u'&'), QSize(1, 2)),
              QString(256, u'&').toHtmlEscaped() + QChar(0x2026) + QStringLiteral("<br/><small>(1x2)</small>"));
}

TEST_F(MaterialViewsTest, ThePreviewRepeatsTilesAndCentresOtherMaterials)
{
    const QString tileSource = writePng(sources.filePath(QStringLiteral("t.png")), 30, 20, 0xFFFF0000u);
    MaterialItem* tile = model.addMaterialFile(model.categoryIndex(MaterialItem::Tile), tileSource, QString());
    MaterialItem* item = model.addMaterialFile(model.categoryIndex(MaterialItem::Item), tileSource, QString());
    ASSERT_TRUE(tile && item);

    MaterialItemPreview preview;
    preview.resize(100, 60);
    preview.show();
    preview.setMaterialItem(model.indexFromItem(tile));
    EXPECT_EQ(preview.materialItem(), tile);
    EXPECT_EQ(preview.placementRect(), tolv::TRect(0, 0, 100, 60));
    EXPECT_EQ(preview.screenImage().getPixel(99, 59), 0xFFFF0000u);

    // An item's preview (30 x 20 fitted into 256 x 256, so 256 x 170) fitted into 100 x 60.
    preview.setMaterialItem(model.indexFromItem(item));
    EXPECT_EQ(preview.placementRect(), tolv::TRect(5, 0, 90, 60));
    EXPECT_EQ(preview.screenImage().getPixel(50, 30), 0xFFFF0000u);
    EXPECT_NE(preview.screenImage().getPixel(2, 30), 0xFFFF0000u);

    // A folder shows nothing.
    preview.setMaterialItem(model.indexFromItem(model.addFolder(model.categoryIndex(MaterialItem::Item))));
    EXPECT_EQ(preview.materialItem(), nullptr);
    EXPECT_NE(preview.screenImage().getPixel(50, 30), 0xFFFF0000u);
}

} // namespace
