/*
 * Turns a list of brush sizes into editable text and back. Showing the dialog fills the text from
 * the presets given at construction, the button replaces it with the defaults, and sizes() parses
 * whatever the text holds at the time of the call.
 */
#include "ui/brush/dialog_brush_size.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/paint/brush_info.h"
#include "ui/common/dialog_buttons.h"

namespace {

constexpr int brushSizeTitleText = 900;
constexpr int brushSizeInitText = 901;

} // namespace

const std::vector<double>& defaultBrushSizeList()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<double> sizes = {1,  1.5, 2,  3,  4,   5,   7,   10,  12,  15,  20,  25,
                                              30, 40,  50, 70, 100, 150, 200, 300, 400, 500, 700, 1000};
    return sizes;
}

std::vector<double> parseBrushSizeList(const QString& text)
{
    std::vector<double> sizes;
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\n]")), Qt::SkipEmptyParts)) {
        bool number = false;
        const double value = line.toDouble(&number);
        // A line such as "12 px" fails as a number and is dropped without notice. The two
        // comparisons also drop 0, negative values, infinity and NaN.
        if (number && value > 0.0 && value <= tolv::kBrushMaxSize)
            sizes.push_back(value);
    }
    return sizes;
}

DialogBrushSize::DialogBrushSize(const std::vector<double>& current, QWidget* parent)
    : DialogPlacedByKind(parent), current_(current)
{
    AppContext& context = AppContext::instance();
    setWindowTitle(context.miscText(brushSizeTitleText));
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    textEdit = new QTextEdit(this);
    initButton = new QPushButton(context.miscText(brushSizeInitText), this);
    connect(initButton, &QPushButton::clicked, this, &DialogBrushSize::onButtonInit);
    auto* buttonRow = new QHBoxLayout;
    addOkCancelRow(*this, *buttonRow);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(textEdit);
    layout->addWidget(initButton);
    layout->addLayout(buttonRow);
}

std::vector<double> DialogBrushSize::sizes() const
{
    return parseBrushSizeList(textEdit->toPlainText());
}

void DialogBrushSize::showSizes(const std::vector<double>& sizes)
{
    textEdit->clear();
    // Each append starts a new paragraph, which reads back as a separate line. Six significant
    // digits are kept, so 12.34567 is shown, and later read back, as 12.3457.
    for (double size : sizes)
        textEdit->append(QString::number(size, 'g', 6));
}

void DialogBrushSize::onButtonInit(bool)
{
    // Changes the text only; current_ keeps the presets given at construction.
    showSizes(defaultBrushSizeList());
}

void DialogBrushSize::showEvent(QShowEvent* event)
{
    DialogPlacedByKind::showEvent(event);
    // Each show starts again from current_, discarding text left from an earlier one.
    showSizes(current_);
}
