#include "ui/dialogs/dialog_grid.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/dialogs/dialog_rows.h"

namespace {

constexpr int gridMostSubdivisions = 10;

} // namespace

DialogGrid::DialogGrid(QWidget* parent)
    : QDialog(parent)
{
    AppContext::removeHelpButton(this);
    const AppContext& texts = AppContext::instance();
    setWindowTitle(texts.miscText(1800));
    auto* layout = new QVBoxLayout(this);
    tabs = new QTabWidget(this);
    layout->addWidget(tabs);

    auto* pixels = new QWidget(tabs);
    auto* pixelRows = new QFormLayout(pixels);
    pixelX = new QLineEdit(pixels);
    pixelY = new QLineEdit(pixels);
    subdivisions = new QComboBox(pixels);
    for (int i = 1; i <= gridMostSubdivisions; ++i)
        subdivisions->addItem(QString::number(i));
    pixelRows->addRow(texts.miscText(1801), pixelX);
    pixelRows->addRow(texts.miscText(1802), pixelY);
    pixelRows->addRow(texts.miscText(1803), subdivisions);
    tabs->addTab(pixels, QStringLiteral("pixel"));

    auto* centimetres = new QWidget(tabs);
    auto* cmRows = new QFormLayout(centimetres);
    cmX = new QLineEdit(centimetres);
    cmY = new QLineEdit(centimetres);
    cmRows->addRow(texts.miscText(1801), cmX);
    cmRows->addRow(texts.miscText(1802), cmY);
    tabs->addTab(centimetres, QStringLiteral("cm"));

    addOkCancelRow(*this, *layout);
}
