#include "ui/dialogs/widget_select_color_profile.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "app/app_context.h"
#include "engine/files/file_paths.h"
#include "engine/geometry/display_scale.h"
#include "ui/canvas/canvas_host.h"
#include "ui/common/catalog_text.h"
#include "ui/common/window_services.h"

namespace {

constexpr int profileElideLength = 30;
constexpr int profileBoxVisibleItems = 30;
constexpr int profileBoxListWidth = 480;
// The first two items of each box choose no profile.
constexpr int profileFirstItem = 2;
const QString profileNone = QStringLiteral("-----");

const tolv::TColorProfileList& mainWindowProfiles()
{
    static const tolv::TColorProfileList none;
    const IHostSettings* host = windowServices().settings;
    const tolv::TColorProfileList* profiles = host ? host->colorProfiles() : nullptr;
    return profiles ? *profiles : none;
}

// The file's bytes, nothing for a missing file, one larger than any profile, and at once for a path that
// names no regular file (a FIFO would keep the open waiting for ever).
std::vector<uint8_t> profileFileBytes(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !tolv::openRegularFileRead(file) || file.size() <= 0
        || uint64_t(file.size()) > tolv::colorProfileMaxBytes)
        return {};
    const QByteArray bytes = file.readAll();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// The description of the file's profile when it is one of the kind (0 RGB, 1 CMYK), else nothing.
QString profileDescription(const QString& path, int32_t wantedKind)
{
    const std::vector<uint8_t> bytes = profileFileBytes(path);
    int32_t kind = -1;
    std::string description;
    if (bytes.empty() || !tolv::inspectProfile(bytes.data(), bytes.size(), &kind, &description) || kind != wantedKind)
        return QString();
    return QString::fromStdString(description);
}

QWidget* profileRow(QWidget* parent, QWidget* left, QWidget* right, bool margins)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    if (!margins)
        layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(left, 1);
    layout->addWidget(right, 2);
    return row;
}

QComboBox* profileBox(QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setMaxVisibleItems(profileBoxVisibleItems);
    box->view()->setMinimumWidth(int(profileBoxListWidth * tolv::uiScale()));
    return box;
}

QLabel* profileNameLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    QFont bold = label->font();
    bold.setWeight(QFont::Bold);
    label->setFont(bold);
    return label;
}

void setProfileLabel(QLabel* label, const QString& description)
{
    label->setText(description.isEmpty() ? profileNone : WidgetSelectColorProfile::elideProfileName(description));
    label->setToolTip(description.isEmpty() ? profileNone : description);
}

enum class ColorProfileText { rgbProfile = 54, cmykProfile = 55, selectRgbProfile = 56, selectCmykProfile = 57 };
constexpr auto colorProfileText = catalogText<&AppContext::newImageText, ColorProfileText>;

// The path of the profile a combo box's entry names; the entries above the profiles name none. False,
// with the path kept, for an entry past the list.
bool chooseProfile(int index, const std::vector<std::u16string>& paths, QString& path)
{
    if (index < profileFirstItem) {
        path.clear();
        return true;
    }
    const size_t entry = size_t(index - profileFirstItem);
    if (entry >= paths.size())
        return false;
    path = QString::fromStdU16String(paths[entry]);
    return true;
}

} // namespace

WidgetSelectColorProfile::WidgetSelectColorProfile(QWidget* parent)
    : WidgetSelectColorProfile(mainWindowProfiles(), parent)
{
}

