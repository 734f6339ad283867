#include "ui/kesvmodel/kesv_item_list.h"

#include "ui/kesvmodel/kesv_artwork.h"

namespace Kesv {

namespace {
constexpr int orderingByTitle = 1;
constexpr int orderingByTitleDescending = 2;
} // namespace

bool isItemListOrdering(int ordering)
{
    return ordering == orderingByTitle || ordering == orderingByTitleDescending;
}

void exportItemListOrdering(QJsonObject& json, int ordering)
{
    if (isItemListOrdering(ordering))
        json.insert(QStringLiteral("ordering"), orderingToString(ordering));
}

std::unique_ptr<IImageItemList> newItemList(const ImageContainerBase& book)
{
    if (const auto* comic = dynamic_cast<const Comic*>(&book))
        return std::make_unique<ComicItemList>(comic);
    if (const auto* draft = dynamic_cast<const DraftComic*>(&book))
        return std::make_unique<DraftComicItemList>(draft);
    return nullptr;
}

} // namespace Kesv
