/*
 * Judges the text of a field as a base 16 number, answering acceptable or invalid and nothing in
 * between.
 */
#include "ui/smalldialogs/hex_validator.h"

#include <QRegularExpression>

namespace {

constexpr int hexBase = 16;

} // namespace

HexValidator::HexValidator(int bottom, int top, QObject* parent) : QValidator(parent), bottom_(bottom), top_(top)
{
}

QValidator::State HexValidator::validate(QString& input, int& position) const
{
    if (input.isEmpty())
        return Acceptable;
    bool ok = false;
    const int value = input.toInt(&ok, hexBase);
    if (ok)
        return value >= bottom_ && value <= top_ ? Acceptable : Invalid;
    // Text that reaches this point holds a foreign character, where the cursor is put, or
    // overflows int, as 80000000 does.
    static const QRegularExpression notHex(QStringLiteral("[^0-9A-Fa-f]"));
    const QRegularExpressionMatch first = notHex.match(input);
    if (first.hasMatch())
        position = int(first.capturedStart());
    return Invalid;
}
