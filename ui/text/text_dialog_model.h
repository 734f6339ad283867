#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tolv {
struct TTextStyle;
}

// What the text dialog's style controls show, as plain values: the dialog reads its controls into
// this record, remembers it between uses and shows it again. The defaults are the first use's.
struct TTextDialogValues {
    double size = 10.0;
    int unitIndex = 0;
    bool antiAlias = true;
    int charSpacing = 0;
    int lineSpacing = 0;
    int alignIndex = 0;
    bool bold = false;
    bool italic = false;
    bool strikeOut = false;
    bool vertical = false;
    uint32_t textColor = 0xFF000000u;
    uint32_t edgeColor = 0xFFFFFFFFu;
    int edgeWidth = 0;
    int rotationDegrees = 0;
    bool edgeRound = true;
};

// The text dialog's rules without its widgets: the size limits and steps, the edge-only rule, the
// record to and from a text style, and the order of the recent fonts.
class TextDialogModel {
public:
    static constexpr int maxSizeLocal = 1024;
    static constexpr int maxSizeCloudPixels = 512;
    static constexpr int maxSizeCloudPoints = 128;
    static constexpr int spacingLimit = 512;
    static constexpr int maxEdgeWidth = 50;
    static constexpr int maxDegrees = 360;
    static constexpr int unitCount = 2;
    static constexpr int alignCount = 3;
    static constexpr int sizePrecision = 6;

    // The largest size the engine takes: the service holds sizes lower, in each unit its own way.
    static int maxCharSize(bool cloud, bool pixelUnit);
    // The size field's text for a size.
    static QString sizeText(double size);
    // The size text after "-" or "+": whole steps in pixels and for large sizes, half points below;
    // nothing when the size is already at its bound.
    static std::optional<QString> smallerSizeText(double size, bool pixelUnit);
    static std::optional<QString> largerSizeText(double size, bool pixelUnit, int limit);

    // Edge only needs an edge and the cloud renderer.
    static bool isEdgeOnlyAvailable(int edgeWidth, bool cloud);
    // Edge only draws the text colour fully transparent; turning it off makes the colour opaque again.
    static uint32_t edgeOnlyTextColor(uint32_t color, bool edgeOnly);
    static bool isEdgeOnlyColor(uint32_t color);

    // The rotation field's degrees, or nothing when the text is no number.
    static std::optional<int> parseRotation(const QString& text);

    // The editor's text with one line break after each line, and its lines back: a last empty line is
    // no line.
    static QString textOf(const std::vector<std::u16string>& lines);
    static std::vector<std::u16string> linesOf(const QString& text);

    // The style's values as the controls take them: indexes and numbers held to the controls' ranges,
    // the turn in whole degrees, vertical only where the engine writes columns.
    static TTextDialogValues fromStyle(const tolv::TTextStyle& style, bool verticalSupported);
    // Writes the values into the style; its engine, font and lines stay.
    static void toStyle(const TTextDialogValues& values, tolv::TTextStyle& style);

    // A preset's default title: the font's shown name, the size and its unit.
    static QString presetTitle(const QString& fontName, double size, int unitIndex);

    // The fonts to repeat at the top of the list: the first `copies` names of the history the list
    // holds, most recent first. mostRecentIncluded says whether the most recent one is among them.
    static QList<QString> recentFonts(const QList<QString>& history, const std::function<bool(const QString&)>& listed,
                                      int copies, bool& mostRecentIncluded);
    // The font a name asks for: the one the service knows it under when aliases apply and that one is
    // listed, else the name itself when listed; an empty name (the engine's default) when neither is.
    // Any font but the one named is a replacement the user is told about.
    struct FontChoice {
        QString name;
        bool replaced = false;
    };
    static FontChoice chooseFont(const QString& name, const QMap<QString, QString>* aliases,
                                 const std::function<bool(const QString&)>& listed);
    // The history after the font was used: it comes first, once.
    static void useFont(QList<QString>& history, const QString& name);
};
