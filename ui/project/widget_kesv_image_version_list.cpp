/*
 * Shows a cloud image's versions page by page in a table, with the preview, notes and annotations
 * of the selected one beside it. Loading is a chain: the annotation page's arrival refreshes the
 * version list, whose query locks and clears the form, and the arriving page refills the table and
 * selects a row. That selection loads the notes and the preview and unlocks the controls. Commands
 * that change a version check the selection again, run their call behind a dialog and then reload
 * what the change touched. currentVersionNumber_ carries the selection across a reload, and
 * savedComment_ tells edited notes from stored ones.
 */
#include "ui/project/widget_kesv_image_version_list.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <utility>

#include "app/app_context.h"
#include "engine/view/manga_annotation.h"
#include "ui/canvas/canvas_host.h"
#include "ui/common/window_services.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesv/kesv_upload_proxies.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_annotation.h"
#include "ui/kesvmodel/kesv_enum_texts.h"
#include "ui/kesvmodel/kesv_file.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_version_list.h"
#include "ui/kesvmodel/kesv_permission_role.h"
#include "ui/kesvmodel/kesv_user.h"
#include "ui/kesvwidgets/cloud_display_helpers.h"
#include "ui/panels/widget_kesv_annotation_detail.h"
#include "ui/project/kesv_image_graphics_view.h"
#include "ui/project/version_local_append.h"
#include "ui/reference/widget_reference.h"

namespace {

// The item role of a row's version number.
constexpr int versionNumberRole = Qt::UserRole + 1;
// Shared by the table's date column and the summary tooltip; both convert to local time before
// formatting.
const QString versionTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
constexpr Qt::Alignment versionNumberAlignment = Qt::AlignRight | Qt::AlignVCenter;
const QString versionUnknownUserIcon = QStringLiteral(":/images/icon_unknown_user.png");

// The values are the model's column indexes, and versionTableColumns must list its entries in the
// same order. The order also matters to tableViewFullColumnButtonToggled: applied stays visible in
// both views, latestUpdate belongs to the compact view, and the columns from number on belong to
// the full view.
enum class VersionTableColumn {
    applied,
    latestUpdate,
    number,
    parent,
    updatedOn,
    updatedBy,
    size,
    width,
    height,
    dpi,
    fileType,
    colorMode,
    status,
    isAuto,
    notes,
    count
};

// Names the text set in which a header's id is looked up; an id means nothing without its set.
enum class VersionTextSource { artworkInfo, cloudGallery };

// Each column's header text and width, in column order.
constexpr struct {
    VersionTextSource source;
    int textId;
    // A starting width: showVersions sets it while making the headers and later fits the columns
    // to their contents.
    int width;
} versionTableColumns[] = {
    {VersionTextSource::artworkInfo, 1062, 40},  {VersionTextSource::artworkInfo, 1089, 160},
    {VersionTextSource::artworkInfo, 1080, 40},  {VersionTextSource::artworkInfo, 1064, 40},
    {VersionTextSource::cloudGallery, 25, 150},  {VersionTextSource::cloudGallery, 26, 120},
    {VersionTextSource::artworkInfo, 1088, 90},  {VersionTextSource::artworkInfo, 1085, 60},
    {VersionTextSource::artworkInfo, 1086, 60},  {VersionTextSource::artworkInfo, 1087, 60},
    {VersionTextSource::artworkInfo, 1081, 120}, {VersionTextSource::artworkInfo, 1082, 100},
    {VersionTextSource::artworkInfo, 1083, 80},  {VersionTextSource::artworkInfo, 1084, 40},
    {VersionTextSource::artworkInfo, 1065, 200},
};
// This checks the count, not the order: two swapped entries would still compile and put their
// headers over the wrong columns.
static_assert(std::size(versionTableColumns) == size_t(VersionTableColumn::count));

// The ids come from three text sets and do not say which one, so the caller must pick the matching
// lookup. checkMark and openAsMaterial go through messageText, the ids from 1001 to 1100 through
// artworkInfoText, and the small ones (2 to 5, 26, 100 to 104) through cloudGalleryText.
enum class VersionListText {
    checkMark = 9500,
    openAsMaterial = 9648,
    notesLabel = 1052,
    apply = 1058,
    openVersion = 1059,
    removeVersion = 1060,
    updateNotes = 1061,
    annotationMode = 1090,
    switchColumns = 1091,
    appendLocalFile = 1092,
    versionName = 1093,
    applying = 1100,
    imageInfo = 1001,
    latestUpdate = 1089,
    firstPage = 2,
    previousPage = 3,
    nextPage = 4,
    lastPage = 5,
    updatedBy = 26,
    unknownUser = 100,
    reallyRemove = 101,
    cannotUndo = 102,
    deleting = 103,
    updating = 104,
};

// The compact view's side panes, and the least width of the annotation panel when it shows.
constexpr int versionCompactSidePane = 200;
// The lines of notes for which updateLayout makes room below the preview.
constexpr int versionNotesLines = 4;

// The cell has no owner until its row is appended to the model. Without an alignment the item's
// alignment role stays unset, so the view applies its own default.
QStandardItem* versionCell(const QString& text, Qt::Alignment alignment = {})
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    if (alignment != Qt::Alignment())
        item->setTextAlignment(alignment);
    return item;
}

