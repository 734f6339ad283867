/*
 * Lists cloud brush materials page by page and turns a double-clicked row into a brush of the
 * panel's list. materials_ asks newMaterialQuery for a query built from the controls, and
 * showMaterials fills the model when the page arrives. A double click leads through fetchBrush to
 * onBrushFetched and, for a material with a file, on to onTipDownloaded. What a download needs is
 * held in downloads_ under the material's id, so it survives a change of page, and endDownload
 * closes it on success and failure alike. downloadBrush takes the same steps for one id, with wait
 * dialogs and without the list.
 */
#include "ui/panels/dialog_kesv_brush_material_list.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <utility>

#include "app/app_context.h"
#include "app/theme_model.h"
#include "engine/files/file_paths.h"
#include "ui/brush/widget_brush_list.h"
#include "ui/canvas/canvas_host.h"
#include "ui/common/flat_row.h"
#include "ui/common/shown_text.h"
#include "ui/common/textless_cell.h"
#include "ui/kesv/bounded_picture.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_call.h"
#include "ui/kesv/kesv_file_download_proxy.h"
#include "ui/kesv/kesv_material_proxies.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesv/list_paging.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_cloud_brush_store.h"
#include "ui/kesvmodel/kesv_material.h"
#include "ui/kesvwidgets/cloud_display_helpers.h"
#include "ui/kesvwidgets/page_buttons.h"
#include "ui/panels/panel_canvas.h"

namespace {

// Account texts.
constexpr int windowTitleText = 3005;    // "Cloud Materials"
constexpr int usableText = 3012;         // "Usable"
constexpr int searchText = 3018;         // "Search:"
constexpr int howToText = 8329;          // "Double-clicking will enable to add a brush."
constexpr int loadingText = 8100;        // "Loading..."
constexpr int downloadFailedText = 8330; // "Brush (%1) download failed."
constexpr int settingsWaitText = 6004;   // "Downloading Material Settings..."
constexpr int filesWaitText = 5005;      // "Downloading Brush Materials..."
constexpr int publisherText = 3003;      // "Publisher:"
constexpr int publishedAtText = 3002;    // "Published At:"
constexpr int downloadingText = 3100;    // "Downloading..."
constexpr int loginRequiredText = 4001;  // " (Login required)"
// Cloud gallery texts: the navigation tool tips, then the orderings' names from 3000 on.
constexpr int reloadTip = 1;
constexpr int firstPageTip = 2;
constexpr int previousPageTip = 3;
constexpr int nextPageTip = 4;
constexpr int lastPageTip = 5;
constexpr int orderingTextBase = 3000;

constexpr int brushMaterialType = int(Kesv::MaterialType::brush);
constexpr int authenticatedUsability = 2;
constexpr int dialogWidth = 517;
constexpr int dialogHeight = 804;
constexpr int dialogMargin = 5;
constexpr double mainWindowHeightShare = 0.95;
constexpr int captionPointSize = 11;
constexpr int captionInset = 4;
constexpr const char* placeholderThumbnail = ":/images/project_dummyitem.png";
// A tip picture is a brush's stamp: no real one comes near these.
constexpr TPictureBounds tipPictureBounds{qint64(64) << 20, 8192, qint64(8192) * 8192};

// Both calls of one download, the material fetch and then the tip file, go out under this key;
// material 42 gives brush_42.
QString downloadKey(qint64 id)
{
    return QStringLiteral("brush_%1").arg(id);
}

// A named row of the dialog without margins of its own; the row widget is the layout's parent.
QToolButton* navigationButton(QWidget* parent, const char* name, const char* icon, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(QIcon(QLatin1String(icon)));
    button->setToolTip(tip);
    return button;
}

// The theme's colour when the application has its models, else the palette's.
QColor themeTextColor(bool active)
{
    if (auto* model =
            QCoreApplication::instance()->findChild<kbp_model::AppModel*>(QString(), Qt::FindDirectChildrenOnly))
        return active ? model->themeModel()->textColorActive() : model->themeModel()->textColorDisabled();
    return QApplication::palette().color(active ? QPalette::Active : QPalette::Disabled, QPalette::Text);
}

// The tip picture is outside data: it must decode within the bounds before it becomes a brush.
bool tipPictureReadable(const QString& path)
{
    // Only whether the file decodes counts here; the decoded picture is dropped. A file that can't
    // be opened is reported as unreadable too.
    QFile file(path);
    return tolv::openRegularFileRead(file) && !decodeBoundedPicture(file, tipPictureBounds).isNull();
}

} // namespace

