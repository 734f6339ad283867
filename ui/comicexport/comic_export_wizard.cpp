/*
 * Runs the comic export dialog from the first choice to the finished job. The wizard wraps six
 * content widgets in pages that ask the wizard for the current format and options, so the route
 * and the Next button follow what is selected. A change of the format combo is passed on to the
 * options and reduction widgets. The widgets hold the choices until settings() gathers them into
 * one record. exportComicProject ties it together: stored settings in, wizard, settings saved,
 * then a progress dialog that works from a setup built from the wizard while it is still alive.
 */
#include "ui/comicexport/comic_export_wizard.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/geometry/display_scale.h"
#include "ui/cloud/cloud_dialog_runner.h"
#include "ui/comicexport/comic_export_format_pages.h"
#include "ui/comicexport/comic_export_page_number.h"
#include "ui/comicexport/comic_export_size_pages.h"
#include "ui/comicexport/comic_export_texts.h"
#include "ui/comicexport/dialog_comic_export_progress.h"
#include "ui/dialogs/widget_select_color_profile.h"
#include "ui/kesvmodel/kesv_image_container.h"

namespace {

constexpr int wizardWidth = 640;
constexpr int wizardHeight = 480;

// Gives an empty string when the platform reports no desktop location, so callers must cope with
// an empty folder.
QString desktopFolder()
{
    const QStringList desktops = QStandardPaths::standardLocations(QStandardPaths::DesktopLocation);
    return desktops.isEmpty() ? QString() : desktops.first();
}

} // namespace

ComicExportConfirmation::ComicExportConfirmation(QWidget* parent) : QWidget(parent)
{
    label_ = new QLabel(this);
    (new QVBoxLayout(this))->addWidget(label_);
}

// The text is built on showing because earlier pages can change between two visits. Until the
// wizard pointer is set, the label keeps what it has.
void ComicExportConfirmation::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!wizard)
        return;
    label_->setText(AppContext::instance().messageText(comic_export_text::confirmHeading) + QStringLiteral("\n")
                    + QStringLiteral("\n") + wizard->summaryText());
    adjustSize();
}

// The layout makes the content a child of this page, although it was created as a child of the
// wizard.
ComicExportWizardPage::ComicExportWizardPage(QWidget* content, ComicExportWizard* wizard)
    : QWizardPage(wizard), content_(content), wizard_(wizard)
{
    (new QVBoxLayout(this))->addWidget(content);
}

bool ComicExportWizardPage::isComplete() const
{
    // With CMYK on, both profile paths must be filled in and name existing files. The pointer
    // comparison limits this test to the options page.
    if (content_ == wizard_->optionWidget() && wizard_->optionWidget()->useCmyk()) {
        const WidgetSelectColorProfile* profiles = wizard_->optionWidget()->colorProfileWidget();
        return !profiles->rgbProfilePath.isEmpty() && QFile::exists(profiles->rgbProfilePath)
            && !profiles->cmykProfilePath.isEmpty() && QFile::exists(profiles->cmykProfilePath);
    }
    if (content_ == wizard_->sizeWidget())
        return wizard_->sizeWidget()->isComplete();
    return QWizardPage::isComplete();
}

// KZP goes 0, 2, 4, 5 and skips options and page numbers. A layered PSD goes 0, 1, 2, 4, 5 and
// skips the numbers alone. Other types take the pages in order, which the base class provides.
int ComicExportWizardPage::nextId() const
{
    const QString format = wizard_->format();
    if (content_ == wizard_->formatWidget() && isComicFormat(format, "KZP"))
        return ComicExportWizard::sizePage;
    // The rasterize option counts for PSD alone; for another format its value has no effect on the
    // route.
    if (content_ == wizard_->sizeWidget()
        && (isComicFormat(format, "KZP") || (isComicFormat(format, "PSD") && !wizard_->optionWidget()->psdRasterize())))
        return ComicExportWizard::destinationPage;
    return QWizardPage::nextId();
}

