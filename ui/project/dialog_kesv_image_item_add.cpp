/*
 * Lets the user describe a page to add to a container: its title, picture source, place, spread
 * side and comic settings. The constructor builds and connects the widgets, then initFromItem
 * fills them from the item and locks what does not apply. Each relevant change runs isInputValid
 * through setPressOk, which switches the OK button. accept checks once more and has applyToItem
 * write the form into item_, with the picture source and insert position expressed as ids.
 * createProgressDialog comes after that, choosing the dialog for the source from initialDataMode
 * and handing it the same item.
 */
#include "ui/project/dialog_kesv_image_item_add.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <initializer_list>
#include <iterator>

#include "app/app_context.h"
#include "ui/canvas/widget_child.h"
#include "ui/cloud/cloud_dialog_runner.h"
#include "ui/cloud/dialog_kesv_artwork_list.h"
#include "ui/common/dialog_buttons.h"
#include "ui/common/plain_text_limit.h"
#include "ui/kesvmodel/kesv_artwork_base.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/kesvmodel/kesv_item_list.h"
#include "ui/kesvwidgets/comic_item_fields.h"
#include "ui/project/dialog_kesv_image_item_add_progress.h"

namespace {

// Text ids for comicProjectText. GalleryText below belongs to cloudGalleryText; keeping two enum
// classes makes the compiler refuse an id passed to the wrong lookup.
enum class ItemAddText {
    windowTitle = 2000,
    mangaSettings = 2004,
    itemType = 2005,
    initialData = 2006,
    pageNumber = 2007,
    position = 2008,
    renditionSpread = 2009,
    dataCloud = 2010,
    dataFile = 2011,
    dataItem = 2012,
    dataNone = 2013,
    posFirst = 2014,
    posPrev = 2015,
    posNext = 2016,
    posLast = 2017,
};
enum class GalleryText { title = 1002, description = 1004, colorMode = 1005 };

QString itemAddText(ItemAddText id)
{
    return AppContext::instance().comicProjectText(int(id));
}

QString galleryText(GalleryText id)
{
    return AppContext::instance().cloudGalleryText(int(id));
}

// Comic item types as the type combo stores them in its data. They are compared with currentData,
// never with the combo's index.
constexpr int spreadCoverOutside = 8;
constexpr int spreadCoverInside = 9;
constexpr int spineType = 10;
// The rendition page spreads: 1 auto, 2 centre, 3 left, 4 right; a book whose own spread is "none" has
// no sides for its pages.
constexpr int spreadAuto = 1;
// Counted in the book's own numbering, where 4 is none, while 4 on a page means right. The two
// sets of values must not be mixed.
constexpr int bookSpreadNone = 4;
constexpr int titleMaxLength = 128;
constexpr int descriptionMaxLength = 4096;
constexpr int illustrationType = int(Kesv::ArtworkType::illustration);

// The id given to the group is what checkedId and button work with later, and the group makes its
// buttons exclusive.
QRadioButton* radio(const QString& text, const char* name, QButtonGroup* group, int id, QWidget* parent)
{
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(QLatin1String(name));
    group->addButton(button, id);
    return button;
}

// A disabled field and its "Select" button, as a row under its source.
QWidget* selectRow(const char* name, QLineEdit*& edit, QPushButton*& button, QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QLatin1String(name));
    edit = new QLineEdit(row);
    // Disabled so that the text can come only from a pick, not from typing.
    edit->setEnabled(false);
    button = new QPushButton(QStringLiteral("Select"), row);
    // Push buttons in a QDialog are auto-default by default, so Enter could otherwise press Select
    // instead of OK.
    button->setAutoDefault(false);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(20, 0, 0, 0);
    layout->addWidget(edit);
    layout->addWidget(button);
    return row;
}

// One choice of a titled column: its text, object name, id in the group and the member that keeps it.
struct RadioChoice {
    ItemAddText text;
    const char* name;
    int id;
    // Address of the dialog's member pointer; radioColumn writes the new button through it.
    QRadioButton** button;
};