QString versionCheckText(bool on)
{
    return on ? AppContext::instance().messageText(int(VersionListText::checkMark)) : QString();
}

// The parent given here is only the first one: when the layout belongs to another widget, as with
// the tool-bar groups, addWidget moves the button to that widget.
QToolButton* versionToolButton(QWidget* parent, QLayout* layout, const char* name, const char* icon, QString tip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(QIcon(QLatin1String(icon)));
    button->setAutoRaise(true);
    button->setToolTip(tip);
    layout->addWidget(button);
    return button;
}

QFrame* versionToolLine(QWidget* parent, const char* name)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// A tool-bar group: a widget holding a row without spacing or margins.
QHBoxLayout* versionToolGroup(QWidget* parent, QHBoxLayout* bar, const char* name)
{
    auto* group = new QWidget(parent);
    group->setObjectName(QLatin1String(name));
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    bar->addWidget(group);
    return row;
}

} // namespace

// The widget works on its own clone of the resource, so the caller's record need not outlive it. A
// null resource, or one that is not an image, leaves image_ null, which the methods that need an
// image test for. The form is built before anything that touches its widgets.
WidgetKesvImageVersionList::WidgetKesvImageVersionList(const Kesv::ResourceBase* resource, QWidget* parent)
    : WidgetWithThumbnail(parent), versionModel_(new QStandardItemModel(this)),
      versionSelection_(new QItemSelectionModel(versionModel_, this)),
      annotationOverlay_(std::make_unique<tolv::CMangaAnnotation>())
{
    if (resource) {
        std::unique_ptr<Kesv::ResourceBase> copy(resource->clone());
        if (auto* image = dynamic_cast<Kesv::ImageBase*>(copy.get())) {
            // Released only after the cast succeeded: image_ then becomes the sole owner, while a
            // clone of another kind is still freed by copy.
            copy.release();
            image_.reset(image);
        }
    }
    versions_.setQuery([this] { return newVersionQuery(); });
    // After a failed page, the reloads that follow a removal or a new image record ask for it again.
    versions_.setRules({.retryFailedPage = true});
    buildForm();
    widget_annotationDetail->hide();
    tableView->setModel(versionModel_);
    // A view accepts a selection model only for the model it already shows, so setModel has to
    // come first.
    tableView->setSelectionModel(versionSelection_);
    widget_annotationDetail->setOpenVersionEnabled(true);
    widget_annotationDetail->setReloadButtonVisible(false);
    widget_annotationDetail->setHighlightEnabled(true);
    onUiPixelRatioChanged();
    annotationOverlay_->offscreenPlacement = 3;
    // The callback is a plain function pointer, so the widget travels beside it as userData.
    annotationOverlay_->callback = &WidgetKesvImageVersionList::versionListAnnotationCallback;
    annotationOverlay_->userData = this;
    // Connected last, so that the set-up above does not run the slots through these connections.
    connectForm();
}

WidgetKesvImageVersionList::~WidgetKesvImageVersionList()
{
    // The calls fill records this widget owns: none may finish into them once they go.
    dropAll();
    // The panel is a child widget, destroyed by the QWidget destructor after this class's members
    // have gone. It is therefore given a null annotation while they still exist.
    widget_annotationDetail->setAnnotation(nullptr, nullptr, -1);
}

void WidgetKesvImageVersionList::buildForm()
{
    setObjectName(QStringLiteral("WidgetKesvImageVersionList"));
    resize(726, 585);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildToolBar());
    // The stretch of 1 gives the panes the spare height; the tool bar and the button box keep
    // theirs.
    layout->addWidget(buildPanes(), 1);
    layout->addWidget(buildButtonBox());
}

QWidget* WidgetKesvImageVersionList::buildToolBar()
{
    auto* toolBarArea = new QWidget(this);
    toolBarArea->setObjectName(QStringLiteral("widget_toolBarArea"));
    toolBarArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    auto* bar = new QHBoxLayout(toolBarArea);
    bar->setContentsMargins(0, 0, 0, 0);
    button_reload = versionToolButton(toolBarArea, bar, "button_reload", ":/images/icons_reload.png", QString());
    bar->addWidget(versionToolLine(toolBarArea, "line_reload"));
    buildNavGroup(toolBarArea, bar);
    bar->addWidget(versionToolLine(toolBarArea, "line_nav"));
    buildEditGroup(toolBarArea, bar);
    bar->addWidget(versionToolLine(toolBarArea, "line_edit"));
    buildViewGroup(toolBarArea, bar);
    bar->addStretch(1);
    return toolBarArea;
}

void WidgetKesvImageVersionList::buildNavGroup(QWidget* toolBarArea, QHBoxLayout* bar)
{
    const AppContext& context = AppContext::instance();
    QHBoxLayout* nav = versionToolGroup(toolBarArea, bar, "widget_toolBarNav");
    button_firstPage = versionToolButton(toolBarArea, nav, "button_firstPage", ":/images/versionlist_gotop.png",
                                         context.cloudGalleryText(int(VersionListText::firstPage)));
    button_prevPage = versionToolButton(toolBarArea, nav, "button_prevPage", ":/images/versionlist_goback.png",
                                        context.cloudGalleryText(int(VersionListText::previousPage)));
    // A placeholder until the first page arrives and updatePageLabel writes the real range.
    label_page = new QLabel(QStringLiteral("?-?/?"), toolBarArea);
    label_page->setObjectName(QStringLiteral("label_page"));
    label_page->setStyleSheet(QStringLiteral("margin-left:4px;margin-right:4px"));
    nav->addWidget(label_page);
    button_nextPage = versionToolButton(toolBarArea, nav, "button_nextPage", ":/images/versionlist_gonext.png",
                                        context.cloudGalleryText(int(VersionListText::nextPage)));
    button_lastPage = versionToolButton(toolBarArea, nav, "button_lastPage", ":/images/versionlist_goend.png",
                                        context.cloudGalleryText(int(VersionListText::lastPage)));
}