int DialogKesvBrushMaterialList::lastOrderingIndex = 3;

QString brushRowTitleHtml(const Kesv::Material& material)
{
    // Titles come from the service: shown as text, never as markup, and only as much as a row shows.
    QString html = shownUiText(material.title()).toHtmlEscaped();
    const Kesv::ImageFile& file = material.file();
    if (!file.isNull()) {
        // A negative size is taken as 0, since the cast to an unsigned type would turn -1 into an
        // enormous number.
        html += QStringLiteral("<div><small>(%1x%2) %3</small></div> ")
                    .arg(file.width())
                    .arg(file.height())
                    .arg(byteSizeText(quint64(qMax<qint64>(0, file.size()))));
    }
    return html + QString::number(material.id());
}

QString brushRowDetailHtml(const Kesv::Material& material)
{
    const QString& source = material.description().isEmpty() ? material.title() : material.description();
    // The line breaks are put in after the escaping; done before, their tags would be escaped too
    // and show up as text.
    const QString text = shownUiText(source, tolv::kShownMessageUnits)
                             .toHtmlEscaped()
                             .replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    const QString publisher =
        material.ownerTeam().id() < 1 ? QString() : shownUiText(material.ownerTeam().name()).toHtmlEscaped();
    const AppContext& context = AppContext::instance();
    // The four texts go into one arg call, which fills all places at once. With chained calls a
    // publisher named "%3" would have its own name filled by the next text.
    const QString meta = QStringLiteral("<small>%1 %2 / %3 %4</small>")
                             .arg(context.accountText(publisherText), publisher, context.accountText(publishedAtText),
                                  material.createdAt().toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    return QStringLiteral(
               "<div style=\"margin-right:1em;\"><div style=\"margin-bottom:10px;\">%1</div><div>%2</div></div>")
        .arg(meta, text);
}

// A range of 1 to 20 out of 57 gives "1-20 / 57".
QString brushPageRangeText(int page, int perPage, int total)
{
    const TPageRange range = listPageRange(page, perPage, total);
    return QStringLiteral("%1 / %2").arg(QStringLiteral("%1-%2").arg(range.first).arg(range.last)).arg(total);
}

// The list may be null: the folders then start empty until setBrushFolders names them, and
// addToBrushPanel adds nothing. No page is asked for here; exec does that.
DialogKesvBrushMaterialList::DialogKesvBrushMaterialList(WidgetBrushList* list, QWidget* parent)
    : DialogWithThumbnail(parent), list_(list), model_(new QStandardItemModel(this)),
      selectionModel_(new QItemSelectionModel(model_, this)), scriptFolder_(list ? list->scriptFolder() : QString()),
      tipFolder_(list ? list->tipFolder() : QString())
{
    AppContext::removeHelpButton(this);
    buildForm();
    treeView->setModel(model_);
    // Has to follow setModel, which gives the view a new selection model of its own.
    // selectedMaterial reads selectionModel_, so the view must work on that one.
    treeView->setSelectionModel(selectionModel_);
    treeView->header()->hide();
    treeView->setItemDelegate(new DialogKesvBrushMaterialListDelegate(this));
    treeView->setObjectName(QStringLiteral("DialogKesvBrushMaterialListTreeView"));

    const AppContext& context = AppContext::instance();
    setWindowTitle(context.accountText(windowTitleText));
    button_usable->setText(context.accountText(usableText));
    label_filterText->setText(context.accountText(searchText));
    label_howto->setText(context.accountText(howToText));
    {
        // The first entry added moves the index from -1 to 0 and would signal it; the box stays
        // silent until the ordering kept from the last dialog is set.
        const QSignalBlocker blocker(combo_ordering);
        // The names start at text 3000 for ordering 1, so ordering 3 takes text 3002. The ordering
        // itself goes along as item data, which newMaterialQuery reads.
        for (int ordering : Kesv::MaterialList(brushMaterialType).supportedOrderings())
            combo_ordering->addItem(context.cloudGalleryText(orderingTextBase + ordering - 1), ordering);
        combo_ordering->setCurrentIndex(lastOrderingIndex);
    }
    QPushButton* close = buttonBox->button(QDialogButtonBox::Close);
    close->setFocusPolicy(Qt::NoFocus);

    connect(treeView, &QTreeView::clicked, this, &DialogKesvBrushMaterialList::onBrushListClicked);
    connect(treeView, &QTreeView::doubleClicked, this, &DialogKesvBrushMaterialList::onBrushListDoubleClicked);
    connect(lineEdit_filterText, &QLineEdit::editingFinished, this,
            &DialogKesvBrushMaterialList::onFilterTextEditingFinished);
    connect(close, &QPushButton::clicked, this, &DialogKesvBrushMaterialList::onCloseButtonClicked);
    materials_.setQuery([this] { return newMaterialQuery(); });
    // Back from an empty page past the first goes to the page before it, as its enabled button offers.
    materials_.setRules({.backFromEmptyPage = true});
    connect(&materials_, &KesvPagedList::pageShown, this, &DialogKesvBrushMaterialList::showMaterials);
    connect(&materials_, &KesvPagedList::failed, this, &DialogKesvBrushMaterialList::onMaterialListFailed);
    connect(button_first, &QToolButton::clicked, this, &DialogKesvBrushMaterialList::on_button_first_clicked);
    connect(button_prev, &QToolButton::clicked, this, &DialogKesvBrushMaterialList::on_button_prev_clicked);
    connect(button_next, &QToolButton::clicked, this, &DialogKesvBrushMaterialList::on_button_next_clicked);
    connect(button_last, &QToolButton::clicked, this, &DialogKesvBrushMaterialList::on_button_last_clicked);
    connect(button_reload, &QToolButton::clicked, this, &DialogKesvBrushMaterialList::on_button_reload_clicked);
    connect(button_usable, &QToolButton::clicked, this, &DialogKesvBrushMaterialList::on_button_usable_clicked);
    connect(combo_ordering, &QComboBox::currentIndexChanged, this,
            &DialogKesvBrushMaterialList::on_combo_ordering_currentIndexChanged);
}

DialogKesvBrushMaterialList::~DialogKesvBrushMaterialList()
{
    // The calls go before the downloads' materials they fill.
    dropAll();
}

// Makes and lays out the widgets only. The constructor sets most texts and connects the signals
// afterwards, so this must run before it touches any of them.
void DialogKesvBrushMaterialList::buildForm()
{
    const AppContext& context = AppContext::instance();
    setObjectName(QStringLiteral("DialogKesvBrushMaterialList"));
    resize(dialogWidth, dialogHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("layout_dialog"));
    layout->setContentsMargins(dialogMargin, dialogMargin, dialogMargin, dialogMargin);

    // The row comes back as its layout; the layout's parent is the row widget, which holds the
    // buttons and is what goes into the dialog.
    QHBoxLayout* navigationLayout = flatRow(this, "widget_nav", "layout_navigation");
    QWidget* navigation = navigationLayout->parentWidget();
    button_reload =
        navigationButton(navigation, "button_reload", ":/images/icons_reload.png", context.cloudGalleryText(reloadTip));
    auto* line = new QFrame(navigation);
    line->setObjectName(QStringLiteral("line_reload"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    button_first = navigationButton(navigation, "button_first", ":/images/icons_gotop.png",
                                    context.cloudGalleryText(firstPageTip));
    button_prev = navigationButton(navigation, "button_prev", ":/images/icons_goback.png",
                                   context.cloudGalleryText(previousPageTip));
    label_page = new QLabel(navigation);
    label_page->setObjectName(QStringLiteral("label_page"));
    button_next =
        navigationButton(navigation, "button_next", ":/images/icons_gonext.png", context.cloudGalleryText(nextPageTip));
    button_last =
        navigationButton(navigation, "button_last", ":/images/icons_goend.png", context.cloudGalleryText(lastPageTip));
    combo_ordering = new QComboBox(navigation);
    combo_ordering->setObjectName(QStringLiteral("combo_ordering"));
    button_usable = navigationButton(navigation, "button_usable", ":/images/cloud_material_usable.png", QString());
    button_usable->setCheckable(true);
    button_usable->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (QWidget* widget :
         {static_cast<QWidget*>(button_reload), static_cast<QWidget*>(line), static_cast<QWidget*>(button_first),
          static_cast<QWidget*>(button_prev), static_cast<QWidget*>(label_page), static_cast<QWidget*>(button_next),
          static_cast<QWidget*>(button_last)})
        navigationLayout->addWidget(widget);
    navigationLayout->addStretch();
    navigationLayout->addWidget(combo_ordering);
    navigationLayout->addWidget(button_usable);
    layout->addWidget(navigation);

    QHBoxLayout* filterLayout = flatRow(this, "widget", "horizontalLayout");
    QWidget* filter = filterLayout->parentWidget();
    label_filterText = new QLabel(filter);
    label_filterText->setObjectName(QStringLiteral("label_filterText"));
    lineEdit_filterText = new QLineEdit(filter);
    lineEdit_filterText->setObjectName(QStringLiteral("lineEdit_filterText"));
    filterLayout->addWidget(label_filterText);
    filterLayout->addWidget(lineEdit_filterText);
    layout->addWidget(filter);

    label_howto = new QLabel(this);
    label_howto->setObjectName(QStringLiteral("label_howto"));
    layout->addWidget(label_howto);

    treeView = new QTreeView(this);
    treeView->setFrameShape(QFrame::StyledPanel);
    treeView->setFrameShadow(QFrame::Sunken);
    treeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    treeView->setAlternatingRowColors(false);
    treeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    treeView->setIconSize(QSize(128, 64));
    // A double click starts a download, so it must not also fold or unfold the row's details.
    treeView->setExpandsOnDoubleClick(false);
    layout->addWidget(treeView);

    QHBoxLayout* buttonsLayout = flatRow(this, "widget_buttons", "layout_buttons");
    QWidget* buttons = buttonsLayout->parentWidget();
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Close, Qt::Horizontal, buttons);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonsLayout->addWidget(buttonBox);
    layout->addWidget(buttons);
}

// The folders are read when a file is stored, not when its download starts, so a change here also
// reaches downloads still under way.
void DialogKesvBrushMaterialList::setBrushFolders(const QString& scriptFolder, const QString& tipFolder)
{
    scriptFolder_ = scriptFolder;
    tipFolder_ = tipFolder;
}

int DialogKesvBrushMaterialList::exec()
{
    // The first page is requested before the event loop starts and is filled in by a signal. A
    // dialog opened with show instead would stay empty until a button asks for a page.
    on_button_first_clicked();
    return QDialog::exec();
}

void DialogKesvBrushMaterialList::showEvent(QShowEvent* event)
{
    DialogWithThumbnail::showEvent(event);
    if (QWidget* main = panelServices().window) {
        // A main window 1000 high gives a minimum of 950, which outgrows the height set in
        // buildForm. This comes after the base class's handler, so the position set here replaces
        // one set there.
        setMinimumHeight(int(main->height() * mainWindowHeightShare));
        move(main->geometry().x(), main->geometry().y());
    }
    adjustSize();
}

// Finds the record through the position stored on the current row, which holds only for the page
// now shown. Null comes back with no current row, on a detail row or one that needs a login, as
// neither is selectable, and for a position outside the page. The material belongs to the page, so
// whoever keeps it longer must clone it.
Kesv::Material* DialogKesvBrushMaterialList::selectedMaterial() const
{
    const QModelIndex index = selectionModel_->currentIndex();
    if (!index.isValid())
        return nullptr;
    const QStandardItem* item = model_->itemFromIndex(index);
    if (!item || !item->isSelectable())
        return nullptr;
    const int position = item->data(positionRole).toInt();
    Kesv::MaterialList* materials = materials_.records();
    if (!materials || position < 0 || position >= materials->count())
        return nullptr;
    return materials->at(position);
}

void DialogKesvBrushMaterialList::on_button_first_clicked()
{
    materials_.first();
}

void DialogKesvBrushMaterialList::on_button_prev_clicked()
{
    materials_.previous();
}

void DialogKesvBrushMaterialList::on_button_next_clicked()
{
    materials_.next();
}

void DialogKesvBrushMaterialList::on_button_last_clicked()
{
    materials_.last();
}

void DialogKesvBrushMaterialList::on_button_reload_clicked()
{
    materials_.refresh();
}

void DialogKesvBrushMaterialList::on_button_usable_clicked()
{
    materials_.refresh();
}

void DialogKesvBrushMaterialList::on_combo_ordering_currentIndexChanged(int)
{
    lastOrderingIndex = combo_ordering->currentIndex();
    materials_.refresh();
}

void DialogKesvBrushMaterialList::onFilterTextEditingFinished()
{
    // editingFinished comes on Return and again when the field loses the focus; the comparison
    // keeps the second one from loading the same result anew.
    if (lineEdit_filterText->text() == filterText_)
        return;
    filterText_ = lineEdit_filterText->text();
    materials_.first();
}

void DialogKesvBrushMaterialList::onCloseButtonClicked()
{
    DialogWithThumbnail::abortAll();
    // Closing ends as accepted, whereas a failed list ends in reject, so the result of exec tells
    // the two apart.
    accept();
}

// The ordering box is not among these and stays usable while a page loads.
void DialogKesvBrushMaterialList::setControlsEnabled(bool on)
{
    for (QWidget* widget : {static_cast<QWidget*>(button_first), static_cast<QWidget*>(button_last),
                            static_cast<QWidget*>(button_next), static_cast<QWidget*>(button_prev),
                            static_cast<QWidget*>(button_reload), static_cast<QWidget*>(button_usable),
                            static_cast<QWidget*>(treeView), static_cast<QWidget*>(lineEdit_filterText)})
        widget->setEnabled(on);
}

// materials_ calls this back for a query, so it also prepares the dialog for the wait: the rows
// go, because their positions refer to the old page, and the controls stay disabled until
// showMaterials enables them. The controls are read at this moment, which is why the slots for the
// ordering and the usable button need only call refresh.
std::unique_ptr<Kesv::MaterialList> DialogKesvBrushMaterialList::newMaterialQuery()
{
    // Downloads hold copies of their materials: the page shown may go.
    model_->clear();
    selectionModel_->clear();
    setControlsEnabled(false);
    label_page->setText(QStringLiteral("(%1)").arg(AppContext::instance().accountText(loadingText)));
    auto query = std::make_unique<Kesv::MaterialList>(brushMaterialType);
    query->setOrdering(combo_ordering->currentData().toInt());
    query->setCanUse(button_usable->isChecked());
    query->setIsOfficial(true);
    query->setKeyword(lineEdit_filterText->text());
    return query;
}

void DialogKesvBrushMaterialList::onMaterialListFailed(const KesvApiError& error)
{
    error.showApiError(false);
    reject();
}

void DialogKesvBrushMaterialList::showMaterials()
{
    const Kesv::MaterialList& materials = *materials_.records();
    for (int i = 0; i < materials.count(); ++i) {
        const Kesv::Material& material = *materials.at(i);
        auto* row = new QStandardItem(brushRowTitleHtml(material));
        // Both conditions are needed: a material with usability 2 that the requester can already
        // use is an ordinary row.
        const bool loginRequired = !material.requesterCanUse() && material.usability() == authenticatedUsability;
        row->setData(i, positionRole);
        // Must be set before the picture, since setItemThumbnail reads it to decide on the login
        // caption.
        row->setData(loginRequired, loginRequiredRole);
        row->setData(true, brushRowRole);
        // A download outlives its page, so a row that comes back while its material is still being
        // fetched is marked again at once.
        row->setData(downloads_.contains(material.id()), downloadingRole);
        row->setData(material.title(), titleRole);
        row->setData(material.id(), materialIdRole);
        // The details are the row's only child. The click handlers rely on this and tell the two
        // kinds of item apart by whether they have children.
        auto* detail = new QStandardItem(brushRowDetailHtml(material));
        detail->setData(false, brushRowRole);
        detail->setSelectable(false);
        row->appendRow(detail);
        if (loginRequired) {
            // fetchBrush refuses rows that are not selectable and the double click those that are
            // not enabled, so this row can't be downloaded.
            row->setSelectable(false);
            row->setEnabled(false);
            detail->setEnabled(false);
        }
        model_->appendRow(row);
        if (material.thumbnail().isNull())
            setItemThumbnail(row, QLatin1String(placeholderThumbnail));
        else
            loadThumbnailToStandardItem(row, material.thumbnail());
    }
    label_page->setText(brushPageRangeText(materials_.page(), itemsPerPage, materials_.totalItems()));
    // The order matters: this enables all four page buttons, and enablePageButtons then settles
    // them for the page shown.
    setControlsEnabled(true);
    enablePageButtons(materials_, {button_first, button_prev, button_next, button_last});
}

void DialogKesvBrushMaterialList::setItemThumbnail(QStandardItem* item, const QString& localFile)
{
    if (!item || localFile.isEmpty())
        return;
    QPixmap pixmap;
    makeThumbnailPixmap(pixmap, localFile, QString());
    // The picture goes in as it is first, so the item still has an icon if the framed one below
    // can't be made.
    item->setIcon(QIcon(pixmap));
    const QImage scaled =
        pixmap.toImage().scaled(thumbnailWidth, thumbnailHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (scaled.isNull())
        return;
    QImage framed = scaled.convertToFormat(QImage::Format_ARGB32);
    // A picture of another shape is centred on white so that icons share one size. If the cell
    // were 128 by 64, a 200 by 200 picture would shrink to 64 by 64 and be drawn at x 32, y 0.
    if (scaled.size() != QSize(thumbnailWidth, thumbnailHeight)) {
        framed = QImage(thumbnailWidth, thumbnailHeight, QImage::Format_ARGB32);
        if (framed.isNull())
            return;
        framed.fill(Qt::white);
        QPainter painter(&framed);
        painter.drawImage((thumbnailWidth - scaled.width()) / 2, (thumbnailHeight - scaled.height()) / 2, scaled);
    }
    if (item->data(loginRequiredRole).toBool()) {
        // The painter above ended with its block; an image can have only one active painter at a
        // time.
        QPainter painter(&framed);
        painter.setPen(Qt::black);
        QFont font(QApplication::font().family());
        font.setPointSize(captionPointSize);
        painter.setFont(font);
        const QRect area = framed.rect();
        painter.drawText(
            QRect(area.left() + captionInset, area.top(), area.width() - captionInset, area.height() - captionInset),
            Qt::AlignLeft | Qt::AlignBottom, AppContext::instance().accountText(loginRequiredText));
    }
    item->setIcon(QIcon(QPixmap::fromImage(framed)));
}

void DialogKesvBrushMaterialList::onBrushListClicked(const QModelIndex& index)
{
    const QStandardItem* item = model_->itemFromIndex(index);
    // Only a click on the details passes: a title row has a child and no parent item. The
    // selection then moves to the title row, since the details can't be selected.
    if (!item || item->hasChildren() || !item->parent())
        return;
    const QModelIndex parent = item->parent()->index();
    if (parent.isValid() && item->parent()->isEnabled())
        treeView->setCurrentIndex(parent);
}

void DialogKesvBrushMaterialList::onBrushListDoubleClicked(const QModelIndex& index)
{
    QStandardItem* item = model_->itemFromIndex(index);
    // A double click on the details counts for the row they belong to.
    if (item && !item->hasChildren())
        item = item->parent();
    if (!item || item->data(downloadingRole).toBool() || !item->index().isValid() || !item->isEnabled())
        return;
    // fetchBrush takes its material from the current row, so the row is made current before the
    // call, even when its details were clicked.
    treeView->setCurrentIndex(item->index());
    item->setData(true, downloadingRole);
    repaint();
    fetchBrush(item->index());
}

void DialogKesvBrushMaterialList::fetchBrush(const QModelIndex& index)
{
    if (!index.isValid() || !index.model())
        return;
    const QStandardItem* item = model_->itemFromIndex(index);
    if (!item || !item->isSelectable())
        return;
    const Kesv::Material* material = selectedMaterial();
    if (!material || downloads_.contains(material->id()))
        return;
    auto download = std::make_shared<TDownload>();
    // The clone belongs to the download. The page's own material may go when another page is asked
    // for, while the call goes on filling this one.
    download->material.reset(material->clone());
    Kesv::Material* fetching = download->material.get();
    // Entered before the call starts, because onBrushFetched drops an answer whose material is not
    // in downloads_.
    downloads_.insert(material->id(), download);
    kesvCall<KesvEndpoint::MaterialFetch>(
        this, {fetching},
        [this, fetching](KesvResultOf<KesvEndpoint::MaterialFetch> result) {
            onBrushFetched(fetching, result.error());
        },
        {this, downloadKey(material->id())}, [](KesvMaterialFetchProxy& call) { call.multiBrushSupported = true; });
}

// Rows are looked up by id when needed and not remembered, as each new query clears the model.
// Null means the material is not on the page shown, which is normal for a download that outlasted
// its page.
QStandardItem* DialogKesvBrushMaterialList::rowOfMaterial(qint64 id) const
{
    for (int row = 0; row < model_->rowCount(); ++row) {
        QStandardItem* item = model_->item(row);
        if (item && item->data(materialIdRole).toLongLong() == id)
            return item;
    }
    return nullptr;
}

// Frees the id for another try and takes the mark off the row, if it is shown. Removing the entry
// may destroy the material with it, so callers copy the id and title first or hold the entry
// themselves.
void DialogKesvBrushMaterialList::endDownload(qint64 id)
{
    downloads_.remove(id);
    if (QStandardItem* row = rowOfMaterial(id))
        row->setData(false, downloadingRole);
}

void DialogKesvBrushMaterialList::reportFailure(qint64 id, const QString& title)
{
    // The download ends before the box opens, so the row no longer reads as downloading while the
    // message waits for an answer.
    endDownload(id);
    QMessageBox box(this);
    box.setIcon(QMessageBox::Warning);
    box.setTextFormat(Qt::PlainText);
    box.setText(AppContext::instance().accountText(downloadFailedText).arg(title));
    runCloudBox(box);
}

void DialogKesvBrushMaterialList::onBrushFetched(Kesv::Material* fetched, KesvApiError* error)
{
    const qint64 id = fetched->id();
    // This copy of the pointer keeps the material and the half-made brush alive until the method
    // returns, even after endDownload has removed the entry.
    const std::shared_ptr<TDownload> download = downloads_.value(id);
    // An answer counts only if the entry still holds this very material, not merely one with the
    // same id.
    if (!download || download->material.get() != fetched)
        return;
    const QString title = fetched->title();
    if (error) {
        error->showApiErrorWithText(AppContext::instance().accountText(downloadFailedText).arg(title));
        endDownload(id);
        return;
    }
    if (!cloudBrushRecord(*fetched, download->brush)) {
        reportFailure(id, title);
        return;
    }
    // Without a file there is no tip to fetch: the brush is finished here, after its script, if it
    // has one, has been stored and named in the record.
    if (fetched->file().isNull()) {
        if (cloudBrushHasScript(*fetched)) {
            const QString name = storeCloudBrushScript(*fetched, scriptFolder_, QDateTime::currentSecsSinceEpoch());
            if (name.isEmpty()) {
                reportFailure(id, title);
                return;
            }
            download->brush.scriptFile = name.toStdU16String();
        }
        addToBrushPanel(download->brush);
        endDownload(id);
        return;
    }
    download->brush.cloudUuid = fetched->file().uuid().toString(QUuid::WithBraces).toStdU16String();
    const QString temp = tempFolderPath();
    if (temp.isEmpty()) {
        reportFailure(id, title);
        return;
    }
    // The address serves as the mark by which onTipDownloaded finds its download again. It points
    // into the cloned material and so lasts as long as the entry does.
    const Kesv::FileBase* tip = &fetched->file();
    kesvCall<KesvEndpoint::FileDownload>(
        this, {&fetched->file(), temp},
        [this, tip](KesvResultOf<KesvEndpoint::FileDownload> result) { onTipDownloaded(tip, result.error()); },
        {this, downloadKey(id)});
}

void DialogKesvBrushMaterialList::onTipDownloaded(const Kesv::FileBase* tip, KesvApiError* error)
{
    std::shared_ptr<TDownload> download;
    for (const std::shared_ptr<TDownload>& candidate : std::as_const(downloads_)) {
        // Only addresses are compared and tip is not read, so an answer whose download has ended
        // simply finds nothing.
        if (&candidate->material->file() == tip)
            download = candidate;
    }
    if (!download)
        return;
    const Kesv::Material& material = *download->material;
    const qint64 id = material.id();
    const QString title = material.title();
    if (error) {
        error->showApiErrorWithText(AppContext::instance().accountText(downloadFailedText).arg(title));
        endDownload(id);
        return;
    }
    const QString downloaded = material.file().localFilePath();
    // The picture is checked before storeCloudBrushTip gets it. One that doesn't decode is deleted
    // from the temporary folder, as nothing else here would use it.
    if (downloaded.isEmpty() || !tipPictureReadable(downloaded)) {
        if (!downloaded.isEmpty())
            QFile::remove(downloaded);
        reportFailure(id, title);
        return;
    }
    const QString name = storeCloudBrushTip(material, downloaded, tipFolder_, QDateTime::currentSecsSinceEpoch());
    if (name.isEmpty()) {
        reportFailure(id, title);
        return;
    }
    download->brush.tipFile = name.toStdU16String();
    // The tip's name is in the record by now; the list takes its copy of the brush before the
    // download is closed.
    addToBrushPanel(download->brush);
    endDownload(id);
}

// Uses none of the dialog's state: the folders come from the caller, and each step waits in its
// own dialog. The record is written step by step, so after false the brush may be partly filled
// and should not be used. On true it names its script or tip file, if it has one, but the caller
// still has to add it to a list.
bool DialogKesvBrushMaterialList::downloadBrush(qint64 materialId, tolv::TBrushInfo& brush, const QString& scriptFolder,
                                                const QString& tipFolder)
{
    const AppContext& context = AppContext::instance();
    Kesv::Material material(brushMaterialType, materialId);
    KesvMaterialFetchProxy fetch(&material);
    fetch.multiBrushSupported = true;
    // A run that doesn't end in 1 returns without the failure box, which is kept for the steps
    // after a finished download.
    if (fetch.runProxyWithDialog(context.accountText(settingsWaitText)) != 1)
        return false;
    const auto failed = [&context, &material] {
        QMessageBox box;
        box.setIcon(QMessageBox::Warning);
        box.setTextFormat(Qt::PlainText);
        box.setText(context.accountText(downloadFailedText).arg(material.title()));
        runCloudBox(box);
        return false;
    };
    if (!cloudBrushRecord(material, brush))
        return failed();
    if (material.file().isNull()) {
        // With neither file nor script the record alone is the whole brush.
        if (!cloudBrushHasScript(material))
            return true;
        const QString name = storeCloudBrushScript(material, scriptFolder, QDateTime::currentSecsSinceEpoch());
        if (name.isEmpty())
            return failed();
        brush.scriptFile = name.toStdU16String();
        return true;
    }
    brush.cloudUuid = material.file().uuid().toString(QUuid::WithBraces).toStdU16String();
    const QString temp = tempFolderPath();
    if (temp.isEmpty())
        return failed();
    KesvFileDownloadProxy tip(&material.file(), temp);
    if (tip.runProxyWithDialog(context.accountText(filesWaitText)) != 1)
        return false;
    const QString downloaded = material.file().localFilePath();
    if (downloaded.isEmpty() || !tipPictureReadable(downloaded)) {
        if (!downloaded.isEmpty())
            QFile::remove(downloaded);
        return failed();
    }
    const QString name = storeCloudBrushTip(material, downloaded, tipFolder, QDateTime::currentSecsSinceEpoch());
    if (name.isEmpty())
        return failed();
    brush.tipFile = name.toStdU16String();
    return true;
}

// Does nothing without a list. Without a host the brush is added and counted but not saved from
// here.
void DialogKesvBrushMaterialList::addToBrushPanel(const tolv::TBrushInfo& brush)
{
    if (!list_)
        return;
    list_->brushes.push_back(brush);
    ++addedBrushCount_;
    if (IHostSettings* host = panelHost<IHostSettings>())
        host->saveBrushes();
}

void DialogKesvBrushMaterialListDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The picture's place is fixed at the thumbnail size, whatever the view's icon size is, so
    // that it agrees with the text offset in paint and the row height in sizeHint.
    option->decorationSize =
        QSize(DialogKesvBrushMaterialList::thumbnailWidth, DialogKesvBrushMaterialList::thumbnailHeight);
    option->decorationPosition = QStyleOptionViewItem::Left;
    option->decorationAlignment = Qt::AlignLeft;
}

QSize DialogKesvBrushMaterialListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem copy = option;
    QStyledItemDelegate::initStyleOption(&copy, index);
    QTextDocument document;
    document.setHtml(copy.text);
    document.setTextWidth(copy.rect.width());
    document.adjustSize();
    const int width = int(document.idealWidth());
    // A title row is as high as the thumbnail whatever its text. A detail row grows with its text,
    // laid out as HTML at the cell's width and so wrapped, which needs the document's height.
    if (index.data(DialogKesvBrushMaterialList::brushRowRole).toBool())
        return QSize(width, DialogKesvBrushMaterialList::thumbnailHeight);
    return QSize(width, int(document.size().height()));
}

void DialogKesvBrushMaterialListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                                const QModelIndex& index) const
{
    if (!qobject_cast<const QStandardItemModel*>(index.model()))
        return;
    painter->save();
    QStyleOptionViewItem copy = option;
    initStyleOption(&copy, index);
    // Only what is drawn changes while a download runs; the item keeps its text, so the title is
    // back once endDownload clears the mark.
    const QString text = index.data(DialogKesvBrushMaterialList::downloadingRole).toBool()
        ? AppContext::instance().accountText(downloadingText)
        : copy.text;
    drawTextlessCell(painter, copy);
    // Detail rows have no icon, so their text starts at the cell's left edge.
    const int x = copy.icon.isNull() ? 0 : DialogKesvBrushMaterialList::thumbnailWidth;
    // The clip is in the shifted coordinates and must be set after the translate. With a cell at x
    // 20, 400 wide, and a picture 128 wide, the text starts at 148 and is cut after 272, at the
    // cell's right edge.
    const QRect clip(0, 0, copy.rect.width() - x, copy.rect.height());
    painter->translate(copy.rect.left() + x, copy.rect.top());
    painter->setClipRect(clip);
    // An enabled cell that is selected or under the mouse gets the active colour, the others the
    // disabled one. Rows that need a login stay in the latter even under the mouse.
    const bool active =
        (copy.state & (QStyle::State_Selected | QStyle::State_MouseOver)) && (copy.state & QStyle::State_Enabled);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    context.palette.setColor(QPalette::Text, themeTextColor(active));
    QTextDocument document;
    document.setHtml(text);
    document.setTextWidth(copy.rect.width());
    document.documentLayout()->draw(painter, context);
    painter->restore();
}