ComicExportWizard::ComicExportWizard(const Kesv::BookBase* project, const ComicExportSettings& settings,
                                     QWidget* parent)
    : QWizard(parent), project_(project)
{
    setObjectName(QStringLiteral("ComicExportWizard"));
    AppContext::removeHelpButton(this);
    setWizardStyle(QWizard::ClassicStyle);
    // addPage hands out ids in the order of the calls, starting at 0, and nextId returns PageId
    // values. The order here must therefore match the enum, or the jumps land on the wrong page.
    format_ = new ComicExportFormat(settings, this);
    addPage(new ComicExportWizardPage(format_, this));
    option_ = new ComicExportOption(settings, this);
    auto* optionPage = new ComicExportWizardPage(option_, this);
    addPage(optionPage);
    size_ = new ComicExportReduceImgSize(project, settings, this);
    auto* sizePageWidget = new ComicExportWizardPage(size_, this);
    addPage(sizePageWidget);
    number_ = new ComicExportPageNumber(project, settings, this);
    addPage(new ComicExportWizardPage(number_, this));
    destination_ = new ComicExportOutputPath(settings, this);
    addPage(new ComicExportWizardPage(destination_, this));
    confirmation_ = new ComicExportConfirmation(this);
    confirmation_->wizard = this;
    addPage(new ComicExportWizardPage(confirmation_, this));

    QComboBox* formats = format_->combo();
    connect(formats, &QComboBox::currentTextChanged, option_, &ComicExportOption::onFormatChanged);
    connect(formats, &QComboBox::currentTextChanged, size_, &ComicExportReduceImgSize::onFormatChanged);
    // QWizard asks isComplete again when a page emits completeChanged. Without these two
    // connections the Next button would keep its old state while the user edits the options or the
    // reduction.
    connect(option_, &ComicExportOption::cmykStatChanged, optionPage, &QWizardPage::completeChanged);
    connect(size_, &ComicExportReduceImgSize::completeChanged, sizePageWidget, &QWizardPage::completeChanged);
    // The combo already has its entry, so no change signal would come for it. Emitting it once,
    // after the connections, brings the options and reduction widgets in line with the starting
    // format.
    emit formats->currentTextChanged(formats->currentText());
}

QString ComicExportWizard::format() const
{
    return format_->format();
}

// Reads the widgets afresh on each call, so the result follows later edits. Each widget fills its
// own part of the record.
ComicExportSettings ComicExportWizard::settings() const
{
    ComicExportSettings s;
    s.format = format();
    option_->readInto(s);
    size_->readInto(s);
    number_->readInto(s);
    destination_->readInto(s);
    return s;
}

void ComicExportWizard::saveComicExportSettings(QSettings& config)
{
    writeComicExportSettings(config, settings());
    // projectDpi() returns 0 until this has run, so the save must come before the export setup
    // reads it. A wizard without a project also gives 0.
    projectDpi_ = project_ ? project_->defaultDPI() : 0;
}

QString ComicExportWizard::summaryText() const
{
    const QString format = this->format();
    QStringList sections{format_->summaryText()};
    if (!isComicFormat(format, "KZP"))
        sections << option_->summaryText();
    sections << size_->summaryText();
    // The same conditions as in nextId, so the summary leaves out the pages the user never saw. A
    // change to one needs the same change in the other.
    if (!isComicFormat(format, "KZP") && !(isComicFormat(format, "PSD") && !option_->psdRasterize()))
        sections << number_->summaryText();
    sections << destination_->summaryText();
    return sections.join(QStringLiteral("\n\n"));
}

QSize ComicExportWizard::sizeHint() const
{
    const double scale = tolv::uiScale();
    // Fractions are cut off; a scale of 1.5 gives 960 by 720.
    return {int(wizardWidth * scale), int(wizardHeight * scale)};
}

void exportComicProject(const Kesv::BookBase& project, const std::vector<Kesv::ComicItem*>& items, QSettings& config,
                        const QString& dataFolder, QWidget* parent)
{
    ComicExportWizard wizard(&project, readComicExportSettings(config, desktopFolder()), parent);
    // Leaving the wizard in another way than by finishing it returns before the settings are
    // saved.
    if (runCloudDialog(wizard) != QDialog::Accepted)
        return;
    wizard.saveComicExportSettings(config);
    ComicExportJobSetup setup;
    setup.pages = items;
    setup.settings = wizard.settings();
    setup.projectDpi = wizard.projectDpi();
    // The profile paths are not part of the settings record, so they are read from the widget
    // while the wizard still exists.
    setup.rgbProfilePath = wizard.optionWidget()->colorProfileWidget()->rgbProfilePath;
    setup.cmykProfilePath = wizard.optionWidget()->colorProfileWidget()->cmykProfilePath;
    // Values outside 1 to 3 have no matching direction here and fall back to top to bottom; 0 and
    // 4 both do.
    const int progression = project.pageProgressionDirection();
    setup.progression =
        progression >= 1 && progression <= 3 ? PageProgression(progression) : PageProgression::topToBottom;
    setup.desktopFolder = desktopFolder();
    // The name is appended without a separator, so dataFolder has to end in one for the work
    // folder to lie inside it.
    setup.workFolder = dataFolder + QStringLiteral("comic_export_tmp");
    DialogComicExportProgress job(std::move(setup));
    runCloudDialog(job);
}
