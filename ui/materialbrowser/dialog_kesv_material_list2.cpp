/*
 * Browses the cloud service's published materials, previews one and hands its file over by signal.
 * A change of filter, order or page leads to fetchMaterialList, which locks the controls; the page
 * that arrives is moved into lists_, fills the model and unlocks them. A click on a card shows its
 * cached detail or fetches it, and the paste and stock buttons then download the previewed file.
 * Cards, cache and preview hold plain pointers to materials owned by lists_, so pruneLists decides
 * which lists may go. Replies come later than their requests, so what a reply needs is copied or
 * captured when its call starts.
 */
#include "ui/materialbrowser/dialog_kesv_material_list2.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>
#include <utility>

#include "app/app_context.h"
#include "ui/kesv/bounded_picture.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_annotation_list_proxies.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_call.h"
#include "ui/kesv/kesv_file_download_proxy.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/materialbrowser/preview_graphics_view.h"
#include "ui/materialbrowser/published_material_item.h"

namespace {

// Account catalog ids.
enum AccountText : int {
    browserWindowTitleText = 3005,
    fitText = 3006,
    largeText = 3007,
    mediumText = 3008,
    smallText = 3009,
    customSizeText = 3010,
    officialText = 3011,
    usableText = 3012,
    detailText = 3013,
    lpiText = 3016,
    densityText = 3017,
    pasteText = 3014,
    stockText = 3015,
    searchText = 3018,
    previewText = 3019,
    publishedAtText = 3002,
    publisherText = 3003,
    signUpText = 0,
    loginText = 1,
    signupNoticeText = 8101,
};
// Cloud gallery catalog ids.
enum GalleryText : int {
    firstPageText = 2,
    prevPageText = 3,
    nextPageText = 4,
    lastPageText = 5,
    teamText = 1001,
    browserTitleText = 1002,
    browserDescriptionText = 1004,
    firstOrderingText = 3000,
};
// Artwork information catalog ids.
enum ArtworkText : int {
    browserDpiText = 1054,
    browserHeightText = 1055,
    fileSizeText = 1056,
    browserWidthText = 1057
};
// General message catalog id: what the sign-up notice says needs a login.
constexpr int materialsText = 1103;
// Comic-material catalog ids of the type buttons.
enum MaterialText : int { tileText = 10, toneText = 11, itemText = 12, zuvoText = 13, orletText = 14 };

constexpr int dialogMargin = 5;
constexpr int placementOffset = 30;
constexpr int listSpacing = 4;
constexpr QSize initialGridSize(132, 192);
// The combo boxes of the detail values take 1 to 100.
constexpr int detailMax = 100;
// The usability of a material only signed-in users may use.
constexpr int authenticatedUsability = 2;

// Every part of the form carries its form name, the handle that styles, tests and accessibility tools
// find it by.
template <typename Part>
Part* named(Part* part, const char* name)
{
    // Returns the part with its own type, so that a part can be created, named and stored in one
    // expression.
    part->setObjectName(QLatin1String(name));
    return part;
}

// Makes the button checkable but not exclusive. Those that exclude each other are put into a
// QButtonGroup by the caller; official, usable and detail are in none and switch on their own.
QToolButton* toggleButton(QWidget* parent, const char* name, const QString& text, const char* icon)
{
    auto* button = named(new QToolButton(parent), name);
    button->setText(text);
    button->setCheckable(true);
    button->setIcon(QIcon(QLatin1String(icon)));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

QToolButton* pageButton(QWidget* parent, const char* name, const char* icon, const QString& tip)
{
    auto* button = named(new QToolButton(parent), name);
    button->setIcon(QIcon(QLatin1String(icon)));
    button->setToolTip(tip);
    return button;
}

} // namespace

DialogKesvMaterialList2::DialogKesvMaterialList2(QWidget* parent, bool showPartnerButtons) : QDialog(parent)
{
    // Has to come first: the two calls after it work on widgets that it creates.
    buildForm(showPartnerButtons);
    updatePasteStockEnabled();
    disableControls();
    // The filter is read when the query is made, not when a button is pressed, so the query
    // carries the state of that moment. The condition texts are remembered with it, and
    // onConditionsTextBoxEditingFinished compares against them later.
    state_.pages().setQuery([this] {
        std::unique_ptr<Kesv::MaterialList> query = state_.newQuery(filter());
        state_.rememberConditions(conditionTexts());
        return query;
    });
    connect(&state_.pages(), &KesvPagedList::pageShown, this, &DialogKesvMaterialList2::onMaterialPageShown);
    connect(&state_.pages(), &KesvPagedList::failed, this,
            [](const KesvApiError& error) { error.showApiError(false); });
}

DialogKesvMaterialList2::~DialogKesvMaterialList2()
{
    // The calls go before the lists and files they fill, and report nothing to a dialog going away.
    state_.pages().cancel();
    // Holds plain pointers to materials owned by their lists, so clearing it frees nothing.
    fetching_.clear();
    for (KesvApiProxy* call : findChildren<KesvApiProxy*>(Qt::FindDirectChildrenOnly)) {
        disconnect(call, nullptr, this, nullptr);
        delete call;
    }
    // The controls go after this part of the dialog: what they signal while they go (a text box losing
    // its focus) must not reach it.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
}

void DialogKesvMaterialList2::buildForm(bool showPartnerButtons)
{
    const AppContext& context = AppContext::instance();
    setObjectName(QStringLiteral("DialogKesvMaterialList2"));
    setWindowModality(Qt::ApplicationModal);
    setModal(true);
    AppContext::removeHelpButton(this);
    setWindowTitle(context.accountText(browserWindowTitleText));
    resize(900, 600);

    // The builders set the member pointers that the layout below arranges, so all of them must
    // have run before it.
    QWidget* filters = buildFilters(showPartnerButtons);
    buildSignupRow();
    buildNavigation();
    buildList();
    buildPreview();

    button_paste = new QPushButton(context.accountText(pasteText), this);
    button_stock = new QPushButton(context.accountText(stockText), this);
    button_paste->setIcon(QIcon(QStringLiteral(":/images/cloud_material_paste.png")));
    button_stock->setIcon(QIcon(QStringLiteral(":/images/cloud_material_stock.png")));
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Close, this);
    named(button_paste, "button_paste");
    named(button_stock, "button_stock");
    named(buttonBox, "buttonBox");
    auto* buttonRow = named(new QWidget(this), "widget_buttons");
    auto* buttons = named(new QHBoxLayout(buttonRow), "layout_buttons");
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(button_paste);
    buttons->addWidget(button_stock);
    buttons->addWidget(buttonBox);

