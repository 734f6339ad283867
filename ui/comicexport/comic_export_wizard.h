#pragma once

#include <QWizard>
#include <QWizardPage>

#include <vector>

#include "ui/comicexport/comic_export_settings.h"

class QLabel;
class QSettings;
class ComicExportFormat;
class ComicExportOption;
class ComicExportOutputPath;
class ComicExportPageNumber;
class ComicExportReduceImgSize;
class ComicExportWizard;

namespace Kesv {
class BookBase;
class ComicItem;
} // namespace Kesv

// The last page: every choice the export will use, rebuilt each time it is shown.
class ComicExportConfirmation : public QWidget {
    Q_OBJECT

public:
    explicit ComicExportConfirmation(QWidget* parent);

    ComicExportWizard* wizard = nullptr;
    QLabel* label() const { return label_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* label_ = nullptr;
};

// One page of the wizard around its content widget: it skips the pages the chosen type does not use
// and holds Next back while the options or the reduction are not usable.
class ComicExportWizardPage : public QWizardPage {
    Q_OBJECT

public:
    ComicExportWizardPage(QWidget* content, ComicExportWizard* wizard);

    bool isComplete() const override;
    int nextId() const override;

private:
    QWidget* content_;
    ComicExportWizard* wizard_;
};

// The comic export wizard: file type, options, reduction, page numbers, destination, confirmation.
// The record of the finished choices is what the export job works from.
class ComicExportWizard : public QWizard {
    Q_OBJECT

public:
    enum PageId : int { formatPage = 0, optionPage, sizePage, numberPage, destinationPage, confirmationPage };

    ComicExportWizard(const Kesv::BookBase* project, const ComicExportSettings& settings, QWidget* parent = nullptr);

    // Every page's controls as the record.
    ComicExportSettings settings() const;
    // The record into Config.ini, and the project's resolution kept for the export.
    void saveComicExportSettings(QSettings& config);
    int projectDpi() const { return projectDpi_; }
    QString summaryText() const;
    QSize sizeHint() const override;

    QString format() const;
    ComicExportFormat* formatWidget() const { return format_; }
    ComicExportOption* optionWidget() const { return option_; }
    ComicExportReduceImgSize* sizeWidget() const { return size_; }
    ComicExportPageNumber* numberWidget() const { return number_; }
    ComicExportOutputPath* destinationWidget() const { return destination_; }
    ComicExportConfirmation* confirmationWidget() const { return confirmation_; }

private:
    const Kesv::BookBase* project_;
    ComicExportFormat* format_ = nullptr;
    ComicExportOption* option_ = nullptr;
    ComicExportReduceImgSize* size_ = nullptr;
    ComicExportPageNumber* number_ = nullptr;
    ComicExportOutputPath* destination_ = nullptr;
    ComicExportConfirmation* confirmation_ = nullptr;
    int projectDpi_ = 0;
};

// Export All of a cloud comic project: the wizard on the stored choices, then, when finished, the
// choices stored and every item exported. The data folder holds the export's work folder.
void exportComicProject(const Kesv::BookBase& project, const std::vector<Kesv::ComicItem*>& items, QSettings& config,
                        const QString& dataFolder, QWidget* parent);