// A titled column of radio buttons in one group, the checked one given by its id.
QWidget* radioColumn(const char* name, ItemAddText title, QButtonGroup* group,
                     std::initializer_list<RadioChoice> choices, int checkedId, QWidget* parent)
{
    auto* column = new QWidget(parent);
    column->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(column);
    layout->addWidget(new QLabel(itemAddText(title), column));
    for (const RadioChoice& choice : choices) {
        *choice.button = radio(itemAddText(choice.text), choice.name, group, choice.id, column);
        layout->addWidget(*choice.button);
    }
    // checkedId has to be the id of one of the choices, because button() returns null for an
    // unknown id.
    group->button(checkedId)->setChecked(true);
    return column;
}

// Selects the entry with this data, or the first entry when no entry has it: findData then returns
// -1, which becomes index 0.
void selectData(QComboBox* combo, int value)
{
    const int index = combo->findData(value);
    combo->setCurrentIndex(index >= 0 ? index : 0);
}

} // namespace

// The widgets have to exist before types are disabled, and initFromItem runs last because it sets
// and reads those widgets. A null container or one that is not a comic skips the type limits.
DialogKesvImageItemAdd::DialogKesvImageItemAdd(Kesv::ImageContainerBase* container, Kesv::ImageItemBase* item,
                                               const Kesv::IImageItemList* items,
                                               const Kesv::ImageItemBase* selectedItem, QWidget* parent)
    : QDialog(parent), container_(container), item_(item), items_(items), selectedItem_(selectedItem)
{
    setupUi();
    if (const auto* comic = dynamic_cast<const Kesv::Comic*>(container_)) {
        // QComboBox has no call to disable a single entry, so this goes through its standard item
        // model. With another kind of model the cast gives null and the entries stay enabled.
        auto* types = qobject_cast<QStandardItemModel*>(comboBox_comicItemType->model());
        const auto disable = [&](int type) {
            if (types)
                types->item(comboBox_comicItemType->findData(type))->setEnabled(false);
        };
        // Both spread covers are barred when the full cover is wider than the largest side allowed
        // for the cloud. Disabling only stops the user from picking them, as code can still select
        // a disabled entry; isInputValid therefore tests the width again.
        if (comic->coverWidthPx(true) > WidgetChild::maxCloudSide) {
            disable(spreadCoverOutside);
            disable(spreadCoverInside);
        }
        // Without at least one pixel of default spine width there is no spine page to add.
        if (comic->defaultSpineWidthPx() < 1)
            disable(spineType);
    }
    initFromItem();
}

DialogKesvImageItemAdd::~DialogKesvImageItemAdd() = default;

void DialogKesvImageItemAdd::setupUi()
{
    setObjectName(QStringLiteral("DialogKesvImageItemAdd"));
    setWindowModality(Qt::ApplicationModal);
    resize(558, 556);
    setWindowTitle(itemAddText(ItemAddText::windowTitle));

    // The helpers create their widgets as children of the dialog but return layouts without an
    // owner; addLayout below hands these to the main layout.
    QHBoxLayout* titleRow = setupTitleRow();
    QHBoxLayout* middle = setupMiddle();
    plainTextEdit_description = new QPlainTextEdit(this);
    plainTextEdit_description->setObjectName(QStringLiteral("plainTextEdit_description"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(titleRow);
    layout->addLayout(middle);
    layout->addWidget(new QLabel(galleryText(GalleryText::description), this));
    layout->addWidget(plainTextEdit_description);
    buttonBox = addOkCancelRow(*this, *layout);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));

    // Tab order and connections come after all widgets and the button box exist. The connected
    // slots reach setPressOk, which uses buttonBox, and initFromItem already triggers them.
    setupTabOrder();
    connectInputs();
}

