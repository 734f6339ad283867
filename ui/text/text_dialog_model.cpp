/*
 * Stateless rules that turn dialog values into field text, colours, lines, styles and font names,
 * and back. Control data enters through fromStyle, which clamps it to the controls' ranges, and
 * leaves through toStyle, which writes it back as given. The size steppers return new field text
 * rather than a number. The font functions know nothing of the real list: the caller passes a
 * listed predicate and the history, and useFont alone changes that history.
 */
#include "ui/text/text_dialog_model.h"

#include <QStringList>

#include <algorithm>
#include <numbers>

#include "engine/base/numeric.h"
#include "engine/text/text_style.h"

namespace {

// Above this many points "-" steps whole points, below it half points; "+" from a half step below.
constexpr double wholeStepsAbove = 20.0;
// One half step below wholeStepsAbove, so "+" from 19.5 lands on "20" by the whole-step branch
// instead of printing "20.0".
constexpr double wholeStepsFrom = 19.5;
constexpr double halfStep = 0.5;
constexpr double degreesPerHalfTurn = 180.0;

constexpr uint32_t alphaMask = 0xFF000000u;
constexpr uint32_t colourMask = 0x00FFFFFFu;

} // namespace

int TextDialogModel::maxCharSize(bool cloud, bool pixelUnit)
{
    if (!cloud)
        return maxSizeLocal;
    return pixelUnit ? maxSizeCloudPixels : maxSizeCloudPoints;
}

QString TextDialogModel::sizeText(double size)
{
    // The 'g' format drops trailing zeros: 12.0 shows as "12" and 12.5 as "12.5".
    return QString::number(size, 'g', sizePrecision);
}

std::optional<QString> TextDialogModel::smallerSizeText(double size, bool pixelUnit)
{
    if (size <= 1.0)
        return std::nullopt;
    // The cast truncates, so 20.5 points become "19". Exactly 20 points is not above the bound and
    // goes to "19.5" by the half step.
    if (size > wholeStepsAbove || pixelUnit)
        return QString::number(int(size - 1.0));
    // The floor matters between 1 and 1.5: 1.2 would otherwise step to 0.7, but gives "1.0".
    return QString::number(std::max(1.0, size - halfStep), 'f', 1);
}

std::optional<QString> TextDialogModel::largerSizeText(double size, bool pixelUnit, int limit)
{
    if (size >= limit)
        return std::nullopt;
    // Truncation also keeps the result from passing the limit: 127.5 with a limit of 128 gives
    // int(128.5), which is 128.
    if (size >= wholeStepsFrom || pixelUnit)
        return QString::number(int(size + 1.0));
    return QString::number(size + halfStep, 'f', 1);
}

bool TextDialogModel::isEdgeOnlyAvailable(int edgeWidth, bool cloud)
{
    return edgeWidth > 0 && cloud;
}

uint32_t TextDialogModel::edgeOnlyTextColor(uint32_t color, bool edgeOnly)
{
    // The colour bits survive both ways, but a partial alpha does not: 0x80336699 becomes
    // 0x00336699 with edge only on and 0xFF336699 with it off.
    const uint32_t rgb = color & colourMask;
    return edgeOnly ? rgb : rgb | alphaMask;
}

bool TextDialogModel::isEdgeOnlyColor(uint32_t color)
{
    // Zero alpha is the only mark of edge only in the colour, so an alpha of 1 already counts as a
    // normal text colour.
    return (color & alphaMask) == 0;
}

std::optional<int> TextDialogModel::parseRotation(const QString& text)
{
    bool ok = false;
    // The whole text must be an integer: "45" gives 45, while an empty field or "45.5" gives
    // nothing. The range is not checked here, so "400" comes back as 400.
    const int degrees = text.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return degrees;
}

QString TextDialogModel::textOf(const std::vector<std::u16string>& lines)
{
    QString all;
    for (const std::u16string& line : lines)
        all += QString::fromStdU16String(line) + QLatin1Char('\n');
    return all;
}

std::vector<std::u16string> TextDialogModel::linesOf(const QString& text)
{
    // The split keeps empty parts, and only an empty last part is dropped below. "a\n\nb\n" gives
    // "a", "" and "b", and an empty text gives no lines, so whatever textOf wrote from lines
    // without breaks inside them comes back unchanged.
    const QStringList parts = text.split(QLatin1Char('\n'));
    std::vector<std::u16string> lines;
    for (qsizetype i = 0; i < parts.size(); ++i)
        if (i + 1 < parts.size() || !parts[i].isEmpty())
            lines.push_back(parts[i].toStdU16String());
    return lines;
}