    auto* layout = named(new QVBoxLayout(this), "layout_dialog");
    layout->setContentsMargins(dialogMargin, dialogMargin, dialogMargin, dialogMargin);
    layout->addWidget(filters);
    layout->addWidget(widget_signup);
    layout->addWidget(widget_navigation);
    // The list and the preview have equal stretch and share the free height; while the preview is
    // hidden the list has all of it.
    layout->addWidget(listView, 1);
    layout->addWidget(group_preview, 1);
    layout->addWidget(buttonRow);

    // Closing keeps the dialog's own calls running: a download under way still hands its file over.
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The dialog listens to its own signals. Being connected during construction, these slots run
    // before those that others connect later, which therefore find the view already filled.
    connect(this, &DialogKesvMaterialList2::materialListFetched, this,
            &DialogKesvMaterialList2::setPublishedMaterialListView);
    connect(this, &DialogKesvMaterialList2::materialFetched, this, &DialogKesvMaterialList2::setPreview);
}

QWidget* DialogKesvMaterialList2::buildFilters(bool showPartnerButtons)
{
    // The type and size row, the rows its custom size and detail buttons open, the team and search row.
    auto* filters = named(new QWidget(this), "widget_filters");
    // The order of these three calls matters. buildConditionRows connects to the custom size and
    // detail buttons made here, and buildTeamAndTextRow must add its search box to conditionEdits
    // after the range boxes, because filter() reads the first entries of that list as the size
    // bounds.
    buildTypeAndSizeRow(showPartnerButtons);
    buildConditionRows();
    QWidget* teamAndText = buildTeamAndTextRow();
    auto* layout = named(new QVBoxLayout(filters), "layout_filters");
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* row : {widget_filterBasic, widget_filterCustomSize, widget_filterDetail, teamAndText}) {
        row->setParent(filters);
        layout->addWidget(row);
    }
    return filters;
}