void WidgetKesvImageVersionList::buildEditGroup(QWidget* toolBarArea, QHBoxLayout* bar)
{
    const AppContext& context = AppContext::instance();
    QHBoxLayout* edit = versionToolGroup(toolBarArea, bar, "widget_toolBarEdit");
    button_openAsReference =
        versionToolButton(toolBarArea, edit, "button_openAsReference", ":/images/versionlist_open_as_reference.png",
                          context.messageText(int(VersionListText::openAsMaterial)));
    button_openAsReference->setText(QStringLiteral("..."));
    button_appendLocalFile =
        versionToolButton(toolBarArea, edit, "button_appendLocalFile", ":/images/versionlist_append_local_file.png",
                          context.artworkInfoText(int(VersionListText::appendLocalFile)));
    button_applyVersion =
        versionToolButton(toolBarArea, edit, "button_applyVersion", ":/images/versionlist_apply_version.png",
                          context.artworkInfoText(int(VersionListText::apply)));
    button_updateVersionComment = versionToolButton(toolBarArea, edit, "button_updateVersionComment",
                                                    ":/images/versionlist_update_version_comment.png",
                                                    context.artworkInfoText(int(VersionListText::updateNotes)));
    button_removeVersion =
        versionToolButton(toolBarArea, edit, "button_removeVersion", ":/images/versionlist_delete_version.png",
                          context.artworkInfoText(int(VersionListText::removeVersion)));
    // The version actions wait for a selected version.
    for (QToolButton* button : {button_applyVersion, button_updateVersionComment, button_removeVersion})
        button->setEnabled(false);
}

void WidgetKesvImageVersionList::buildViewGroup(QWidget* toolBarArea, QHBoxLayout* bar)
{
    const AppContext& context = AppContext::instance();
    QHBoxLayout* view = versionToolGroup(toolBarArea, bar, "widget_toolBarView");
    button_tableViewFullColumn = versionToolButton(toolBarArea, view, "button_tableViewFullColumn",
                                                   ":/images/versionlist_tableview_fullcolumn.png",
                                                   context.artworkInfoText(int(VersionListText::switchColumns)));
    button_annotationVisible =
        versionToolButton(toolBarArea, view, "button_annotationVisible", ":/images/network_annotation.png",
                          context.artworkInfoText(int(VersionListText::annotationMode)));
    // The column button's checked state is itself the setting: tableViewFullColumnButtonToggled
    // reads it again after each refill of the table.
    for (QToolButton* button : {button_tableViewFullColumn, button_annotationVisible})
        button->setCheckable(true);
}

// A splitter takes its children in the order they are created, and other code relies on the
// positions. In splitter_lr they are table, preview with notes, annotation panel, the three sizes
// tableViewFullColumnButtonToggled sets. In splitter_tb they are preview, then notes, which
// updateLayout addresses as 0 and 1.
QSplitter* WidgetKesvImageVersionList::buildPanes()
{
    splitter_lr = new QSplitter(Qt::Horizontal, this);
    splitter_lr->setObjectName(QStringLiteral("splitter_lr"));
    buildVersionTable();
    splitter_tb = new QSplitter(Qt::Vertical, splitter_lr);
    splitter_tb->setObjectName(QStringLiteral("splitter_tb"));
    widget_preview = new KesvImageGraphicsView(splitter_tb);
    widget_preview->setObjectName(QStringLiteral("widget_preview"));
    widget_preview->setMinimumSize(300, 400);
    buildNotesArea();
    widget_annotationDetail = new WidgetKesvAnnotationDetail(splitter_lr);
    widget_annotationDetail->setObjectName(QStringLiteral("widget_annotationDetail"));
    widget_annotationDetail->setMinimumSize(200, 0);
    return splitter_lr;
}

void WidgetKesvImageVersionList::buildVersionTable()
{
    tableView = new QTableView(splitter_lr);
    tableView->setObjectName(QStringLiteral("tableView"));
    tableView->setMinimumSize(200, 0);
    tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableView->setAlternatingRowColors(true);
    // One row at a time, since selectedVersion derives the version from the current row alone.
    tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableView->verticalHeader()->hide();
    tableView->setContextMenuPolicy(Qt::CustomContextMenu);
}

void WidgetKesvImageVersionList::buildNotesArea()
{
    widget_commentArea = new QWidget(splitter_tb);
    widget_commentArea->setObjectName(QStringLiteral("widget_commentArea"));
    auto* notes = new QVBoxLayout(widget_commentArea);
    notes->setContentsMargins(0, 0, 0, 0);
    notes->setSpacing(0);
    label_comment =
        new QLabel(AppContext::instance().artworkInfoText(int(VersionListText::notesLabel)), widget_commentArea);
    label_comment->setObjectName(QStringLiteral("label_comment"));
    text_comment = new QPlainTextEdit(widget_commentArea);
    text_comment->setObjectName(QStringLiteral("text_comment"));
    notes->addWidget(label_comment);
    notes->addWidget(text_comment, 1);
}

