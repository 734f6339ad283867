/*
 * Passes the option question to an installed asker, or accepts the preset choices unchanged when
 * the slot is empty.
 */
#include "ui/canvasfiles/image_save_options.h"

#include "ui/common/hook_slot.h"

namespace {

struct TImageSaveOptionsHook : THookSlot<TImageSaveOptionsHook, TImageSaveOptionsAsker> {};

} // namespace

bool askImageSaveOptions(QWidget* parent, const QString& suffix, TImageSaveChoices& choices)
{
    // An empty std::function tests false, which selects the fallback below.
    if (const TImageSaveOptionsAsker& asker = TImageSaveOptionsHook::slot())
        return asker(parent, suffix, choices);
    // Without option dialogs the preset choices stand.
    return true;
}

TImageSaveOptionsAsker setImageSaveOptionsAsker(TImageSaveOptionsAsker asker)
{
    return TImageSaveOptionsHook::replace(std::move(asker));
}
