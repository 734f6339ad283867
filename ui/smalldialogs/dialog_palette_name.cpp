/*
 * Edits one palette entry whose colour is shown in two linked forms, decimal channels and a
 * hexadecimal code. An edit in either form is carried to the other by onTextEdited, which then
 * repaints the current colour. The previous colour is painted in showEvent, so the opener has to
 * fill the channel fields before showing the dialog. On OK the channels are computed once more
 * from the hexadecimal code.
 */
#include "ui/smalldialogs/dialog_palette_name.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/common/catalog_text.h"
#include "ui/common/dialog_buttons.h"
#include "ui/dialogs/dialog_placement.h"
#include "ui/smalldialogs/hex_validator.h"

namespace {

constexpr int paletteChannelMax = 255;
constexpr int paletteCodeMax = 0xFFFFFF;
constexpr int paletteCodeDigits = 6;
constexpr int paletteHexBase = 16;
constexpr int paletteSwatchHeight = 24;
constexpr int paletteHintWidth = 250;
constexpr int paletteNameStretch = 3;

constexpr auto palettePlacement = placementOf<DialogPaletteName>;

QLineEdit* paletteChannel(QWidget* parent, QValidator* validator)
{
    auto* field = new QLineEdit(parent);
    field->setValidator(validator);
    return field;
}

enum class PaletteNameText { title = 0, name = 2, previousColor = 3, currentColor = 4 };
constexpr auto paletteNameText = catalogText<&AppContext::paletteAddText, PaletteNameText>;

} // namespace

DialogPaletteName::DialogPaletteName(QWidget* parent) : DialogPlacedBase(palettePlacement(), parent)
{
    auto* layout = new QVBoxLayout(this);

    auto* nameRow = new QHBoxLayout;
    name = new QLineEdit(QStringLiteral("---"), this);
    nameRow->addWidget(new QLabel(paletteNameText(PaletteNameText::name), this), 1);
    nameRow->addWidget(name, paletteNameStretch);
    layout->addLayout(nameRow);

    // One validator serves all three fields. A line edit does not take ownership of its validator,
    // so the dialog is made its parent.
    auto* channels = new QIntValidator(0, paletteChannelMax, this);
    red = paletteChannel(this, channels);
    green = paletteChannel(this, channels);
    blue = paletteChannel(this, channels);
    auto* channelRow = new QHBoxLayout;
    for (const auto& [label, field] : {std::pair{"R", red}, std::pair{"G", green}, std::pair{"B", blue}}) {
        channelRow->addWidget(new QLabel(QString::fromLatin1(label), this));
        channelRow->addWidget(field);
    }
    layout->addLayout(channelRow);

    auto* hexRow = new QHBoxLayout;
    hex = new QLineEdit(this);
    hex->setValidator(new HexValidator(0, paletteCodeMax, this));
    hexRow->addStretch();
    hexRow->addWidget(new QLabel(QStringLiteral("#"), this));
    hexRow->addWidget(hex);
    hexRow->addStretch();
    layout->addLayout(hexRow);

    auto* grid = new QGridLayout;
    previousCode = new QLabel(this);
    previousSwatch = new QWidget(this);
    currentCode = new QLabel(this);
    currentSwatch = new QWidget(this);
    for (QWidget* swatch : {previousSwatch, currentSwatch})
        swatch->setMinimumHeight(paletteSwatchHeight);
    grid->addWidget(new QLabel(paletteNameText(PaletteNameText::previousColor), this), 0, 1);
    grid->addWidget(previousCode, 0, 2);
    grid->addWidget(previousSwatch, 0, 3);
    grid->addWidget(new QLabel(paletteNameText(PaletteNameText::currentColor), this), 1, 1);
    grid->addWidget(currentCode, 1, 2);
    grid->addWidget(currentSwatch, 1, 3);
    layout->addLayout(grid);

    addOkCancelRow(*this, *layout);
    // textEdited reports only the user's typing, not setText. The handler can therefore fill the
    // other fields without calling itself again.
    for (QLineEdit* field : {red, green, blue, hex})
        connect(field, &QLineEdit::textEdited, this, &DialogPaletteName::onTextEdited);

    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    setWindowTitle(paletteNameText(PaletteNameText::title));
}

// The height of 1 asks for as little as possible; the layout's minimum size still keeps all rows
// visible.
QSize DialogPaletteName::sizeHint() const
{
    return QSize(paletteHintWidth, 1);
}

// Packs the channels into one number and pads it to six digits: 255, 128, 0 gives 16744448, which
// is FF8000, and 0, 0, 255 gives 0000FF. An empty field counts as 0.
QString DialogPaletteName::colorCode() const
{
    const int value = (red->text().toInt() << 16) + (green->text().toInt() << 8) + blue->text().toInt();
    return QStringLiteral("%1").arg(value, paletteCodeDigits, paletteHexBase, QLatin1Char('0')).toUpper();
}

// Reads the channel fields at the moment of the call, so the same method serves both colours: the
// previous one is simply not painted again by later edits.
void DialogPaletteName::showColour(QLabel* code, QWidget* swatch)
{
    const QString colour = colorCode();
    swatch->setStyleSheet(QStringLiteral("background-color: #%1;border-style: solid; border-width: 1px; "
                                         "border-color: #929292;")
                              .arg(colour));
    code->setText(QStringLiteral("#%1").arg(colour));
    swatch->update();
}

// Pads the number to six digits and cuts it into pairs: FF becomes 0000ff and sets 0, 0, 255. An
// empty code reads as 0 and gives black.
void DialogPaletteName::takeColourFromHex()
{
    // A short code is a number, not a prefix: "FF" is blue.
    const QString digits = QStringLiteral("%1").arg(hex->text().toInt(nullptr, paletteHexBase), paletteCodeDigits,
                                                    paletteHexBase, QLatin1Char('0'));
    red->setText(QString::number(digits.mid(0, 2).toInt(nullptr, paletteHexBase)));
    green->setText(QString::number(digits.mid(2, 2).toInt(nullptr, paletteHexBase)));
    blue->setText(QString::number(digits.mid(4, 2).toInt(nullptr, paletteHexBase)));
}

// The field being typed in is never rewritten, which leaves the user's text and cursor alone. The
// channels must be up to date before showColour, since it reads only them.
void DialogPaletteName::onTextEdited(const QString&)
{
    if (sender() == hex)
        takeColourFromHex();
    else
        hex->setText(colorCode());
    showColour(currentCode, currentSwatch);
}

// Channel values set by code while the dialog is open, without an edit, are overwritten here by
// the code in the hexadecimal field.
void DialogPaletteName::accept()
{
    takeColourFromHex();
    QDialog::accept();
}

// The accessor returns the stored placement itself, so assigning a default one forgets what was
// kept.
void DialogPaletteName::resetMemory()
{
    palettePlacement() = TDialogPlacement();
}

void DialogPaletteName::showEvent(QShowEvent* event)
{
    DialogPlacedBase::showEvent(event);
    // The opener filled only the channels, so the code is derived from them now; otherwise OK
    // without an edit would read an empty code and turn the colour black.
    hex->setText(colorCode());
    showColour(previousCode, previousSwatch);
    showColour(currentCode, currentSwatch);
    name->setFocus();
    name->selectAll();
}
