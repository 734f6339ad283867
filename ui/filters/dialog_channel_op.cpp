/*
 * Builds each output channel of a colour layer from a chosen source channel or constant. A combo
 * box's index is itself the source code, so no mapping lies between the controls and the kernel.
 * The codes live in one static array shared by all dialogs of this kind: the constructor reads it,
 * a change or a reset writes it, and the preview then runs at once.
 */
#include "ui/filters/dialog_channel_op.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/document/manga_layer.h"
#include "engine/view/manga_preview.h"
#include "ui/filters/filter_slider_row.h"

namespace {

enum ChannelText { channelTitleText = 300, averageText = 301, invAverageText = 302, channelResetText = 303 };
constexpr double channelWidthHint = 250;
constexpr int channelVisibleItems = 20;

// Returns a reference to a function-local static, so callers both read and assign the remembered
// codes; it is created as identity on first use.
DialogChannelOp::TCodes& channelRemembered()
{
    static DialogChannelOp::TCodes codes = DialogChannelOp::identity;
    return codes;
}

// The codes in the parameters' order on a colour image.
void channelRun(const tolv::TFilterDescription& filter, const tolv::CFilterApplier& applier,
                tolv::CImageTile<tolv::CImage32>& image, const DialogChannelOp::TCodes& codes)
{
    const double values[] = {double(codes[0]), double(codes[1]), double(codes[2]), double(codes[3])};
    filter.run(applier, image, values);
}

} // namespace

DialogChannelOp::DialogChannelOp(WidgetChild* canvas) : DialogFilterFrame(tolv::EFilterId::channelOp, canvas)
{
    setPreviewsAtFullSize(true);
    const AppContext& context = AppContext::instance();
    setWindowTitle(context.miscText(channelTitleText));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout();
    // The order must match the Source enum: picking "255 - R" gives index 5, which is invRed.
    const QStringList items{QStringLiteral("A"),       QStringLiteral("R"),           QStringLiteral("G"),
                            QStringLiteral("B"),       QStringLiteral("255 - A"),     QStringLiteral("255 - R"),
                            QStringLiteral("255 - G"), QStringLiteral("255 - B"),     QStringLiteral("0"),
                            QStringLiteral("255"),     context.miscText(averageText), context.miscText(invAverageText)};
    const char* labels[] = {"A =", "R =", "G =", "B ="};
    const TCodes start = channelRemembered();
    for (int row = 0; row < 4; ++row) {
        grid->addWidget(new QLabel(QString::fromLatin1(labels[row]), this), row, 0);
        combos_[size_t(row)] = new QComboBox(this);
        combos_[size_t(row)]->setMaxVisibleItems(channelVisibleItems);
        combos_[size_t(row)]->addItems(items);
        // Set before this row's connect: onComboChanged calls codes(), which dereferences all four
        // boxes, and the later rows are still null here.
        combos_[size_t(row)]->setCurrentIndex(start[size_t(row)]);
        grid->addWidget(combos_[size_t(row)], row, 1);
        connect(combos_[size_t(row)], &QComboBox::currentIndexChanged, this, &DialogChannelOp::onComboChanged);
    }
    layout->addLayout(grid);
    QPushButton* reset = addResetAndOkCancelRows(*this, *layout, context.miscText(channelResetText));
    connect(reset, &QPushButton::clicked, this, &DialogChannelOp::onReset);
}

QSize DialogChannelOp::sizeHint() const
{
    return filterDialogSizeHint(channelWidthHint);
}

DialogChannelOp::TCodes DialogChannelOp::codes() const
{
    return {combos_[0]->currentIndex(), combos_[1]->currentIndex(), combos_[2]->currentIndex(),
            combos_[3]->currentIndex()};
}

DialogChannelOp::TCodes DialogChannelOp::rememberedCodes()
{
    return channelRemembered();
}

void DialogChannelOp::onComboChanged(int)
{
    channelRemembered() = codes();
    updatePreview();
}

void DialogChannelOp::onReset(bool)
{
    channelRemembered() = identity;
    for (size_t i = 0; i < combos_.size(); ++i) {
        // Without the blocker each box that moves would store half-reset codes and run its own
        // preview; this way one preview follows the loop.
        const QSignalBlocker block(combos_[i]);
        combos_[i]->setCurrentIndex(identity[i]);
    }
    updatePreview();
}

void DialogChannelOp::updatePreview()
{
    const TCodes c = codes();
    // c is captured by reference, so the lambda must not outlive this call.
    previewWith([this, &c](TFilterPreviewRun& run) { channelRun(filter(), run.applier, run.image32, c); });
}

void DialogChannelOp::applyToLayer()
{
    const TCodes c = codes();
    applyWith(FilterProgress::none,
              [this, &c](TLayerFilterRun& run) { channelRun(filter(), run.applier, run.layer.image32, c); });
}

void DialogChannelOp::resetRemembered()
{
    // Boxes of a dialog already open keep their selection.
    channelRemembered() = identity;
}
