/*
 * Keeps one replaceable callback for save options; a question goes to it when it is set and
 * otherwise succeeds with the choices as they came in.
 */
#include "ui/canvas/image_save_options.h"

namespace {

TImageSaveOptionsAsker& imageSaveOptionsAsker()
{
    static TImageSaveOptionsAsker asker;
    return asker;
}

} // namespace

bool askImageSaveOptions(QWidget* parent, const QString& suffix, TImageSaveChoices& choices)
{
    if (const TImageSaveOptionsAsker& asker = imageSaveOptionsAsker())
        return asker(parent, suffix, choices);
    // Without option dialogs the preset choices stand.
    return true;
}

TImageSaveOptionsAsker setImageSaveOptionsAsker(TImageSaveOptionsAsker asker)
{
    // Moved out before the slot is overwritten, so that the caller can put it back.
    TImageSaveOptionsAsker previous = std::move(imageSaveOptionsAsker());
    imageSaveOptionsAsker() = std::move(asker);
    return previous;
}