QDialogButtonBox* WidgetKesvImageVersionList::buildButtonBox()
{
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Close, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    // The two buttons are kept because connectForm listens to their own clicked signals rather
    // than to the box's accepted and rejected.
    button_open = buttonBox->button(QDialogButtonBox::Open);
    button_open->setText(AppContext::instance().artworkInfoText(int(VersionListText::openVersion)));
    button_close = buttonBox->button(QDialogButtonBox::Close);
    return buttonBox;
}

void WidgetKesvImageVersionList::connectForm()
{
    using W = WidgetKesvImageVersionList;
    // This fires for the user's choice as well as for selectRow, so both ways of selecting load
    // the notes and the preview through the same slot.
    connect(versionSelection_, &QItemSelectionModel::currentRowChanged, this, &W::selectVersion);
    connect(button_reload, &QToolButton::clicked, this, &W::loadImage);
    connect(button_applyVersion, &QToolButton::clicked, this, &W::applyVersion);
    connect(button_appendLocalFile, &QToolButton::clicked, this, &W::appendLocalFile);
    connect(button_open, &QPushButton::clicked, this, &W::openVersion);
    connect(button_close, &QPushButton::clicked, this, &W::onCloseButtonClicked);
    connect(button_openAsReference, &QToolButton::clicked, this, &W::openAsReference);
    connect(button_removeVersion, &QToolButton::clicked, this, &W::removeVersion);
    connect(button_updateVersionComment, &QToolButton::clicked, this, &W::updateVersionComment);
    // Both slots run on each change of the text, whether typed or set by code, in the order
    // connected here: first the button's state, then the length limit.
    connect(text_comment, &QPlainTextEdit::textChanged, this, &W::enableUpdateVersionComment);
    connect(text_comment, &QPlainTextEdit::textChanged, this, &W::onUpdateVersionCommentClicked);
    connect(button_tableViewFullColumn, &QToolButton::toggled, this, &W::tableViewFullColumnButtonToggled);
    connect(button_annotationVisible, &QToolButton::toggled, this, &W::annotationVisibleButtonToggled);
    connect(widget_preview, &KesvImageGraphicsView::clicked, this, &W::onImageViewClicked);
    connect(widget_preview, &KesvImageGraphicsView::resized, this, &W::onImageViewResized);
    connect(widget_annotationDetail, &WidgetKesvAnnotationDetail::annotationChanged, this, &W::onAnnotationChanged);
    connect(widget_annotationDetail, &WidgetKesvAnnotationDetail::annotationDeleted, this, &W::onAnnotationDeleted);
    connect(widget_annotationDetail, &WidgetKesvAnnotationDetail::openVersionRequested, this,
            &W::onOpenVersionAnnotation);
    connectPageButtons(versions_, pageButtons());
    connect(&versions_, &KesvPagedList::pageShown, this, &W::showVersions);
    connect(&versions_, &KesvPagedList::failed, this, &W::onVersionListFailed);
    // The artwork id is read when a query is made, not when this is connected, so a replaced
    // image_ is picked up by the next load.
    annotations_.setQuery([this] {
        auto list = std::make_unique<Kesv::AnnotationList>();
        list->setArtworkId(image_->id());
        return list;
    });
    // The versions are asked for once the annotation page is there, so the annotations come in
    // before the selection that loads a preview.
    connect(&annotations_, &KesvPagedList::pageShown, this, &W::loadImageVersionList);
    connect(&annotations_, &KesvPagedList::failed, this, &W::showFailure);
}

// Runs its work once, when the splitter has real sizes to divide. The first load starts here and
// not in the constructor.
void WidgetKesvImageVersionList::updateLayout()
{
    if (laidOut_)
        return;
    // Set before loadImage, so that a further call during the load finds the work done.
    laidOut_ = true;
    // With a label 16 pixels high and lines of 15, the notes get 16 + 4 * 15 = 76 pixels; of a
    // total of 500 the preview then keeps 424.
    const int notesHeight = label_comment->height() + versionNotesLines * QFontMetrics(text_comment->font()).height();
    const QList<int> sizes = splitter_tb->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    splitter_tb->setSizes({total - notesHeight, notesHeight});
    loadImage();
}

PageButtons WidgetKesvImageVersionList::pageButtons() const
{
    return {button_firstPage, button_prevPage, button_nextPage, button_lastPage};
}

// The refresh obtains its query from newVersionQuery, so the form is locked and cleared as part of
// it.
void WidgetKesvImageVersionList::loadImageVersionList()
{
    versions_.refresh();
}

// More than a factory: the paged list calls it when it needs a query, and the form is prepared for
// the new page in the same step. The controls come back through updateControls, from the row
// selected by showVersions or from onVersionListFailed. Without an image it returns null before
// touching the form.
std::unique_ptr<Kesv::ImageVersionList> WidgetKesvImageVersionList::newVersionQuery()
{
    if (!image_)
        return nullptr;
    disableControls();
    widget_preview->clearImage();
    text_comment->clear();
    abortAll();
    return std::make_unique<Kesv::ImageVersionList>(*image_);
}