void DialogKesvMaterialList2::buildTypeAndSizeRow(bool showPartnerButtons)
{
    const AppContext& context = AppContext::instance();
    widget_filterBasic = named(new QWidget(this), "widget_filterBasic");
    auto* types = named(new QWidget(widget_filterBasic), "widget_filterType");
    button_zuvoItem =
        toggleButton(types, "button_zuvoItem", context.comicMaterialText(zuvoText), ":/images/material_zuvoitem.png");
    button_orletItem = toggleButton(types, "button_orletItem", context.comicMaterialText(orletText),
                                    ":/images/material_orletitem@4x.png");
    button_tile = toggleButton(types, "button_tile", context.comicMaterialText(tileText), ":/images/material_tile.png");
    button_tone = toggleButton(types, "button_tone", context.comicMaterialText(toneText), ":/images/material_tone.png");
    button_item = toggleButton(types, "button_item", context.comicMaterialText(itemText), ":/images/material_item.png");
    // Tile is the type of the first fetch unless setTypeFilterButtonChecked picks another one
    // before it.
    button_tile->setChecked(true);
    typeGroup_ = named(new QButtonGroup(this), "buttonGroup_type");
    // The group makes the five types exclusive. The partner buttons belong to it even when they
    // are hidden below, so setTypeFilterButtonChecked can still check one of them.
    for (QToolButton* button : {button_tone, button_tile, button_item, button_zuvoItem, button_orletItem})
        typeGroup_->addButton(button);
    if (!showPartnerButtons) {
        button_zuvoItem->hide();
        button_orletItem->hide();
    }
    auto* typeLayout = named(new QHBoxLayout(types), "layoutFilterType");
    typeLayout->setContentsMargins(0, 0, 0, 0);
    typeLayout->setSpacing(0);
    for (QToolButton* button : {button_zuvoItem, button_orletItem, button_tile, button_tone, button_item})
        typeLayout->addWidget(button);

    auto* sizes = named(new QWidget(widget_filterBasic), "widget_size");
    button_fit =
        toggleButton(sizes, "button_fit", context.accountText(fitText), ":/images/cloud_material_size_fit.png");
    button_large =
        toggleButton(sizes, "button_large", context.accountText(largeText), ":/images/cloud_material_size_large.png");
    button_medium = toggleButton(sizes, "button_medium", context.accountText(mediumText),
                                 ":/images/cloud_material_size_medium.png");
    button_small =
        toggleButton(sizes, "button_small", context.accountText(smallText), ":/images/cloud_material_size_small.png");
    button_customSize = toggleButton(sizes, "button_customSize", context.accountText(customSizeText),
                                     ":/images/cloud_material_size_custom.png");
    auto* sizeGroup = named(new QButtonGroup(this), "buttonGroup_size");
    auto* sizeLayout = named(new QHBoxLayout(sizes), "layout_size");
    sizeLayout->setContentsMargins(0, 0, 0, 0);
    sizeLayout->setSpacing(0);
    for (QToolButton* button : {button_fit, button_large, button_medium, button_small, button_customSize}) {
        sizeGroup->addButton(button);
        sizeLayout->addWidget(button);
    }
    // Fit is the starting size, so the first query depends on the canvas resolution that filter()
    // asks for.
    button_fit->setChecked(true);
    button_medium->hide();

    button_official = toggleButton(widget_filterBasic, "button_official", context.accountText(officialText),
                                   ":/images/cloud_material_official.png");
    // Checked and then hidden: the filter starts with official set, and the user is shown no
    // button to change it.
    button_official->setChecked(true);
    button_official->hide();
    button_usable = toggleButton(widget_filterBasic, "button_usable", context.accountText(usableText),
                                 ":/images/cloud_material_usable.png");
    button_detail = toggleButton(widget_filterBasic, "button_detail", context.accountText(detailText),
                                 ":/images/cloud_material_detail.png");
    auto* basic = named(new QHBoxLayout(widget_filterBasic), "layout_filterBasic");
    basic->setContentsMargins(0, 0, 0, 0);
    basic->addWidget(types);
    basic->addWidget(sizes);
    basic->addSpacerItem(new QSpacerItem(12, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    for (QToolButton* button : {button_official, button_usable, button_detail})
        basic->addWidget(button);
}

void DialogKesvMaterialList2::buildConditionRows()
{
    const AppContext& context = AppContext::instance();
    // The exact ranges: width, height and resolution, each "min 〜 max".
    widget_filterCustomSize = named(new QWidget(this), "widget_filterCustomSize");
    auto* custom = named(new QHBoxLayout(widget_filterCustomSize), "layout_filterCustomSize");
    custom->setContentsMargins(0, 0, 0, 0);
    // Each range builds its object names from one word. For Dpi these are widget_filterDpi,
    // label_dpi, text_dpiMin, label_dpiRange and text_dpiMax.
    for (auto [label, name] : {std::pair{int(browserWidthText), QStringLiteral("Width")},
                               std::pair{int(browserHeightText), QStringLiteral("Height")},
                               std::pair{int(browserDpiText), QStringLiteral("Dpi")}}) {
        const QString lower = name.left(1).toLower() + name.mid(1);
        auto* range = new QWidget(widget_filterCustomSize);
        range->setObjectName(QStringLiteral("widget_filter") + name);
        auto* rangeLayout = new QHBoxLayout(range);
        rangeLayout->setObjectName(QStringLiteral("layout_filter") + name);
        rangeLayout->setContentsMargins(0, 0, 0, 0);
        auto* caption = new QLabel(context.artworkInfoText(label), range);
        caption->setObjectName(QStringLiteral("label_") + lower);
        rangeLayout->addWidget(caption);
        for (const QString& end : {QStringLiteral("Min"), QStringLiteral("Max")}) {
            auto* edit = new QLineEdit(range);
            edit->setObjectName(QStringLiteral("text_") + lower + end);
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The order of appending is a contract: minimum then maximum of width, height and
            // resolution take the positions 0 to 5, and filter() copies them into sizeBounds by
            // position.
            conditionEdits.append(edit);
            rangeLayout->addWidget(edit);
            if (end == QStringLiteral("Min")) {
                auto* between = new QLabel(QStringLiteral("\u301C"), range);
                between->setObjectName(QStringLiteral("label_") + lower + QStringLiteral("Range"));
                rangeLayout->addWidget(between);
            }
        }
        custom->addWidget(range);
    }
    // Matches the button's unchecked start; from here on the toggled signal keeps the row and the
    // button in step.
    widget_filterCustomSize->setVisible(false);
    connect(button_customSize, &QToolButton::toggled, widget_filterCustomSize, &QWidget::setVisible);
    widget_filterDetail = named(new QWidget(this), "widget_filterDetail");
    auto* detail = named(new QHBoxLayout(widget_filterDetail), "layout_filterDetail");
    detail->setContentsMargins(0, 0, 0, 0);
    auto* tone = named(new QWidget(widget_filterDetail), "widget_filterTone");
    auto* toneLayout = named(new QHBoxLayout(tone), "layout_filterTone");
    toneLayout->setContentsMargins(0, 0, 0, 0);
    detail->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    detail->addWidget(tone);
    // One validator, owned by the dialog, serves both combo boxes. A validator acts on the line
    // edit of a combo box, so setEditable has to come before setValidator in the loop.
    auto* detailValidator = new QIntValidator(1, detailMax, this);
    // Each entry carries the address of the member to fill, so the loop leaves the new boxes in
    // combo_lpi and combo_density.
    for (auto [label, combo, name] :
         {std::tuple{int(lpiText), &combo_lpi, "lpi"}, std::tuple{int(densityText), &combo_density, "density"}}) {
        auto* caption = new QLabel(context.accountText(label), tone);
        caption->setObjectName(QStringLiteral("label_") + QLatin1String(name));
        toneLayout->addWidget(caption);
        *combo = new QComboBox(tone);
        (*combo)->setObjectName(QStringLiteral("combo_") + QLatin1String(name));
        (*combo)->setEditable(true);
        (*combo)->addItem(QString());
        // Offers 10 to 90 in steps of ten after an empty first entry. The other values from 1 to
        // 100 can be typed.
        for (int value = 10; value < detailMax; value += 10)
            (*combo)->addItem(QString::number(value));
        (*combo)->setValidator(detailValidator);
        toneLayout->addWidget(*combo);
    }
    widget_filterDetail->setVisible(false);
    connect(button_detail, &QToolButton::toggled, widget_filterDetail, &QWidget::setVisible);
}

QWidget* DialogKesvMaterialList2::buildTeamAndTextRow()
{
    const AppContext& context = AppContext::instance();
    auto* row = named(new QWidget(this), "widget_filterBasic2");
    widget_filterTeam = named(new QWidget(row), "widget_filterTeam");
    auto* teamLayout = named(new QHBoxLayout(widget_filterTeam), "layout_filterTeam");
    teamLayout->setContentsMargins(0, 0, 0, 0);
    teamLayout->addWidget(named(new QLabel(context.cloudGalleryText(teamText), widget_filterTeam), "label_team"));
    combo_team = named(new QComboBox(widget_filterTeam), "combo_team");
    combo_team->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    teamLayout->addWidget(combo_team);
    button_reloadTeam = named(new QToolButton(widget_filterTeam), "button_reloadTeam");
    button_reloadTeam->setIcon(QIcon(QStringLiteral(":/images/icons_reload.png")));
    button_reloadTeam->setText(QStringLiteral("..."));
    teamLayout->addWidget(button_reloadTeam);
    // Starts out hidden, and the search box then has the whole row to itself.
    widget_filterTeam->hide();

    auto* textRow = named(new QWidget(row), "widget_filterText");
    auto* textLayout = named(new QHBoxLayout(textRow), "layout_filterText");
    textLayout->setContentsMargins(0, 0, 0, 0);
    textLayout->addWidget(named(new QLabel(context.accountText(searchText), textRow), "label_filterText"));
    text_filterText = named(new QLineEdit(textRow), "text_filterText");
    textLayout->addWidget(text_filterText);
    // Goes in after the six range boxes and so becomes the seventh entry. It counts as a condition
    // text, but filter() reads it as the keyword through its own member.
    conditionEdits.append(text_filterText);

    auto* layout = named(new QHBoxLayout(row), "layout_filterBasic2");
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(widget_filterTeam, 2);
    layout->addWidget(textRow, 3);
    return row;
}

void DialogKesvMaterialList2::buildSignupRow()
{
    const AppContext& context = AppContext::instance();
    widget_signup = named(new QWidget(this), "widget_signup");
    auto* label =
        named(new QLabel(context.accountText(signupNoticeText).arg(context.messageText(materialsText)), widget_signup),
              "label_signup");
    QFont font = label->font();
    font.setPointSize(12);
    label->setFont(font);
    auto* layout = named(new QHBoxLayout(widget_signup), "layout_signup");
    layout->setSpacing(5);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addWidget(label);
    // No member keeps these two buttons; the object name given here is the way to find them again.
    // The colour fills both places of the %1 marker in the style sheet, background and border.
    for (auto [name, text, colour] : {std::tuple{"button_signup", int(signUpText), "252,110,33"},
                                      std::tuple{"button_login", int(loginText), "38, 168, 219"}}) {
        auto* button = named(new QPushButton(context.accountText(text), widget_signup), name);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("background-color: rgb(%1);\nborder-color: rgb(%1);\nborder-style: "
                                             "solid;\nborder-radius: 4px;\nborder-width:2px;\npadding: 3px "
                                             "5px;\ncolor: white;\n")
                                  .arg(QLatin1String(colour)));
        layout->addWidget(button);
    }
    layout->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    widget_signup->hide();
}

void DialogKesvMaterialList2::buildNavigation()
{
    const AppContext& context = AppContext::instance();
    widget_navigation = named(new QWidget(this), "widget_navigation");
    button_firstPage = pageButton(widget_navigation, "button_firstPage", ":/images/icons_gotop.png",
                                  context.cloudGalleryText(firstPageText));
    button_prevPage = pageButton(widget_navigation, "button_prevPage", ":/images/icons_goback.png",
                                 context.cloudGalleryText(prevPageText));
    button_nextPage = pageButton(widget_navigation, "button_nextPage", ":/images/icons_gonext.png",
                                 context.cloudGalleryText(nextPageText));
    button_lastPage = pageButton(widget_navigation, "button_lastPage", ":/images/icons_goend.png",
                                 context.cloudGalleryText(lastPageText));
    label_page = named(new QLabel(QStringLiteral("?-?/?"), widget_navigation), "label_page");
    combo_ordering = named(new QComboBox(widget_navigation), "combo_ordering");
    // Orderings count from 1 and their texts from firstOrderingText, so ordering 1 uses text 3000
    // and ordering 2 uses 3001. The ordering itself is stored as item data, so its value need not
    // equal the row.
    for (int ordering : Kesv::MaterialList::materialOrderings())
        combo_ordering->addItem(context.cloudGalleryText(firstOrderingText + ordering - 1), ordering);
    combo_ordering->setCurrentIndex(0);
    // Set by hand because the combo box is not connected until connectFilters runs; without it the
    // state would not know the ordering that row 0 shows.
    state_.setOrdering(Kesv::MaterialList::materialOrderings().first());
    auto* navigation = named(new QHBoxLayout(widget_navigation), "layout_navigation");
    navigation->setContentsMargins(0, 0, 0, 0);
    navigation->addWidget(button_firstPage);
    navigation->addWidget(button_prevPage);
    navigation->addWidget(label_page);
    navigation->addWidget(button_nextPage);
    navigation->addWidget(button_lastPage);
    navigation->addStretch(1);
    navigation->addWidget(combo_ordering);
    // pageButtons() copies the four pointers, so the buttons must exist before this call.
    connectPageButtons(state_.pages(), pageButtons(), [this](PageStep step) { onPageStep(step); });
}

void DialogKesvMaterialList2::buildList()
{
    listView = named(new QListView(this), "listView");
    listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listView->setIconSize(QSize(KesvPublishedMaterialItem2::iconSide, KesvPublishedMaterialItem2::iconSide));
    listView->setTextElideMode(Qt::ElideMiddle);
    listView->setMovement(QListView::Static);
    listView->setSpacing(listSpacing);
    listView->setViewMode(QListView::IconMode);
    listView->setResizeMode(QListView::Adjust);
    // Lets the view measure one card and use that size for all of them, which holds only while the
    // cards are equally large.
    listView->setUniformItemSizes(true);
    listView->setWordWrap(true);
    // The first layout uses the form's grid; every resize and late thumbnail clears it (relayoutList).
    listView->setGridSize(initialGridSize);
    listView->setItemDelegate(new PublishedMaterialItemDelegate(this));
    model_ = new QStandardItemModel(this);
    listView->setModel(model_);
    // The slot takes no index and reads the view's current index instead.
    connect(listView, &QListView::clicked, this, &DialogKesvMaterialList2::on_listView_clicked);
}

void DialogKesvMaterialList2::buildPreview()
{
    const AppContext& context = AppContext::instance();
    group_preview = named(new QGroupBox(context.accountText(previewText), this), "group_preview");
    auto* picture = named(new QWidget(group_preview), "widget_preview");
    picture->setMinimumSize(KesvPublishedMaterialItem2::iconSide, KesvPublishedMaterialItem2::iconSide);
    previewView = new PreviewGraphicsView(picture);
    auto* pictureLayout = new QHBoxLayout(picture);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    pictureLayout->addWidget(previewView);

    // Publisher and title on the left, size and date on the right, the description below both.
    auto* info = named(new QWidget(group_preview), "widget_imageInfo");
    auto* inner = named(new QWidget(info), "widget_imageInfoInner");
    auto readOnlyEdit = [](QWidget* parent, const char* name) {
        auto* edit = named(new QLineEdit(parent), name);
        edit->setReadOnly(true);
        return edit;
    };
    // Builds one column of captions and read-only fields. Each row brings the address of the
    // member that is to hold its field, so the call itself fills text_publisher and the others.
    auto fieldColumn = [&](const char* widgetName, const char* layoutName,
                           std::initializer_list<std::tuple<QString, const char*, QLineEdit**, const char*>> rows) {
        auto* column = named(new QWidget(inner), widgetName);
        auto* form = named(new QFormLayout(column), layoutName);
        form->setContentsMargins(0, 0, 0, 0);
        form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
        for (const auto& [caption, labelName, edit, editName] : rows) {
            *edit = readOnlyEdit(column, editName);
            form->addRow(named(new QLabel(caption, column), labelName), *edit);
        }
        return column;
    };
    QWidget* left =
        fieldColumn("widget_imageInfoInnerLeft", "layout_imageInfoInnerLeft",
                    {{context.accountText(publisherText), "label_publisher", &text_publisher, "text_publisher"},
                     {context.cloudGalleryText(browserTitleText), "label_title", &text_title, "text_title"}});
    QWidget* right = fieldColumn("widget_imageInfoInnerRight", "layout_imageInfoInnerRight",
                                 {{context.artworkInfoText(fileSizeText), "label_size", &text_size, "text_size"},
                                  {context.accountText(publishedAtText), "label_date", &text_date, "text_date"}});
    auto* innerLayout = named(new QHBoxLayout(inner), "layout_imageInfoInner");
    innerLayout->setContentsMargins(0, 0, 0, 0);
    innerLayout->addWidget(left, 3);
    innerLayout->addWidget(right, 2);
    auto* description = named(new QLabel(context.cloudGalleryText(browserDescriptionText), info), "label_description");
    text_description = named(new QPlainTextEdit(info), "text_description");
    text_description->setReadOnly(true);
    auto* infoLayout = named(new QVBoxLayout(info), "layout_imageInfo");
    infoLayout->setContentsMargins(0, 0, 0, 0);
    infoLayout->addWidget(inner);
    infoLayout->addWidget(description);
    infoLayout->addWidget(text_description);

    auto* previewLayout = named(new QHBoxLayout(group_preview), "horizontalLayout");
    previewLayout->addWidget(picture, 2);
    previewLayout->addWidget(info, 3);
    // More than looks: updatePasteStockEnabled takes a hidden group to mean that nothing is
    // previewed.
    group_preview->hide();
}

void DialogKesvMaterialList2::connectFilters()
{
    // Once, after the first list is in place: before it nothing of the filter area can start a fetch.
    if (filtersConnected_)
        return;
    filtersConnected_ = true;
    // Uses clicked and not toggled, so a button checked from code, as setTypeFilterButtonChecked
    // does, starts no fetch.
    for (QToolButton* button : {button_tile, button_item, button_tone, button_zuvoItem, button_orletItem})
        connect(button, &QToolButton::clicked, this, &DialogKesvMaterialList2::onMaterialTypeFilterButtonClicked);
    for (QToolButton* button : {button_fit, button_large, button_medium, button_small, button_customSize,
                                button_official, button_usable, button_detail})
        connect(button, &QToolButton::clicked, this, &DialogKesvMaterialList2::fetchMaterialList);
    // This signal comes for typed text as well as for a chosen entry.
    for (QComboBox* combo : {combo_lpi, combo_density})
        connect(combo, &QComboBox::currentTextChanged, this, &DialogKesvMaterialList2::fetchMaterialList);
    // editingFinished comes on Enter and also when a box merely loses the focus, so the slot
    // checks whether a text has changed before it fetches.
    for (QLineEdit* edit : conditionEdits)
        connect(edit, &QLineEdit::editingFinished, this, &DialogKesvMaterialList2::onConditionsTextBoxEditingFinished);
    connect(button_paste, &QPushButton::clicked, this, &DialogKesvMaterialList2::onPasteButtonClicked);
    connect(button_stock, &QPushButton::clicked, this, &DialogKesvMaterialList2::onStockButtonClicked);
    connect(combo_ordering, &QComboBox::currentIndexChanged, this,
            &DialogKesvMaterialList2::onComboOrderingCurrentIndexChanged);
}

int DialogKesvMaterialList2::currentMaterialType() const
{
    if (button_item->isChecked())
        return int(Kesv::MaterialType::item);
    if (button_tile->isChecked())
        return int(Kesv::MaterialType::tile);
    if (button_tone->isChecked())
        return int(Kesv::MaterialType::tone);
    // The partner sets are item lists.
    return int(Kesv::MaterialType::item);
}

// Goes together with currentMaterialType: a partner button gives the item type there, and only
// this value tells it from the plain item button.
Kesv::MaterialList::ZuvoCategory DialogKesvMaterialList2::currentPartnerCategory() const
{
    if (button_zuvoItem->isChecked())
        return Kesv::MaterialList::zuvo;
    if (button_orletItem->isChecked())
        return Kesv::MaterialList::orlet;
    return Kesv::MaterialList::none;
}

void DialogKesvMaterialList2::setControlsEnabled(bool on)
{
    widget_filterBasic->setEnabled(on);
    // Read-only instead of disabled: a disabled box would lose the focus and signal the end of
    // editing, while this one keeps its cursor during a fetch.
    for (QLineEdit* edit : conditionEdits)
        edit->setReadOnly(!on);
    combo_lpi->setEnabled(on);
    combo_density->setEnabled(on);
    widget_navigation->setEnabled(on);
    listView->setEnabled(on);
    group_preview->setEnabled(on);
    // Paste and stock depend on the preview and the canvas, not on the flag passed in.
    updatePasteStockEnabled();
}

void DialogKesvMaterialList2::disableControls()
{
    setControlsEnabled(false);
}

void DialogKesvMaterialList2::enableControls()
{
    setControlsEnabled(true);
}

void DialogKesvMaterialList2::updatePasteStockEnabled()
{
    // isHidden tells whether the group itself was hidden. isVisible would also be false while the
    // dialog is closed, although a material is still previewed.
    const bool previewed = !group_preview->isHidden();
    // canvasDpi_ is a callable that may be unset, so it is tested before it is called. With a
    // resolution of 0 paste stays off while stock is still on offer.
    button_paste->setEnabled(previewed && canvasDpi_ && canvasDpi_() > 0);
    button_stock->setEnabled(previewed);
}

void DialogKesvMaterialList2::setTypeFilterButtonChecked(int type, bool zuvo, bool orlet)
{
    QToolButton* button = nullptr;
    // A partner flag wins over the type, because partner materials have the item type too. A type
    // that matches none of the three leaves the checked button as it is.
    if (zuvo)
        button = button_zuvoItem;
    else if (orlet)
        button = button_orletItem;
    else if (type == int(Kesv::MaterialType::item))
        button = button_item;
    else if (type == int(Kesv::MaterialType::tile))
        button = button_tile;
    else if (type == int(Kesv::MaterialType::tone))
        button = button_tone;
    if (button)
        button->setChecked(true);
}

MaterialListFilter DialogKesvMaterialList2::filter() const
{
    using SizeClass = MaterialListFilter::SizeClass;
    MaterialListFilter filter;
    filter.materialType = currentMaterialType();
    filter.partner = currentPartnerCategory();
    filter.items = button_item->isChecked();
    filter.official = button_official->isChecked();
    filter.usableOnly = button_usable->isChecked();
    filter.keyword = text_filterText->text();
    filter.customSize = button_customSize->isChecked();
    // Works because conditionEdits starts with the range boxes in the order of the bounds. The
    // texts are copied even when the custom size button is off; customSize carries that state
    // separately.
    for (size_t i = 0; i < filter.sizeBounds.size(); ++i)
        filter.sizeBounds[i] = conditionEdits[qsizetype(i)]->text();
    // The size buttons are exclusive, so one branch at most applies. Medium and custom size have
    // none and leave the size class at its default.
    if (button_large->isChecked()) {
        filter.sizeClass = SizeClass::large;
    } else if (button_small->isChecked()) {
        filter.sizeClass = SizeClass::small;
    } else if (button_fit->isChecked()) {
        filter.sizeClass = SizeClass::fit;
        // Asked for only when fitting to the canvas; without a canvas callable it is 0.
        filter.canvasDpi = canvasDpi_ ? canvasDpi_() : 0;
    }
    filter.detail = button_detail->isChecked();
    filter.density = combo_density->currentText();
    filter.lpi = combo_lpi->currentText();
    return filter;
}

// The texts of the six range boxes and the search box, in the fixed order of conditionEdits. One
// such list is remembered with each query and a later one is compared with it.
QStringList DialogKesvMaterialList2::conditionTexts() const
{
    QStringList texts;
    for (const QLineEdit* edit : conditionEdits)
        texts << edit->text();
    return texts;
}

void DialogKesvMaterialList2::fetchMaterialList()
{
    // Undone by setPublishedMaterialListView once the new page is in the view.
    disableControls();
    // A newer query drops the one still out: only the reply of the latest fetch fills the view.
    state_.pages().refresh();
}

void DialogKesvMaterialList2::onMaterialPageShown()
{
    // Takes the records over from the paged list. From here lists_ keeps the materials alive for
    // the cards, the preview and the detail cache, and it must own them before the signal below
    // makes cards of them.
    lists_.push_back(state_.pages().takeRecords());
    relayoutList();
    emit materialListFetched();
}

PageButtons DialogKesvMaterialList2::pageButtons() const
{
    return {button_firstPage, button_prevPage, button_nextPage, button_lastPage};
}

void DialogKesvMaterialList2::setPublishedMaterialListView()
{
    listView->clearSelection();
    // The old cards go first because they point to materials of earlier lists, which pruneLists
    // further down may free.
    model_->clear();
    Kesv::MaterialList* list = materialList();
    for (int i = 0; i < list->count(); ++i) {
        Kesv::Material* material = list->at(i);
        auto* item = new KesvPublishedMaterialItem2(material);
        if (!material->requesterCanUse()) {
            // Such a card is shown but cannot be chosen. Its login mark is set only where signing
            // in would make the material usable, which the usability value tells.
            item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
            item->setLoginRequired(material->usability() == authenticatedUsability);
        }
        // The card goes into the model before its thumbnail is asked for, since a finished
        // download finds its cards by searching the model.
        model_->appendRow(item);
        loadThumbnail(item, material);
    }
    if (model_->rowCount() > 0)
        listView->scrollTo(model_->index(0, 0), QAbstractItemView::EnsureVisible);
    // The state has to know the new total and page before the label and the page buttons are
    // derived from it.
    state_.showPage(list->totalItems(), list->page());
    label_page->setText(state_.pageLabel());
    enablePageButtons(state_.pages(), pageButtons());
    enableControls();
    // Runs after the model was refilled, so no card points into a list that is dropped here.
    pruneLists();
    clearPreview();
    connectFilters();
}

void DialogKesvMaterialList2::loadThumbnail(QStandardItem* item, Kesv::Material* material)
{
    Kesv::FileBase& thumbnail = material->thumbnail();
    if (thumbnail.isNull() || thumbnail.uuid().isNull())
        return;
    const QUuid uuid = thumbnail.uuid();
    // An icon made earlier is used again, so returning to a page needs no second download of its
    // thumbnails.
    if (const auto known = thumbnailIcons_.constFind(uuid); known != thumbnailIcons_.constEnd()) {
        item->setIcon(*known);
        return;
    }
    // One download per uuid; the cards that show it are found by the uuid when it ends, so a refill in
    // between leaves nothing dangling.
    if (thumbnailDownloads_.contains(uuid))
        return;
    const QString folder = cloudFileCacheFolder(uuid);
    if (folder.isEmpty())
        return;
    // The download writes into a copy, not into the material's own record, because the list that
    // owns the material may be dropped while the download runs. The map holds the copy until the
    // reply takes it out.
    auto file = std::make_shared<Kesv::FileBase>(thumbnail);
    thumbnailDownloads_.insert(uuid, file);
    const auto downloaded = [this, uuid](KesvResultOf<KesvEndpoint::FileDownload> result) {
        // Taken out whether or not the download worked, so a failed thumbnail is asked for again
        // the next time a page shows it.
        const std::shared_ptr<Kesv::FileBase> kept = thumbnailDownloads_.take(uuid);
        if (result && kept)
            onThumbnailDownloaded(*kept);
    };
    // A call that did not start brings no reply, so its entry is removed here; left in the map, it
    // would block later tries for this uuid.
    if (!kesvCall<KesvEndpoint::FileDownload>(this, {file.get(), folder}, downloaded))
        thumbnailDownloads_.remove(uuid);
}

void DialogKesvMaterialList2::onThumbnailDownloaded(const Kesv::FileBase& thumbnail)
{
    const Kesv::FileBase* file = &thumbnail;
    const QUuid uuid = file->uuid();
    if (file->localFilePath().isEmpty())
        return;
    // Remembered apart from the material, because setPreview may meet a record that no longer
    // knows its local file.
    thumbnailFiles_.insert(uuid, file->localFilePath());
    for (int row = 0; row < model_->rowCount(); ++row) {
        // The cast relies on setPublishedMaterialListView, which puts only cards of this class
        // into the model. The search goes on after a match, as several cards can share one
        // thumbnail.
        auto* item = static_cast<KesvPublishedMaterialItem2*>(model_->item(row));
        if (item->material()->thumbnail().uuid() != uuid)
            continue;
        setItemThumbnail(item, file->localFilePath());
    }
    // A card that got its icon late is laid out again with it.
    relayoutList();
}

void DialogKesvMaterialList2::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    relayoutList();
}

