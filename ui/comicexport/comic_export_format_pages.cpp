/*
 * Builds two pages of the comic export wizard, the file type and its options, and turns their
 * controls into a settings record, export options and summary text. The option page is filled once
 * from the stored settings, group by group; from then on its widgets hold the state, with format_,
 * colourForAll_ and cmykAvailable_ beside them. A new format name goes to onFormatChanged, which
 * shows the matching group and passes on to onPsdOptionChanged, where the enabled state of the
 * rasterize and CMYK parts is settled.
 */
#include "ui/comicexport/comic_export_format_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/colour/color_management.h"
#include "engine/files/color_profile_path.h"
#include "engine/files/file_paths.h"
#include "ui/comicexport/comic_export_settings.h"
#include "ui/comicexport/comic_export_texts.h"
#include "ui/dialogs/widget_jpeg_options.h"
#include "ui/dialogs/widget_select_color_profile.h"
#include "ui/dialogs/widget_tiff_options.h"

namespace T = comic_export_text;

namespace {

// The left margin of the indented rows.
constexpr int rowIndent = 20;
constexpr int detailsMargin = 5;
// A display profile's name is shown to this many characters.
constexpr int profileNameLength = 30;

// A row of the option page: the left cell takes a third of the width, the right cell (if any) the rest.
QHBoxLayout* row(QWidget* left, QWidget* right = nullptr, int indent = 0)
{
    // The layout has no parent yet; it and its widgets get their owner when the caller adds it to
    // a layout that sits on a widget.
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(indent, 0, 0, 0);
    layout->addWidget(left, 1);
    if (right)
        layout->addWidget(right, 2);
    return layout;
}

// A named control: its label, then the control.
QHBoxLayout* labelledRow(const QString& text, QWidget* control)
{
    return row(new QLabel(text), control);
}

// A group holding one check box, made into box.
QWidget* checkBoxGroup(const QString& text, bool checked, QCheckBox*& box)
{
    // The group has no parent, so the caller must put it in a layout. The box becomes a child of
    // the group and lives just as long.
    auto* group = new QWidget;
    box = new QCheckBox(text);
    box->setChecked(checked);
    (new QVBoxLayout(group))->addWidget(box);
    return group;
}

} // namespace

ComicExportFormat::ComicExportFormat(const ComicExportSettings& settings, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(AppContext::instance().messageText(T::selectFileType), this));
    combo_ = new QComboBox(this);
    combo_->addItems(comicExportFormats());
    // findText answers -1 for a stored name that is not in the list, such as one in another letter
    // case; the page then falls back to PNG.
    const int index = combo_->findText(settings.format, Qt::MatchExactly | Qt::MatchCaseSensitive);
    combo_->setCurrentIndex(index >= 0 ? index : int(comicExportFormats().indexOf(QStringLiteral("PNG"))));
    layout->addWidget(combo_);
    layout->addStretch();
}

QString ComicExportFormat::format() const
{
    return combo_->currentText();
}

QString ComicExportFormat::summaryText() const
{
    return AppContext::instance().messageText(T::fileType) + T::summaryIndent() + combo_->currentText();
}

ComicExportOption::ComicExportOption(const ComicExportSettings& s, QWidget* parent) : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    outer->addWidget(scroll);
    auto* inner = new QWidget;
    // The layout is on the inner widget before setWidget is called, because a scroll area does not
    // show a widget whose layout arrives later.
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(inner);

    column->addWidget(new QLabel(AppContext::instance().messageText(T::selectSettings)));
    // All groups must exist before the two handlers below run: onPsdOptionChanged touches the PSD
    // box, the rasterize group and the CMYK controls together.
    addFormatGroups(s, *column);
    addRasterizeGroup(s, *column);
    addCmykGroup(s, *column);
    column->addStretch();

    // Settles the enabled states by direct calls, as no toggled signal is connected yet. format_
    // is still empty here; the format comes through onFormatChanged.
    onPsdOptionChanged();
    onCMYKChanged();
    connect(psdRaster_, &QCheckBox::toggled, this, &ComicExportOption::onPsdOptionChanged);
    // Slots run in the order of their connection, so the CMYK details are already up to date when
    // cmykStatChanged reaches its listeners.
    connect(cmyk_, &QCheckBox::toggled, this, &ComicExportOption::onCMYKChanged);
    connect(cmyk_, &QCheckBox::toggled, this, &ComicExportOption::cmykStatChanged);
    connect(profiles_, &WidgetSelectColorProfile::selectionChangedCMYK, this, &ComicExportOption::cmykStatChanged);
    connect(profiles_, &WidgetSelectColorProfile::selectionChangedRGB, this, &ComicExportOption::cmykStatChanged);
    // clicked is not sent by setChecked, so the two handlers can set both buttons without calling
    // each other.
    connect(modeAll_, &QRadioButton::clicked, this, &ComicExportOption::onRadioColorMode1);
    connect(modeFollow_, &QRadioButton::clicked, this, &ComicExportOption::onRadioColorMode2);
    if (s.colorForAllPages)
        onRadioColorMode1(true);
    else
        onRadioColorMode2(true);
}

