/*
 * Builds the canvas text of the status bar and converts pixel lengths to centimetres for it.
 */
#include "ui/shell/status_text.h"

#include <cmath>

double pixelsToRoundedCentimetres(int32_t pixels, uint32_t dpi)
{
    // Dividing by zero would give infinity, or NaN for zero pixels.
    if (dpi == 0)
        return 0.0;
    const double tenths = double(pixels) * 2.54 / double(dpi) * 10.0;
    // Halves round away from zero, alike for both signs. 1000 pixels at 300 dpi are 84.67 tenths,
    // which become 85 and then 8.5 cm.
    const double rounded = tenths < 0 ? -std::floor(-tenths + 0.5) : std::floor(tenths + 0.5);
    return rounded / 10.0;
}

QString canvasStatusText(int32_t width, int32_t height, uint32_t dpi, double scale, const QString& flipNote,
                         const QString& toolStatus, const QString& toolStatus2)
{
    const QString gap = QStringLiteral("   ");
    QString text = QStringLiteral("%1 * %2 pixel").arg(width).arg(height) + gap;
    // The 'g' format drops trailing zeros: 10.0 is shown as 10.
    text += QStringLiteral("(%1 * %2cm)")
                .arg(QString::number(pixelsToRoundedCentimetres(width, dpi), 'g', 6),
                     QString::number(pixelsToRoundedCentimetres(height, dpi), 'g', 6))
        + gap;
    text += QStringLiteral("%1 dpi").arg(dpi) + gap;
    // The cast cuts off and does not round: a scale of 0.666 shows 66 %.
    text += QStringLiteral("%1 %").arg(int64_t(scale * 100.0));
    if (!flipNote.isEmpty())
        text += QLatin1Char(' ') + flipNote;
    text += gap + toolStatus + gap + toolStatus2;
    return text;
}
