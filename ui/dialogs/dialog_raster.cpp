#include "ui/dialogs/dialog_raster.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "engine/selection/manga_selection.h"
#include "engine/view/manga_view.h"
#include "ui/common/dialog_buttons.h"
#include "ui/dialogs/dialog_placement.h"

namespace {

constexpr int rasterTitleText = 0;
constexpr int rasterOutputText = 1;
constexpr int rasterColorText = 2;
constexpr int rasterGrayText = 3;
constexpr int rasterBlackOrWhiteText = 4;
constexpr int rasterAreaText = 5;
constexpr int rasterFinishLineText = 6;
constexpr int rasterBleedText = 7;
constexpr int rasterTrimMarksText = 8;
constexpr int rasterExcludeTextText = 9;
constexpr int rasterMonoText = 10;
constexpr int rasterHintWidth = 250;

constexpr auto rasterPlacement = placementOf<DialogRaster>;

// A label (stretch 1) and its box (stretch 2) in one row.
void addLabelledRow(QVBoxLayout& layout, QLabel* label, QComboBox* box)
{
    auto* row = new QHBoxLayout;
    row->addWidget(label, 1);
    row->addWidget(box, 2);
    layout.addLayout(row);
}

} // namespace

DialogRaster::DialogRaster(QWidget* parent) : DialogPlacedBase(rasterPlacement(), parent)
{
    const AppContext& texts = AppContext::instance();
    setWindowTitle(texts.rasterizeText(rasterTitleText));
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(this);
    outputBox = new QComboBox(this);
    for (int id : {rasterColorText, rasterGrayText, rasterMonoText})
        outputBox->addItem(texts.rasterizeText(id));
    addLabelledRow(*layout, new QLabel(texts.rasterizeText(rasterOutputText), this), outputBox);
    blackOrWhiteBox = new QCheckBox(texts.rasterizeText(rasterBlackOrWhiteText), this);
    layout->addWidget(blackOrWhiteBox);
    excludeTextBox = new QCheckBox(texts.rasterizeText(rasterExcludeTextText), this);
    layout->addWidget(excludeTextBox);
    areaLabel = new QLabel(texts.rasterizeText(rasterAreaText), this);
    areaBox = new QComboBox(this);
    for (int id : {rasterFinishLineText, rasterBleedText, rasterTrimMarksText})
        areaBox->addItem(texts.rasterizeText(id));
    addLabelledRow(*layout, areaLabel, areaBox);
    addOkCancelRow(*this, *layout);
}

void DialogRaster::setAreaEnabled(const tolv::CMangaView& view)
{
    const tolv::CMangaDocument* document = view.document;
    const tolv::CMangaSelection* selection = document ? document->activeSelectionMask() : nullptr;
    const bool enabled = document && document->comicGuide.visible && !(selection && selection->isPresent());
    areaLabel->setEnabled(enabled);
    areaBox->setEnabled(enabled);
}

QSize DialogRaster::sizeHint() const
{
    return QSize(rasterHintWidth, 1);
}

void DialogRaster::resetMemory()
{
    rasterPlacement() = TDialogPlacement();
}
