/*
 * Builds the credit list afresh on each call by passing a fixed array of source lines through Qt's
 * translation. The order of the array is the order of the result. Nothing translated is cached, so
 * a later call follows the translators installed by then, while a list already returned stays as
 * it was.
 */
#include "text/partner_credit_lines.h"

#include <QObject>

QStringList partnerCreditLines()
{
    // Each line is also its own translation key: changing even one character detaches it from an
    // existing translation, and the English line is then shown.
    static const char* const lines[] = {
        "Partner Title 01 (c) The rights holders of Partner Title 01",
        "Partner Title 02 (c) The rights holders of Partner Title 02",
        "Partner Title 03 (c) The rights holders of Partner Title 03",
        "Partner Title 04 (c) The rights holders of Partner Title 04",
        "Partner Title 05 (c) The rights holders of Partner Title 05",
        "Partner Title 06 (c) The rights holders of Partner Title 06",
        "Partner Title 07 (c) The rights holders of Partner Title 07",
        "Partner Title 08 (c) The rights holders of Partner Title 08",
        "Partner Title 09 (c) The rights holders of Partner Title 09",
        "Partner Title 10 (c) The rights holders of Partner Title 10",
        "Partner Title 11 (c) The rights holders of Partner Title 11",
        "Partner Title 12 (c) The rights holders of Partner Title 12",
        "Partner Title 13 (c) The rights holders of Partner Title 13",
        "Partner Title 14 (c) The rights holders of Partner Title 14",
        "Partner Title 15 (c) The rights holders of Partner Title 15",
        "Partner Title 16 (c) The rights holders of Partner Title 16",
        "Partner Title 17 (c) The rights holders of Partner Title 17",
        "Partner Title 18 (c) The rights holders of Partner Title 18",
        "Partner Title 19 (c) The rights holders of Partner Title 19",
        "Partner Title 20 (c) The rights holders of Partner Title 20",
        "Partner Title 21 (c) The rights holders of Partner Title 21",
        "Partner Title 22 (c) The rights holders of Partner Title 22",
        "Partner Title 23 (c) The rights holders of Partner Title 23",
        "Partner Title 24 (c) The rights holders of Partner Title 24",
        "Partner Title 25 (c) The rights holders of Partner Title 25",
        "Partner Title 26 (c) The rights holders of Partner Title 26",
        "Partner Title 27 (c) The rights holders of Partner Title 27",
    };
    QStringList credits;
    for (const char* line : lines)
        credits.append(QObject::tr(line, nullptr, -1));
    return credits;
}
