/*
 * Builds two wizard pages from the stored settings and hands their choices back through readInto
 * and summaryText. On the size page, each edit of the percentage updates factor_, from which the
 * warning and the reduced size line are worked out; a change of unit only redraws the size lines.
 * The page learns the file format through onFormatChanged. The destination page keeps no state
 * beyond its controls, which are read when asked.
 */
#include "ui/comicexport/comic_export_size_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

#include "app/app_context.h"
#include "engine/base/unit_conversion.h"
#include "ui/comicexport/comic_export_settings.h"
#include "ui/comicexport/comic_export_texts.h"
#include "ui/common/file_dialogs.h"
#include "ui/kesvmodel/kesv_image_container.h"

namespace T = comic_export_text;

namespace {

constexpr int warningIndent = 16;
constexpr int lineIndent = 8;
constexpr int folderStretch = 30;
constexpr int digitsTrailingStretch = 5;
constexpr int percentLabelStretch = 5;

// Any unit other than "cm" and "inch" is shown in pixels, with halves rounded away from zero:
// 1240.5 becomes 1241.
QString length(double value, int dpi, const QString& unit)
{
    if (unit == QLatin1String("cm"))
        return QString::number(tolv::pixelToCm(value, dpi), 'f', 1);
    if (unit == QLatin1String("inch"))
        return QString::number(tolv::pixelToInch(value, dpi), 'f', 1);
    return QString::number(std::round(value), 'f', 0);
}

} // namespace

QString comicExportSizeLine(double width, double height, int dpi, const QString& unit)
{
    // The five values are filled in by one arg call, so a translated text may put its placeholders
    // in another order.
    return AppContext::instance()
        .messageText(T::sizeLine)
        .arg(length(width, dpi, unit), unit, length(height, dpi, unit), unit, QString::number(dpi));
}

// The project is not owned and is read again at every size update, so it has to outlive the page.
// It may be null: both size lines then stay empty.
ComicExportReduceImgSize::ComicExportReduceImgSize(const Kesv::ImageContainerBase* project,
                                                   const ComicExportSettings& s, QWidget* parent)
    : QWidget(parent), project_(project)
{
    const AppContext& app = AppContext::instance();
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(app.messageText(T::reducePrompt), this));

    percent_ = new QComboBox(this);
    percent_->setEditable(true);
    percent_->addItems({QStringLiteral("100"), QStringLiteral("75"), QStringLiteral("50"), QStringLiteral("25")});
    // The validator limits typing but still lets unfinished input through, such as an empty field
    // or "0", so isComplete checks the text itself.
    percent_->setValidator(new QIntValidator(ComicExportLimits::percentMin, ComicExportLimits::percentMax, percent_));
    const int found = percent_->findText(s.reduceImgSize, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0) {
        percent_->setCurrentIndex(found);
    } else {
        // A stored percentage outside the four presets, say "60", is added to the list so that it
        // can be shown and selected.
        percent_->addItem(s.reduceImgSize);
        percent_->setCurrentText(s.reduceImgSize);
    }
    auto* percentRow = new QHBoxLayout;
    percentRow->addWidget(percent_, 1);
    percentRow->addWidget(new QLabel(QStringLiteral("%"), this), percentLabelStretch);
    column->addLayout(percentRow);

    warning_ = new QLabel(app.messageText(T::textLayerWarning), this);
    warning_->setIndent(warningIndent);
    column->addWidget(warning_);

    halftone_ = new QComboBox(this);
    // Each item's data equals its position. The stored mode is set as an index below but read back
    // as data, so the two have to stay the same.
    halftone_->addItem(app.messageText(T::halftoneLock), 0);
    halftone_->addItem(app.messageText(T::halftoneRelease), 1);
    halftone_->addItem(app.messageText(T::halftoneKeep), 2);
    halftone_->setCurrentIndex(s.halfToneMode);
    auto* halftoneRow = new QHBoxLayout;
    halftoneRow->addWidget(new QLabel(app.messageText(T::halftoneProcess), this));
    halftoneRow->addWidget(halftone_);
    column->addLayout(halftoneRow);

    unit_ = new QComboBox(this);
    unit_->addItems({QStringLiteral("px"), QStringLiteral("cm"), QStringLiteral("inch")});
    // findText returns -1 for an unknown unit; max turns that into 0, the pixels.
    unit_->setCurrentIndex(
        std::max(0, unit_->findText(s.projectSettingsUnit, Qt::MatchExactly | Qt::MatchCaseSensitive)));
    auto* unitRow = new QHBoxLayout;
    unitRow->addWidget(new QLabel(app.messageText(T::projectReference), this));
    unitRow->addWidget(unit_);
    column->addLayout(unitRow);

    reference_ = new QLabel(this);
    reference_->setIndent(lineIndent);
    reduced_ = new QLabel(this);
    reduced_->setIndent(lineIndent);
    column->addWidget(reference_);
    column->addWidget(new QLabel(app.messageText(T::sizeAfterReduction), this));
    column->addWidget(reduced_);
    column->addStretch();

    // Called directly, before the connections, to set factor_ and fill the labels from the stored
    // percentage. It touches the warning, the unit box and both size lines, so all of them must
    // exist by now.
    onReduceImgSizePerChanged(percent_->currentText());
    connect(percent_, &QComboBox::currentTextChanged, this, &ComicExportReduceImgSize::onReduceImgSizePerChanged);
    connect(unit_, &QComboBox::currentTextChanged, this, &ComicExportReduceImgSize::onProjectSettingsUnitChanged);
}

