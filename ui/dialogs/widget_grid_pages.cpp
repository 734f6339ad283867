/*
 * Builds two pages for the size of a grid, one in pixels and one in centimetres, from shared
 * helpers for fields and captioned rows. The pages neither check nor convert what is typed; their
 * owner fills and reads the public fields as text.
 */
#include "ui/dialogs/widget_grid_pages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/common/catalog_text.h"

namespace {

constexpr int gridMostSubdivisions = 10;
constexpr int gridSubdivisionStretch = 2;
constexpr int gridPixelHintWidth = 200;
constexpr int gridCmHintWidth = 250;
// The grid settings' block of the miscellaneous texts.
enum class GridPagesText { width = 1801, height = 1802, subdivisions = 1803 };
constexpr auto gridPagesText = catalogText<&AppContext::miscText, GridPagesText>;

// The command puts the stored value in before the dialog shows; until then the field shows an example.
QLineEdit* gridField(QWidget* parent, const QString& placeholder)
{
    auto* field = new QLineEdit(placeholder, parent);
    // Keystrokes go straight into the field instead of through an input method's composition.
    field->setAttribute(Qt::WA_InputMethodEnabled, false);
    return field;
}

// The labels are made without a parent and get one in addLayout(), which hands the row's widgets
// to the widget that rows is installed on. So rows must already belong to a page. Equal stretches
// give caption, field and unit the same share, which lines the rows up.
void addGridLengthRow(QVBoxLayout& rows, const QString& caption, QLineEdit* field, const QString& unit)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(caption), 1);
    row->addWidget(field, 1);
    row->addWidget(new QLabel(unit), 1);
    rows.addLayout(row);
}

} // namespace

WidgetGridPixel::WidgetGridPixel(QWidget* parent) : QWidget(parent)
{
    auto* rows = new QVBoxLayout(this);
    width = gridField(this, QStringLiteral("101"));
    height = gridField(this, QStringLiteral("101"));
    addGridLengthRow(*rows, gridPagesText(GridPagesText::width), width, QStringLiteral("px"));
    addGridLengthRow(*rows, gridPagesText(GridPagesText::height), height, QStringLiteral("px"));
    auto* subdivisionRow = new QHBoxLayout;
    subdivisions = new QComboBox(this);
    // The entries start at 1, so an entry's index is its number less one: 4 subdivisions are at
    // index 3.
    for (int i = 1; i <= gridMostSubdivisions; ++i)
        subdivisions->addItem(QString::number(i));
    subdivisionRow->addWidget(new QLabel(gridPagesText(GridPagesText::subdivisions), this), 1);
    subdivisionRow->addWidget(subdivisions, gridSubdivisionStretch);
    rows->addLayout(subdivisionRow);
    rows->addStretch();
    // Minimum makes the hinted width a lower bound for a layout: the page may grow but is not
    // squeezed below it.
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
}

QSize WidgetGridPixel::sizeHint() const
{
    // The height of 1 is only nominal; a layout raises it to minimumSizeHint(), which comes from
    // the rows.
    return QSize(gridPixelHintWidth, 1);
}

WidgetGridCm::WidgetGridCm(QWidget* parent) : QWidget(parent)
{
    auto* rows = new QVBoxLayout(this);
    width = gridField(this, QStringLiteral("1.1"));
    height = gridField(this, QStringLiteral("1.1"));
    addGridLengthRow(*rows, gridPagesText(GridPagesText::width), width, QStringLiteral("cm"));
    addGridLengthRow(*rows, gridPagesText(GridPagesText::height), height, QStringLiteral("cm"));
    rows->addStretch();
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
}

QSize WidgetGridCm::sizeHint() const
{
    return QSize(gridCmHintWidth, 1);
}
