#include "ui/kesv/material_list_model.h"

std::unique_ptr<Kesv::MaterialList> MaterialListModel::newQuery(const MaterialListFilter& filter)
{
    using Bound = Kesv::MaterialList::Bound;
    using SizeClass = MaterialListFilter::SizeClass;
    auto list = std::make_unique<Kesv::MaterialList>(filter.materialType);
    list->setPage(pages_.requestedPage());
    pages_.rewind();
    list->setItemsPerPage(itemsPerPage);
    list->setOrdering(ordering_);
    list->setKeyword(filter.keyword);
    list->setIsOfficial(filter.official);
    list->setCanUse(filter.usableOnly);
    list->setIsZuvoOnly(filter.partner != Kesv::MaterialList::none);
    list->setZuvoCategory(filter.partner);
    if (filter.customSize) {
        const Bound bounds[] = {Bound::widthMin,  Bound::widthMax, Bound::heightMin,
                                Bound::heightMax, Bound::dpiMin,   Bound::dpiMax};
        for (size_t i = 0; i < filter.sizeBounds.size(); ++i) {
            if (!filter.sizeBounds[i].isEmpty())
                list->setBound(bounds[i], filter.sizeBounds[i].toInt());
        }
    }
    // The size classes bound the resolution of tones and tiles only.
    if (!filter.items && filter.partner == Kesv::MaterialList::none) {
        if (filter.sizeClass == SizeClass::large) {
            list->setBound(Bound::dpiMin, largeDpi);
        } else if (filter.sizeClass == SizeClass::small) {
            list->setBound(Bound::dpiMax, smallDpiMax);
        } else if (filter.sizeClass == SizeClass::fit && filter.canvasDpi > 0) {
            const bool small = filter.canvasDpi <= fitDpiSmallMax;
            list->setBound(small ? Bound::dpiMax : Bound::dpiMin, small ? smallDpiMax : largeDpi);
        }
    }
    if (filter.detail) {
        const std::pair<const QString*, std::pair<Bound, Bound>> details[] = {
            {&filter.density, {Bound::densityMin, Bound::densityMax}}, {&filter.lpi, {Bound::lpiMin, Bound::lpiMax}}};
        for (const auto& [text, bounds] : details) {
            if (text->isEmpty())
                continue;
            const int value = text->toInt();
            list->setBound(bounds.first, value - detailTolerance);
            list->setBound(bounds.second, value + detailTolerance);
        }
    }
    return list;
}

QString MaterialListModel::pageLabel() const
{
    if (totalItems() <= 0)
        return QStringLiteral("0-0 / 0");
    const TPageRange range = pages_.shownRange();
    return QStringLiteral("%1-%2 / %3").arg(range.first).arg(range.last).arg(totalItems());
}

void MaterialListModel::cacheDetail(const QUuid& key, Kesv::Material* material)
{
    if (!details_.contains(key))
        detailOrder_.append(key);
    details_.insert(key, material);
    while (detailOrder_.size() > maxCachedDetails)
        details_.remove(detailOrder_.takeFirst());
}
