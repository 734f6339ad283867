#pragma once

#include <QString>

#include <functional>

// What the client tells the user or asks: a box's look, its texts (taken from the catalogs or the
// service) and the buttons it offers. The client decides what to say; the box that says it is a widget,
// which lives above the client and is installed as its presenter (installCloudNoticeBoxes).
struct KesvNotice {
    enum class Icon { none, information, warning };
    // One button that acknowledges, or Yes and No; a question may name No as its default button.
    enum class Buttons { acknowledge, yesNo, yesNoDefaultNo };

    Icon icon = Icon::none;
    QString title;
    QString text;
    QString informative;
    Buttons buttons = Buttons::acknowledge;
    // Texts that come from the service are shown as they are, never as markup.
    bool plainText = false;
};

// Says the notice through the installed presenter and answers whether the user chose Yes. Without a
// presenter the notice goes to the log and a question is answered No: the program never agrees in the
// user's place.
bool presentKesvNotice(const KesvNotice& notice);

// How a notice is put in front of the user: answers true for Yes.
using KesvNoticePresenter = std::function<bool(const KesvNotice& notice)>;
// Replaces the presenter (an empty one logs); returns the one installed before.
KesvNoticePresenter setKesvNoticePresenter(KesvNoticePresenter presenter);
