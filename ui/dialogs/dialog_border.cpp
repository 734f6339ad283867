#include "ui/dialogs/dialog_border.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/common/catalog_text.h"
#include "ui/common/dialog_buttons.h"
#include "ui/dialogs/dialog_placement.h"
#include "ui/dialogs/dialog_rows.h"

namespace {

struct TBorderMemory {
    int position = 2;
    int width = 2;
    bool round = true;
    TDialogPlacement placement;
};

TBorderMemory& borderMemory()
{
    static TBorderMemory memory;
    return memory;
}

enum class BorderText { title = 0 };
constexpr auto borderText = catalogText<&AppContext::borderText, BorderText>;
enum class BorderMainText { roundCorners = 150 };
constexpr auto borderMainText = catalogText<&AppContext::uiText, BorderMainText>;

} // namespace

DialogBorder::DialogBorder(QWidget* parent) : DialogPlacedBase(borderMemory().placement, parent)
{
    const AppContext& context = AppContext::instance();
    setWindowTitle(borderText(BorderText::title));
    auto* layout = new QVBoxLayout(this);
    positionBox = new QComboBox(this);
    for (int id = 1; id <= 3; ++id)
        positionBox->addItem(context.borderText(id));
    layout->addWidget(positionBox);
    widthBox = addPixelWidthRow(*this, *layout);
    roundBox = new QCheckBox(borderMainText(BorderMainText::roundCorners), this);
    layout->addWidget(roundBox);
    addOkCancelRow(*this, *layout);
    const TBorderMemory& memory = borderMemory();
    positionBox->setCurrentIndex(memory.position);
    widthBox->setValue(memory.width);
    roundBox->setChecked(memory.round);
}

int DialogBorder::position() const
{
    return positionBox->currentIndex();
}

int DialogBorder::width() const
{
    return widthBox->value();
}

bool DialogBorder::roundCorners() const
{
    return roundBox->isChecked();
}

void DialogBorder::storeValues() const
{
    TBorderMemory& memory = borderMemory();
    memory.position = position();
    memory.width = width();
    memory.round = roundCorners();
}

void DialogBorder::resetMemory()
{
    borderMemory() = TBorderMemory();
}
