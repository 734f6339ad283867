#pragma once

#include <QDialog>
#include <QRect>
#include <QWidget>

#include "ui/kesv/network_access.h"

class QAbstractButton;
class QDialogButtonBox;
class QLabel;
class QProgressBar;

namespace tolv {
class MsecTimer;
}

// The base of the cloud dialogs that run calls of their own. Accept and reject only record the wish; the
// dialog's own 100 ms timer carries the first one out on its next tick, aborting every registered call
// before a rejection, so that a close never runs inside the slot that asked for it. The network work
// starts on the first show, and the geometry is kept between shows.
class DialogNetworkAccessBase : public QDialog, public NetworkAccess {
    Q_OBJECT

public:
    // The interval of the deferred close.
    static constexpr int pollIntervalMsec = 100;

    explicit DialogNetworkAccessBase(QWidget* parent = nullptr);
    ~DialogNetworkAccessBase() override;

public slots:
    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // The first calls, started once from the first show.
    virtual void startNetworkAccess() {}
    void closeOwner() override { accept(); }

private:
    // Carries out the recorded close, if any.
    void onPollTick();

    QRect savedGeometry_;
    // -1 no close asked, 1 accept, 0 reject.
    int pendingResult_ = -1;
    bool startOnShow_ = true;
    bool closing_ = false;
    tolv::MsecTimer* pollTimer_;
};

// A small modal progress window over the registry: a message, a bar and Cancel, which aborts the
// registered calls at once and then asks for the deferred reject. The title bar has no close button.
class DialogNetworkAccess : public DialogNetworkAccessBase {
    Q_OBJECT

public:
    DialogNetworkAccess(const QString& message, int maximum, QWidget* parent = nullptr);

    // The texts show while the caller keeps working: pending events run after each change.
    void setMessage(const QString& message);
    void setProgressValue(int value);
    // Below 1 hides the bar (keeping its maximum); otherwise shows it with that maximum.
    void setProgressMaximum(int maximum);
    void setProgressVisible(bool visible);
    void addProgress(int delta);
    // One more step done, with its message.
    void stepProgress(const QString& message);

    QLabel* label = nullptr;
    QProgressBar* progressBar = nullptr;
    QDialogButtonBox* cancelButtonBox = nullptr;

public slots:
    void on_cancelButtonBox_clicked(QAbstractButton* button);
};

// A network dialog that is never shown: it runs a chain of calls without a window. Whoever drives it
// starts its work directly, as no show will.
class DialogNetworkBackgroundAccess : public DialogNetworkAccess {
    Q_OBJECT

public:
    explicit DialogNetworkBackgroundAccess(QWidget* parent = nullptr);
    using DialogNetworkAccessBase::startNetworkAccess;
};

// The counterpart for embedded widgets: closing means closing the widget.
class WidgetNetworkAccessBase : public QWidget, public NetworkAccess {
    Q_OBJECT

public:
    explicit WidgetNetworkAccessBase(QWidget* parent = nullptr);
    ~WidgetNetworkAccessBase() override;

    // Rebalances the widget's own layout; nothing here.
    virtual void updateLayout() {}

protected:
    void closeOwner() override { close(); }
};
