/*
 * Asks whether to save to the cloud or as a local file, and remembers whether the user wants to be
 * asked again. The answer is the dialog's result: accepted means the cloud, rejected a local file.
 * The box is stored through the given settings functions the moment it is toggled, whichever
 * button follows. Either function may be empty; the box then starts unticked or its changes are
 * not kept.
 */
#include "ui/signin/dialog_recommend_save_to_cloud.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/signin/dialog_require_sign_up.h"

namespace {

// Both keys name stored settings, so changing either loses what users have already saved.
const QString recommendHiddenKey = QStringLiteral("notDisplayNextTime/DialogRecommendSaveToCloud");
const QString recommendTextKey = QStringLiteral("notDisplayNextTimeStrKesvMiscIdx/DialogRecommendSaveToCloud");
// The text that names the question in the list of hidden ones.
constexpr int recommendTitleId = 10076;
enum class RecommendText {
    canSaveInCloud = 10070,
    versionsExplained = 10071,
    whatAreBenefits = 10072,
    doNotDisplayAgain = 10073,
    saveToCloud = 10074,
    saveAsLocalFile = 10075,
};

} // namespace

// The parameter is moved from in the initialiser list; later code must use settings_.
DialogRecommendSaveToCloud::DialogRecommendSaveToCloud(TCloudSettings settings, QWidget* parent)
    : QDialog(parent), settings_(std::move(settings))
{
    setObjectName(QStringLiteral("DialogRecommendSaveToCloud"));
    setModal(true);
    const AppContext& context = AppContext::instance();
    const auto text = [&context](RecommendText id) { return context.messageText(int(id)); };
    setWindowTitle(context.messageText(recommendTitleId));
    AppContext::removeHelpButton(this);
    labelMessage1 = new QLabel(text(RecommendText::canSaveInCloud), this);
    labelMessage1->setObjectName(QStringLiteral("label_message1"));
    labelMessage2 = new QLabel(text(RecommendText::versionsExplained), this);
    labelMessage2->setObjectName(QStringLiteral("label_message2"));
    labelMessage2->setWordWrap(true);
    buttonShowDetails = new QPushButton(text(RecommendText::whatAreBenefits), this);
    buttonShowDetails->setObjectName(QStringLiteral("button_showDetails"));
    buttonShowDetails->setStyleSheet(linkButtonStyle());
    buttonShowDetails->setCursor(Qt::PointingHandCursor);
    // The page is written in Japanese only; the interface language counts only while texts are translated.
    buttonShowDetails->setVisible(context.isJapanese());
    checkNotDisplay = new QCheckBox(text(RecommendText::doNotDisplayAgain), this);
    checkNotDisplay->setObjectName(QStringLiteral("checkBox_notDisplayNextTime"));
    // Set before the toggled signal is connected, so showing the stored answer does not write it
    // back.
    checkNotDisplay->setChecked(notDisplayNextTime());
    buttonYes = new QPushButton(text(RecommendText::saveToCloud), this);
    buttonYes->setObjectName(QStringLiteral("pushButton_yes"));
    buttonYes->setDefault(true);
    buttonNo = new QPushButton(text(RecommendText::saveAsLocalFile), this);
    buttonNo->setObjectName(QStringLiteral("pushButton_no"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(checkNotDisplay);
    buttons->addStretch(1);
    buttons->addWidget(buttonYes);
    buttons->addWidget(buttonNo);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(labelMessage1);
    layout->addWidget(labelMessage2);
    layout->addWidget(buttonShowDetails);
    layout->addLayout(buttons);
    connect(buttonShowDetails, &QPushButton::clicked, this, &DialogRecommendSaveToCloud::onButtonClicked);
    connect(checkNotDisplay, &QCheckBox::toggled, this, &DialogRecommendSaveToCloud::onNotDisplayChanged);
    connect(buttonYes, &QPushButton::clicked, this, &QDialog::accept);
    // Escape and the window's close button reject as well, so the caller cannot tell them from
    // choosing a local file.
    connect(buttonNo, &QPushButton::clicked, this, &QDialog::reject);
}

// The slash is added only if absent, so a site with or without one at its end gives the same page
// address. The analytics event carries that full address.
void DialogRecommendSaveToCloud::onButtonClicked()
{
    QString site = endpointUrl(QStringLiteral("endpoints/redudSiteUrl"));
    if (!site.endsWith(QLatin1Char('/')))
        site += QLatin1Char('/');
    const QUrl page(site + QStringLiteral("paintapp/what-is-save-to-cloud/?ref=kestrovapaintpro"));
    openExternalUrl(page);
    postAnalyticsEvent(QStringLiteral("DialogRecommendSaveToCloud"), QStringLiteral("onButtonClicked"),
                       page.toString());
}

bool DialogRecommendSaveToCloud::notDisplayNextTime() const
{
    // Without a reader, or with nothing stored, the answer is false.
    return settings_.value && settings_.value(recommendHiddenKey, false).toBool();
}

void DialogRecommendSaveToCloud::onNotDisplayChanged(bool checked)
{
    if (!settings_.setValue)
        return;
    settings_.setValue(recommendHiddenKey, checked);
    // The title's id is stored, not its text, so the list can show it in the current language. It
    // is written on unticking too; the first key alone tells whether the question is hidden.
    settings_.setValue(recommendTextKey, recommendTitleId);
}
