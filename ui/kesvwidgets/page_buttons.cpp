/*
 * Enables and wires page buttons by their position in the array. A click moves the list or calls
 * the owner's function but does not refresh the enabled states, so enablePageButtons is called
 * separately.
 */
#include "ui/kesvwidgets/page_buttons.h"

#include <QAbstractButton>

void enablePageButtons(const KesvPagedList& list, const PageButtons& buttons)
{
    const bool back = list.pastFirstPage();
    const bool forward = list.canFetchNext();
    buttons[0]->setEnabled(back);
    buttons[1]->setEnabled(back);
    buttons[2]->setEnabled(forward);
    buttons[3]->setEnabled(forward);
}

void connectPageButtons(KesvPagedList& list, const PageButtons& buttons, const std::function<void(PageStep)>& onStep)
{
    constexpr std::array<PageStep, 4> steps{PageStep::first, PageStep::previous, PageStep::next, PageStep::last};
    for (size_t i = 0; i < buttons.size(); ++i) {
        // With the list as context the connection ends with it, so the captured reference does not
        // dangle.
        QObject::connect(buttons[i], &QAbstractButton::clicked, &list, [&list, onStep, step = steps[i]] {
            if (onStep)
                onStep(step);
            else
                list.step(step);
        });
    }
}