// The controls are updated before the error is shown, so they do not wait for the user to deal
// with the message.
void WidgetKesvImageVersionList::onVersionListFailed(const KesvApiError& error)
{
    updateControls();
    error.showApiError(false);
}

// Rebuilds the whole table from the page held by versions_, then restores the selection. The steps
// depend on each other: the headers create the columns, the rows fill them, the view mode hides
// some of them, and selecting a row comes last because it starts the preview.
void WidgetKesvImageVersionList::showVersions()
{
    if (!image_)
        return;
    // Clearing drops the headers and columns too, so they are made anew below. It also resets the
    // selection model, which makes selectRow count as a change even when the row number is the
    // same as before.
    versionModel_->clear();
    const AppContext& context = AppContext::instance();
    for (int column = 0; column < int(VersionTableColumn::count); ++column) {
        const auto& spec = versionTableColumns[column];
        // Setting the header item creates the column in the model; the width can be set only after
        // that.
        versionModel_->setHorizontalHeaderItem(column,
                                               new QStandardItem(spec.source == VersionTextSource::artworkInfo
                                                                     ? context.artworkInfoText(spec.textId)
                                                                     : context.cloudGalleryText(spec.textId)));
        tableView->setColumnWidth(column, spec.width);
    }
    updatePageLabel();
    // Read once, so that the relative dates of the page are measured from the same moment. now_,
    // when set, replaces the system clock.
    const QDateTime now = now_ ? now_() : QDateTime::currentDateTime();
    int currentRow = 0;
    for (const Kesv::ImageVersion& version : std::as_const(*versions_.records())) {
        // The row is not appended yet, so rowCount() is its future index: with versions 9, 8 and 7
        // listed and 7 remembered, the count is 2 when 7 is reached. If the remembered version is
        // not on this page, row 0 is selected instead.
        if (version.versionNumber() == currentVersionNumber_) {
            currentRow = versionModel_->rowCount();
            currentVersionNumber_ = -1;
        }
        // A negative size is raised to 0 before it is shown; the cast to quint64 would turn -1
        // into 18446744073709551615.
        const Kesv::ImageFile& source = version.sourceFile();
        const Kesv::User& creator = version.createdBy();
        const QString number = QString::number(version.versionNumber());
        // The list starts with null pointers, and set places the cells by column name, so the
        // order of the calls below does not matter.
        QList<QStandardItem*> row(int(VersionTableColumn::count));
        const auto set = [&row](VersionTableColumn column, QStandardItem* item) { row[int(column)] = item; };
        set(VersionTableColumn::applied, versionCell(versionCheckText(isApplied(version))));
        // The two-argument arg fills both places in one pass, so a percent sign in the version's
        // name cannot be taken for the date's place.
        auto* summary = versionCell(
            QStringLiteral("%1 (%2)").arg(context.artworkInfoText(int(VersionListText::versionName)).arg(number),
                                          relativeDateText(version.createdAt(), now)));
        summary->setToolTip(versionSummaryText(version));
        set(VersionTableColumn::latestUpdate, summary);
        auto* numberCell = versionCell(number, versionNumberAlignment);
        // The number is stored as an integer beside its text: rowOfVersion compares this role,
        // while selectedVersion parses the displayed text. The two must stay equal.
        numberCell->setData(version.versionNumber(), versionNumberRole);
        set(VersionTableColumn::number, numberCell);
        // A parent number below 1 stands for no parent and leaves the cell empty.
        const int parent = version.parentVersionNumber();
        set(VersionTableColumn::parent,
            versionCell(parent >= 1 ? QString::number(parent) : QString(), versionNumberAlignment));
        set(VersionTableColumn::updatedOn, versionCell(version.createdAt().toLocalTime().toString(versionTimeFormat)));
        auto* creatorCell = versionCell(creator.isNull() ? QString() : creator.name());
        set(VersionTableColumn::updatedBy, creatorCell);
        set(VersionTableColumn::size,
            versionCell(byteSizeText(quint64(std::max<qint64>(source.size(), 0))), versionNumberAlignment));
        set(VersionTableColumn::width, versionCell(QString::number(source.width()), versionNumberAlignment));
        set(VersionTableColumn::height, versionCell(QString::number(source.height()), versionNumberAlignment));
        set(VersionTableColumn::dpi, versionCell(QString::number(source.dpi()), versionNumberAlignment));
        set(VersionTableColumn::fileType, versionCell(Kesv::contentTypeDisplayText(source.contentType())));
        set(VersionTableColumn::colorMode, versionCell(Kesv::colorModeDisplayText(source.colorMode())));
        set(VersionTableColumn::status, versionCell(Kesv::versionStatusDisplayText(version.status())));
        set(VersionTableColumn::isAuto, versionCell(versionCheckText(version.isAuto())));
        set(VersionTableColumn::notes, versionCell(version.comment()));
        // The model owns the cells from here on. The pointers remain usable for the icons and
        // thumbnails set next.
        versionModel_->appendRow(row);
        // The creator's picture goes into two cells because the views differ: the compact one
        // shows the summary column, the full one the creator column.
        for (QStandardItem* item : {summary, creatorCell}) {
            if (creator.isNull())
                item->setIcon(QIcon(versionUnknownUserIcon));
            else
                loadThumbnailToStandardItem(item, creator.thumbnail());
        }
        loadThumbnailToStandardItem(numberCell, version.thumbnail());
    }
    // Comes after the last row, so that the texts of the whole page count towards the widths.
    tableView->resizeColumnsToContents();
    updateControls();
    // The columns were created anew above and start visible, so the compact or full view has to be
    // applied again.
    tableViewFullColumnButtonToggled();
    // Selecting the row runs selectVersion, which remembers its version again; an empty page selects nothing.
    selectRow(currentRow);
}

