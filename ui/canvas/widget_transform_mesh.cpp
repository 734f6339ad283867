/*
 * Builds the mesh bar and passes its settings to the floating transform of the canvas that
 * transformBarCanvas returns. A change in either division box goes through onDivision, which rules
 * out a single cell, and then applyMeshSize, which sends both point counts and rebuilds the view.
 * The two link boxes exclude each other and set the transform's column and row link flags. The
 * handlers look the canvas up on each call and change no transform when there is none.
 */
#include "ui/canvas/widget_transform_mesh.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/transform_bar_parts.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"

namespace {

constexpr int meshBarMargin = 10;
constexpr int meshBarSpacing = 10;
constexpr int meshBarOuterSpacing = 5;
// More than maxCells, so the popup has room for all 12 entries without scrolling.
constexpr int meshBoxVisibleItems = 20;
// Index 3 is the entry "4", so a new bar starts at 4 by 4 cells, which columns() and rows() report
// as 5 by 5 points.
constexpr int meshBoxStartIndex = 3;
// onAnchorLink compares the sender's object name with these two, so the boxes must be created with
// the same constants.
constexpr const char* verticalLinkName = "QCheckBoxVLink";
constexpr const char* horizontalLinkName = "QCheckBoxHLink";

// Text ids in the same catalog the plain transform bar uses; ok and cancel have the same numbers
// there.
enum class MeshBarText { ok = 1, cancel = 2, columns = 10, rows = 11, verticalLink = 12, horizontalLink = 13 };

QComboBox* meshDivisionBox(QWidget* parent)
{
    auto* box = new QComboBox(parent);
    for (int n = 1; n <= WidgetTransformMesh::maxCells; ++n)
        box->addItem(QString::number(n));
    box->setMaxVisibleItems(meshBoxVisibleItems);
    // Set before the constructor connects the box, so the starting value triggers no mesh change.
    box->setCurrentIndex(meshBoxStartIndex);
    box->setFocusPolicy(Qt::NoFocus);
    setBarStyleClass(box, barClassGradient);
    return box;
}

QLabel* meshBarLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    setBarStyleClass(label, barClassBlue);
    return label;
}