void DialogKesvMaterialList2::relayoutList()
{
    // Without the form's first grid the cards flow by their own size and the spacing over the new width.
    listView->setGridSize(QSize());
    listView->resize(listView->size());
    // Places the cards again at once instead of waiting for the view's next scheduled layout, and
    // the repaint shows the result without a delay.
    listView->doItemsLayout();
    listView->viewport()->repaint();
}

void DialogKesvMaterialList2::setItemThumbnail(QStandardItem* item, const QString& localFile)
{
    if (!item || localFile.isEmpty() || item->type() != KesvPublishedMaterialItem2::itemType)
        return;
    auto* card = static_cast<KesvPublishedMaterialItem2*>(item);
    // The type is that of the button checked now, which need not be the one checked when the
    // download began.
    card->setThumbnail(QPixmap::fromImage(readThumbnailPicture(localFile)), KesvPublishedMaterialItem2::iconSide,
                       currentMaterialType());
    // Only a card that really got an icon is remembered. One whose file could not be read stays
    // out of the map, and the next fill tries again.
    if (!card->icon().isNull())
        thumbnailIcons_.insert(card->material()->thumbnail().uuid(), card->icon());
}

void DialogKesvMaterialList2::on_listView_clicked()
{
    QStandardItem* item = model_->itemFromIndex(listView->currentIndex());
    if (!item || item->type() != KesvPublishedMaterialItem2::itemType)
        return;
    Kesv::Material* material = static_cast<KesvPublishedMaterialItem2*>(item)->material();
    // Details are cached under the uuid of the thumbnail, so a material without a thumbnail skips
    // the cache and is fetched at every click.
    const QUuid key = material->thumbnail().uuid();
    if (Kesv::Material* cached = material->thumbnail().isNull() ? nullptr : state_.cachedDetail(key)) {
        // The cached record can belong to an older list than the card that was clicked. Making it
        // the shown material also protects that list in pruneLists.
        shownMaterial_ = cached;
        setPreview(shownMaterial_);
        return;
    }
    if (!material->requesterCanUse())
        return;
    disableControls();
    // Set before the fetch, which reads the material from this member.
    shownMaterial_ = material;
    fetchMaterial();
}