// Adds the groups of all formats at once; onFormatChanged later hides those that do not belong to
// the chosen one.
void ComicExportOption::addFormatGroups(const ComicExportSettings& s, QVBoxLayout& column)
{
    const AppContext& app = AppContext::instance();
    formatHeading_ = new QLabel(app.messageText(T::exportFileSettingsHeading));
    pngGroup_ = checkBoxGroup(app.messageText(T::transparentBackground), s.pngKeepAlpha, transparent_);
    jpeg_ = new WidgetJpegOptions;
    jpeg_->setQuality(s.jpegQuality);
    tiff_ = new WidgetTiffOptions;
    tiff_->setCompressed(s.tiffCompress);
    psdGroup_ = checkBoxGroup(app.messageText(T::rasterize), s.psdRasterize, psdRaster_);
    for (QWidget* w : {static_cast<QWidget*>(formatHeading_), pngGroup_, static_cast<QWidget*>(jpeg_),
                       static_cast<QWidget*>(tiff_), psdGroup_})
        column.addWidget(w);
}

void ComicExportOption::addRasterizeGroup(const ComicExportSettings& s, QVBoxLayout& column)
{
    const AppContext& app = AppContext::instance();
    rasterGroup_ = new QWidget;
    auto* rasterLayout = new QVBoxLayout(rasterGroup_);
    modeAll_ = new QRadioButton(app.rasterizeText(T::allPages));
    rasterColour_ = new QComboBox;
    // The place in this list is what readInto stores as rasterColorIndex, so reordering the
    // entries would change the meaning of saved settings.
    rasterColour_->addItems({app.rasterizeText(T::colour32), app.rasterizeText(T::grey8), app.rasterizeText(T::mono1)});
    rasterColour_->setCurrentIndex(s.rasterColorIndex);
    rasterLayout->addLayout(row(modeAll_, rasterColour_, rowIndent));
    rasterLayout->addWidget(new QWidget);
    modeFollow_ = new QRadioButton(app.rasterizeText(T::followPage));
    rasterLayout->addLayout(row(modeFollow_, nullptr, rowIndent));
    excludeText_ = new QCheckBox(app.rasterizeText(T::excludeText));
    excludeText_->setChecked(s.excludeText);
    rasterLayout->addLayout(row(excludeText_));
    // exportOptions compares the chosen index with the ComicExportLimits constants, so the entries
    // must keep their order: finish line, bleed, trim marks.
    rasterArea_ = new QComboBox;
    rasterArea_->addItems(
        {app.rasterizeText(T::finishLine), app.rasterizeText(T::bleed), app.rasterizeText(T::trimMarks)});
    rasterArea_->setCurrentIndex(s.rasterArea);
    rasterLayout->addLayout(labelledRow(app.rasterizeText(T::rasterizeArea), rasterArea_));
    // Both headings go straight into the column, outside rasterGroup_, so they are not greyed out
    // when the group is disabled.
    auto* rasterHeading = new QLabel(app.rasterizeText(T::rasterizeOption));
    auto* modeHeading = new QLabel(app.rasterizeText(T::colourMode));
    modeHeading->setContentsMargins(rowIndent, 0, 0, 0);
    column.addWidget(rasterHeading);
    column.addWidget(modeHeading);
    column.addWidget(rasterGroup_);
}