QCheckBox* meshLinkBox(const QString& text, const char* name, QWidget* parent)
{
    QCheckBox* box = makeBarCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

WidgetTransformMesh::WidgetTransformMesh(const TFloatingBarHost& host, QWidget* parent) : QWidget(parent), host_(host)
{
    setObjectName(QStringLiteral("WidgetTransformMesh"));
    setBarStyleClass(this, barClassBlue);
    const AppContext& context = AppContext::instance();
    const auto text = [&context](MeshBarText id) { return context.transformText(int(id)); };
    auto* columnLabel = meshBarLabel(text(MeshBarText::columns), this);
    columnBox = meshDivisionBox(this);
    auto* rowLabel = meshBarLabel(text(MeshBarText::rows), this);
    rowBox = meshDivisionBox(this);
    verticalLinkBox = meshLinkBox(text(MeshBarText::verticalLink), verticalLinkName, this);
    horizontalLinkBox = meshLinkBox(text(MeshBarText::horizontalLink), horizontalLinkName, this);
    filterBox = new QComboBox(this);
    fillInterpolationBox(filterBox);
    okButton = makeBarButton(text(MeshBarText::ok), this);
    cancelButton = makeBarButton(text(MeshBarText::cancel), this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(meshBarMargin, meshBarMargin, meshBarMargin, meshBarMargin);
    layout->setSpacing(meshBarOuterSpacing);
    auto* row = new QHBoxLayout;
    row->setSpacing(meshBarSpacing);
    row->addStretch(1);
    for (QWidget* widget : std::initializer_list<QWidget*>{columnLabel, columnBox, rowLabel, rowBox, verticalLinkBox,
                                                           horizontalLinkBox, filterBox, okButton, cancelButton})
        row->addWidget(widget);
    layout->addLayout(row);

    // Unlike activated, currentIndexChanged also fires when code moves the index, so the
    // correction in onDivision runs the other box's handler too. The link boxes use clicked, which
    // setChecked does not emit.
    connect(columnBox, &QComboBox::currentIndexChanged, this, &WidgetTransformMesh::onDivX);
    connect(rowBox, &QComboBox::currentIndexChanged, this, &WidgetTransformMesh::onDivY);
    connect(verticalLinkBox, &QCheckBox::clicked, this, &WidgetTransformMesh::onAnchorLink);
    connect(horizontalLinkBox, &QCheckBox::clicked, this, &WidgetTransformMesh::onAnchorLink);
    connectTransformBarButtons(okButton, cancelButton, this, host.canvases);
    connect(filterBox, &QComboBox::activated, this, &WidgetTransformMesh::onFilterSelect);
}

int WidgetTransformMesh::interpolation() const
{
    return filterBox->currentIndex();
}

int WidgetTransformMesh::columns() const
{
    // Entry i stands for i + 1 cells, which need i + 2 points: index 0 is one cell between 2
    // points, index 11 is 12 cells with 13 points.
    return columnBox->currentIndex() + 2;
}

int WidgetTransformMesh::rows() const
{
    return rowBox->currentIndex() + 2;
}

void WidgetTransformMesh::setDivisionsEnabled(bool enabled)
{
    // Disabling stops the user's input only; setCurrentIndex from code would still change the
    // mesh.
    columnBox->setEnabled(enabled);
    rowBox->setEnabled(enabled);
}

void WidgetTransformMesh::paintEvent(QPaintEvent*)
{
    paintBarBackground(this);
}

// One cell by one cell is no mesh: one direction always keeps two or more cells, and the other
// box moves first so the engine never sees the single cell.
void WidgetTransformMesh::onDivision(int index, QComboBox* other)
{
    if (!transformBarCanvas(host_.canvases))
        return;
    // Example: picking 1 column while rows show 1 moves rowBox to index 1. That nested signal
    // already applies 2 by 3 points, and the call below then applies the same size again.
    if (index == 0 && other->currentIndex() == 0)
        other->setCurrentIndex(1);
    applyMeshSize();
}

void WidgetTransformMesh::onDivX(int index)
{
    onDivision(index, rowBox);
}

void WidgetTransformMesh::onDivY(int index)
{
    onDivision(index, columnBox);
}

void WidgetTransformMesh::applyMeshSize()
{
    WidgetChild* child = transformBarCanvas(host_.canvases);
    if (!child)
        return;
    // Both counts are read from the boxes, not from the signal's index, so each call sends a
    // complete size in points, not cells.
    canvasEngine(*child).view->floatingTransform.setMeshSize(columns(), rows());
    child->rebuildView();
}

void WidgetTransformMesh::onAnchorLink(bool)
{
    WidgetChild* child = transformBarCanvas(host_.canvases);
    if (!child)
        return;
    bool vertical = false;
    bool horizontal = false;
    // One slot serves both boxes, and sender() is set only while a signal is being delivered.
    // Called directly, the name stays empty and both links are switched off.
    const QString name = sender() ? sender()->objectName() : QString();
    if (name == QLatin1String(verticalLinkName)) {
        vertical = verticalLinkBox->isChecked();
        // Ticking one link clears the other without a second call of this slot, since setChecked
        // emits no clicked.
        if (vertical)
            horizontalLinkBox->setChecked(false);
    } else if (name == QLatin1String(horizontalLinkName)) {
        horizontal = horizontalLinkBox->isChecked();
        if (horizontal)
            verticalLinkBox->setChecked(false);
    }
    // A whole column moves together under the vertical link, a whole row under the horizontal one.
    tolv::CMangaTransform& transform = canvasEngine(*child).view->floatingTransform;
    // Both flags are written each time: ticking the vertical link while the horizontal one is on
    // gives 1 and 0, and unticking it gives 0 and 0.
    transform.columnLink = vertical ? 1 : 0;
    transform.rowLink = horizontal ? 1 : 0;
}

void WidgetTransformMesh::onFilterSelect(int index)
{
    // Tagged meshFilter, so the choice is kept separate from the plain transform bar's filter.
    applyInterpolationChoice(host_, TransformChoice::meshFilter, index);
}