// The index is in column 0, which stays visible in both views, and the Rows flag widens the
// selection to the whole row. Changing the current row is what triggers selectVersion.
void WidgetKesvImageVersionList::selectRow(int row)
{
    versionSelection_->setCurrentIndex(versionModel_->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Current
                                           | QItemSelectionModel::Rows);
}

// Searches the shown page alone: -1 means the version is not on this page, not that the image
// lacks it.
int WidgetKesvImageVersionList::rowOfVersion(int versionNumber) const
{
    for (int row = 0; row < versionModel_->rowCount(); ++row)
        if (versionModel_->index(row, int(VersionTableColumn::number)).data(versionNumberRole).toInt() == versionNumber)
            return row;
    return -1;
}

void WidgetKesvImageVersionList::updatePageLabel()
{
    // An empty list has no range to show, so its label is written directly.
    if (versions_.totalItems() == 0) {
        label_page->setText(QStringLiteral("0-0 / 0"));
        return;
    }
    // For a page holding items 21 to 40 of 57, the label reads "21-40 / 57".
    const TPageRange range = versions_.shownRange();
    label_page->setText(QStringLiteral("%1 / %2")
                            .arg(QStringLiteral("%1-%2").arg(range.first).arg(range.last))
                            .arg(versions_.totalItems()));
}

// Applies the view mode chosen by the button. It runs on a toggle and also after each refill of
// the table. Column 0 is left out of the loops, so the applied mark shows in both modes.
void WidgetKesvImageVersionList::tableViewFullColumnButtonToggled()
{
    // Hiding everything after column 0 first gives both modes the same start; each then shows just
    // its own columns.
    for (int column = int(VersionTableColumn::latestUpdate); column < int(VersionTableColumn::count); ++column)
        tableView->setColumnHidden(column, true);
    const QList<int> sizes = splitter_lr->sizes();
    int total = 0;
    for (int size : sizes)
        total += size;
    // The compact view. Without three saved sizes, 900 pixels are divided into 200 for the table,
    // 500 for the preview and notes, and 200 for the annotations.
    if (!button_tableViewFullColumn->isChecked()) {
        if (savedSplitterSizes_.size() == 3)
            splitter_lr->setSizes(savedSplitterSizes_);
        else
            splitter_lr->setSizes({versionCompactSidePane, total - 2 * versionCompactSidePane, versionCompactSidePane});
        tableView->setColumnHidden(int(VersionTableColumn::latestUpdate), false);
        return;
    }
    savedSplitterSizes_ = sizes;
    // The table takes the whole width; the preview and annotation panes are collapsed to 0.
    splitter_lr->setSizes({total, 0, 0});
    for (int column = int(VersionTableColumn::number); column < int(VersionTableColumn::count); ++column)
        tableView->setColumnHidden(column, false);
}

// Returns a pointer into the records of versions_, so it is valid only as long as that page is
// held. The commands that hand a version to an apply or delete call therefore give the call a
// copy. Null when no row is current, no page is loaded or the number is not found.
const Kesv::ImageVersion* WidgetKesvImageVersionList::selectedVersion() const
{
    const QModelIndex current = versionSelection_->currentIndex();
    const Kesv::ImageVersionList* versions = versions_.records();
    if (!current.isValid() || current.model() != versionModel_ || !versions)
        return nullptr;
    bool ok = false;
    // The number is taken from the row's number column, whichever cell is current; a text that is
    // not a number ends in null.
    const int number = versionModel_->index(current.row(), int(VersionTableColumn::number))
                           .data(Qt::DisplayRole)
                           .toString()
                           .toInt(&ok);
    if (!ok)
        return nullptr;
    // Matched by number rather than by row index, so the table need not keep the order of the
    // records.
    for (const Kesv::ImageVersion& version : *versions)
        if (version.versionNumber() == number)
            return &version;
    return nullptr;
}

// Compares version numbers with the applied version held by image_. The answer is thus as fresh as
// the last loaded image record, which is why applyVersion reloads the image and not just the list.
bool WidgetKesvImageVersionList::isApplied(const Kesv::ImageVersion& version) const
{
    if (!image_)
        return false;
    const Kesv::ImageVersion& applied = image_->appliedVersion();
    return !applied.isNull() && applied.versionNumber() == version.versionNumber();
}

