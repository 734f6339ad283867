/*
 * Offers a fixed list of playback rates; the entries carry no data, so whoever reads the choice
 * depends on their order.
 */
#include "ui/dialogs/dialog_onion_play.h"

#include <QComboBox>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/dialogs/dialog_rows.h"

DialogOnionPlay::DialogOnionPlay(QWidget* parent)
    : QDialog(parent)
{
    AppContext::removeHelpButton(this);
    auto* layout = new QVBoxLayout(this);
    rate = new QComboBox(this);
    // The milliseconds are 1000 divided by the rate, rounded: 1000 / 24 = 41.7 gives 42.
    for (const char* entry : {"30 fps (33ms)", "24 fps (42ms)", "12 fps (83ms)", "10 fps (100ms)", " 8 fps (125ms)",
                              " 6 fps (167ms)", " 5 fps (200ms)", " 4 fps (250ms)", " 3 fps (333ms)", " 2 fps (500ms)"})
        rate->addItem(QString::fromLatin1(entry));
    layout->addWidget(rate);
    addOkCancelRow(*this, *layout);
}
