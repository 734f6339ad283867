#include "engine/text/font_family.h"

#include <map>
#include <memory>
#include <tuple>

namespace tolv {

CFontFamilyBase* internFontFamily(const std::u16string& name, const std::u16string& displayName, int charset,
                                  bool forceColumn)
{
    using Key = std::tuple<std::u16string, std::u16string, int, bool>;
    // Families live until the program ends; the table only keeps one entry per distinct family.
    static std::map<Key, std::unique_ptr<CFontFamilyBase>> interned;
    std::unique_ptr<CFontFamilyBase>& entry = interned[Key(name, displayName, charset, forceColumn)];
    if (!entry)
        entry = std::make_unique<CFontFamilyBase>(name, displayName, charset, forceColumn);
    return entry.get();
}

} // namespace tolv