WidgetSelectColorProfile::WidgetSelectColorProfile(const tolv::TColorProfileList& catalogue, QWidget* parent)
    : QWidget(parent), catalogue_(catalogue)
{
    rgbNameLabel = profileNameLabel(this);
    rgbBox = profileBox(this);
    cmykNameLabel = profileNameLabel(this);
    cmykBox = profileBox(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        profileRow(this, new QLabel(colorProfileText(ColorProfileText::rgbProfile), this), rgbNameLabel, false));
    layout->addWidget(profileRow(this, new QLabel(this), rgbBox, true));
    layout->addWidget(
        profileRow(this, new QLabel(colorProfileText(ColorProfileText::cmykProfile), this), cmykNameLabel, false));
    layout->addWidget(profileRow(this, new QLabel(this), cmykBox, true));
    fillProfileCombos();
    connect(rgbBox, &QComboBox::activated, this, &WidgetSelectColorProfile::onComboProfileRGB);
    connect(rgbBox, &QComboBox::activated, this, &WidgetSelectColorProfile::selectionChangedRGB);
    connect(cmykBox, &QComboBox::activated, this, &WidgetSelectColorProfile::onComboProfileCMYK);
    connect(cmykBox, &QComboBox::activated, this, &WidgetSelectColorProfile::selectionChangedCMYK);
}

QString WidgetSelectColorProfile::elideProfileName(const QString& description)
{
    if (description.size() < profileElideLength)
        return description;
    return description.left(profileElideLength) + QStringLiteral("...");
}

void WidgetSelectColorProfile::fillProfileCombos()
{
    // The RGB box's first two items carry an empty description, the CMYK box's none: an empty stored
    // description selects "no RGB profile" but leaves the CMYK choice alone.
    rgbBox->addItem(QStringLiteral("[ ") + colorProfileText(ColorProfileText::selectRgbProfile) + QStringLiteral(" ]"),
                    QString());
    rgbBox->addItem(profileNone, QString());
    for (const std::string& name : catalogue_.rgbNames) {
        const QString description = QString::fromStdString(name);
        rgbBox->addItem(elideProfileName(description), description);
    }
    cmykBox->addItem(QStringLiteral("[ ") + colorProfileText(ColorProfileText::selectCmykProfile)
                     + QStringLiteral(" ]"));
    cmykBox->addItem(profileNone);
    for (const std::string& name : catalogue_.cmykNames) {
        const QString description = QString::fromStdString(name);
        cmykBox->addItem(elideProfileName(description), description);
    }
    updateProfileLabels();
}

void WidgetSelectColorProfile::onComboProfileRGB(int index)
{
    if (chooseProfile(index, catalogue_.rgbPaths, rgbProfilePath))
        updateProfileLabels();
}

void WidgetSelectColorProfile::onComboProfileCMYK(int index)
{
    if (chooseProfile(index, catalogue_.cmykPaths, cmykProfilePath))
        updateProfileLabels();
}

void WidgetSelectColorProfile::updateProfileLabels()
{
    setProfileLabel(rgbNameLabel, profileDescription(rgbProfilePath, 0));
    setProfileLabel(cmykNameLabel, profileDescription(cmykProfilePath, 1));
}

void WidgetSelectColorProfile::selectRgbProfile(const QString& description)
{
    const int index = rgbBox->findData(description, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return;
    rgbBox->setCurrentIndex(index);
    onComboProfileRGB(index);
    emit selectionChangedRGB();
}

void WidgetSelectColorProfile::selectCmykProfile(const QString& description)
{
    const int index = cmykBox->findData(description, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return;
    cmykBox->setCurrentIndex(index);
    onComboProfileCMYK(index);
    emit selectionChangedCMYK();
}

bool WidgetSelectColorProfile::hasProfiles() const
{
    return rgbBox->count() > profileFirstItem && cmykBox->count() > profileFirstItem;
}

void WidgetSelectColorProfile::applyToColorManagement(tolv::CColorManagement& management) const
{
    // The colour management empties a slot that is handed bytes it cannot open: they are tried on a
    // scratch state first, so that a broken file leaves the slot as it was.
    tolv::CColorManagement trial;
    if (const std::vector<uint8_t> rgb = profileFileBytes(rgbProfilePath);
        !rgb.empty() && trial.setRgbProfile(rgb.data(), rgb.size()))
        management.setRgbProfile(rgb.data(), rgb.size());
    if (const std::vector<uint8_t> cmyk = profileFileBytes(cmykProfilePath);
        !cmyk.empty() && trial.setCmykProfile(cmyk.data(), cmyk.size()))
        management.setCmykProfile(cmyk.data(), cmyk.size());
}
