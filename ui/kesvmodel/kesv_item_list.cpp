/*
 * Picks the item list by the book's run-time type, so a class derived from Comic also gets a
 * ComicItemList.
 */
#include "ui/kesvmodel/kesv_item_list.h"

namespace Kesv {

std::unique_ptr<IImageItemList> newItemList(const ImageContainerBase& book)
{
    if (const auto* comic = dynamic_cast<const Comic*>(&book))
        return std::make_unique<ComicItemList>(comic);
    if (const auto* draft = dynamic_cast<const DraftComic*>(&book))
        return std::make_unique<DraftComicItemList>(draft);
    return nullptr;
}

} // namespace Kesv