QHBoxLayout* DialogKesvImageItemAdd::setupTitleRow()
{
    lineEdit_title = new QLineEdit(this);
    lineEdit_title->setObjectName(QStringLiteral("lineEdit_title"));
    lineEdit_title->setMaxLength(titleMaxLength);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(new QLabel(galleryText(GalleryText::title), this));
    titleRow->addWidget(lineEdit_title);
    return titleRow;
}

// The picture's source on the left of a line, the page's place and settings on its right.
QHBoxLayout* DialogKesvImageItemAdd::setupMiddle()
{
    QWidget* initialData = setupInitialData();
    buttonGroup_pos = new QButtonGroup(this);
    // The ids 0 to 3 run first, previous, next, last. Next is checked at the start, so a new page
    // goes behind the selected one; initFromItem changes this to last when nothing is selected.
    widget_pos = radioColumn("widget_pos", ItemAddText::position, buttonGroup_pos,
                             {{ItemAddText::posFirst, "radioButton_pos_first", 0, &radioButton_pos_first},
                              {ItemAddText::posPrev, "radioButton_pos_prev", 1, &radioButton_pos_prev},
                              {ItemAddText::posNext, "radioButton_pos_next", 2, &radioButton_pos_next},
                              {ItemAddText::posLast, "radioButton_pos_last", 3, &radioButton_pos_last}},
                             2, this);
    QWidget* book = setupBookSpread();
    QWidget* comic = setupComicFields();

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    auto* right = new QVBoxLayout;
    right->addWidget(widget_pos);
    right->addWidget(book);
    right->addWidget(comic);
    right->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(initialData);
    middle->addWidget(line);
    middle->addLayout(right);
    return middle;
}

// The sources of the page's first picture; the cloud and file sources each have their pick row under them.
QWidget* DialogKesvImageItemAdd::setupInitialData()
{
    auto* initialData = new QWidget(this);
    initialData->setObjectName(QStringLiteral("widget_initialData"));
    buttonGroup_data = new QButtonGroup(this);
    // The group ids are the same data constants that initialDataMode takes in onChangeInitialData.
    radioButton_data_none =
        radio(itemAddText(ItemAddText::dataNone), "radioButton_data_none", buttonGroup_data, dataNone, initialData);
    radioButton_data_item =
        radio(itemAddText(ItemAddText::dataItem), "radioButton_data_item", buttonGroup_data, dataItem, initialData);
    radioButton_data_cloud =
        radio(itemAddText(ItemAddText::dataCloud), "radioButton_data_cloud", buttonGroup_data, dataCloud, initialData);
    widget_cloud = selectRow("widget_cloud", lineEdit_cloud, pushButton_cloud, initialData);
    radioButton_data_file =
        radio(itemAddText(ItemAddText::dataFile), "radioButton_data_file", buttonGroup_data, dataFile, initialData);
    widget_file = selectRow("widget_file", lineEdit_file, pushButton_file, initialData);
    radioButton_data_none->setChecked(true);
    auto* dataLayout = new QVBoxLayout(initialData);
    dataLayout->addWidget(new QLabel(itemAddText(ItemAddText::initialData), initialData));
    // Each pick row follows its own radio button, so it opens directly beneath it when
    // onChangeInitialData shows it.
    for (QWidget* widget : {static_cast<QWidget*>(radioButton_data_none), static_cast<QWidget*>(radioButton_data_item),
                            static_cast<QWidget*>(radioButton_data_cloud), widget_cloud,
                            static_cast<QWidget*>(radioButton_data_file), widget_file})
        dataLayout->addWidget(widget);
    dataLayout->addStretch();
    return initialData;
}

