#include "ui/settings/shortcut_key_name.h"

#include <QKeySequence>
#include <Qt>

namespace {

// Qt's code for A-circumflex, which the caret key of Japanese layouts reports.
constexpr int caretKeyCode = 0xC2;

struct TNamedKey {
    int key;
    const char* name;
};

constexpr TNamedKey punctuationKeys[] = {
    {Qt::Key_Minus, "-"},      {Qt::Key_Plus, "+"},         {Qt::Key_Equal, "="},       {caretKeyCode, "^"},
    {Qt::Key_Backslash, "\\"}, {Qt::Key_At, "@"},           {Qt::Key_BracketLeft, "["}, {Qt::Key_Semicolon, ";"},
    {Qt::Key_Colon, ":"},      {Qt::Key_BracketRight, "]"}, {Qt::Key_Comma, ","},       {Qt::Key_Period, "."},
    {Qt::Key_Slash, "/"},
};

constexpr TNamedKey commandKeys[] = {
    {Qt::Key_Backspace, "Backspace"}, {Qt::Key_Return, "Return"}, {Qt::Key_Insert, "Insert"},
    {Qt::Key_Delete, "Delete"},       {Qt::Key_Up, "Up"},         {Qt::Key_Down, "Down"},
    {Qt::Key_Left, "Left"},           {Qt::Key_Right, "Right"},
};

bool isDigitOrLetter(int key)
{
    return (key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z);
}

bool isFunctionKey(int key)
{
    return key >= Qt::Key_F1 && key <= Qt::Key_F12;
}

const char* nameIn(const TNamedKey* begin, const TNamedKey* end, int key)
{
    for (const TNamedKey* k = begin; k != end; ++k)
        if (k->key == key)
            return k->name;
    return nullptr;
}

} // namespace

QString shortcutKeyName(int qtKey)
{
    if (isDigitOrLetter(qtKey))
        return QString(QChar(qtKey));
    if (isFunctionKey(qtKey))
        return QStringLiteral("F%1").arg(qtKey - Qt::Key_F1 + 1);
    if (const char* name = nameIn(std::begin(punctuationKeys), std::end(punctuationKeys), qtKey))
        return QString::fromLatin1(name);
    if (const char* name = nameIn(std::begin(commandKeys), std::end(commandKeys), qtKey))
        return QString::fromLatin1(name);
    return QString();
}

bool shortcutKeyTakesShift(int qtKey)
{
    return isDigitOrLetter(qtKey) || isFunctionKey(qtKey)
        || nameIn(std::begin(commandKeys), std::end(commandKeys), qtKey) != nullptr;
}

QString shortcutBindingText(const ShortcutEntry& entry)
{
    Qt::KeyboardModifiers modifiers;
    if (entry.ctrl)
        modifiers |= Qt::ControlModifier;
    if (entry.shift)
        modifiers |= Qt::ShiftModifier;
    if (entry.alt)
        modifiers |= Qt::AltModifier;
    const QString held = QKeySequence(QKeyCombination(modifiers, Qt::Key(0))).toString(QKeySequence::NativeText);
    if (entry.key.isEmpty())
        return held;
    // The table's key names are Qt's portable ones; a name read from the file that Qt does not know is
    // shown as it is written.
    const QKeySequence key(entry.key, QKeySequence::PortableText);
    if (key.count() != 1 || key[0].key() == Qt::Key_unknown || key[0].keyboardModifiers() != Qt::NoModifier)
        return held + entry.key;
    return QKeySequence(QKeyCombination(modifiers, key[0].key())).toString(QKeySequence::NativeText);
}

QString modifierKeyName(Qt::KeyboardModifier modifier)
{
    QString name = QKeySequence(QKeyCombination(modifier, Qt::Key(0))).toString(QKeySequence::NativeText);
    if (name.endsWith(QLatin1Char('+')))
        name.chop(1);
    return name;
}
