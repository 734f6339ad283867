#pragma once

#include <QSet>
#include <QString>
#include <QUrl>

#include <memory>

#include "ui/dialogs/dialog_setting_restorable.h"

namespace Kesv {
class Contest;
class ContestList;
} // namespace Kesv

class ClickableLabel;
class QComboBox;
class QScrollArea;
class QWidget;

// The contest the user enters: the contests the application can submit to, as entries in the chosen order,
// those the list did not show at its last opening marked new, and a link to the web site's full list. A
// chosen contest ends the dialog accepted; one that is entered on the web site only offers its page and
// ends it rejected. The codes of the listed contests are kept in the dialog's "default.json" ("masterCodes").
class DialogKesvContestList : public DialogSettingRestorableBase {
    Q_OBJECT

public:
    explicit DialogKesvContestList(const Kesv::ContestList& contests, QWidget* parent = nullptr);
    ~DialogKesvContestList() override;

    QString settingsDirectory() const override;
    // {"masterCodes": [...]}: the codes of the listable contests in the list's present order.
    QJsonObject toJson() const override;
    void fromJson(const QJsonObject& json) override;

    // The entry's own copy of the chosen contest; null until one is chosen. Valid while the dialog lives.
    Kesv::Contest* selectedContest() const { return selectedContest_; }
    // Every contest handed in, in the present order, with its new mark.
    const Kesv::ContestList& contests() const { return *contests_; }
    const QSet<QString>& seenMasterCodes() const { return seenMasterCodes_; }
    // The web site's list of every contest for a language code of the links ("ja" for Japanese); empty
    // when no web site is configured.
    static QUrl moreContestsUrl(const QString& languageCode);

    QComboBox* combo_sort = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* widget_main = nullptr;
    // The "See more" link of the last list build.
    ClickableLabel* moreContestsLink = nullptr;

public slots:
    void onSortOrderChanged();
    void onContestSelected(Kesv::Contest* contest);
    void onMoreContestClicked();

private:
    void buildForm();

    std::unique_ptr<Kesv::ContestList> contests_;
    Kesv::Contest* selectedContest_ = nullptr;
    QSet<QString> seenMasterCodes_;
};
