#pragma once

#include <string>

namespace tolv {

// One font family an engine lists, or one a stored style named. Families are made by the engines
// and by the style reader and live until the program ends, so styles keep plain pointers to them.
class CFontFamilyBase {
public:
    CFontFamilyBase(std::u16string familyName, std::u16string shownName, int familyCharset, bool column)
        : charset(familyCharset), displayName(std::move(shownName)), forceColumn(column), name(std::move(familyName))
    {
    }
    explicit CFontFamilyBase(const std::u16string& familyName) : CFontFamilyBase(familyName, familyName, 0, false) {}
    virtual ~CFontFamilyBase() = default;
    CFontFamilyBase(const CFontFamilyBase&) = delete;
    CFontFamilyBase& operator=(const CFontFamilyBase&) = delete;

    // The character set the family was listed under (0 for families that have none).
    int charset = 0;
    // The name shown in font lists.
    std::u16string displayName;
    // Text in this family is always written in columns.
    bool forceColumn = false;
    // The name styles refer to the family by.
    std::u16string name;
};

// Keeps a family made outside any engine's list (a family a stored style named) alive for the
// rest of the program; an equal family read again is the same entry, so reading styles over and
// over does not grow memory.
CFontFamilyBase* internFontFamily(const std::u16string& name, const std::u16string& displayName, int charset,
                                  bool forceColumn);

} // namespace tolv