QWidget* DialogKesvImageItemAdd::setupBookSpread()
{
    buttonGroup_renditionPageSpread = new QButtonGroup(this);
    auto* book = new QWidget(this);
    book->setObjectName(QStringLiteral("widget_book"));
    // The array comes in the order auto, centre, left, right, which the four assignments below
    // rely on.
    const std::array<QRadioButton*, 4> spreadRadios = addPageSpreadRadios(*buttonGroup_renditionPageSpread, book);
    radioButton_renditionPageSpread_auto = spreadRadios[0];
    radioButton_renditionPageSpread_center = spreadRadios[1];
    radioButton_renditionPageSpread_left = spreadRadios[2];
    radioButton_renditionPageSpread_right = spreadRadios[3];
    radioButton_renditionPageSpread_auto->setChecked(true);
    auto* bookLayout = new QVBoxLayout(book);
    bookLayout->addWidget(new QLabel(itemAddText(ItemAddText::renditionSpread), book));
    for (QAbstractButton* button : buttonGroup_renditionPageSpread->buttons())
        bookLayout->addWidget(button);
    return book;
}

QWidget* DialogKesvImageItemAdd::setupComicFields()
{
    auto* comic = new QWidget(this);
    comic->setObjectName(QStringLiteral("widget_comic"));
    comboBox_comicItemType = comicItemTypeCombo(comic);
    lineEdit_pageNumber = comicPageNumberEdit(comic);
    comboBox_exportColorMode = exportColorModeCombo(comic);
    auto* comicLayout = new QVBoxLayout(comic);
    comicLayout->addWidget(new QLabel(itemAddText(ItemAddText::mangaSettings), comic));
    auto* comicInner = new QFormLayout;
    comicInner->addRow(itemAddText(ItemAddText::itemType), comboBox_comicItemType);
    comicInner->addRow(itemAddText(ItemAddText::pageNumber), lineEdit_pageNumber);
    comicInner->addRow(galleryText(GalleryText::colorMode), comboBox_exportColorMode);
    comicLayout->addLayout(comicInner);
    return comic;
}

void DialogKesvImageItemAdd::setupTabOrder()
{
    // Keyboard order from title to description. The loop links each widget to the one before it,
    // 14 links for these 15 widgets, so a new input needs only its place in this array. Hidden or
    // disabled widgets are skipped while tabbing.
    QWidget* const tabChain[] = {lineEdit_title,         radioButton_data_none,  radioButton_data_item,
                                 radioButton_data_cloud, lineEdit_cloud,         pushButton_cloud,
                                 radioButton_data_file,  lineEdit_file,          pushButton_file,
                                 radioButton_pos_first,  radioButton_pos_prev,   radioButton_pos_next,
                                 radioButton_pos_last,   comboBox_comicItemType, plainTextEdit_description};
    for (size_t i = 1; i < std::size(tabChain); ++i)
        setTabOrder(tabChain[i - 1], tabChain[i]);
}

void DialogKesvImageItemAdd::connectInputs()
{
    // clicked reports the user's action only, not setChecked. Code that checks a source button
    // itself has to call onChangeInitialData afterwards, as initFromItem does at its end.
    for (QRadioButton* button :
         {radioButton_data_none, radioButton_data_item, radioButton_data_cloud, radioButton_data_file})
        connect(button, &QRadioButton::clicked, this, &DialogKesvImageItemAdd::onChangeInitialData);
    connect(pushButton_cloud, &QPushButton::clicked, this, &DialogKesvImageItemAdd::showCloudFileSelect);
    connect(pushButton_file, &QPushButton::clicked, this, &DialogKesvImageItemAdd::showLocalFileSelect);
    connect(comboBox_comicItemType, &QComboBox::currentIndexChanged, this,
            &DialogKesvImageItemAdd::onChangeComicItemType);
    // The type also decides validity, since a spread cover may be too wide, so the OK button is
    // updated on this signal too.
    connect(comboBox_comicItemType, &QComboBox::currentIndexChanged, this, &DialogKesvImageItemAdd::setPressOk);
    connect(lineEdit_pageNumber, &QLineEdit::textChanged, this, &DialogKesvImageItemAdd::setPressOk);
    // QPlainTextEdit has no maximum length of its own, unlike the title's QLineEdit, so the limit
    // is applied whenever the text changes.
    connect(plainTextEdit_description, &QPlainTextEdit::textChanged, this,
            &DialogKesvImageItemAdd::on_plainTextEdit_description_textChanged);
}