// Makes the controls, then decides whether CMYK can be offered, then applies the stored choices.
// The decision needs the profile lists and the display profile label, so it cannot move further
// up.
void ComicExportOption::addCmykGroup(const ComicExportSettings& s, QVBoxLayout& column)
{
    const AppContext& app = AppContext::instance();
    cmyk_ = new QCheckBox(app.messageText(T::cmykFormat));
    // The page's format is not known yet, so the text is that of every format but PSD.
    cmyk_->setText(app.miscText(T::cmykSoftProof));
    // The notice names the menu without its shortcut mark: a text such as View(&V) becomes View.
    QString viewMenu = app.menuViewText(T::viewMenu);
    viewMenu.remove(QStringLiteral("(&V)"));
    // All three values go into one arg call, so a marker such as %2 inside one of them is not
    // replaced by the next.
    auto* listsNotice = new QLabel(
        app.messageText(T::profileListsNotice).arg(cmyk_->text(), viewMenu, app.miscText(T::colourManagementSettings)));
    auto* displayNotice = new QLabel(app.miscText(T::calibrateNotice));

    cmykDetails_ = new QWidget;
    auto* details = new QVBoxLayout(cmykDetails_);
    details->setContentsMargins(rowIndent, detailsMargin, 0, detailsMargin);
    profiles_ = new WidgetSelectColorProfile;
    details->addWidget(profiles_);
    displayProfile_ = new QLabel;
    details->addLayout(labelledRow(app.miscText(T::displayProfile), displayProfile_));
    intent_ = new QComboBox;
    // The text number is intentFirst plus the index, and the index is also the saved setting, so
    // texts and saved values share one order.
    for (int i = 0; i < ComicExportLimits::intentCount; ++i)
        intent_->addItem(app.miscText(T::intentFirst + i));
    details->addLayout(labelledRow(app.miscText(T::renderingIntent), intent_));
    blackPoint_ = new QCheckBox(app.miscText(T::blackPoint));
    details->addWidget(blackPoint_);

    const bool hasMonitor = showDisplayProfile();
    // Set once for the life of the page. Both conditions must hold; if either fails, the box stays
    // clear and disabled whatever the settings say.
    cmykAvailable_ = hasMonitor && profiles_->hasProfiles();
    if (!cmykAvailable_) {
        cmyk_->setChecked(false);
        cmyk_->setEnabled(false);
        cmykDetails_->setEnabled(false);
    }

    for (QWidget* w : {static_cast<QWidget*>(listsNotice), static_cast<QWidget*>(displayNotice),
                       static_cast<QWidget*>(cmyk_), cmykDetails_})
        column.addWidget(w);
    // Visibility is set after the widgets have joined the column, as showing a widget without a
    // parent would open it as a window of its own.
    listsNotice->setVisible(!profiles_->hasProfiles());
    displayNotice->setVisible(!hasMonitor);

    // When CMYK is not available the stored choice is passed over, and readInto will then record
    // it as off.
    if (cmykAvailable_)
        cmyk_->setChecked(s.useCmyk);
    profiles_->selectRgbProfile(s.rgbProfile);
    profiles_->selectCmykProfile(s.cmykProfile);
    intent_->setCurrentIndex(s.renderingIntent);
    blackPoint_->setChecked(s.blackPointCompensation);
}