// Makes the current row's version the one shown: its number is remembered for the next reload, its
// notes are put into the editor and its preview is loaded. The controls are locked meanwhile and
// set at the end by what this version allows.
void WidgetKesvImageVersionList::selectVersion()
{
    disableControls();
    if (const Kesv::ImageVersion* version = selectedVersion()) {
        currentVersionNumber_ = version->versionNumber();
        // Copied first: setting the text runs the notes slots, which read the saved notes.
        const QString comment = version->comment();
        // Set before the text, so the slots run by setPlainText compare with this version's notes
        // and not with those of the previous one.
        savedComment_ = comment;
        text_comment->setPlainText(comment);
        // Read back because the editor can hold a different text: it turns "\r\n" into "\n", and
        // the length limit may have cut the notes. Compared with the stored string, untouched
        // notes would count as edited.
        savedComment_ = text_comment->toPlainText();
        // The slots ran before savedComment_ took its final value, so the button's state is worked
        // out once more.
        enableUpdateVersionComment();
        loadPreview(*version);
    }
    updateControls();
}

void WidgetKesvImageVersionList::disableControls()
{
    // The element type is spelled out because the pointers are of different widget classes, from
    // which the compiler could not deduce a common list type.
    for (QWidget* control : std::initializer_list<QWidget*>{
             button_reload, button_firstPage, button_prevPage, button_nextPage, button_lastPage, button_applyVersion,
             button_updateVersionComment, button_removeVersion, button_appendLocalFile, button_tableViewFullColumn,
             button_annotationVisible, text_comment, tableView, widget_preview, widget_annotationDetail, button_open,
             button_close})
        control->setEnabled(false);
}

// Enables the controls according to the selected version, the user's role on the image and the
// state of the version. The commands test parts of the same rules again, so a change here may need
// one there too. Returns the selected version, or null without one.
const Kesv::ImageVersion* WidgetKesvImageVersionList::updateControls()
{
    const Kesv::ImageVersion* version = selectedVersion();
    // Without a version or an image there is nothing to decide by, and the controls keep the state
    // they have.
    if (!version || !image_)
        return version;
    const auto atLeast = [this](Kesv::PermissionRole role) { return image_->hasPermission(role); };
    const bool applied = isApplied(*version);
    const bool files = version->filesLoaded();
    button_reload->setEnabled(true);
    enablePageButtons(versions_, pageButtons());
    // Applying takes a moderator and a version that is ready and not yet applied; applyVersion
    // repeats the last two tests.
    button_applyVersion->setEnabled(atLeast(Kesv::PermissionRole::moderator) && !applied && version->isReady());
    button_appendLocalFile->setEnabled(atLeast(Kesv::PermissionRole::writer));
    // The notes button has its own rule, which depends on the text, so it is not decided here.
    enableUpdateVersionComment();
    // The applied version cannot be removed, whatever the role: another one has to be applied
    // first.
    button_removeVersion->setEnabled(files && atLeast(Kesv::PermissionRole::moderator) && !applied);
    button_tableViewFullColumn->setEnabled(true);
    button_annotationVisible->setEnabled(atLeast(Kesv::PermissionRole::reader));
    text_comment->setEnabled(atLeast(Kesv::PermissionRole::writer));
    for (QWidget* control :
         std::initializer_list<QWidget*>{tableView, widget_preview, widget_annotationDetail, button_close})
        control->setEnabled(true);
    // Opening takes the writer role, and the version's files must be loaded; the reference button
    // follows the same rule.
    button_open->setEnabled(atLeast(Kesv::PermissionRole::writer) && files);
    button_openAsReference->setEnabled(atLeast(Kesv::PermissionRole::writer) && files);
    return version;
}

void WidgetKesvImageVersionList::openVersion()
{
    emit openVersionClicked();
}

void WidgetKesvImageVersionList::onCloseButtonClicked()
{
    emit closeButtonClicked();
}

void WidgetKesvImageVersionList::openAsReference()
{
    // Set before the signal, so that a slot run by it already sees the choice.
    openAsReferenceChosen_ = true;
    // The guarded pointer is null once the panel has been destroyed. The command runs just for a
    // hidden panel, and before the signal, so the panel has been asked to show when the receivers
    // act.
    if (referencePanel_.panel && referencePanel_.panel->isHidden() && referencePanel_.show)
        referencePanel_.show();
    emit openAsReferenceClicked();
}

// Makes the selected version the image's applied one. The call works on a copy, which stays valid
// if the page is replaced while the dialog runs. Any result other than 1 leaves the list as it is.
void WidgetKesvImageVersionList::applyVersion()
{
    const Kesv::ImageVersion* selected = selectedVersion();
    if (!selected || !selected->isReady() || isApplied(*selected))
        return;
    Kesv::ImageVersion version = *selected;
    KesvImageVersionApplyProxy proxy(&version);
    if (proxy.runProxyWithDialog(AppContext::instance().artworkInfoText(int(VersionListText::applying))) != 1)
        return;
    // Remembered so that the refilled table selects the version just applied.
    currentVersionNumber_ = version.versionNumber();
    // The image itself is loaded again, since isApplied reads the applied version from image_.
    loadImage();
}

// Deletes the selected version after the user has confirmed. The applied version is refused here
// as well as by the button's state.
void WidgetKesvImageVersionList::removeVersion()
{
    const Kesv::ImageVersion* selected = selectedVersion();
    if (!selected || isApplied(*selected))
        return;
    const AppContext& context = AppContext::instance();
    QMessageBox box(QMessageBox::Information, QString(), context.cloudGalleryText(int(VersionListText::reallyRemove)),
                    QMessageBox::Ok | QMessageBox::Cancel, this);
    box.setInformativeText(context.cloudGalleryText(int(VersionListText::cannotUndo)));
    // Cancel is the default, so pressing Enter by reflex does not delete.
    box.setDefaultButton(QMessageBox::Cancel);
    if (runCloudBox(box) != QMessageBox::Ok)
        return;
    Kesv::ImageVersion version = *selected;
    KesvResourceDeleteProxy proxy(&version);
    if (proxy.runProxyWithDialog(context.cloudGalleryText(int(VersionListText::deleting))) != 1)
        return;
    // Reloading the list is enough: the removed version was not the applied one, so image_ still
    // holds the right applied version. The remembered number is no longer found, and the first row
    // is selected.
    loadImageVersionList();
}