void DialogKesvImageItemAdd::initFromItem()
{
    // A positive id marks an item that exists already: its title, description, colour mode and
    // place are shown or hidden but cannot be edited here.
    if (item_ && item_->id() > 0) {
        lineEdit_title->setText(item_->title());
        lineEdit_title->setEnabled(false);
        plainTextEdit_description->setPlainText(item_->description());
        plainTextEdit_description->setEnabled(false);
        selectData(comboBox_exportColorMode, item_->colorMode());
        comboBox_exportColorMode->setEnabled(false);
        widget_pos->hide();
        for (QAbstractButton* button : buttonGroup_pos->buttons())
            button->setEnabled(false);
    }
    const auto* book = dynamic_cast<const Kesv::BookBase*>(container_);
    const auto* bookItem = dynamic_cast<const Kesv::BookItemBase*>(item_);
    // The side radios work only for a book item in a book that has sides; otherwise they are
    // disabled and auto stays checked from setupBookSpread.
    if (book && book->renditionSpread() != bookSpreadNone && bookItem) {
        // button() returns null for a value without a radio button, and the choice then falls back
        // to auto.
        QAbstractButton* side = buttonGroup_renditionPageSpread->button(bookItem->renditionPageSpread());
        (side ? side : radioButton_renditionPageSpread_auto)->setChecked(true);
    } else {
        for (QAbstractButton* button : buttonGroup_renditionPageSpread->buttons())
            button->setEnabled(false);
    }
    if (const auto* comicItem = dynamic_cast<const Kesv::ComicItem*>(item_)) {
        // A type missing from the combo leaves the current entry alone.
        if (const int index = comboBox_comicItemType->findData(comicItem->comicItemType()); index >= 0)
            comboBox_comicItemType->setCurrentIndex(index);
        // An item without a number leaves the field empty, which applyToItem turns back into -1.
        if (comicItem->pageNumber() > 0)
            lineEdit_pageNumber->setText(QString::number(comicItem->pageNumber()));
        onChangeComicItemType();
    } else {
        comboBox_comicItemType->setEnabled(false);
        lineEdit_pageNumber->setEnabled(false);
    }
    // Copying the selected page and placing before or after it all need a selection. Without one
    // they are disabled, and last replaces the default next, which would otherwise stay checked.
    if (!selectedItem_) {
        radioButton_data_item->setEnabled(false);
        radioButton_pos_prev->setEnabled(false);
        radioButton_pos_next->setEnabled(false);
        radioButton_pos_last->setChecked(true);
    }
    // Comes last because it reads the final radio states to set initialDataMode, show the right
    // pick row and update the OK button.
    onChangeInitialData();
}

// Turns both pick rows off first and then opens the one that belongs to the checked source, so at
// most one shows. initialDataMode is kept in step for createProgressDialog.
void DialogKesvImageItemAdd::onChangeInitialData()
{
    pushButton_cloud->setEnabled(false);
    pushButton_file->setEnabled(false);
    widget_cloud->hide();
    widget_file->hide();
    if (radioButton_data_cloud->isChecked()) {
        initialDataMode = dataCloud;
        pushButton_cloud->setEnabled(true);
        widget_cloud->show();
    } else if (radioButton_data_file->isChecked()) {
        initialDataMode = dataFile;
        pushButton_file->setEnabled(true);
        widget_file->show();
    } else if (radioButton_data_item->isChecked()) {
        initialDataMode = dataItem;
    } else if (radioButton_data_none->isChecked()) {
        initialDataMode = dataNone;
    }
    setPressOk();
}