// Only remembers the format. The warning follows when the page is next shown or the percentage
// changes.
void ComicExportReduceImgSize::onFormatChanged(const QString& format)
{
    format_ = format;
}

bool ComicExportReduceImgSize::isComplete() const
{
    // Judges the text and not factor_, because factor_ keeps the last number that converted: after
    // "75" is cleared it is still 0.75, yet the page is incomplete.
    return comicExportPercent(percent_->currentText()) > 0;
}

void ComicExportReduceImgSize::onReduceImgSizePerChanged(const QString& text)
{
    bool ok = false;
    const double percent = text.toDouble(&ok);
    // Sent before the early return so that listeners also hear of text that does not convert.
    // isComplete already answers for the new text at this moment, but factor() still gives the old
    // value.
    emit completeChanged();
    if (!ok)
        return;
    // "75" gives 0.75. Range is not checked here, so "0" gives 0 although isComplete refuses it.
    factor_ = percent / 100.0;
    updateWarning();
    updateSizeLabels();
    adjustSize();
}

void ComicExportReduceImgSize::onProjectSettingsUnitChanged(const QString&)
{
    updateSizeLabels();
    adjustSize();
}

void ComicExportReduceImgSize::showEvent(QShowEvent* event)
{
    // The format may have changed while the page was hidden, so the warning and sizes are worked
    // out afresh on each showing.
    QWidget::showEvent(event);
    updateWarning();
    updateSizeLabels();
    adjustSize();
}

void ComicExportReduceImgSize::updateWarning()
{
    warning_->setVisible(format_ == QLatin1String("KZP") && factor_ < 1.0);
}

void ComicExportReduceImgSize::updateSizeLabels()
{
    if (!project_)
        return;
    // The project keeps its page size in its own unit: pixels first, at its resolution.
    const double w = project_->defaultWidthPx();
    const double h = project_->defaultHeightPx();
    const int dpi = project_->defaultDPI();
    const QString unit = unit_->currentText();
    reference_->setText(comicExportSizeLine(w, h, dpi, unit));
    // The resolution stays the same, so pixels and lengths shrink alike: 2000 px at 75% becomes
    // 1500 px.
    reduced_->setText(comicExportSizeLine(w * factor_, h * factor_, dpi, unit));
}