void DialogKesvMaterialList2::fetchMaterial()
{
    if (!shownMaterial_)
        return;
    // Kept in a local and captured by the reply, because another click can change shownMaterial_
    // while the call runs.
    Kesv::Material* material = shownMaterial_;
    // The material stays held by its list while the fetch fills it.
    fetching_.append(material);
    const auto fetched = [this, material](KesvResultOf<KesvEndpoint::ResourceFetch> result) {
        fetching_.removeOne(material);
        if (result)
            onFetchMaterialFinishedEvent(material);
        else
            result.error()->showApiError(false);
    };
    // When the call does not start, the mark and the lock set for it are undone here.
    if (!kesvCall<KesvEndpoint::ResourceFetch>(this, {material}, fetched)) {
        fetching_.removeOne(material);
        enableControls();
    }
}

void DialogKesvMaterialList2::onFetchMaterialFinishedEvent(Kesv::Material* record)
{
    // The same key that on_listView_clicked looks up, read after the fetch has filled the record.
    const QUuid key = record->thumbnail().uuid();
    state_.cacheDetail(key, record);
    emit materialFetched(record);
}

void DialogKesvMaterialList2::pruneLists()
{
    // The materials still in use by plain pointer: the shown one, the one being downloaded, the
    // cached details and those being fetched. The first two may be null, which matches no entry of
    // a list. A new member that points to a material must be added here, or its list can be freed
    // under it.
    QSet<const Kesv::ResourceBase*> held = {shownMaterial_, downloadMaterial_};
    for (Kesv::Material* material : state_.cachedDetails())
        held.insert(material);
    for (const Kesv::Material* material : std::as_const(fetching_))
        held.insert(material);
    // The latest list is the one on show; the one on its way belongs to its fetch.
    const Kesv::MaterialList* latest = materialList();
    // A list stays or goes as a whole. If one detail of page 1 is cached, all of page 1 is kept
    // while page 2 is on show; a page of which nothing is held is freed once another has replaced
    // it.
    std::erase_if(lists_, [&](const std::unique_ptr<Kesv::MaterialList>& list) {
        if (list.get() == latest)
            return false;
        for (int i = 0; i < list->count(); ++i)
            if (held.contains(list->at(i)))
                return false;
        return true;
    });
}

