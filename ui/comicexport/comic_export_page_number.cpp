/*
 * Lets the user choose whether and how page numbers are printed on exported pages, and turns the
 * choices into settings and summary text. The constructor fills the controls from the stored
 * settings and asks the project for its page direction. After that the controls hold the state:
 * enableUi greys out those that do not apply when the print or blind box changes, while
 * summaryText and readInto take the current values when called.
 */
#include "ui/comicexport/comic_export_page_number.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

#include "app/app_context.h"
#include "ui/comicexport/comic_export_settings.h"
#include "ui/comicexport/comic_export_texts.h"
#include "ui/common/widget_color_button.h"
#include "ui/kesvmodel/kesv_image_container.h"

namespace T = comic_export_text;

namespace {

// Directions 1 to 3 have a text; any other value shows as an empty one.
constexpr int progressionCount = 3;
constexpr double fontSizeStep = 0.5;
// The step of the edge width in millimetres and of the distances in centimetres.
constexpr double fineStep = 0.1;

// Range and decimals are set before the value, so a value outside the range is moved to the nearer
// limit and the rest is rounded to one place: a stored 2.34 shows as 2.3, and readInto gives back
// 2.3.
QDoubleSpinBox* doubleBox(QWidget* parent, double low, double high, double step, double value)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(low, high);
    box->setSingleStep(step);
    box->setDecimals(1);
    box->setValue(value);
    // Keeps input methods from composing text in a number field.
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    return box;
}

// The layout makes the widgets children of the new row, whatever parent they were made with, so
// they are hidden and destroyed with it.
QWidget* rowOf(QWidget* parent, std::initializer_list<QWidget*> widgets)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : widgets)
        layout->addWidget(w);
    return row;
}

} // namespace

// The project may be null. It is asked for the direction line here and not kept, so a later change
// of direction does not show on the page.
ComicExportPageNumber::ComicExportPageNumber(const Kesv::BookBase* project, const ComicExportSettings& s,
                                             QWidget* parent)
    : QWidget(parent)
{
    namespace L = ComicExportLimits;
    const AppContext& app = AppContext::instance();
    print_ = new QCheckBox(app.messageText(T::printPageNumber), this);
    print_->setChecked(s.printPageNumber);
    position_ = new QComboBox(this);
    // Each entry's data equals its index. The stored number is applied as an index and read back
    // as data, so a new entry must keep the two equal.
    for (int i = 0; i < L::positionCount; ++i)
        position_->addItem(app.messageText(T::positionFirst + i), i);
    position_->setCurrentIndex(s.pageNumberPosition);
    font_ = new QFontComboBox(this);
    font_->setFontFilters(QFontComboBox::AllFonts);
    font_->setCurrentFont(s.pageNumberFont);
    fontSize_ = doubleBox(this, L::fontSizeMin, L::fontSizeMax, fontSizeStep, s.pageNumberFontSize);
    edgeWidth_ = doubleBox(this, 0.0, L::edgeWidthMax, fineStep, s.pageNumberEdgeWidth);
    textColour_ = new WidgetColorButton(QRgb(s.pageNumberFgColor), this);
    edgeColour_ = new WidgetColorButton(QRgb(s.pageNumberBgColor), this);
    numbering_ = new QComboBox(this);
    // Here too the data values 0 and 1 equal the indexes; pageTypeText tests for 0.
    numbering_->addItem(app.messageText(T::sequenceNumber), 0);
    numbering_->addItem(app.messageText(T::ownPageNumber), 1);
    numbering_->setCurrentIndex(s.pageNumberPageType);
    start_ = new QSpinBox(this);
    start_->setAlignment(Qt::AlignRight);
    // Set before the value, because a spin box stops at 99 by default and would cut a larger
    // stored number; a negative one becomes 0.
    start_->setRange(0, std::numeric_limits<int>::max());
    start_->setValue(s.pageNumberStartPage);
    start_->setAttribute(Qt::WA_InputMethodEnabled, false);
    vSpace_ = doubleBox(this, L::spaceMin, L::spaceMax, fineStep, s.pageNumberVSpace);
    vSpace_->setAlignment(Qt::AlignRight);
    hSpace_ = doubleBox(this, L::spaceMin, L::spaceMax, fineStep, s.pageNumberHSpace);
    blind_ = new QCheckBox(app.messageText(T::blind), this);
    blind_->setChecked(s.pageNumberBlind);
    antialias_ = new QCheckBox(app.uiText(T::antialiasing), this);
    antialias_->setChecked(s.pageNumberAntialias);

    // Direction 1 takes the text at progressionFirst and direction 3 the one at progressionFirst +
    // 2. Without a project the value is 0, and the line ends after its colon.
    const int progression = project ? project->pageProgressionDirection() : 0;
    const QString progressionText = progression >= 1 && progression <= progressionCount
        ? app.comicProjectText(T::progressionFirst + progression - 1)
        : QString();
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(app.messageText(T::pageNumber), this));
    column->addWidget(new QLabel(app.messageText(T::pagesOnlyNote), this));
    column->addWidget(new QLabel(app.messageText(T::pageDirection) + QStringLiteral(": ") + progressionText, this));
    column->addWidget(print_);
    column->addWidget(rowOf(this, {new QLabel(app.messageText(T::positionLabel), this), position_}));
    column->addWidget(rowOf(this,
                            {new QLabel(app.messageText(T::font), this), textColour_, font_, fontSize_,
                             new QLabel(QStringLiteral("pt"), this)}));
    column->addWidget(rowOf(
        this,
        {new QLabel(app.messageText(T::edge), this), edgeColour_, edgeWidth_, new QLabel(QStringLiteral("mm"), this)}));
    column->addWidget(rowOf(this,
                            {new QLabel(app.messageText(T::numberValue), this), numbering_,
                             new QLabel(app.messageText(T::startNumber), this), start_}));
    column->addWidget(rowOf(
        this,
        {new QLabel(app.messageText(T::distance), this),
         rowOf(this,
               {new QLabel(app.messageText(T::vertical), this), vSpace_,
                new QLabel(app.messageText(T::horizontal), this), hSpace_, new QLabel(QStringLiteral("cm"), this)})}));
    column->addWidget(antialias_);
    column->addWidget(blind_);
    column->addStretch();

    // Needed once by hand, since the boxes were checked before their signals were connected.
    enableUi();
    connect(print_, &QCheckBox::toggled, this, &ComicExportPageNumber::enableUi);
    connect(blind_, &QCheckBox::toggled, this, &ComicExportPageNumber::enableUi);
}

