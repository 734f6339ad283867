/*
 * Captures one key combination into edited, which the opener fills with the command being changed
 * and reads back afterwards. keyPressEvent gathers keys while any is held, checks for reserved
 * combinations and passes the rest to showCapture, which looks for a command already using the
 * binding. A free binding enables OK; a taken one names its holder and offers the overwrite
 * button, which moves the binding and accepts the dialog.
 */
#include "ui/settings/dialog_shortcut_input.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/common/catalog_text.h"
#include "ui/settings/shortcut_key_name.h"

namespace {

constexpr int inputMargin = 2;
constexpr int inputLabelPointSize = 14;
constexpr int inputLabelWeight = 700;
constexpr int inputWidth = 400;
constexpr int inputHeight = 200;

enum class ShortcutInputText { title = 0, enterKey = 1, keyInUse = 2, overwrite = 9 };
constexpr auto shortcutInputText = catalogText<&AppContext::shortcutText, ShortcutInputText>;

} // namespace

DialogShortcutInput::DialogShortcutInput(QWidget* parent) : QDialog(parent)
{
    AppContext::removeHelpButton(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(inputMargin, inputMargin, inputMargin, inputMargin);
    prompt = new QLabel(shortcutInputText(ShortcutInputText::enterKey), this);
    picture = new QLabel(this);
    picture->setPixmap(QPixmap(QStringLiteral(":/images/shortcut_image.png")));
    combination = new QLabel(this);
    status = new QLabel(this);
    owner = new QLabel(this);
    overwrite = new QPushButton(shortcutInputText(ShortcutInputText::overwrite), this);
    overwrite->hide();
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // There is nothing to accept until showCapture finds a free binding.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(false);

    QFont bold = prompt->font();
    bold.setWeight(QFont::Weight(inputLabelWeight));
    bold.setPointSize(inputLabelPointSize);
    for (QLabel* label : {prompt, combination, status, owner}) {
        label->setAlignment(Qt::AlignCenter);
        label->setFont(bold);
    }
    layout->addWidget(prompt);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addWidget(combination);
    layout->addWidget(status);
    layout->addWidget(owner);
    layout->addWidget(overwrite, 0, Qt::AlignHCenter);
    layout->addWidget(buttons);

    // Every key belongs to the capture: no button may take Return or Space for itself.
    overwrite->setFocusPolicy(Qt::NoFocus);
    for (QAbstractButton* button : buttons->buttons())
        button->setFocusPolicy(Qt::NoFocus);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(overwrite, &QPushButton::clicked, this, &DialogShortcutInput::onOverwirte);

    // The buttons refuse focus, so the dialog itself takes it and receives the key events.
    setFocusPolicy(Qt::StrongFocus);
    setWindowTitle(shortcutInputText(ShortcutInputText::title));
}

QSize DialogShortcutInput::sizeHint() const
{
    return QSize(inputWidth, inputHeight);
}

// Forgets the previous attempt along with its verdict, so that neither an old modifier nor an old
// offer to overwrite carries into the new combination.
void DialogShortcutInput::startCombination()
{
    edited.unbind();
    buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
    overwrite->hide();
    status->clear();
    owner->clear();
}

void DialogShortcutInput::keyPressEvent(QKeyEvent* event)
{
    // Never handed on to the dialog's own handling: Escape and Return are keys to capture here.
    if (event->isAutoRepeat())
        return;
    picture->hide();
    // The first key pressed with none held starts a new combination; further keys add to it. For
    // Ctrl+K, Ctrl resets the capture and makes the count 1, then K makes it 2 and sets the key
    // with ctrl on. Once both are released, the next press starts over.
    if (heldKeys == 0)
        startCombination();
    ++heldKeys;

    const int key = event->key();
    // The latest press replaces the key, whereas the modifiers below are only switched on and last
    // until the next start.
    edited.key = shortcutKeyName(key);
    if (event->modifiers() & Qt::ControlModifier)
        edited.ctrl = true;
    if ((event->modifiers() & Qt::ShiftModifier) && shortcutKeyTakesShift(key))
        edited.shift = true;
    if (event->modifiers() & Qt::AltModifier)
        edited.alt = true;
    ShortcutEntry holder;
    // A reserved combination loses its key before it is displayed and never reaches showCapture;
    // the opener stores nothing for an empty key.
    if (!edited.key.isEmpty() && AppContext::instance().shortcutTable.findReserved(edited, holder)) {
        edited.key.clear();
        combination->setText(shortcutBindingText(edited));
        return;
    }
    showCapture();
}

void DialogShortcutInput::showCapture()
{
    combination->setText(shortcutBindingText(edited));
    // Without a key there is no binding to look up yet, as when only modifiers are held.
    if (edited.key.isEmpty())
        return;
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ShortcutEntry holder;
    if (AppContext::instance().shortcutTable.findByBinding(edited, holder)) {
        status->setText(AppContext::instance().shortcutText(int(ShortcutInputText::keyInUse)));
        owner->setText(holder.section + QStringLiteral(" -> ") + holder.label);
        // A taken binding can go through only by the overwrite button, which also releases it from
        // its holder.
        ok->setEnabled(false);
        overwrite->show();
        overwrite->adjustSize();
        return;
    }
    status->setText(QStringLiteral("OK"));
    owner->clear();
    ok->setEnabled(true);
}

void DialogShortcutInput::keyReleaseEvent(QKeyEvent* event)
{
    // Repeats are skipped on press and release alike, so a key held down counts once and the count
    // returns to zero when it is let go.
    if (event->isAutoRepeat())
        return;
    // A release whose press reached another window (the key that opened this dialog) counts for nothing.
    if (heldKeys > 0)
        --heldKeys;
}

// Moves the binding to the edited command. The holder is looked up and cleared first, while the
// binding still leads to it, and so the two commands do not end up sharing it. Accepting then lets
// the opener refresh its rows and mark the change.
void DialogShortcutInput::onOverwirte()
{
    ShortcutTable& table = AppContext::instance().shortcutTable;
    ShortcutEntry holder;
    if (table.findByBinding(edited, holder))
        table.clearBinding(holder.id);
    table.setBinding(edited);
    accept();
}
