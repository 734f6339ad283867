#include "ui/dialogs/dialog_print.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/geometry/rect.h"
#include "ui/common/catalog_text.h"
#include "ui/common/dialog_buttons.h"

namespace {

constexpr uint32_t printCheckerLight = 0xFFF0F0F0u;
constexpr uint32_t printCheckerDark = 0xFFE0E0E0u;
constexpr int32_t printCheckerCell = 4;
constexpr uint32_t printPaper = 0xFFFFFFFFu;
constexpr uint32_t printOutline = 0xFF000000u;
constexpr uint8_t printOutlineOpacity = 128;
constexpr double printPercent = 100.0;
constexpr int printResolutionMode = 1;

enum class PrintText { title = 0, fitPaper = 1, imageResolution = 2, printingScale = 3 };
constexpr auto printText = catalogText<&AppContext::printText, PrintText>;

} // namespace

DialogPrint::DialogPrint(const QRect& page, int printerDpi, const tolv::CImage32* flattened, int documentDpi,
                         QWidget* parent)
    : QDialog(parent), page_(page), printerDpi_(printerDpi), flattened_(flattened), documentDpi_(documentDpi)
{
    auto* layout = new QVBoxLayout(this);
    preview = new QLabel(this);
    layout->addWidget(preview, 0, Qt::AlignCenter);
    mode = new QComboBox(this);
    mode->addItems({printText(PrintText::fitPaper), printText(PrintText::imageResolution)});
    layout->addWidget(mode);
    auto* row = new QHBoxLayout;
    scaleBox = new QComboBox(this);
    scaleBox->setEditable(true);
    scaleBox->addItems({QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("400")});
    scaleBox->setEditText(QStringLiteral("100"));
    scaleBox->setCompleter(nullptr);
    scaleBox->setEnabled(false);
    row->addWidget(new QLabel(printText(PrintText::printingScale), this), 1);
    row->addWidget(scaleBox, 2);
    row->addWidget(new QLabel(QStringLiteral("%"), this), 1);
    layout->addLayout(row);
    addOkCancelRow(*this, *layout);
    connect(mode, &QComboBox::currentIndexChanged, this, &DialogPrint::onComboSelect);
    connect(scaleBox, &QComboBox::editTextChanged, this, &DialogPrint::onComboZoomChange);
    setWindowTitle(printText(PrintText::title));
    updatePreview();
}

int DialogPrint::scale() const
{
    return scaleBox->currentText().toInt();
}

QRect DialogPrint::targetRect(int mode, const QRect& page, QSize image, int scalePercent, int printerDpi,
                              int documentDpi)
{
    if (mode != printResolutionMode) {
        tolv::TRect fitted;
        tolv::fitAspect(page.width(), page.height(), image.width(), image.height(), fitted);
        return QRect(page.width() / 2 - fitted.w / 2, page.height() / 2 - fitted.h / 2, fitted.w, fitted.h);
    }
    if (documentDpi <= 0)
        return QRect();
    const double v = scalePercent / printPercent * (double(printerDpi) / documentDpi);
    return QRect(page.width() / 2 - int(image.width() * v * 0.5), page.height() / 2 - int(image.height() * v * 0.5),
                 int(image.width() * v), int(image.height() * v));
}

void DialogPrint::updatePreview()
{
    previewImage.resize(previewSide, previewSide);
    previewImage.fillChecker(printCheckerLight, printCheckerDark, printCheckerCell);
    tolv::TRect paper;
    tolv::fitAspect(previewSide, previewSide, page_.width(), page_.height(), paper);
    const int px = previewSide / 2 - paper.w / 2;
    const int py = previewSide / 2 - paper.h / 2;
    previewImage.fillRect(px, py, paper.w, paper.h, printPaper);
    if (flattened_ && flattened_->width > 0 && flattened_->height > 0 && page_.width() > 0) {
        // The page shrunk to the preview's paper: the same placement as the print, at that scale.
        QRect target;
        const QSize image(flattened_->width, flattened_->height);
        if (mode->currentIndex() == printResolutionMode) {
            const double s = double(paper.w) / page_.width() * (double(printerDpi_) / std::max(documentDpi_, 1))
                * (scale() / printPercent);
            target =
                QRect(previewSide / 2 - int(image.width() * s * 0.5), previewSide / 2 - int(image.height() * s * 0.5),
                      int(image.width() * s), int(image.height() * s));
        } else {
            tolv::TRect fitted;
            tolv::fitAspect(paper.w, paper.h, image.width(), image.height(), fitted);
            target = QRect(previewSide / 2 - fitted.w / 2, previewSide / 2 - fitted.h / 2, fitted.w, fitted.h);
        }
        if (target.width() > 0 && target.height() > 0)
            previewImage.stretch(target.x(), target.y(), target.width(), target.height(), *flattened_);
    }
    previewImage.drawRectOutline(px, py, paper.w, paper.h, printOutline, printOutlineOpacity);
    QImage shown;
    previewImage.toQImage(shown, 0);
    preview->setPixmap(QPixmap::fromImage(shown));
}

void DialogPrint::onComboSelect(int index)
{
    scaleBox->setEnabled(index == printResolutionMode);
    updatePreview();
}

void DialogPrint::onComboZoomChange(const QString&)
{
    updatePreview();
}

void DialogPrint::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QWidget* main = mainWindow_)
        move(pos() + main->geometry().center() - frameGeometry().center());
}
