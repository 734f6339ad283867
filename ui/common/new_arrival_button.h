#pragma once

#include <QToolButton>

class QPaintEvent;

// A tool button with a red badge in its top right corner that tells how many new things wait behind
// it. The home dialog's contest button shows the count of new contests.
namespace Kesv {

class NewArrivalNotificationButton : public QToolButton {
    Q_OBJECT

public:
    // The badge's distance from the top and right edges, and what the button's height gives to it.
    static constexpr int badgeMargin = 5;
    static constexpr int badgeHeightInset = 10;

    explicit NewArrivalNotificationButton(QWidget* parent = nullptr);

    // 0 shows no badge; the owner sets it and the badge follows at the next repaint.
    int count = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The badge's rectangle on a button of that size for the text's advance in the badge font: as high as
// the button less its inset, at least as wide as high.
QRect newArrivalBadgeRect(const QSize& button, int textAdvance);

} // namespace Kesv