// Sends the edited notes of the selected version. Unlike applying and removing, it works on the
// record in the list itself, not on a copy.
void WidgetKesvImageVersionList::updateVersionComment()
{
    const Kesv::ImageVersion* selected = selectedVersion();
    if (!selected)
        return;
    // The record in the list takes the new notes before the call, so that a failed call leaves them to
    // send again.
    Kesv::ImageVersion* version = nullptr;
    // selectedVersion hands out a const pointer. This loop finds the same record by its address,
    // this time writable; it is there because the pointer came from the same list.
    for (Kesv::ImageVersion& listed : *versions_.records())
        if (&listed == selected)
            version = &listed;
    version->setComment(text_comment->toPlainText());
    KesvImageVersionUpdateCommentProxy proxy(version);
    // savedComment_ changes on success alone. After a failure the text still differs from it, so
    // the button stays enabled for another try.
    if (proxy.runProxyWithDialog(AppContext::instance().cloudGalleryText(int(VersionListText::updating))) == 1)
        savedComment_ = text_comment->toPlainText();
    enableUpdateVersionComment();
}

// The one place that decides whether the notes can be sent: a loaded image, the writer role and a
// text that differs from savedComment_. It runs on each change of the text and again whenever the
// selection or the saved notes change. The test of image_ comes first because the others use it.
void WidgetKesvImageVersionList::enableUpdateVersionComment()
{
    button_updateVersionComment->setEnabled(image_ && image_->isLoaded()
                                            && image_->hasPermission(Kesv::PermissionRole::writer)
                                            && text_comment->toPlainText() != savedComment_);
}

// Runs on a change of the text, not on a click, and holds the notes to maxCommentLength. If a
// paste makes the text 5 characters too long, the last 5 characters of the whole text go, wherever
// the paste was made.
void WidgetKesvImageVersionList::onUpdateVersionCommentClicked()
{
    const QString text = text_comment->toPlainText();
    if (text.size() <= maxCommentLength)
        return;
    // Setting the text fires textChanged again and runs this slot a second time; that nested run
    // finds the length within the limit and returns, which ends the recursion.
    text_comment->setPlainText(text.left(maxCommentLength));
    // setPlainText puts the cursor at the start, so it is moved to the end for the user to go on
    // typing.
    text_comment->moveCursor(QTextCursor::End);
}

// Starts the command that appends a document from disk. An uploader set on the widget takes
// precedence over the review host's; with neither, the command is given a null one.
void WidgetKesvImageVersionList::appendLocalFile()
{
    if (!image_)
        return;
    DialogVersionCreateBackgroundManager* uploader = versionUploader_;
    const IHostReview* host = windowServices().review;
    if (!uploader && host)
        uploader = host->backgroundVersionManager();
    // A wait still showing ends here: one new version is waited for at a time.
    localAppend_ = std::make_unique<VersionLocalAppend>(*image_, uploader, this);
    // Connected before run, so the signal has its receiver by the time a wait can begin.
    connect(localAppend_.get(), &VersionLocalAppend::versionArrived, this, [this] {
        // No listed version has the number -1, so the reload selects the first row instead of
        // returning to the version selected before.
        currentVersionNumber_ = -1;
        loadImage();
    });
    // The result is not needed: refusals show their own boxes, and a wait that began reports
    // through versionArrived.
    localAppend_->run();
}

// The tooltip of the summary cell, in three lines: picture size, resolution and byte size; the
// creator; the local time of creation. This keeps those facts within reach in the compact view,
// where their columns are hidden. A null version gives an empty text.
QString WidgetKesvImageVersionList::versionSummaryText(const Kesv::ImageVersion& version)
{
    if (version.isNull())
        return {};
    const AppContext& context = AppContext::instance();
    const Kesv::ImageFile& source = version.sourceFile();
    const Kesv::User& creator = version.createdBy();
    // The creator's name is filled in by a two-argument arg, so a name containing "%1" or "%2" is
    // shown as it stands.
    return QStringList{
        QStringLiteral("%1 %2 x %3 %4dpi %5")
            .arg(context.artworkInfoText(int(VersionListText::imageInfo)))
            .arg(source.width())
            .arg(source.height())
            .arg(source.dpi())
            .arg(byteSizeText(quint64(std::max<qint64>(source.size(), 0)))),
        QStringLiteral("%1: %2").arg(context.cloudGalleryText(int(VersionListText::updatedBy)),
                                     creator.isNull() ? context.cloudGalleryText(int(VersionListText::unknownUser))
                                                      : creator.name()),
        QStringLiteral("%1: %2").arg(context.artworkInfoText(int(VersionListText::latestUpdate)),
                                     version.createdAt().toLocalTime().toString(versionTimeFormat)),
    }
        .join(QLatin1Char('\n'));
}
