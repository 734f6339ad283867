/*
 * Turns a pattern index into a painted repeat unit and copies that unit into a tiled image. The
 * unit is drawn into a plain image first, because its size is set by the chosen painter and the
 * target can be sized only afterwards.
 */
#include "engine/filter/japanese_pattern_texture.h"

#include <algorithm>

#include "engine/filter/japanese_patterns.h"

namespace tolv {

namespace {

// Every pattern is drawn with smoothed edges.
constexpr int32_t patternAntiAlias = 1;

} // namespace

void drawJapanesePattern(CImage32& tile, int32_t pattern, int32_t s, uint32_t c, uint32_t b, int32_t density)
{
    const int32_t aa = patternAntiAlias;
    // The index is the enumerator's position, so reordering the enum changes which pattern a given
    // number selects. There is no default case: an unlisted index leaves the tile as it was passed
    // in.
    switch (EJapanesePattern(pattern)) {
    case EJapanesePattern::seigaiha:
        drawSeigaiha(tile, s, c, b, aa);
        return;
    case EJapanesePattern::hishiSeigaiha:
        drawHishiSeigaiha(tile, s, c, b, aa);
        return;
    case EJapanesePattern::sippou:
        drawSippou(tile, s, c, b, aa);
        return;
    case EJapanesePattern::sippou2:
        drawSippou2(tile, s, c, b, aa);
        return;
    case EJapanesePattern::sankiKuzushi:
        drawSankiKuzushi(tile, s, c, b, aa);
        return;
    case EJapanesePattern::yagasuri:
        // The arrow tile is four columns of a plus two shafts wide, so half the size keeps it near
        // twice s: s = 40 gives a = 20 and a width of 88.
        drawYagasuri(tile, s / 2, c, b, false, aa);
        return;
    case EJapanesePattern::yagasuri2:
        drawYagasuri(tile, s / 2, c, b, true, aa);
        return;
    case EJapanesePattern::uroko:
        drawUroko(tile, s, c, b, aa);
        return;
    case EJapanesePattern::houndsTooth:
        drawHoundsTooth(tile, s, c, b, aa);
        return;
    case EJapanesePattern::polkaDot:
        drawPolkaDots(tile, s, c, b, density, aa);
        return;
    case EJapanesePattern::suriBitta:
        drawSuriBitta(tile, s, c, b, aa);
        return;
    case EJapanesePattern::kikkou:
        // The half is truncated, so 41 gives 20.
        drawKikkou(tile, int32_t(s * 0.5), c, b, aa);
        return;
    case EJapanesePattern::checkerBoard:
        drawCheckerBoard(tile, s, c, b);
        return;
    case EJapanesePattern::asanoha:
        drawAsanoha(tile, s, c, b, aa);
        return;
    case EJapanesePattern::tatewaku:
        drawTatewaku(tile, s, c, b, aa);
        return;
    case EJapanesePattern::hundouTsunagi:
        drawHundouTsunagi(tile, s, c, b, aa);
        return;
    case EJapanesePattern::sayagata:
        drawSayagata(tile, s, c, b, aa);
        return;
    }
}

bool makeJapanesePatternTexture(CImageTile<CImage32>& target, int32_t pattern, int32_t size, uint32_t colour,
                                uint32_t background, int32_t density)
{
    CImage32 unit;
    drawJapanesePattern(unit, pattern, size, colour, background, density);
    // On failure the method leaves before any pixel is copied, and the caller must not count on
    // the target's content.
    if (!target.resize(unit.width, unit.height))
        return false;
    target.clear();
    for (int32_t y = 0; y < unit.height; ++y) {
        uint32_t* row = target.readRow(0, y, unit.width);
        const uint32_t* source = unit.rowRead(y);
        // A row that can't be reached is skipped and keeps its cleared state, while the result is
        // still true.
        if (!row || !source)
            continue;
        std::copy(source, source + unit.width, row);
        // The write call has to follow the copy, since it is made for the row just filled.
        target.writeRow(0, y, unit.width);
    }
    return true;
}

} // namespace tolv