// Needs displayProfile_ to exist, since it writes the label. Its answer is one of the two
// conditions for cmykAvailable_.
bool ComicExportOption::showDisplayProfile()
{
    // The display profile: the user's chosen one when set, else the default monitor profile.
    tolv::CColorManagement management;
    const QString chosen = QString::fromStdU16String(tolv::colorProfilePath());
    if (!chosen.isEmpty()) {
        QFile file(chosen);
        // A chosen file that does not open is passed over without a message, and the default
        // profile stays in use.
        if (tolv::openRegularFileRead(file)) {
            const QByteArray bytes = file.readAll();
            management.setMonitorProfile(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
        }
    }
    const bool hasMonitor = management.hasMonitorProfile();
    const QString name = hasMonitor ? QString::fromStdString(management.getMonitorProfileName()) : QString();
    displayProfile_->setText(elideText(name, profileNameLength, QStringLiteral("...")));
    // The tooltip holds the uncut name, and summaryText reads it back from there.
    displayProfile_->setToolTip(name);
    return hasMonitor;
}

// With a limit of 30 and three dots as suffix, a name of 40 characters gives 30 plus the dots, 33
// in all. A name with a line break at index 12 gives its first 12 characters plus the dots, even
// when the whole name is shorter than 30.
QString ComicExportOption::elideText(const QString& text, int maxLength, const QString& suffix)
{
    const qsizetype lineBreak = text.indexOf(QLatin1Char('\n'));
    // For a break at index 0 or 1 just the length test below applies, so that break can remain in
    // the result.
    if (lineBreak >= 2)
        return text.left(std::min<qsizetype>(lineBreak, maxLength)) + suffix;
    return text.size() > maxLength ? text.left(maxLength) + suffix : text;
}

void ComicExportOption::onFormatChanged(const QString& format)
{
    formatHeading_->show();
    // Groups of other formats are hidden, not reset, so their choices are still there when the
    // user comes back, and readInto stores them meanwhile.
    pngGroup_->setVisible(isComicFormat(format, "PNG"));
    jpeg_->setVisible(isComicFormat(format, "JPEG"));
    tiff_->setVisible(isComicFormat(format, "TIFF"));
    psdGroup_->setVisible(isComicFormat(format, "PSD"));
    rasterGroup_->setEnabled(!(isComicFormat(format, "PSD") && !psdRaster_->isChecked()));
    // Must be set before the call below, because onPsdOptionChanged reads the member and takes no
    // argument.
    format_ = format;
    onPsdOptionChanged();
}

// Works out the enabled states anew from the format, the PSD box and cmykAvailable_. A PSD that is
// not rasterized closes both the rasterize options and CMYK; for another format the rasterize
// options are open and the CMYK details follow their box.
void ComicExportOption::onPsdOptionChanged()
{
    rasterGroup_->setEnabled(psdRaster_->isChecked() || !isComicFormat(format_, "PSD"));
    cmyk_->setEnabled(true);
    cmykDetails_->setEnabled(true);
    // For PSD the CMYK box follows the rasterize box. With rasterizing off it is greyed but its
    // check mark is left alone, so the choice is still there when rasterizing is turned on again.
    if (cmykAvailable_ && isComicFormat(format_, "PSD")) {
        cmyk_->setEnabled(psdRaster_->isChecked());
        cmykDetails_->setEnabled(psdRaster_->isChecked() && cmyk_->isChecked());
    } else if (!cmykAvailable_) {
        // Clearing a checked box sends toggled, which runs onCMYKChanged at once; the two lines
        // after it set the final state.
        cmyk_->setChecked(false);
        cmyk_->setEnabled(false);
        cmykDetails_->setEnabled(false);
    } else {
        cmykDetails_->setEnabled(cmyk_->isChecked());
    }
}

void ComicExportOption::onCMYKChanged()
{
    // The box can be checked and yet disabled, as for a PSD that is not rasterized, so both states
    // are asked.
    cmykDetails_->setEnabled(cmyk_->isChecked() && cmyk_->isEnabled());
}

void ComicExportOption::onRadioColorMode1(bool)
{
    modeAll_->setChecked(true);
    modeFollow_->setChecked(false);
    // readInto saves this flag and does not ask the radio buttons, so flag and buttons must change
    // together.
    colourForAll_ = true;
    rasterColour_->setEnabled(true);
}

void ComicExportOption::onRadioColorMode2(bool)
{
    // Sibling radio buttons exclude each other, and Qt does not let the checked one be cleared
    // directly; if modeAll_ was checked, it is the next line that clears it.
    modeAll_->setChecked(false);
    modeFollow_->setChecked(true);
    colourForAll_ = false;
    rasterColour_->setEnabled(false);
}

bool ComicExportOption::psdRasterize() const
{
    return psdRaster_->isChecked();
}

bool ComicExportOption::useCmyk() const
{
    return cmyk_->isChecked();
}

// Renews three fields of options_ from the controls at each call and returns a copy; the other
// fields keep what they had.
tolv::TExportOptions ComicExportOption::exportOptions()
{
    options_.excludeText = excludeText_->isChecked() ? 1 : 0;
    options_.colorManaged = cmyk_->isChecked() ? 1 : 0;
    // Finish line gives modeFinishedPage and bleed gives modeDocument; any other index, trim marks
    // included, ends in modePaper.
    options_.mode = rasterArea_->currentIndex() == ComicExportLimits::areaFinishLine
        ? tolv::TExportOptions::modeFinishedPage
        : rasterArea_->currentIndex() == ComicExportLimits::areaBleed ? tolv::TExportOptions::modeDocument
                                                                      : tolv::TExportOptions::modePaper;
    return options_;
}

// Writes just the fields this page has controls for; the file type, for one, is left as it was in
// the record.
void ComicExportOption::readInto(ComicExportSettings& s) const
{
    s.pngKeepAlpha = transparent_->isChecked();
    s.jpegQuality = jpeg_->quality();
    s.tiffCompress = tiff_->isCompressed();
    s.psdRasterize = psdRaster_->isChecked();
    s.colorForAllPages = colourForAll_;
    s.rasterColorIndex = rasterColour_->currentIndex();
    s.excludeText = excludeText_->isChecked();
    s.rasterArea = rasterArea_->currentIndex();
    s.useCmyk = cmyk_->isChecked();
    // The entry's data is saved, not its visible text; when the list has no box, the setting
    // becomes an empty string.
    s.rgbProfile = profiles_->rgbBox ? profiles_->rgbBox->currentData().toString() : QString();
    s.cmykProfile = profiles_->cmykBox ? profiles_->cmykBox->currentData().toString() : QString();
    s.renderingIntent = intent_->currentIndex();
    s.blackPointCompensation = blackPoint_->isChecked();
}

// Builds the format and CMYK part in a and the rasterize part in b, then joins them. For a JPEG of
// quality 80, a is the heading followed by a line that ends in "(5-100): 80".
QString ComicExportOption::summaryText() const
{
    const AppContext& app = AppContext::instance();
    QString a = app.messageText(T::exportFileSettings);
    if (isComicFormat(format_, "PNG"))
        a += T::summaryIndent() + app.messageText(transparent_->isChecked() ? T::makeTransparent : T::keepOpaque);
    else if (isComicFormat(format_, "JPEG"))
        a += T::summaryIndent() + app.saveOptionsText(T::quality) + QStringLiteral("(5-100): ")
            + QString::number(jpeg_->quality());
    else if (isComicFormat(format_, "TIFF"))
        a += T::summaryIndent() + app.saveOptionsText(tiff_->isCompressed() ? T::compress : T::dontCompress);
    else if (isComicFormat(format_, "PSD"))
        a += T::summaryIndent() + app.messageText(psdRaster_->isChecked() ? T::rasterize : T::doNotRasterize);
    else
        a.clear();
    if (cmyk_->isChecked()) {
        a += QStringLiteral("\n\n")
            + (isComicFormat(format_, "PSD") ? app.messageText(T::cmykFormat) : app.miscText(T::cmykSoftProof));
        a += T::summaryIndent() + app.miscText(T::displayProfile) + QStringLiteral(": ") + displayProfile_->toolTip();
        a += T::summaryIndent() + app.newImageText(T::rgbProfile) + QStringLiteral(": ") + profiles_->rgbProfilePath;
        a += T::summaryIndent() + app.newImageText(T::cmykProfile) + QStringLiteral(": ") + profiles_->cmykProfilePath;
        a += T::summaryIndent() + app.miscText(T::renderingIntent) + QStringLiteral(": ") + intent_->currentText();
        if (blackPoint_->isChecked())
            a += T::summaryIndent() + app.miscText(T::blackPoint);
    }
    // Stays empty for a PSD that is not rasterized, matching the disabled rasterize group.
    QString b;
    if (!(isComicFormat(format_, "PSD") && !psdRaster_->isChecked())) {
        b = app.messageText(T::rasterizeSettings) + T::summaryIndent() + rasterColour_->currentText()
            + T::summaryIndent()
            + (excludeText_->isChecked() ? app.rasterizeText(T::excludeText) : app.messageText(T::keepTextLayers))
            + T::summaryIndent() + app.rasterizeText(T::rasterizeArea) + QStringLiteral(": ")
            + rasterArea_->currentText();
    }
    if (a.isEmpty())
        return b;
    return b.isEmpty() ? a : a + QStringLiteral("\n\n") + b;
}
