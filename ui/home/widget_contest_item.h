#pragma once

#include <QDateTime>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <memory>

namespace Kesv {
class Contest;
} // namespace Kesv

class QLabel;
class QPushButton;
class QToolButton;

// The period of a contest as the entry shows it, in the computer's time zone: the start as
// "yyyy/MM/dd hh:mm:ss", the deadline with the zone's abbreviation in parentheses; a date that does not
// read as ISO 8601 is written as an empty text.
QString contestStartText(const QString& isoDate);
QString contestDeadlineText(const QString& isoDate);

// The banner as an entry shows it: fitted into 480 x 480 with its proportions, a new contest's badge
// drawn unscaled at (5, 5). A null picture stays null, without a badge.
QPixmap contestItemBanner(const QImage& picture, bool isNew);

// One contest of the contest list: its banner (marked when new to the user), kind and title, description,
// period, the link to its page, the watch toggle and Apply. The entry works on its own copy of the contest;
// what it learns (the watch mark, where its pictures are) stays in that copy.
class WidgetContestItem : public QWidget {
    Q_OBJECT

public:
    static constexpr int maxBannerSide = 480;
    static constexpr int badgeMargin = 5;

    explicit WidgetContestItem(const Kesv::Contest& contest, QWidget* parent = nullptr);
    ~WidgetContestItem() override;

    const Kesv::Contest& contest() const { return *contest_; }

    // Shows the banner from the cache at once, or downloads it.
    void loadBanner();
    // Shows the banner from the picture file; a file that does not read gives an empty banner.
    void showBanner(const QString& path);

    QLabel* label_banner = nullptr;
    QLabel* label_title = nullptr;
    QLabel* label_description = nullptr;
    QLabel* label_finish_date = nullptr;
    QLabel* label_open_web_page = nullptr;
    QToolButton* button_open_web_page = nullptr;
    QPushButton* button_watch_later = nullptr;
    QPushButton* button_apply = nullptr;

signals:
    // The entry's own copy of the contest, valid while the entry lives.
    void contestSelected(Kesv::Contest* contest);

public slots:
    // Opens the contest's page; only an http or https address is opened.
    void onOpenDetailPageClicked();
    // The click has already turned the button: the service is asked to follow it, and a refusal turns
    // the button back.
    void onWatchLaterClicked();
    // Fetches the tag picture when it is not at hand, then hands the contest on, with or without it.
    void applyContest();

private:
    void buildForm();
    void fillForm();
    void updateWatchButtonText();
    void fetchTagImage();

    std::unique_ptr<Kesv::Contest> contest_;
};