// False for a container that is not a comic, whatever the type combo shows.
bool DialogKesvImageItemAdd::spreadCoverTooWide() const
{
    const auto* comic = dynamic_cast<const Kesv::Comic*>(container_);
    return comic && comic->coverWidthPx(true) > WidgetChild::maxCloudSide;
}

// Decides from the radio buttons, not from initialDataMode. Both setPressOk and accept use it, so
// the button and the final check follow the same rules.
bool DialogKesvImageItemAdd::isInputValid() const
{
    bool valid = false;
    if (radioButton_data_cloud->isChecked()) {
        // A pick that yielded no image leaves no source, whatever the field still shows.
        valid = !lineEdit_cloud->text().isEmpty() && cloudImage_;
    } else if (radioButton_data_file->isChecked()) {
        // The file has to exist at the moment of the check. Since accept asks again, a file
        // removed after it was picked no longer passes.
        valid = !lineEdit_file->text().isEmpty() && QFileInfo::exists(lineEdit_file->text());
    } else if (radioButton_data_item->isChecked()) {
        valid = selectedItem_ != nullptr;
    } else if (radioButton_data_none->isChecked()) {
        valid = true;
    }
    // Applied after the source test because it can only take validity away: a spread cover that is
    // too wide is refused even with a good picture.
    const int type = comboBox_comicItemType->currentData().toInt();
    if ((type == spreadCoverOutside || type == spreadCoverInside) && spreadCoverTooWide())
        valid = false;
    return valid;
}

void DialogKesvImageItemAdd::setPressOk()
{
    buttonBox->button(QDialogButtonBox::Ok)->setEnabled(isInputValid());
}

// Gets the artwork from chooseCloudArtwork when that is set, otherwise from the list dialog,
// limited to illustrations and to the container's owner.
void DialogKesvImageItemAdd::showCloudFileSelect()
{
    std::unique_ptr<Kesv::ResourceBase> picked;
    if (chooseCloudArtwork) {
        picked = chooseCloudArtwork();
    } else {
        DialogKesvArtworkList list;
        list.setTypeFilterFixed(illustrationType);
        if (container_)
            list.setOwnerFilterFixed(container_->ownerId());
        if (runCloudDialog(list) != QDialog::Accepted)
            return;
        picked = list.selectedArtwork();
    }
    // A cancelled or empty pick returns before anything is cleared, so an earlier choice stays
    // valid.
    if (!picked)
        return;
    cloudImage_.reset();
    lineEdit_cloud->clear();
    if (auto* image = dynamic_cast<Kesv::ImageBase*>(picked.get())) {
        // Ownership moves from picked to cloudImage_ in two steps because the cast changes the
        // pointer type; release keeps the object from being deleted twice. A resource that is not
        // an image stays with picked and is destroyed on return, leaving the field empty and the
        // source invalid.
        picked.release();
        cloudImage_.reset(image);
        lineEdit_cloud->setText(cloudImage_->displayTitle());
    }
    setPressOk();
}

void DialogKesvImageItemAdd::showLocalFileSelect()
{
    // Without a chooser set, or when it returns nothing, the path is empty and the field keeps its
    // earlier file.
    const QString path = chooseLocalFile ? chooseLocalFile() : QString();
    if (!path.isEmpty())
        lineEdit_file->setText(path);
    setPressOk();
}

void DialogKesvImageItemAdd::onChangeComicItemType()
{
    const auto* comic = dynamic_cast<const Kesv::Comic*>(container_);
    const auto* comicItem = dynamic_cast<const Kesv::ComicItem*>(item_);
    // Needs both a comic and a comic item; in every other case the colour mode combo is left
    // alone.
    if (!comic || !comicItem)
        return;
    selectData(comboBox_exportColorMode,
               comicItem->isCover() ? comic->defaultColorModeCover() : comic->defaultColorMode());
}

