/*
 * Edits the application's shortcut table through a category list and a table of the shown
 * category's commands. refill records the category and rebuilds the rows, and categoryEntries
 * reads the same commands again when a row is edited or cleared, so a row number serves as an
 * index into its result. Changes go into the shared shortcut table at once, followed by a refill
 * and the modified flag. closeEvent uses that flag to decide whether to ask about keeping them.
 */
#include "ui/settings/dialog_shortcut.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "app/shortcut_name.h"
#include "engine/geometry/display_scale.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/common/catalog_text.h"
#include "ui/settings/dialog_shortcut_input.h"
#include "ui/settings/shortcut_key_name.h"

namespace {

constexpr int shortcutMargin = 2;
constexpr int shortcutWidth = 600;
constexpr int shortcutHeight = 300;

enum class TShortcutMenu { file, edit, layer, select, snap, color, view, tool, ui };
// Ids in the same catalog that DialogShortcutInput reads for its own texts, so the numbers are
// shared between the two dialogs.
enum class ShortcutText {
    title = 0,
    edit = 4,
    clear = 5,
    initialize = 6,
    action = 7,
    shortcut = 8,
    restoreDefaults = 10
};
constexpr auto shortcutText = catalogText<&AppContext::shortcutText, ShortcutText>;
enum class ShortcutMessageText { unsavedChanges = 10150 };
constexpr auto shortcutMessageText = catalogText<&AppContext::messageText, ShortcutMessageText>;

// One category of the editor: the commands whose id starts with the prefix, under a menu's title.
struct TShortcutCategory {
    const char* prefix;
    TShortcutMenu menu;
    // The text's number within the catalog chosen by menu, which need not be the menu's own title:
    // Filter takes text 32 of the layer menu.
    int id;
};

// The order is that of the category list, and shownCategory indexes this array: list row 3 is
// Filter. A command whose id starts with none of these prefixes does not appear in the dialog, and
// no prefix here begins another, so no command is listed twice.
constexpr TShortcutCategory shortcutCategories[] = {
    {"File", TShortcutMenu::file, 0},     {"Edit", TShortcutMenu::edit, 0},     {"Layer", TShortcutMenu::layer, 0},
    {"Filter", TShortcutMenu::layer, 32}, {"Select", TShortcutMenu::select, 0}, {"Snap", TShortcutMenu::snap, 0},
    {"Color", TShortcutMenu::color, 0},   {"View", TShortcutMenu::view, 0},     {"Tool", TShortcutMenu::tool, 0},
    {"Other", TShortcutMenu::ui, 88},
};

QString shortcutCategoryTitle(const TShortcutCategory& category)
{
    const AppContext& c = AppContext::instance();
    switch (category.menu) {
    case TShortcutMenu::file:
        return c.menuFileText(category.id);
    case TShortcutMenu::edit:
        return c.menuEditText(category.id);
    case TShortcutMenu::layer:
        return c.menuLayerText(category.id);
    case TShortcutMenu::select:
        return c.menuSelectText(category.id);
    case TShortcutMenu::snap:
        return c.menuSnapText(category.id);
    case TShortcutMenu::color:
        return c.menuColorText(category.id);
    case TShortcutMenu::view:
        return c.menuViewText(category.id);
    case TShortcutMenu::tool:
        return c.menuToolText(category.id);
    case TShortcutMenu::ui:
        return c.uiText(category.id);
    }
    // Reached only by a value outside the enumeration; each named menu returns above.
    return QString();
}

// The cells cannot be typed into, because a binding has to pass through onEdit or onClear to reach
// the shortcut table. The table widget takes ownership of the item in setItem.
QTableWidgetItem* shortcutReadOnlyItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

DialogShortcut::DialogShortcut(QWidget* parent) : QDialog(parent)
{
    AppContext::removeHelpButton(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(shortcutMargin, shortcutMargin, shortcutMargin, shortcutMargin);
    auto* columns = new QHBoxLayout;
    layout->addLayout(columns);

    categories = new QListView(this);
    categories->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList titles;
    for (const TShortcutCategory& category : shortcutCategories)
        titles << stripMnemonic(shortcutCategoryTitle(category));
    categoryModel = new QStringListModel(titles, categories);
    categories->setModel(categoryModel);
    // The stretch factors 1, 2 and 1 give the bindings table about half of the width.
    columns->addWidget(categories, 1);

    bindings = new QTableWidget(0, 2, this);
    bindings->setHorizontalHeaderLabels({shortcutText(ShortcutText::action), shortcutText(ShortcutText::shortcut)});
    bindings->setSelectionBehavior(QAbstractItemView::SelectRows);
    bindings->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    bindings->verticalHeader()->hide();
    columns->addWidget(bindings, 2);

    auto* side = new QVBoxLayout;
    editButton = new QPushButton(shortcutText(ShortcutText::edit), this);
    clearButton = new QPushButton(shortcutText(ShortcutText::clear), this);
    initButton = new QPushButton(shortcutText(ShortcutText::initialize), this);
    side->addWidget(editButton);
    side->addWidget(clearButton);
    side->addWidget(initButton);
    side->addStretch();
    columns->addLayout(side, 1);

    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    box->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    layout->addWidget(box);

    // refill reads the current category, so one is selected first. Nothing is connected yet, which
    // is why the first fill and the button states need direct calls.
    categories->setCurrentIndex(categoryModel->index(0));
    refill();
    updateButtons();

    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(editButton, &QPushButton::clicked, this, &DialogShortcut::onEdit);
    connect(clearButton, &QPushButton::clicked, this, &DialogShortcut::onClear);
    connect(initButton, &QPushButton::clicked, this, &DialogShortcut::onInit);
    // A click on another category refills twice, here and through currentChanged below; the second
    // pass rebuilds the same rows.
    connect(categories, &QListView::clicked, this, &DialogShortcut::onCategory);
    connect(bindings, &QTableWidget::clicked, this, &DialogShortcut::onTable);
    connect(bindings, &QTableWidget::currentCellChanged, this, &DialogShortcut::onCellChanged);
    // The current category can also change by keyboard, which clicks nothing.
    connect(categories->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) { onCategory(index); });

    setWindowTitle(shortcutText(ShortcutText::title));
}

// Both sides follow the interface scale: at 1.5 the hint is 900 by 450.
QSize DialogShortcut::sizeHint() const
{
    const double scale = tolv::uiScale();
    return QSize(int(shortcutWidth * scale), int(shortcutHeight * scale));
}

// Reads the shortcut table afresh for the shown category, which is not necessarily the list's
// current one. The entries are copies: changing one has no effect until it is passed to
// setBinding.
std::vector<ShortcutEntry> DialogShortcut::categoryEntries() const
{
    std::vector<ShortcutEntry> found;
    AppContext::instance().shortcutTable.entriesWithPrefix(
        QString::fromLatin1(shortcutCategories[shownCategory].prefix), found);
    return found;
}

void DialogShortcut::refill()
{
    // With no current category the row is -1, and the category shown before is kept.
    const int row = categories->currentIndex().row();
    if (row >= 0 && row < int(std::size(shortcutCategories)))
        shownCategory = row;
    // Removing the rows also drops the current cell, so a caller that wants its row kept must
    // select it again afterwards.
    bindings->setRowCount(0);
    // Rows follow the order of categoryEntries, so row r shows entry r. Sorting or filtering the
    // rows here would make onEdit and onClear change the wrong command.
    for (const ShortcutEntry& entry : categoryEntries()) {
        const int r = bindings->rowCount();
        bindings->insertRow(r);
        bindings->setItem(r, 0, shortcutReadOnlyItem(entry.label));
        bindings->setItem(r, 1, shortcutReadOnlyItem(shortcutBindingText(entry)));
    }
}

void DialogShortcut::updateButtons()
{
    const bool hasRow = bindings->currentRow() >= 0;
    editButton->setEnabled(hasRow);
    clearButton->setEnabled(hasRow);
    // Initialize acts on the whole shortcut table, so it needs no selected row.
    initButton->setEnabled(true);
}

void DialogShortcut::onCategory(const QModelIndex&)
{
    refill();
}

void DialogShortcut::onTable(const QModelIndex&)
{
}

void DialogShortcut::onCellChanged(int, int, int, int)
{
    updateButtons();
}

// Hands the selected entry to the capture dialog and stores the result only if it was accepted
// with a key. Cancelling leaves the table and the modified flag as they were.
void DialogShortcut::onEdit()
{
    const int row = bindings->currentRow();
    std::vector<ShortcutEntry> entries = categoryEntries();
    const bool hasEntry = row >= 0 && row < int(entries.size());
    DialogShortcutInput input;
    if (hasEntry)
        input.edited = entries[row];
    if (input.exec() == QDialog::Accepted && !input.edited.key.isEmpty() && hasEntry) {
        ShortcutEntry& entry = entries[row];
        // Only the key and its modifiers are taken over; the rest of the entry stays as read from
        // the table.
        entry.key = input.edited.key;
        entry.ctrl = input.edited.ctrl;
        entry.shift = input.edited.shift;
        entry.alt = input.edited.alt;
        // After an overwrite the capture dialog has already stored this binding, and this stores
        // the same one again. Only this entry is written back, so the older copies of the others
        // in entries cannot undo the clearing of the former holder.
        AppContext::instance().shortcutTable.setBinding(entry);
        refill();
        // The refill lost the selection; restoring it lets the user go on with the same command.
        bindings->setCurrentCell(row, 0);
        modified = true;
    }
}

void DialogShortcut::onClear()
{
    const int row = bindings->currentRow();
    std::vector<ShortcutEntry> entries = categoryEntries();
    if (row < 0 || row >= int(entries.size()))
        return;
    // Unbinds a copy, so setBinding has to follow for the change to reach the table.
    entries[row].unbind();
    AppContext::instance().shortcutTable.setBinding(entries[row]);
    refill();
    bindings->setCurrentCell(row, 0);
    modified = true;
}

void DialogShortcut::onInit()
{
    TCanvasBoxRequest request;
    request.parent = this;
    request.icon = QMessageBox::Question;
    request.text = shortcutText(ShortcutText::restoreDefaults);
    request.buttons = QMessageBox::Ok | QMessageBox::Cancel;
    if (showCanvasBox(request) != QMessageBox::Ok)
        return;
    // Covers all categories, not just the shown one. The selection is not restored afterwards, and
    // modified is set even if the bindings already were the defaults.
    AppContext::instance().shortcutTable.applyDefaultBindings();
    refill();
    modified = true;
}

void DialogShortcut::closeEvent(QCloseEvent* event)
{
    // sender() is null when the close does not come from a signal this dialog is handling, as with
    // the window's own close button. A close that follows from OK or Cancel has a sender, and the
    // user has already answered. Yes keeps the changes by accepting; any other answer rejects, and
    // the opener then puts its copy back.
    if (!sender() && modified) {
        TCanvasBoxRequest request;
        request.parent = this;
        request.icon = QMessageBox::Information;
        request.text = shortcutMessageText(ShortcutMessageText::unsavedChanges);
        request.buttons = QMessageBox::Yes | QMessageBox::No;
        if (showCanvasBox(request) == QMessageBox::Yes)
            accept();
        else
            reject();
    }
    // After accept or reject the dialog is hidden, and the base class just lets the close through.
    // An unmodified dialog is still visible here, and the base class rejects it.
    QDialog::closeEvent(event);
}