TTextDialogValues TextDialogModel::fromStyle(const tolv::TTextStyle& style, bool verticalSupported)
{
    TTextDialogValues values;
    values.size = style.charSize;
    values.unitIndex = std::clamp(style.sizeUnit, 0, unitCount - 1);
    // Any fraction is cut off before the clamp, as the control holds whole numbers.
    values.charSpacing = std::clamp(int(style.charMargin), -spacingLimit, spacingLimit);
    values.lineSpacing = std::clamp(int(style.lineMargin), -spacingLimit, spacingLimit);
    values.antiAlias = style.aa;
    values.alignIndex = std::clamp(style.align, 0, alignCount - 1);
    values.bold = style.bold;
    values.italic = style.italic;
    values.strikeOut = style.strikeOut;
    // Where columns are not supported the flag is cleared here, and a later toStyle with these
    // values clears it in the style too.
    values.vertical = style.vertical && verticalSupported;
    values.textColor = style.color;
    values.edgeWidth = std::clamp(style.edgePixel, 0, maxEdgeWidth);
    // Radians to degrees, rounded, then held rather than wrapped: pi / 2 gives 90, and a negative
    // turn gives 0.
    values.rotationDegrees =
        std::clamp(int(tolv::roundHalfAwayFromZero(style.rot * degreesPerHalfTurn / std::numbers::pi)), 0, maxDegrees);
    values.edgeColor = style.edgeColor;
    values.edgeRound = style.edgeRound;
    return values;
}

// Nothing is clamped on the way out, so the caller must supply values already within the ranges.
void TextDialogModel::toStyle(const TTextDialogValues& values, tolv::TTextStyle& style)
{
    style.charSize = values.size;
    style.sizeUnit = values.unitIndex;
    style.charMargin = values.charSpacing;
    style.lineMargin = values.lineSpacing;
    style.aa = values.antiAlias;
    style.align = values.alignIndex;
    style.bold = values.bold;
    style.italic = values.italic;
    style.strikeOut = values.strikeOut;
    style.color = values.textColor;
    style.edgePixel = values.edgeWidth;
    style.edgeColor = values.edgeColor;
    // The inverse of the conversion in fromStyle. A turn that was not a whole number of degrees
    // comes back rounded.
    style.rot = values.rotationDegrees * std::numbers::pi / degreesPerHalfTurn;
    style.edgeRound = values.edgeRound;
    style.vertical = values.vertical;
}

QString TextDialogModel::presetTitle(const QString& fontName, double size, int unitIndex)
{
    // Any unit index other than unitPoints is labelled as pixels; 12.5 in points ends the title
    // with "12.5pt".
    return fontName + QLatin1Char(' ') + sizeText(size)
        + (unitIndex != tolv::TTextStyle::unitPoints ? QStringLiteral("px") : QStringLiteral("pt"));
}

QList<QString> TextDialogModel::recentFonts(const QList<QString>& history,
                                            const std::function<bool(const QString&)>& listed, int copies,
                                            bool& mostRecentIncluded)
{
    QList<QString> recent;
    mostRecentIncluded = false;
    // Unlisted names use up no copy. With history A, B, C, B unlisted and two copies, the result
    // is A, C; a count of zero gives an empty list.
    for (qsizetype i = 0; i < history.size() && recent.size() < copies; ++i) {
        if (!listed(history[i]))
            continue;
        recent.append(history[i]);
        // Only index 0 of the history sets the flag, so it stays false when the newest font is
        // unlisted, even though older ones were added.
        mostRecentIncluded = mostRecentIncluded || i == 0;
    }
    return recent;
}

TextDialogModel::FontChoice TextDialogModel::chooseFont(const QString& name, const QMap<QString, QString>* aliases,
                                                        const std::function<bool(const QString&)>& listed)
{
    // An alias that is not listed does not end the search: the name itself is still tried below.
    if (aliases && aliases->contains(name)) {
        const QString alias = aliases->value(name);
        if (listed(alias))
            return {alias, true};
    }
    if (listed(name))
        return {name, false};
    return {QString(), true};
}

void TextDialogModel::useFont(QList<QString>& history, const QString& name)
{
    // Removal must come first; after the prepend it would take out the new entry as well.
    history.removeAll(name);
    history.prepend(name);
}
