#pragma once

#include <QDateTime>
#include <QPixmap>
#include <QSize>
#include <QString>

class QLayout;
class QWidget;

// Small helpers the cloud dialogs, the home dialog and the export features share: texts for sizes,
// counts and past times, the pixel size of a file, round avatars, emptying a layout, a hover test and
// the paper size that fits a canvas. They keep no state.

// "%1 bytes" up to 10,000 bytes, then KB, MB and GB: decimal limits, binary units, no grouping.
QString byteSizeText(quint64 bytes);
// The count itself up to 10,000, then K, M and G in decimal units, the remainder dropped.
QString compactCountText(quint64 count);
// How long ago the time was seen from now (the current local time when now is invalid), in the UI
// language: minutes, hours, days, or "more than a month ago".
QString relativeDateText(const QDateTime& time, const QDateTime& now);

// Width and height of an image or native document, read from its header only; invalid (-1 x -1) for
// what is no regular file or reads as no image.
QSize imageSizeOfFile(const QString& path);
// A round icon of size x size pixels: the picture scaled to the width, centred vertically, white under
// its transparent parts and transparent outside the disc.
QPixmap makeCircleIcon(const QPixmap& source, int size);
// Takes every item out of the layout, deleting its widget and emptying its nested layouts.
void clearLayout(QLayout* layout);
// Whether the mouse cursor is over the widget (one past its right or bottom edge counts).
bool cursorInsideWidget(const QWidget* widget);
// The smallest A or B paper whose sides are both longer than the canvas's at the resolution, in the
// canvas's orientation; false, the outputs untouched, for a canvas larger than B0.
bool fitPaperSize(int widthPx, int heightPx, int dpi, double& widthCm, double& heightCm);
