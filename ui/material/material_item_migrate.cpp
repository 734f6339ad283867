/*
 * Brings the older library's tiles, tones and items into the model while a notice is on screen.
 * For each category migrateCategory() rebuilds the folders from group.ini, then copies in the
 * images that list.ini names and puts each under its folder, so folders come first as the model
 * requires. Rows go in through appendQuietly(), which queues no list write; loadLibrary() saves
 * the lists once saving is released.
 */
#include "ui/material/material_item_model.h"

#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QSettings>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/base/wait_cursor.h"
#include "ui/material/stock_materials.h"

namespace {

constexpr int migrationTitleText = 1604;
constexpr int migrationNoticeText = 1605;
constexpr int migrationNoticeHeight = 60;
// The older library numbered its groups and entries from 0 without gaps; this many at most.
constexpr int maxLegacyEntries = 100000;

constexpr MaterialItem::Category migratedCategories[] = {MaterialItem::Tile, MaterialItem::Tone, MaterialItem::Item};

// The older library's file, when it lies inside the category's old folder.
QString legacySource(const QString& folder, const QString& relative)
{
    // Canonical paths have links and ".." resolved, and are empty for a missing file. For the
    // folder /d/a, "../b/x.png" resolves to /d/b/x.png and is refused; the slash added to the
    // prefix keeps /d/ab/x.png out as well.
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString canonical = QFileInfo(folder + QLatin1Char('/') + relative).canonicalFilePath();
    if (canonicalFolder.isEmpty() || canonical.isEmpty() || !canonical.startsWith(canonicalFolder + QLatin1Char('/')))
        return QString();
    return canonical;
}

} // namespace

void MaterialItemModel::migrateLegacy()
{
    const tolv::CWaitCursorScope wait;
    const AppContext& context = AppContext::instance();
    QDialog notice;
    notice.setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    notice.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    notice.setWindowTitle(context.comicMaterialText(migrationTitleText));
    auto* layout = new QVBoxLayout(&notice);
    auto* text = new QLabel(context.comicMaterialText(migrationNoticeText), &notice);
    text->setFixedHeight(migrationNoticeHeight);
    layout->addWidget(text);
    notice.show();
    for (MaterialItem::Category category : migratedCategories)
        migrateCategory(category);
    notice.hide();
}

void MaterialItemModel::migrateCategory(int category)
{
    QStandardItem* row = item(category);
    const QString folder =
        MaterialItem::dataFolder() + QStringLiteral("material/") + MaterialItem::categoryName(category);
    // Without list.ini there are no entries to bring over, so the groups are not created either.
    if (!row || !QFileInfo::exists(folder + QStringLiteral("/list.ini")))
        return;
    QMap<int, QStandardItem*> folders;
    if (QFileInfo::exists(folder + QStringLiteral("/group.ini"))) {
        QSettings groups(folder + QStringLiteral("/group.ini"), QSettings::IniFormat);
        for (int n = 0; n < maxLegacyEntries; ++n) {
            const QVariant name = groups.value(QStringLiteral("%1/name").arg(n));
            // The first number without a name ends the groups, as the numbering has no gaps.
            if (!name.isValid())
                break;
            MaterialItem* group = MaterialItem::createFolder(row, name.toString());
            appendQuietly(row, group);
            folders.insert(n, group);
        }
    }
    QSettings list(folder + QStringLiteral("/list.ini"), QSettings::IniFormat);
    for (int n = 0; n < maxLegacyEntries; ++n) {
        list.beginGroup(QString::number(n));
        const QVariant path = list.value(QStringLiteral("path"));
        if (!path.isValid()) {
            list.endGroup();
            break;
        }
        // A missing group reads as -1, and a number without a folder falls back to the category
        // row: with groups 0 and 1 read, an entry naming group 2 lands directly in the category.
        QStandardItem* parent = folders.value(list.value(QStringLiteral("group"), -1).toInt(), row);
        const QString source = legacySource(folder, path.toString());
        // An entry whose file is gone, lies outside the folder or does not load gives null and is
        // skipped; the loop goes on with the next number.
        MaterialItem* material = source.isEmpty()
            ? nullptr
            : createMaterialFromFile(parent, source, list.value(QStringLiteral("name")).toString());
        if (material) {
            const qint64 cloudId = list.value(QStringLiteral("cloudId"), -1).toLongLong();
            // An id of 1 or more is taken along with the uuid stored beside it. Otherwise the sha1
            // is looked up among the stock materials, and a match supplies the id, the uuid and a
            // title that replaces the stored name.
            if (cloudId >= 1) {
                material->setCloudId(cloudId);
                material->setCloudUuid(list.value(QStringLiteral("uuid")).toString());
            } else if (const TStockMaterial* stock = findStockMaterial(list.value(QStringLiteral("sha1")).toString())) {
                material->setCloudId(stock->id);
                material->setCloudUuid(QString::fromLatin1(stock->uuid));
                material->setText(AppContext::instance().cloudGalleryText(int(stock->id)));
            }
            // Appended last: the values set above raise no dataChanged while the item is outside
            // the model.
            appendQuietly(parent, material);
        }
        list.endGroup();
    }
}
