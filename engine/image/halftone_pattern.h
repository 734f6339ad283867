#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/progress.h"
#include "engine/image/image1.h"

namespace tolv {

// A printed screen tone: answers for a pixel and a grey level 0..255 whether the pixel is ink.
// A build lays out 256 small 1-bit cells, one per level, that tile the plane, for a screen mode,
// a frequency in lines per inch and a resolution in dots per inch. Levels whose cells hold the
// same number of ink pixels are told apart by an 8 x 8 Bayer dither over whole screen cells, so
// every level gets its own tone.
//
// Coordinates may be negative: the screen continues across the origin without a seam, as a
// layer's screen origin lies left of and above the canvas whenever its image does.
//
// Once built, a pattern is only read while sampling, so any number of threads may sample it.
class CHalftonePattern {
public:
    enum : int32_t {
        modeNone = 0,
        modeCircle = 1, // round dots on a 45-degree screen
        modeXLine = 2,  // horizontal lines
        modeYLine = 3,  // vertical lines
    };

    // The widest cell a build makes; finer screens than this would need are coarsened to it.
    static constexpr int32_t maxCellSide = 512;

    CHalftonePattern();
    CHalftonePattern(const CHalftonePattern& other);
    CHalftonePattern& operator=(const CHalftonePattern& other);
    ~CHalftonePattern();

    // Rebuilds every cell and table. Modes other than 1..3 leave 256 empty 1 x 1 cells. The large
    // round dots weigh a thousand candidate discs: a raised cancel flag (polled between them and between the discs
    // drawn) leaves the cells unfit for use, for work that stops with it.
    void build(int32_t mode, double frequency, int32_t resolution, CWorkCancel* cancel = nullptr);

    // The pixel's bit into out: level 0 clears bit 0 and keeps the others, level 255 sets bit 0,
    // any level between stores the bit (0 or 1) as the whole byte.
    void sample(uint8_t& out, int32_t x, int32_t y, int32_t level) const;
    // The bits (0 or 1) of count pixels of row y from x on, one byte each, for their levels:
    // what sample stores for levels 1..254, 0 for level 0 and 1 for level 255.
    void sampleRow(const uint8_t* levels, int32_t count, int32_t x, int32_t y, uint8_t* bits) const;
    // Without the dither: 0 for level 0, 255 for level 255, else the bit of the level's own cell.
    void sampleUndithered(uint8_t& out, int32_t x, int32_t y, int32_t level) const;

    void freeCells();
    void allocateCells();
    void assign(const CHalftonePattern& other);
    CHalftonePattern& copy(const CHalftonePattern& other);

    int32_t getMode() const { return mode; }
    int32_t getCellWidth() const { return cellWidth; }
    int32_t getCellHeight() const { return cellHeight; }
    // The screen repeats every 16 cells along each axis (the Bayer block of 8 cells, doubled for
    // the checkerboard of the 45-degree screen): origins may be reduced modulo these.
    int32_t repeatWidth() const { return 16 * cellWidth; }
    int32_t repeatHeight() const { return 16 * cellHeight; }
    // Tables and cells by level; levels outside 0..255 read as the nearest end.
    int32_t lowerLevelAt(int32_t level) const { return lowerLevel[clampLevel(level)]; }
    int32_t upperLevelAt(int32_t level) const { return upperLevel[clampLevel(level)]; }
    int32_t levelFractionAt(int32_t level) const { return levelFraction[clampLevel(level)]; }
    // Null before cells are allocated.
    const CImage1* masterCell(int32_t index) const;
    const CImage1* levelCell(int32_t index) const;

private:
    static int32_t clampLevel(int32_t level) { return level < 0 ? 0 : (level > 255 ? 255 : level); }

    void buildCircle(int32_t n, CWorkCancel* cancel);
    void buildSmallDots(int32_t n);
    void buildLargeDots(int32_t n, CWorkCancel* cancel);
    void buildLines(int32_t n, bool columns);
    void computeLevelTables();

    // What a level shows in one screen cell: a level cell index, or one of these for a screen
    // cell that is all clear or all ink.
    static constexpr int32_t cellClear = 256;
    static constexpr int32_t cellInk = 257;
    // The Bayer value of screen cell (cx, cy): along the diagonal lattice of the 45-degree
    // screen, along rows and columns otherwise.
    int32_t cellThreshold(int32_t cx, int32_t cy) const;
    // The cell level 1..254 shows in a screen cell of the given parity and Bayer value: inside a
    // run of equal cells the proportion levelFraction / 64 of the screen cells shows the next.
    int32_t cellIndexCircle(int32_t level, bool even, int32_t t) const;
    int32_t cellIndexPlain(int32_t level, int32_t t) const;
    // The bit of pixel (x, y) at a level 1..254, on the 45-degree screen and the line screens.
    uint8_t sampleCircle(int32_t x, int32_t y, int32_t level) const;
    uint8_t samplePlain(int32_t x, int32_t y, int32_t level) const;
    // The bit of level cell index at (rx, ry) inside its cell.
    uint8_t cellBit(int32_t index, int32_t rx, int32_t ry) const;
    uint8_t resolvedBit(int32_t index, int32_t rx, int32_t ry) const;
    // Prepares the row sampler: when all 256 level cells have the size of cell 0 (a build that
    // ran out of memory may leave some smaller), their rows may be read without checks, and each
    // level's choice per parity of screen cell is set out ahead.
    void prepareRowSampling();
    // When, at every pixel of the screen's repeat, the levels that give ink are exactly those from
    // some level up (they are for the screens the builds make), holds that least level per pixel;
    // otherwise, or for a repeat too large to hold, leaves the thresholds empty.
    void prepareThresholds();
    // The least inking level of every pixel of one screen cell whose levels 0..255 show the cells
    // of indices; false when some pixel's ink is not one run up to level 255.
    bool cellThresholds(const int16_t* indices, uint8_t* out) const;

    // A level's cell in a screen cell of Bayer value t: own when fraction <= 0, else
    // (fraction < t ? lower : upper); the indices include cellClear and cellInk.
    struct TLevelChoice {
        int16_t fraction = -1;
        int16_t own = cellClear;
        int16_t lower = cellClear;
        int16_t upper = cellClear;
    };

    int32_t bayer[64];
    int32_t lowerLevel[256] = {};
    int32_t upperLevel[256] = {};
    int32_t levelFraction[256] = {};
    std::unique_ptr<CImage1[]> masterCells;
    std::unique_ptr<CImage1[]> levelCells;
    int32_t cellWidth = 1;
    int32_t cellHeight = 1;
    int32_t mode = modeNone;
    // Row sampler: choices by [odd parity][level], row 0 of each cell (cellClear and cellInk
    // rows held in solidRows), valid while uniformCells.
    bool uniformCells = false;
    TLevelChoice levelChoice[2][256];
    const uint8_t* cellRows[258] = {};
    std::vector<uint8_t> solidRows;
    // Least inking level by pixel of the repeat (repeatWidth per row, repeatHeight rows), or empty.
    std::vector<uint8_t> thresholds;
};

} // namespace tolv
