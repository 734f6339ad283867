/*
 * Runs network work behind dialogs whose closing is deferred. accept() and reject() store a
 * result, and the poll timer, which runs only while the dialog is visible, performs the real close
 * in onPollTick. Each show resets that state, and the first one also starts the work. The progress
 * window adds a message, a bar and Cancel on top, while the widget variant has no timer and closes
 * at once.
 */
#include "ui/kesvwidgets/dialog_network_access.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/base/msec_timer.h"

namespace {

// The progress window's size before its texts lay it out.
constexpr int kNetworkAccessWidth = 345;
constexpr int kNetworkAccessHeight = 167;

enum class NetworkAccessText { title = 2000 };

} // namespace

DialogNetworkAccessBase::DialogNetworkAccessBase(QWidget* parent)
    : QDialog(parent), pollTimer_(new tolv::MsecTimer(this))
{
    pollTimer_->setCallback([this] { onPollTick(); });
    AppContext::removeHelpButton(this);
}

DialogNetworkAccessBase::~DialogNetworkAccessBase()
{
    pollTimer_->stop();
    // Calls still out are aborted while the dialog is whole, before its children go.
    abortAll();
}

void DialogNetworkAccessBase::accept()
{
    // The first wish wins: a reject() that follows an accept() before the tick leaves the result
    // at 1.
    if (closing_)
        return;
    closing_ = true;
    pendingResult_ = 1;
}

void DialogNetworkAccessBase::reject()
{
    if (closing_)
        return;
    closing_ = true;
    pendingResult_ = 0;
}

void DialogNetworkAccessBase::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!pollTimer_->isActive())
        pollTimer_->start(pollIntervalMsec);
    // A close asked while the dialog was hidden is dropped.
    pendingResult_ = -1;
    closing_ = false;
    // Runs after the reset above, so a close that the first calls ask for right away is kept and
    // carried out on the next tick.
    if (startOnShow_) {
        startNetworkAccess();
        startOnShow_ = false;
    }
    // Null before the first hide, which leaves the initial placement to Qt.
    if (!savedGeometry_.isNull())
        setGeometry(savedGeometry_);
}

void DialogNetworkAccessBase::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    savedGeometry_ = geometry();
    pollTimer_->stop();
}

void DialogNetworkAccessBase::onPollTick()
{
    if (pendingResult_ == 1) {
        // Calls the base class directly, since the dialog's own accept() would only record the
        // wish again.
        QDialog::accept();
    } else if (pendingResult_ == 0) {
        abortAll();
        QDialog::reject();
    } else {
        return;
    }
    pollTimer_->stop();
    // closing_ stays true, so further close requests are ignored until the next show clears it.
    pendingResult_ = -1;
}

DialogNetworkAccess::DialogNetworkAccess(const QString& message, int maximum, QWidget* parent)
    : DialogNetworkAccessBase(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("DialogNetworkAccess"));
    setWindowModality(Qt::ApplicationModal);
    resize(kNetworkAccessWidth, kNetworkAccessHeight);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    label->setWordWrap(true);
    // Markup in a message is shown literally instead of being rendered.
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label);
    progressBar = new QProgressBar(this);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    // A new bar starts at -1; from 0, the first addProgress(1) gives 1.
    progressBar->setValue(0);
    layout->addWidget(progressBar);
    cancelButtonBox = new QDialogButtonBox(QDialogButtonBox::Cancel, Qt::Horizontal, this);
    cancelButtonBox->setObjectName(QStringLiteral("cancelButtonBox"));
    layout->addWidget(cancelButtonBox);
    // Clicked comes before rejected: the calls are aborted at once, the close follows on the tick.
    connect(cancelButtonBox, &QDialogButtonBox::clicked, this, &DialogNetworkAccess::on_cancelButtonBox_clicked);
    connect(cancelButtonBox, &QDialogButtonBox::accepted, this, &DialogNetworkAccess::accept);
    connect(cancelButtonBox, &QDialogButtonBox::rejected, this, &DialogNetworkAccess::reject);

    setWindowTitle(AppContext::instance().accountText(int(NetworkAccessText::title)));
    setMessage(message);
    setProgressMaximum(maximum);
    setProgressValue(0);
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint);
}

void DialogNetworkAccess::setMessage(const QString& message)
{
    label->setText(message);
    // Pending events include a click on Cancel and the poll tick, so the registered calls may
    // already be aborted when this returns.
    QCoreApplication::processEvents();
}

void DialogNetworkAccess::setProgressValue(int value)
{
    progressBar->setValue(value);
    QCoreApplication::processEvents();
}

void DialogNetworkAccess::setProgressMaximum(int maximum)
{
    if (maximum < 1) {
        progressBar->setVisible(false);
        return;
    }
    progressBar->setVisible(true);
    progressBar->setMaximum(maximum);
}

void DialogNetworkAccess::setProgressVisible(bool visible)
{
    progressBar->setVisible(visible);
}

void DialogNetworkAccess::addProgress(int delta)
{
    // QProgressBar ignores a value beyond its maximum: at 3 of 3, another step leaves the bar at
    // 3.
    progressBar->setValue(progressBar->value() + delta);
}

void DialogNetworkAccess::stepProgress(const QString& message)
{
    // The bar moves first, so the event pass in setMessage paints both changes together.
    addProgress(1);
    setMessage(message);
}

void DialogNetworkAccess::on_cancelButtonBox_clicked(QAbstractButton*)
{
    abortAllIfRunning();
}

DialogNetworkBackgroundAccess::DialogNetworkBackgroundAccess(QWidget* parent)
    : DialogNetworkAccess(QString(), 0, parent)
{
    // With no show event the poll timer never starts, so accept() and reject() merely record a
    // result here.
    QDialog::setVisible(false);
}

WidgetNetworkAccessBase::WidgetNetworkAccessBase(QWidget* parent) : QWidget(parent)
{
}

WidgetNetworkAccessBase::~WidgetNetworkAccessBase()
{
    // Done here, before the QWidget destructor deletes the child widgets.
    abortAll();
}