// The controls that depend on the print box; a new one must be listed here to be greyed out with
// the rest. print_ itself is absent, as disabling it would leave no way to turn the numbers on
// again.
QList<QWidget*> ComicExportPageNumber::controls() const
{
    return {position_,  font_,  fontSize_, edgeWidth_, textColour_, edgeColour_,
            numbering_, start_, vSpace_,   hSpace_,    blind_,      antialias_};
}

void ComicExportPageNumber::enableUi()
{
    const bool on = print_->isChecked();
    // Sets all controls first, so those closed by an earlier blind choice open again; the blind
    // exceptions must come after.
    for (QWidget* control : controls())
        control->setEnabled(on);
    // With both boxes checked, 12 controls are enabled and 2 of them closed again, which leaves
    // 10; the vertical distance stays open.
    if (on && blind_->isChecked()) {
        position_->setEnabled(false);
        hSpace_->setEnabled(false);
    }
}

// Data 0 to 4 picks the text at that offset from positionFirst, so 3 gives positionFirst + 3; any
// other value, negative ones included, gives offset 5.
QString ComicExportPageNumber::positionText() const
{
    const int data = position_->currentData().toInt();
    constexpr int upperInside = 5;
    return AppContext::instance().messageText(T::positionFirst
                                              + (data >= 0 && data < upperInside ? data : upperInside));
}

// The start number is named just for sequence numbering, in brackets after the label.
QString ComicExportPageNumber::pageTypeText() const
{
    const AppContext& app = AppContext::instance();
    if (numbering_->currentData().toInt() == 0)
        return app.messageText(T::sequenceNumber) + QStringLiteral("(") + app.messageText(T::startNumber)
            + QStringLiteral(": ") + QString::number(start_->value()) + QStringLiteral(")");
    return app.messageText(T::ownPageNumber);
}

QString ComicExportPageNumber::summaryText() const
{
    const AppContext& app = AppContext::instance();
    QString text = app.messageText(T::pageNumber);
    if (!print_->isChecked())
        return text + T::summaryIndent() + app.messageText(T::noPageNumber);
    const QString font = app.messageText(T::font) + QStringLiteral(": ") + font_->currentFont().family();
    // Names the fixed text at positionFirst + 2 and does not call positionText, because the
    // position box is disabled in this mode and may still hold another choice.
    if (blind_->isChecked())
        return text + T::summaryIndent() + app.messageText(T::blind) + T::summaryIndent() + font + T::summaryIndent()
            + app.messageText(T::positionFirst + 2) + T::summaryIndent() + pageTypeText();
    return text + T::summaryIndent() + app.messageText(T::printPageNumber) + T::summaryIndent() + font
        + T::summaryIndent() + positionText() + T::summaryIndent() + pageTypeText();
}

// Disabled controls are read as well, so choices made before page numbers were turned off stay in
// the record.
void ComicExportPageNumber::readInto(ComicExportSettings& s) const
{
    s.printPageNumber = print_->isChecked();
    s.pageNumberPosition = position_->currentData().toInt();
    s.pageNumberFont = font_->currentFont();
    s.pageNumberFontSize = fontSize_->value();
    s.pageNumberEdgeWidth = edgeWidth_->value();
    s.pageNumberFgColor = uint32_t(textColour_->color());
    s.pageNumberBgColor = uint32_t(edgeColour_->color());
    s.pageNumberPageType = numbering_->currentData().toInt();
    s.pageNumberStartPage = start_->value();
    s.pageNumberVSpace = vSpace_->value();
    s.pageNumberHSpace = hSpace_->value();
    s.pageNumberBlind = blind_->isChecked();
    s.pageNumberAntialias = antialias_->isChecked();
}
