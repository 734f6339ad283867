/*
 * Shows a fixed list of linked libraries and two links, and keeps a way to the log behind repeated
 * mouse presses. The constructor builds the contents from the constant table and the address
 * constants, and the two link slots hand those same addresses to openExternalUrl. The press
 * counter belongs to one dialog object, so a new dialog starts at zero.
 */
#include "ui/settings/dialog_about.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QUrl>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/common/clickable_label.h"
#include "ui/common/debug_log.h"
#include "ui/kesv/cloud_helpers.h"

namespace {

constexpr int aboutMargin = 2;
constexpr int aboutLinkIndent = 8;
constexpr int aboutPressesBeforeLog = 6;

struct TLinkedLibrary {
    const char* name;
    const char* address;
    const char* licence;
};

// What the program links, with the licence each comes under.
constexpr TLinkedLibrary aboutLibraries[] = {
    {"Qt", "https://www.qt.io/", "LGPL-3.0"},
    {"Boost", "https://www.boost.org/", "BSL-1.0"},
    {"Little CMS", "https://www.littlecms.com/", "MIT"},
    {"libpng", "http://www.libpng.org/pub/png/libpng.html", "libpng"},
    {"Lua", "https://www.lua.org/", "MIT"},
    {"minizip", "https://www.winimage.com/zLibDll/minizip.html", "Zlib"},
    {"picojson", "https://github.com/kazuho/picojson", "BSD-2-Clause"},
    {"TinyXml", "https://sourceforge.net/projects/tinyxml/", "Zlib"},
    {"ZLIB", "https://zlib.net/", "Zlib"},
    {"FreeType", "https://freetype.org/", "FTL"},
    {"Fontconfig", "https://www.freedesktop.org/wiki/Software/fontconfig/", "MIT"},
    {"FFmpeg", "https://ffmpeg.org/", "LGPL-2.1 or later"},
    {"x264", "https://www.videolan.org/developers/x264.html", "GPL-2.0 or later"},
};

} // namespace

// Each constant is both the text of its link and the address opened, so the two cannot drift
// apart.
const char* const DialogAbout::termsOfUseAddress = "https://www.kestrova.invalid/terms/";
const char* const DialogAbout::privacyPolicyAddress = "https://www.kestrova.invalid/privacy/";

DialogAbout::DialogAbout(QWidget* parent) : QDialog(parent)
{
    AppContext::removeHelpButton(this);
    const AppContext& texts = AppContext::instance();
    setWindowTitle(QStringLiteral("%1 (%2)").arg(QStringLiteral("32.4"), QStringLiteral("ver 2025.07")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(aboutMargin, aboutMargin, aboutMargin, aboutMargin);

    auto* picture = new QLabel(this);
    picture->setPixmap(QPixmap(QStringLiteral(":/images/about.png")));
    layout->addWidget(picture, 0, Qt::AlignCenter);
    auto* lead = new QLabel(QStringLiteral("We use the following library"), this);
    lead->setContentsMargins(aboutMargin, aboutMargin, aboutMargin, aboutMargin);
    layout->addWidget(lead);
    libraries = new QListWidget(this);
    // Keyboard focus passes the list by, and the Maximum policy below keeps it from growing taller
    // than its size hint.
    libraries->setFocusPolicy(Qt::NoFocus);
    libraries->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    // One call of arg fills all three places, so a percent sign inside an address is not taken for
    // a place marker.
    for (const TLinkedLibrary& library : aboutLibraries)
        libraries->addItem(QStringLiteral("%1 - %2 (%3)")
                               .arg(QString::fromLatin1(library.name), QString::fromLatin1(library.address),
                                    QString::fromLatin1(library.licence)));
    layout->addWidget(libraries);

    // Captures by reference, so it must not outlive the constructor. It returns the label so that
    // the caller can keep it and connect its click.
    const auto addLink = [&](int titleId, const char* address) {
        layout->addWidget(new QLabel(texts.messageText(titleId), this));
        auto* link = new ClickableLabel(this);
        link->setText(QString::fromLatin1(address));
        link->setIndent(aboutLinkIndent);
        layout->addWidget(link);
        return link;
    };
    termsLink = addLink(50075, termsOfUseAddress);
    privacyLink = addLink(50051, privacyPolicyAddress);
    connect(termsLink, &ClickableLabel::clicked, this, &DialogAbout::onTermsOfServiceClicked);
    connect(privacyLink, &ClickableLabel::clicked, this, &DialogAbout::onPrivacyPolicyClicked);

    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    layout->addWidget(box);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
}

// The layout's minimum size overrides so small a hint, so the dialog opens as small as its
// contents allow.
QSize DialogAbout::sizeHint() const
{
    return QSize(1, 1);
}

// Both pages open in the browser, which takes only http and https addresses.
void DialogAbout::onTermsOfServiceClicked()
{
    openExternalUrl(QUrl(QString::fromLatin1(termsOfUseAddress)));
}

void DialogAbout::onPrivacyPolicyClicked()
{
    openExternalUrl(QUrl(QString::fromLatin1(privacyPolicyAddress)));
}

void DialogAbout::mousePressEvent(QMouseEvent* event)
{
    QDialog::mousePressEvent(event);
    // The counter is compared before it goes up: presses one to six see 0 to 5 and return, the
    // seventh sees 6 and goes on. Later presses see 7 or more, so this happens once per dialog
    // object.
    if (presses_++ != aboutPressesBeforeLog)
        return;
    // Calling an empty std::function would throw, and the opener may have left it unset.
    if (reloadTheme)
        reloadTheme();
    showDebugLog();
    close();
}