void DialogKesvImageItemAdd::on_plainTextEdit_description_textChanged()
{
    keepPlainTextWithin(*plainTextEdit_description, descriptionMaxLength);
}

void DialogKesvImageItemAdd::accept()
{
    // Checked again here because accept can be reached without the button's state being current.
    if (!isInputValid())
        return;
    // Written before QDialog::accept, so that the item and localFilePath are complete when the
    // dialog ends.
    applyToItem();
    QDialog::accept();
}

// Turns the chosen place into the id of the page to insert before; -1 names no such page and is
// also the result for last. With no item list the count is 0, so first and next give -1 as well.
qint64 DialogKesvImageItemAdd::positionBefore() const
{
    const int count = items_ ? items_->itemCount() : 0;
    if (radioButton_pos_first->isChecked())
        return count > 0 ? items_->bookItemAt(0).id() : -1;
    if (radioButton_pos_prev->isChecked())
        return selectedItem_ ? selectedItem_->id() : -1;
    if (radioButton_pos_next->isChecked() && selectedItem_) {
        // The ordering counts from 1, so the page after the selected one sits at that index.
        const int next = selectedItem_->ordering();
        if (next >= 0 && next < count)
            return items_->bookItemAt(next).id();
    }
    return -1;
}

// Writes the whole form into the item in one go; until then the item keeps its old values. Without
// an item nothing is stored, not even localFilePath.
void DialogKesvImageItemAdd::applyToItem()
{
    if (!item_)
        return;
    item_->setTitle(lineEdit_title->text());
    item_->setDescription(plainTextEdit_description->toPlainText());
    item_->setColorMode(comboBox_exportColorMode->currentData().toInt());
    if (auto* bookItem = dynamic_cast<Kesv::BookItemBase*>(item_)) {
        const int side = buttonGroup_renditionPageSpread->checkedId();
        // checkedId is -1 when no button is checked; that and anything else below auto is stored
        // as auto.
        bookItem->setRenditionPageSpread(side > spreadAuto ? side : spreadAuto);
    }
    if (auto* comicItem = dynamic_cast<Kesv::ComicItem*>(item_)) {
        comicItem->setComicItemType(comboBox_comicItemType->currentData().toInt());
        const int number = lineEdit_pageNumber->text().toInt();
        // An empty or non-numeric field converts to 0, and 0 or less is stored as -1: "12" gives
        // 12, "" gives -1.
        comicItem->setPageNumber(number > 0 ? number : -1);
    }
    // Only a cloud image or the selected page has an id to copy from. For a local file the source
    // stays -1 and the path travels in localFilePath instead; for no picture it is -1 alone.
    qint64 source = -1;
    if (radioButton_data_cloud->isChecked() && cloudImage_) {
        source = cloudImage_->id();
    } else if (radioButton_data_file->isChecked()) {
        localFilePath = lineEdit_file->text();
    } else if (radioButton_data_item->isChecked() && selectedItem_) {
        source = selectedItem_->id();
    }
    item_->setCopyfromId(source);
    item_->setInsertBefore(positionBefore());
}

// Call it after accept: the dialogs receive item_ and localFilePath, which applyToItem fills. The
// new dialog is returned without being kept here.
DialogKesvImageItemAddProgressBase* DialogKesvImageItemAdd::createProgressDialog()
{
    DialogKesvImageItemAddProgressBase* progress = nullptr;
    switch (initialDataMode) {
    // A selected page and a cloud image share one dialog, since applyToItem has recorded either as
    // an id through setCopyfromId.
    case dataItem:
    case dataCloud:
        progress = new DialogKesvImageItemAddProgressCloud(container_, item_, nullptr);
        break;
    case dataFile:
        progress = new DialogKesvImageItemAddProgressFile(container_, item_, localFilePath, nullptr);
        break;
    default:
        progress = new DialogKesvImageItemAddProgressNone(container_, item_, nullptr);
        break;
    }
    progress->setCanvasHost(canvasHost);
    return progress;
}
