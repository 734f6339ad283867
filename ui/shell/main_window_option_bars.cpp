#include "ui/shell/main_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>

#include "app/app_context.h"
#include "engine/document/manga_engine.h"
#include "engine/image/manga_snap.h"
#include "engine/paint/redud_state.h"
#include "ui/shell/slider_alpha.h"

namespace {

QString barText(int id)
{
    return AppContext::instance().uiText(id);
}

// A label of a bar, with the bars' margin of 4 pixels.
QLabel* barLabel(QToolBar* bar, const QString& text)
{
    auto* label = new QLabel(text, bar);
    label->setMargin(4);
    bar->addWidget(label);
    return label;
}

QCheckBox* barCheckBox(QToolBar* bar, int textId, bool checked)
{
    auto* box = new QCheckBox(barText(textId), bar);
    box->setChecked(checked);
    box->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(box);
    return box;
}

// The rectangle, ellipse and polygon choice of the fill and select bars.
QComboBox* barShapeCombo(QToolBar* bar, const char* const icons[3])
{
    auto* combo = new QComboBox(bar);
    combo->setFocusPolicy(Qt::NoFocus);
    for (int i = 0; i < 3; ++i)
        combo->addItem(QIcon(QString::fromLatin1(icons[i])), barText(34 + i));
    bar->addWidget(combo);
    return combo;
}

// The editable corner radius in percent: typed text is kept as it is, no input method, no completer.
QComboBox* barCornerRadius(QToolBar* bar)
{
    auto* combo = new QComboBox(bar);
    combo->setEditable(true);
    combo->setCompleter(nullptr);
    combo->setAttribute(Qt::WA_InputMethodEnabled, false);
    for (const char* item : {"100", "80", "60", "40", "20"})
        combo->addItem(QString::fromLatin1(item));
    combo->setEditText(QStringLiteral("60"));
    bar->addWidget(combo);
    return combo;
}

QSliderAlpha* barSlider(QToolBar* bar, int minimum, int maximum, int value)
{
    auto* slider = new QSliderAlpha;
    slider->setRange(minimum, maximum);
    slider->setValue(value);
    slider->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(slider);
    return slider;
}

QToolBar* barMake(MainWindow* window, const char* name)
{
    auto* bar = new QToolBar(window);
    bar->setObjectName(QString::fromLatin1(name));
    window->addToolBar(Qt::TopToolBarArea, bar);
    bar->hide();
    return bar;
}

QSpinBox* barExpand(QToolBar* bar)
{
    auto* spin = new QSpinBox(bar);
    spin->setRange(-32, 32);
    spin->setValue(0);
    spin->setAlignment(Qt::AlignRight);
    spin->setAttribute(Qt::WA_InputMethodEnabled, false);
    spin->setStyleSheet(
        QStringLiteral("up-button { subcontrol-position: left;};down-button { subcontrol-position: right;};"));
    bar->addWidget(spin);
    return spin;
}

// Tool indices whose tools have no options of their own yet shown by a bar: lasso, selection eraser,
// panel editor, hand.
bool barToolHasNoOptions(int toolIndex)
{
    return toolIndex == 8 || toolIndex == 11 || toolIndex == 13 || toolIndex == 16;
}

} // namespace

