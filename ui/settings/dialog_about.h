#pragma once

#include <QDialog>

#include <functional>

class QListWidget;
class ClickableLabel;

// Help > About: the version, the libraries the program links with their licences, and the two policy
// pages. The seventh press on the box itself reloads the theme, opens the developers' log and closes.
class DialogAbout : public QDialog {
    Q_OBJECT

public:
    explicit DialogAbout(QWidget* parent = nullptr);

    QSize sizeHint() const override;

    static const char* const termsOfUseAddress;
    static const char* const privacyPolicyAddress;

    // Reloads the interface theme; the opener sets it.
    std::function<void()> reloadTheme;
    QListWidget* libraries = nullptr;
    ClickableLabel* termsLink = nullptr;
    ClickableLabel* privacyLink = nullptr;

public slots:
    void onTermsOfServiceClicked();
    void onPrivacyPolicyClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    int presses_ = 0;
};
