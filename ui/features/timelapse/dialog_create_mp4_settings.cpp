/*
 * Asks for the length of the time-lapse video and whether to open its folder afterwards. toJson
 * and fromJson translate the two controls to and from the stored choice, using the same four keys.
 * OK hands the length to the job, if one is set, and then accepts; the folder choice stays in the
 * dialog and is read through opensOutputFolder.
 */
#include "ui/features/timelapse/dialog_create_mp4_settings.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/features/mp4/create_mp4_settings.h"
#include "ui/features/timelapse/timelapse_dialog_frame.h"
#include "ui/features/timelapse/timelapse_texts.h"

namespace {

// Serves twice: as the time first shown and as the fallback for a missing "s" in fromJson.
constexpr int defaultSeconds = 10;
constexpr int explainPointSize = 12;

} // namespace

DialogCreateMp4Settings::DialogCreateMp4Settings(QWidget* parent) : DialogSettingRestorableBase(parent)
{
    QVBoxLayout* outer = startTimelapseDialog(*this, "DialogCreateMp4Settings", QSize(440, 118), 1);

    auto* panel = new QWidget(this);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(8, 8, 8, 8);
    labelExplain1 = new QLabel(panel);
    QFont font = labelExplain1->font();
    font.setPointSize(explainPointSize);
    labelExplain1->setFont(font);
    labelExplain1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    panelLayout->addWidget(labelExplain1);

    auto* row = new QWidget(panel);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(2, 2, 2, 2);
    labelExplain2 = new QLabel(row);
    labelExplain2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    rowLayout->addWidget(labelExplain2);
    auto* timePanel = new QWidget(row);
    timePanel->setMinimumWidth(200);
    auto* timeLayout = new QHBoxLayout(timePanel);
    timeLayout->setContentsMargins(2, 0, 2, 0);
    timeEdit = new QTimeEdit(timePanel);
    timeEdit->setDisplayFormat(QStringLiteral("hh:mm:ss"));
    // The range runs from one second to two hours, so the user cannot enter a zero length.
    timeEdit->setMinimumTime(QTime(0, 0, 1));
    timeEdit->setMaximumTime(QTime(2, 0, 0));
    timeEdit->setTime(QTime(0, 0, defaultSeconds));
    // Stepping with the arrows starts on the hours until another section is chosen.
    timeEdit->setCurrentSection(QDateTimeEdit::HourSection);
    timeEdit->setAlignment(Qt::AlignCenter);
    timeLayout->addWidget(timeEdit);
    rowLayout->addWidget(timePanel);
    rowLayout->addStretch(1);
    panelLayout->addWidget(row);

    checkOpenFolder = new QCheckBox(panel);
    panelLayout->addWidget(checkOpenFolder);
    outer->addWidget(panel);

    okButtonBox = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Horizontal, this);
    okButtonBox->setLayoutDirection(Qt::RightToLeft);
    outer->addWidget(okButtonBox);
    // The box's general clicked signal is used, so the dialog closes only because the slot calls
    // accept itself.
    connect(okButtonBox, &QDialogButtonBox::clicked, this, &DialogCreateMp4Settings::on_okButtonBox_clicked);

    AppContext::removeHelpButton(this);
    const AppContext& context = AppContext::instance();
    setWindowTitle(context.messageText(timelapse_text::videoCreation));
    labelExplain1->setText(context.messageText(timelapse_text::createVideoFile));
    labelExplain2->setText(context.messageText(timelapse_text::videoLength));
    checkOpenFolder->setText(context.messageText(timelapse_text::openOutputFolder));
}

bool DialogCreateMp4Settings::opensOutputFolder() const
{
    return checkOpenFolder->isChecked();
}

// Stores the time as separate numbers: 00:01:30 gives h 0, m 1, s 30. A key renamed here must be
// renamed in fromJson too, or its value falls back to the default.
QJsonObject DialogCreateMp4Settings::toJson() const
{
    const QTime t = timeEdit->time();
    return QJsonObject{{QStringLiteral("h"), t.hour()},
                       {QStringLiteral("m"), t.minute()},
                       {QStringLiteral("s"), t.second()},
                       {QStringLiteral("openFolder"), checkOpenFolder->isChecked()}};
}

// Each value falls back on its own, so an empty object gives 00:00:10 with the box ticked, and
// {"m": 2} gives 00:02:10.
void DialogCreateMp4Settings::fromJson(const QJsonObject& json)
{
    const auto number = [&json](const char* key, int fallback) {
        const QJsonValue v = json.value(QLatin1String(key));
        // JSON numbers are doubles to Qt; a number stored as text, such as "5", takes the
        // fallback.
        return v.isDouble() ? v.toInt() : fallback;
    };
    const QJsonValue open = json.value(QStringLiteral("openFolder"));
    const QTime t(number("h", 0), number("m", 0), number("s", defaultSeconds));
    // Parts out of range, such as m 75, make the time invalid; the edit then keeps the time it
    // shows, while the check box is still set.
    if (t.isValid())
        timeEdit->setTime(t);
    checkOpenFolder->setChecked(open.isBool() ? open.toBool() : true);
}

void DialogCreateMp4Settings::on_okButtonBox_clicked(QAbstractButton*)
{
    // The length is passed on before accept, so it is in place when the caller sees the dialog
    // accepted. Rebuilding the time from hours, minutes and seconds leaves the milliseconds at
    // zero.
    if (job_) {
        const QTime t = timeEdit->time();
        job_->videoLength = QTime(t.hour(), t.minute(), t.second());
    }
    // The base's accept keeps the choice as "default.json".
    accept();
}
