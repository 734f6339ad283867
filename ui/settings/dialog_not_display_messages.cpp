/*
 * Lists the suppressed messages found in the settings and writes each tick or untick straight back
 * under the message's own key. The constructor builds the widgets, attaches the model and connects
 * itemChanged before fillList adds the rows. Each row carries its message name in a data role,
 * which is how onItemChanged finds the key to write.
 */
#include "ui/settings/dialog_not_display_messages.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListView>
#include <QSettings>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/common/dialog_buttons.h"

namespace {

const QString hiddenGroup = QStringLiteral("notDisplayNextTime");
const QString hiddenPrefix = QStringLiteral("notDisplayNextTime/");
const QString textIdPrefix = QStringLiteral("notDisplayNextTimeStrKesvMiscIdx/");
// Stands for a missing text id; fillList leaves such a message out because it has no text to show.
constexpr int noTextId = -1;

constexpr int titleTextId = 10078;
constexpr int instructionTextId = 10077;
constexpr QSize initialSize(400, 300);

} // namespace

// The settings object is kept by reference, so it has to outlive the dialog.
DialogNotDisplayMessages::DialogNotDisplayMessages(QSettings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings)
{
    model = new QStandardItemModel(this);
    setupUi();
    listView->setModel(model);
    const AppContext& context = AppContext::instance();
    label->setText(context.messageText(instructionTextId));
    setWindowTitle(context.messageText(titleTextId));
    connect(model, &QStandardItemModel::itemChanged, this, &DialogNotDisplayMessages::onItemChanged);
    fillList();
}

DialogNotDisplayMessages::~DialogNotDisplayMessages() = default;

void DialogNotDisplayMessages::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("DialogNotDisplayMessages"));
    resize(initialSize);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    layout->addWidget(label);
    listView = new QListView(this);
    listView->setObjectName(QStringLiteral("listView"));
    layout->addWidget(listView);
    buttonBox = addButtonRow(*this, *layout, QDialogButtonBox::Close);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
}

void DialogNotDisplayMessages::fillList()
{
    // Inside the group, allKeys gives names without the prefix. The group must be closed before
    // the reads below, which use full keys; otherwise they would look under
    // "notDisplayNextTime/notDisplayNextTime/".
    settings_.beginGroup(hiddenGroup);
    const QStringList names = settings_.allKeys();
    settings_.endGroup();
    const AppContext& context = AppContext::instance();
    for (const QString& name : names) {
        const bool hidden = settings_.value(hiddenPrefix + name, false).toBool();
        // A stored id that does not read as a number reads as 0, as the settings object converts it.
        const QVariant storedId = settings_.value(textIdPrefix + name, noTextId);
        const int textId = storedId.toInt();
        if (!hidden || textId == noTextId)
            continue;
        auto* item = new QStandardItem(context.messageText(textId));
        // Name, tick and flags are set before the item joins the model, so setting them here
        // reports no change and writes nothing.
        item->setData(name, messageNameRole);
        item->setCheckable(true);
        item->setCheckState(Qt::Checked);
        item->setEditable(false);
        model->appendRow(item);
    }
}

void DialogNotDisplayMessages::onItemChanged(QStandardItem* item)
{
    // An item without a name has no key of its own to write, so it is passed over. An unticked row
    // stays in the list and can be ticked again; it is left out only the next time the dialog is
    // made.
    const QString name = item->data(messageNameRole).toString();
    if (name.isEmpty())
        return;
    settings_.setValue(hiddenPrefix + name, item->checkState() == Qt::Checked);
}