void MainWindow::buildOptionBars()
{
    OptionBars& b = optionBars;
    static const char* const fillIcons[3] = {":/images/tool_fill.png", ":/images/tool_fill_ellipse.png",
                                             ":/images/tool_fill_polygon.png"};
    static const char* const selectIcons[3] = {":/images/tool_select.png", ":/images/tool_select_ellipse.png",
                                               ":/images/tool_select_polygon.png"};

    b.fillBar = barMake(this, "FillBar");
    b.fillShape = barShapeCombo(b.fillBar, fillIcons);
    connect(b.fillShape, &QComboBox::currentIndexChanged, this, &MainWindow::setFillTool);
    b.fillBar->addSeparator();
    b.fillSnapToGrid = barCheckBox(b.fillBar, 123, false);
    b.fillAntiAlias = barCheckBox(b.fillBar, 20, true);
    b.fillBar->addSeparator();
    b.fillRoundCorners = barCheckBox(b.fillBar, 22, false);
    b.fillCornerRadius = barCornerRadius(b.fillBar);
    barLabel(b.fillBar, QStringLiteral("%"));
    b.fillBar->addSeparator();
    b.fillFromCentre = barCheckBox(b.fillBar, 85, false);
    b.fillConstrain = barCheckBox(b.fillBar, 86, false);
    b.fillBar->addSeparator();
    barLabel(b.fillBar, barText(23));
    b.fillOpacity = barSlider(b.fillBar, 3, 255, 255);
    b.fillOpacityValue = barLabel(b.fillBar, QStringLiteral("100%"));
    connect(b.fillOpacity, &QSlider::valueChanged, this, &MainWindow::onBarFillAlphaChange);
    auto* spacer = new QWidget(b.fillBar);
    spacer->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    b.fillBar->addWidget(spacer);

    const auto buildFloodBar = [this](const char* name, QComboBox*& reference, QSliderAlpha*& tolerance,
                                      QLabel*& value, QCheckBox*& antiAlias, QSpinBox*& expand) {
        QToolBar* bar = barMake(this, name);
        barLabel(bar, barText(24));
        reference = new QComboBox(bar);
        reference->setFocusPolicy(Qt::NoFocus);
        reference->addItems({barText(25), barText(26)});
        bar->addWidget(reference);
        bar->addSeparator();
        barLabel(bar, barText(162));
        tolerance = barSlider(bar, 1, 254, 1);
        value = barLabel(bar, QStringLiteral("1"));
        bar->addSeparator();
        antiAlias = barCheckBox(bar, 20, true);
        bar->addSeparator();
        barLabel(bar, barText(27));
        expand = barExpand(bar);
        barLabel(bar, QStringLiteral("pixel"));
        return bar;
    };
    b.bucketBar = buildFloodBar("BucketBar", b.bucketReference, b.bucketTolerance, b.bucketToleranceValue,
                                b.bucketAntiAlias, b.bucketExpand);
    connect(b.bucketTolerance, &QSlider::valueChanged, this, &MainWindow::onBarBucketToleranceChange);
    b.wandBar = buildFloodBar("WandBar", b.wandReference, b.wandTolerance, b.wandToleranceValue, b.wandAntiAlias,
                              b.wandExpand);
    connect(b.wandTolerance, &QSlider::valueChanged, this, &MainWindow::onBarWandToleranceChange);
    b.wandBar->addSeparator();
    b.wandDeselect = new QPushButton(barText(122), b.wandBar);
    b.wandDeselect->setFocusPolicy(Qt::NoFocus);
    b.wandBar->addWidget(b.wandDeselect);
    connect(b.wandDeselect, &QPushButton::pressed, this, &MainWindow::onSelectDeselect);

    b.lassoEraserBar = barMake(this, "LassoEraserBar");
    b.lassoEraserAllLayers = barCheckBox(b.lassoEraserBar, 232, false);

    b.gradBar = barMake(this, "GradBar");
    barLabel(b.gradBar, barText(29));
    b.gradColours = new QComboBox(b.gradBar);
    b.gradColours->setFocusPolicy(Qt::NoFocus);
    b.gradColours->addItems({barText(32), barText(33), barText(163)});
    b.gradBar->addWidget(b.gradColours);
    b.gradBar->addSeparator();
    barLabel(b.gradBar, barText(28));
    b.gradShape = new QComboBox(b.gradBar);
    b.gradShape->setFocusPolicy(Qt::NoFocus);
    b.gradShape->addItems({barText(30), barText(31)});
    b.gradBar->addWidget(b.gradShape);
    b.gradBar->addSeparator();
    b.gradSnapToGrid = barCheckBox(b.gradBar, 123, false);

    b.moveBar = barMake(this, "MoveBar");
    b.movePicksLayer = barCheckBox(b.moveBar, 73, false);

    b.selectBar = barMake(this, "SelectBar");
    b.selectShape = barShapeCombo(b.selectBar, selectIcons);
    connect(b.selectShape, &QComboBox::currentIndexChanged, this, &MainWindow::setSelectTool);
    b.selectBar->addSeparator();
    b.selectSnapToGrid = barCheckBox(b.selectBar, 123, false);
    b.selectAntiAlias = barCheckBox(b.selectBar, 20, true);
    b.selectBar->addSeparator();
    b.selectRoundCorners = barCheckBox(b.selectBar, 22, false);
    b.selectCornerRadius = barCornerRadius(b.selectBar);
    barLabel(b.selectBar, QStringLiteral("%"));
    b.selectBar->addSeparator();
    b.selectFromCentre = barCheckBox(b.selectBar, 85, false);
    b.selectConstrain = barCheckBox(b.selectBar, 86, false);
    b.selectBar->addSeparator();
    b.selectDeselect = new QPushButton(barText(122), b.selectBar);
    b.selectDeselect->setFocusPolicy(Qt::NoFocus);
    b.selectBar->addWidget(b.selectDeselect);
    connect(b.selectDeselect, &QPushButton::pressed, this, &MainWindow::onSelectDeselect);

    b.textBar = barMake(this, "TextBar");
    b.textAntiAlias = barCheckBox(b.textBar, 20, true);

    b.spoitBar = barMake(this, "SpoitBar");
    barLabel(b.spoitBar, barText(24));
    b.spoitReference = new QComboBox(b.spoitBar);
    b.spoitReference->setFocusPolicy(Qt::NoFocus);
    b.spoitReference->addItems({barText(25), barText(26)});
    b.spoitBar->addWidget(b.spoitReference);

    b.nullBar = barMake(this, "NullBar");
    b.nullLabel = new QLabel(barText(37), b.nullBar);
    b.nullBar->addWidget(b.nullLabel);
}