void DialogKesvMaterialList2::setPreview(Kesv::Material* material)
{
    if (!material)
        return;
    text_title->setText(material->title());
    text_description->setPlainText(material->description());
    text_date->setText(material->createdAt().toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    // What the material does not say is cleared, not kept from the last one.
    text_publisher->setText(material->ownerTeamName());
    // A detail's import forgets where the list's thumbnail was written; the downloads remember it.
    QString thumbnailPath = material->thumbnail().localFilePath();
    // Without this fallback a detail opened from the list would be shown without its picture,
    // although the file is on disk.
    if (thumbnailPath.isEmpty())
        thumbnailPath = thumbnailFiles_.value(material->thumbnail().uuid());
    const QImage picture = readThumbnailPicture(thumbnailPath);
    previewView->setImage(picture, currentMaterialType(), material->file().width(), material->file().height());
    if (!material->file().isNull()) {
        text_size->setText(QString::number(material->file().size()));
        // Points into the material and not to a copy, so it is valid only as long as the shown
        // material's list is kept.
        previewFile_ = &material->file();
    } else {
        text_size->clear();
        previewFile_ = nullptr;
    }
    enableControls();
    group_preview->show();
    // A second call is needed: enableControls above has already run this check, but at that moment
    // the group could still be hidden and both buttons would have stayed off.
    updatePasteStockEnabled();
}

void DialogKesvMaterialList2::clearPreview()
{
    group_preview->hide();
    // shownMaterial_ is left as it is; the null here is what keeps downloadMaterialFile from
    // starting without a preview.
    previewFile_ = nullptr;
    for (QLineEdit* edit : {text_publisher, text_date, text_size, text_title})
        edit->clear();
    text_description->clear();
    // Follows the hide above, because both buttons are switched by the group's hidden state.
    updatePasteStockEnabled();
}

void DialogKesvMaterialList2::onPasteButtonClicked()
{
    // Tells the finished download which signal to emit. It is set before the call starts, since
    // the reply has nothing else to tell paste from stock.
    downloadTrigger_ = button_paste;
    // The panel's modal run ends here; the download goes on and hands the file over.
    hide();
    downloadMaterialFile();
}

void DialogKesvMaterialList2::onStockButtonClicked()
{
    // Unlike paste, the dialog stays open, so the user can go on to stock further materials.
    downloadTrigger_ = button_stock;
    downloadMaterialFile();
}

void DialogKesvMaterialList2::downloadMaterialFile()
{
    if (!previewFile_ || !shownMaterial_)
        return;
    const QString folder = cloudFileCacheFolder(previewFile_->uuid());
    if (folder.isEmpty())
        return;
    disableControls();
    // The download fills this copy, so choosing another preview meanwhile does not change the file
    // under way. downloadMaterial_ makes pruneLists keep the material's list until the reply, and
    // the category is noted now because the type buttons may be changed by then.
    downloadFile_ = std::make_unique<Kesv::FileBase>(*previewFile_);
    downloadMaterial_ = shownMaterial_;
    downloadCategory_ = currentPartnerCategory();
    const auto downloaded = [this](KesvResultOf<KesvEndpoint::FileDownload> result) {
        if (result)
            onDownloadMaterialFileFinishedEvent();
        else
            result.error()->showApiError(false);
    };
    // Gives the controls back when no download was started, as no reply will come to do it.
    if (!kesvCall<KesvEndpoint::FileDownload>(this, {downloadFile_.get(), folder}, downloaded))
        enableControls();
}

void DialogKesvMaterialList2::onDownloadMaterialFileFinishedEvent()
{
    // Empty when the download left no local file; then nothing is emitted and the controls are
    // simply unlocked.
    const QString path = downloadFile_ ? downloadFile_->localFilePath() : QString();
    if (!path.isEmpty() && downloadMaterial_) {
        const int type = downloadMaterial_->materialType();
        // Slots on these signals must use the file before they return, because it is removed a few
        // lines further down. A queued connection would find it gone.
        if (downloadTrigger_ == button_paste)
            emit publishedMaterialPaste(path, type, downloadMaterial_, downloadCategory_);
        else if (downloadTrigger_ == button_stock)
            emit publishedMaterialStore(path, type, downloadMaterial_);
        emit materialFileDownloaded();
        // The panel has copied or placed it while the signal was delivered.
        QFile::remove(path);
    }
    enableControls();
}

void DialogKesvMaterialList2::onMaterialTypeFilterButtonClicked()
{
    struct TTypeButton {
        QToolButton* button;
        int type;
        Kesv::MaterialList::ZuvoCategory category;
    };
    // Type and category together name a button: item with none, zuvo or orlet stands for three
    // different ones.
    const TTypeButton buttons[] = {{button_item, int(Kesv::MaterialType::item), Kesv::MaterialList::none},
                                   {button_tile, int(Kesv::MaterialType::tile), Kesv::MaterialList::none},
                                   {button_tone, int(Kesv::MaterialType::tone), Kesv::MaterialList::none},
                                   {button_zuvoItem, int(Kesv::MaterialType::item), Kesv::MaterialList::zuvo},
                                   {button_orletItem, int(Kesv::MaterialType::item), Kesv::MaterialList::orlet}};
    for (const TTypeButton& entry : buttons) {
        if (entry.button->isChecked()) {
            // Sent before the fetch, so listeners learn of the new type before its query goes out.
            emit typeFilterButtonClicked(entry.type, entry.category);
            fetchMaterialList();
            return;
        }
    }
}

void DialogKesvMaterialList2::onComboOrderingCurrentIndexChanged(int index)
{
    // The ordering is stored before the fetch because the query is built from the state.
    state_.setOrdering(combo_ordering->itemData(index).toInt());
    fetchMaterialList();
}

void DialogKesvMaterialList2::onConditionsTextBoxEditingFinished()
{
    // Leaving a text box unchanged ends here. Without the check, each move of the focus from box
    // to box would load the list again.
    if (!state_.conditionsChanged(conditionTexts()))
        return;
    fetchMaterialList();
}

void DialogKesvMaterialList2::onPageStep(PageStep step)
{
    // The state decides whether the step leads anywhere; if it refuses, neither the lock nor a
    // query follows.
    if (state_.requestStep(step))
        fetchMaterialList();
}

void DialogKesvMaterialList2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show places the dialog; afterwards it keeps the position and size the user
    // gave it.
    if (firstShow_) {
        firstShow_ = false;
        // Over the main window (the panel may float apart from it), 30 pixels in from its corner and
        // 60 smaller.
        QWidget* window = placementWindow_;
        if (!window && parentWidget())
            window = parentWidget()->window();
        if (window) {
            // A window of 1000 by 800 at (100, 50) puts the dialog at (130, 80) with 940 by 740.
            // The dialog's own minimum size wins over a window too small for that.
            const QRect frame = window->geometry();
            setGeometry(frame.x() + placementOffset, frame.y() + placementOffset,
                        std::max(frame.width() - 2 * placementOffset, minimumWidth()),
                        std::max(frame.height() - 2 * placementOffset, minimumHeight()));
        }
    }
    // Runs at later shows too, so a reopened dialog loads its list again with the filters it was
    // left with.
    fetchMaterialList();
}
