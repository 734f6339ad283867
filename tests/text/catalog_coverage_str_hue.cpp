/*
 * States what the hue catalogue must hold: its ids, the exact text of every translation, and the
 * separators of the joined label. It only fills in and returns a description, pointing at the
 * catalogue without reading it. Each quoted row is a language number, an id and the text. Language
 * 0, English, has no quoted row, so its wording is not pinned here.
 */
#include "tests/text/catalog_coverage.h"

#include "text/text_catalog_data.h"

TCatalogCoverage strHueCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrHue;
    // Both ends count, so this is five ids: 0 to 2 name the single components, 3 joins them in one
    // label and 4 is the colour space. Id 3 cannot be built from the other three: language 14
    // lists them in reverse order.
    coverage.englishIds = idRange(0, 4);
    // Every language holds exactly the English ids, each text given verbatim.
    coverage.quoted = {
        {1, 0, "色相"}, {1, 1, "彩度"}, {1, 2, "明度"}, {1, 3, "色相・彩度・明度"}, {1, 4, "色空間"}, {2, 0, "色相"}, {2, 1, "彩度"},
        {2, 2, "明度"}, {2, 3, "色相·彩度·明度"}, {2, 4, "色彩空间"}, {3, 0, "色相"}, {3, 1, "彩度"}, {3, 2, "明度"},
        {3, 3, "色相·彩度·明度"}, {3, 4, "色彩空間"}, {4, 0, "색상"}, {4, 1, "채도"}, {4, 2, "명도"}, {4, 3, "색상·채도·명도"},
        {4, 4, "색 공간"}, {5, 0, "Matiz"}, {5, 1, "Saturação"}, {5, 2, "Brilho"}, {5, 3, "Matiz/Saturação/Brilho"},
        {5, 4, "Espaço colorido"}, {6, 0, "Matiz"}, {6, 1, "Saturación"}, {6, 2, "Brillo"},
        {6, 3, "Matiz/Saturación/Brillo"}, {6, 4, "Espacio de color"}, {7, 0, "Farbton"}, {7, 1, "Sättigung"},
        {7, 2, "Helligkeit"}, {7, 3, "Farbton/Sättigung/Helligkeit"}, {7, 4, "Farbraum"}, {8, 0, "Teinte"},
        {8, 1, "Saturation"}, {8, 2, "Luminosité"}, {8, 3, "Teinte/Saturation/Luminosité"},
        {8, 4, "Espace colorimétrique"}, {9, 0, "Цветовой тон"}, {9, 1, "Насыщенность"}, {9, 2, "Яркость"},
        {9, 3, "Цветовой тон/Насыщенность/Яркость"}, {9, 4, "Цветовое пространство"}, {10, 0, "Tonalità"},
        {10, 1, "Saturazione"}, {10, 2, "Luminosità"}, {10, 3, "Tonalità Saturazione Luminosità"},
        {10, 4, "Spazio colore"}, {11, 0, "เว้"}, {11, 1, "ความอิ่มตัว"}, {11, 2, "ความสว่าง"},
        {11, 3, "Hue ความสว่างอิ่มตัว"}, {11, 4, "ปริภูมิสี"}, {12, 0, "Sắc độ"}, {12, 1, "Độ bão hòa"},
        {12, 2, "Độ sáng"}, {12, 3, "Sắc độ Độ bão hòa Độ sáng"}, {12, 4, "Không gian màu"}, {13, 0, "Odcień"},
        {13, 1, "Nasycenie"}, {13, 2, "Jasność"}, {13, 3, "Odcień Nasycenie Jasność"}, {13, 4, "Przestrzeń kolorów"},
        {14, 0, "Corak"}, {14, 1, "Kejenuhan"}, {14, 2, "Kecerahan"}, {14, 3, "Kecerahan Kejenuhan Corak"},
        {14, 4, "Ruang warna"}, {15, 0, "Rona"}, {15, 1, "Penepuan"}, {15, 2, "Kecerahan"},
        {15, 3, "Rona Kecerahan Penepuan"}, {15, 4, "Ruang warna"}, {16, 0, "Ton"}, {16, 1, "Doygunluk"},
        {16, 2, "Parlaklık"}, {16, 3, "Ton Doygunluk Parlaklık"}, {16, 4, "renk uzayı"},
    };
    // Three words need two separators, hence the count of 2 in id 3. The two dots look alike but
    // are different characters: language 1 uses U+30FB, languages 2 to 4 use U+00B7, and swapping
    // them brings the count to 0.
    coverage.facts = {
        {"separates its words by the katakana middle dot", {1}, {3},
            [](const QString& t) { return t.count(QChar(0x30FB)) == 2; }},
        {"separates its words by the middle dot", {2, 3, 4}, {3},
            [](const QString& t) { return t.count(QChar(0x00B7)) == 2; }},
    };
    return coverage;
}