void ComicExportReduceImgSize::readInto(ComicExportSettings& s) const
{
    // Rounding matters: 29% is held as 0.29, and 0.29 * 100.0 comes out just below 29, which a
    // plain cast would cut to 28.
    s.reduceImgSize = QString::number(std::lround(factor_ * 100.0));
    s.halfToneMode = halftone_->currentData().toInt();
    s.projectSettingsUnit = unit_->currentText();
}

QString ComicExportReduceImgSize::summaryText() const
{
    const AppContext& app = AppContext::instance();
    QString text = app.messageText(T::reduceSettings);
    const QString percent = percent_->currentText();
    // At 100% nothing is reduced, so the halftone choice is left out of the summary.
    if (percent == QLatin1String("100"))
        return text + T::summaryIndent() + app.messageText(T::doNotReduce);
    const int data = halftone_->currentData().toInt();
    const int name = data == 0 ? T::halftoneLock : data == 1 ? T::halftoneRelease : T::halftoneKeep;
    return text + T::summaryIndent() + percent + QStringLiteral("%") + T::summaryIndent()
        + app.messageText(T::halftoneProcess) + QStringLiteral(": ") + app.messageText(name);
}

ComicExportOutputPath::ComicExportOutputPath(const ComicExportSettings& s, QWidget* parent) : QWidget(parent)
{
    const AppContext& app = AppContext::instance();
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(app.messageText(T::selectDestination), this));
    auto* folderRow = new QWidget(this);
    auto* folderLayout = new QHBoxLayout(folderRow);
    folder_ = new QLineEdit(s.outputPath, folderRow);
    auto* browse = new QPushButton(app.messageText(T::browse), folderRow);
    // The field and the button share the spare width 30 to 1.
    folderLayout->addWidget(folder_, folderStretch);
    folderLayout->addWidget(browse, 1);
    column->addWidget(folderRow);
    auto* digitsRow = new QHBoxLayout;
    digits_ = new QSpinBox(this);
    digits_->setAlignment(Qt::AlignRight);
    digits_->setRange(ComicExportLimits::fileNameLengthMin, ComicExportLimits::fileNameLengthMax);
    digits_->setValue(s.fileNameLength);
    digitsRow->addWidget(new QLabel(app.messageText(T::fileNameDigits), this), 1);
    digitsRow->addWidget(digits_, 1);
    digitsRow->addStretch(digitsTrailingStretch);
    column->addLayout(digitsRow);
    subFolder_ = new QCheckBox(app.messageText(T::createSubFolder), this);
    subFolder_->setChecked(s.createSubFolder);
    openFolder_ = new QCheckBox(app.messageText(T::openFolder), this);
    openFolder_->setChecked(s.openFolder);
    column->addWidget(subFolder_);
    column->addWidget(openFolder_);
    column->addStretch();
    connect(browse, &QPushButton::clicked, this, &ComicExportOutputPath::openDialogClicked);
}

void ComicExportOutputPath::openDialogClicked()
{
    // A cancelled chooser empties the field: the export then goes to a new desktop folder.
    folder_->setText(chooseFolderDialog(this, QString(), folder_->text()));
}

// The path is taken exactly as typed, with no check that the folder exists; an empty one is passed
// on as empty.
void ComicExportOutputPath::readInto(ComicExportSettings& s) const
{
    s.outputPath = folder_->text();
    s.createSubFolder = subFolder_->isChecked();
    s.openFolder = openFolder_->isChecked();
    s.fileNameLength = digits_->value();
}

QString ComicExportOutputPath::summaryText() const
{
    const AppContext& app = AppContext::instance();
    QString text = app.messageText(T::destinationSettings) + T::summaryIndent() + folder_->text();
    // The two options appear in the summary only when ticked, while the folder and the digits are
    // listed every time.
    if (subFolder_->isChecked())
        text += T::summaryIndent() + app.messageText(T::subFolderSummary);
    if (openFolder_->isChecked())
        text += T::summaryIndent() + app.messageText(T::openFolder);
    return text + T::summaryIndent() + app.messageText(T::fileNameDigits) + QStringLiteral(": ")
        + QString::number(digits_->value());
}