void MainWindow::showOptionBarOf(int toolIndex)
{
    const OptionBars& b = optionBars;
    b.fillBar->setVisible(toolIndex == 6);
    b.bucketBar->setVisible(toolIndex == 4);
    b.wandBar->setVisible(toolIndex == 9);
    b.selectBar->setVisible(toolIndex == 7);
    b.lassoEraserBar->setVisible(toolIndex == 18);
    b.gradBar->setVisible(toolIndex == 5);
    b.moveBar->setVisible(toolIndex == 3);
    b.textBar->setVisible(toolIndex == 12);
    b.spoitBar->setVisible(toolIndex == 15);
    b.nullBar->setVisible(barToolHasNoOptions(toolIndex));
}

void MainWindow::onBarFillAlphaChange(int value)
{
    optionBars.fillOpacityValue->setText(AppContext::opacityPercentText(value));
}

void MainWindow::onBarBucketToleranceChange(int value)
{
    optionBars.bucketToleranceValue->setText(QString::number(value));
}

void MainWindow::onBarWandToleranceChange(int value)
{
    optionBars.wandToleranceValue->setText(QString::number(value));
}

void MainWindow::applyToolOptions()
{
    const OptionBars& b = optionBars;
    if (!b.fillBar)
        return;
    // The corner radius is typed percent; a text that is no number is no radius.
    const auto cornerRatio = [](const QComboBox* combo) {
        bool number = false;
        const int percent = combo->currentText().toInt(&number);
        return number ? percent / 100.0 : 0.0;
    };
    tolv::CMangaRedudState& s = *tolv::CMangaEngine::instance().redudState();
    s.shapeAntialias = b.fillAntiAlias->isChecked() ? 1 : 0;
    s.shapeRoundCorners = b.fillRoundCorners->isChecked() ? 1 : 0;
    s.shapeCornerRatio = cornerRatio(b.fillCornerRadius);
    s.fillFromCenter = b.fillFromCentre->isChecked() ? 1 : 0;
    s.fillSquare = b.fillConstrain->isChecked() ? 1 : 0;
    s.shapeOpacity = uint32_t(b.fillOpacity->value());
    s.bucketReference = uint32_t(b.bucketReference->currentIndex());
    s.bucketTolerance = uint32_t(b.bucketTolerance->value());
    s.bucketAntialias = b.bucketAntiAlias->isChecked() ? 1 : 0;
    s.bucketExtend = b.bucketExpand->value();
    s.wandReference = uint32_t(b.wandReference->currentIndex());
    s.wandTolerance = uint32_t(b.wandTolerance->value());
    s.wandAntialias = b.wandAntiAlias->isChecked() ? 1 : 0;
    s.wandExtend = b.wandExpand->value();
    s.selectionAntialias = b.selectAntiAlias->isChecked() ? 1 : 0;
    s.selectionRoundCorners = b.selectRoundCorners->isChecked() ? 1 : 0;
    s.selectionCornerRatio = cornerRatio(b.selectCornerRadius);
    s.selectFromCenter = b.selectFromCentre->isChecked() ? 1 : 0;
    s.selectSquare = b.selectConstrain->isChecked() ? 1 : 0;
    s.lassoEraseAllLayers = b.lassoEraserAllLayers->isChecked() ? 1 : 0;
    s.movePicksLayer = b.movePicksLayer->isChecked() ? 1 : 0;
    s.gradientColorMode = b.gradColours->currentIndex();
    s.gradientShape = b.gradShape->currentIndex();
    // The edge treatment is never offered: clamp.
    s.gradientEdgeMode = 0;
    s.spoitTarget = uint32_t(b.spoitReference->currentIndex());
    // Snap to grid belongs to the bar of the current tool: fill, select or gradient.
    const int tool = currentToolIndex();
    const bool gridSnap = (tool == 6 && b.fillSnapToGrid->isChecked()) || (tool == 7 && b.selectSnapToGrid->isChecked()) ||
                          (tool == 5 && b.gradSnapToGrid->isChecked());
    tolv::CMangaEngine::instance().snap()->setGridSnap(gridSnap ? 1 : 0);
}
