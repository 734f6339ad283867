#pragma once

#include <cstdint>

namespace tolv {

class CImage32;

// Painters of one repeatable tile of a traditional Japanese pattern. Each resizes the tile to
// its pattern's size (a failed resize leaves it 1 x 1 and the shapes are clipped to that), fills
// it with the background colour (0 for a transparent background) and draws the pattern in the
// pattern colour at full opacity; antiAlias 1 smooths the edges. s is the pattern's unit in
// pixels; Yagasuri and Kikkou take half the size the user chose.
void drawSeigaiha(CImage32& tile, int32_t s, uint32_t colour, uint32_t background, int32_t antiAlias);
void drawHishiSeigaiha(CImage32& tile, int32_t s, uint32_t colour, uint32_t background, int32_t antiAlias);
void drawSippou(CImage32& tile, int32_t s, uint32_t colour, uint32_t background, int32_t antiAlias);
void drawSippou2(CImage32& tile, int32_t s, uint32_t colour, uint32_t background, int32_t antiAlias);
void drawSankiKuzushi(CImage32& tile, int32_t s, uint32_t colour, uint32_t background, int32_t antiAlias);
// The variant makes the shafts longer: tile height 8a instead of 6a.
void drawYagasuri(CImage32& tile, int32_t a, uint32_t colour, uint32_t background, bool variant, int32_t antiAlias);
void drawUroko(CImage32& tile, int32_t s, uint32_t colour, uint32_t background, int32_t antiAlias);
void drawHoundsTooth(CImage32& tile, int32_t s, uint32_t colour, uint32_t background, int32_t antiAlias);
// Dot radius clamp(density, 5, 100) / 200 x s.
void drawPolkaDots(CImage32& tile, int32_t s, uint32_t colour, uint32_t background, int32_t density, int32_t antiAlias);
void drawSuriBitta(CImage32& tile, int32_t s, uint32_t colour, uint32_t background, int32_t antiAlias);
void drawKikkou(CImage32& tile, int32_t a, uint32_t colour, uint32_t background, int32_t antiAlias);
void drawCheckerBoard(CImage32& tile, int32_t s, uint32_t colour, uint32_t background);
void drawAsanoha(CImage32& tile, int32_t s, uint32_t colour, uint32_t background, int32_t antiAlias);
void drawTatewaku(CImage32& tile, int32_t s, uint32_t colour, uint32_t background, int32_t antiAlias);
void drawHundouTsunagi(CImage32& tile, int32_t s, uint32_t colour, uint32_t background, int32_t antiAlias);
void drawSayagata(CImage32& tile, int32_t s, uint32_t colour, uint32_t background, int32_t antiAlias);

} // namespace tolv
