/*
 * Shows a duration list and a transparency box, and turns the chosen list index into seconds. One
 * table supplies both the entries' texts and their seconds, so list index and table index agree.
 * No position is remembered: showing the dialog centres it on the primary screen.
 */
#include "ui/dialogs/dialog_post_param.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include <array>

#include "app/app_context.h"
#include "ui/common/catalog_text.h"
#include "ui/common/dialog_buttons.h"

namespace {

struct TPostDuration {
    int textId;
    int seconds;
};

// Pairs of text id and seconds: 259200 is 3 * 24 * 3600, or 3 days. The first entry is also the
// fallback of publicationSeconds().
constexpr std::array<TPostDuration, 4> postDurations{{{12, 180}, {13, 10800}, {14, 259200}, {15, 2851200}}};

// The posting settings' block of the miscellaneous texts.
enum class PostParamText { title = 10, publicationDuration = 11, transparentBackground = 17 };
constexpr auto postParamText = catalogText<&AppContext::miscText, PostParamText>;

} // namespace

DialogPostParam::DialogPostParam(QWidget* parent) : QDialog(parent)
{
    const AppContext& texts = AppContext::instance();
    setWindowTitle(postParamText(PostParamText::title));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    duration = new QComboBox(this);
    for (const TPostDuration& entry : postDurations)
        duration->addItem(texts.miscText(entry.textId));
    row->addWidget(new QLabel(postParamText(PostParamText::publicationDuration), this), 1);
    row->addWidget(duration, 2);
    layout->addLayout(row);
    transparent = new QCheckBox(postParamText(PostParamText::transparentBackground), this);
    layout->addWidget(transparent);
    addOkCancelRow(*this, *layout);
}

QSize DialogPostParam::sizeHint() const
{
    // Asks for next to nothing, so the dialog opens at the smallest size its layout allows.
    return QSize(1, 1);
}

int DialogPostParam::publicationSeconds() const
{
    const int index = duration->currentIndex();
    return index >= 0 && index < int(postDurations.size()) ? postDurations[std::size_t(index)].seconds
                                                           : postDurations[0].seconds;
}

bool DialogPostParam::transparentBackground() const
{
    return transparent->isChecked();
}

void DialogPostParam::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Shifts the dialog by the distance between the two centres. With pos() at (100, 100), the
    // frame's centre at (300, 250) and the screen's at (960, 540), it moves to (760, 390).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(pos() + screen->geometry().center() - frameGeometry().center());
}
