/*
 * Expects English ids 0 to 48 and quotes a selection of the translations rather than all of them.
 * It also asks that translations stay on one line and that two similar entries differ in some
 * languages.
 */
#include "tests/text/coverage/catalog_coverage.h"

#include "text/text_catalog_data.h"

// The relation on ids 20 and 42 has equal set to false, so the two texts must differ in languages
// 4, 5, 7 and 8. In language 4 a single blank tells them apart: "랜덤 회전" and "랜덤회전". Language 1
// quotes the same text for both ids and so can't be in that list.
TCatalogCoverage strBrushEditCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrBrushEdit;
    coverage.englishIds = idRange(0, 48);
    // Every language holds exactly the English ids. Russian keeps "Brush Script" and Malay "Hue".
    coverage.quoted = {
        {1, 15, "色補充"},
        {1, 20, "ランダム回転"},
        {1, 30, "指先"},
        {1, 31, "ブラシスクリプト"},
        {1, 32, "強制入り抜き"},
        {1, 33, "ふちペン"},
        {1, 40, "ストロークに合わせて回転"},
        {1, 42, "ランダム回転"},
        {1, 44, "一巡だけ描画"},
        {1, 45, "繰り返し描画"},
        {1, 46, "ランダム描画"},
        {1, 47, "色相"},
        {2, 30, "指尖"},
        {2, 33, "中空笔"},
        {3, 32, "強制起筆/收筆"},
        {3, 33, "中空筆"},
        {4, 20, "랜덤 회전"},
        {4, 30, "손가락"},
        {4, 42, "랜덤회전"},
        {4, 47, "색상"},
        {5, 15, "Carregar Cor"},
        {5, 20, "Rotação Arbitrária"},
        {5, 30, "Dedo"},
        {5, 40, "Girar conforme o traço"},
        {5, 42, "Girar aleatoriamente"},
        {6, 40, "Rotación según el trazo"},
        {6, 44, "Dibujar una sola vez"},
        {6, 45, "Repetir diseño"},
        {6, 46, "Diseño aleatorio"},
        {7, 15, "Farbe aufnehmen"},
        {7, 20, "Beliebiges Rotieren"},
        {7, 42, "Zufällig drehen"},
        {8, 15, "Remplir les couleurs"},
        {8, 20, "Rotation arbitraire"},
        {8, 30, "Doigt"},
        {8, 42, "Rotation aléatoire"},
        {8, 44, "Dessine une fois."},
        {8, 45, "Dessine à répétition."},
        {8, 46, "Dessin aléatoire"},
        {9, 30, "Палец"},
        {9, 31, "Brush Script"},
        {15, 47, "Hue"},
    };
    // The empty kinds list limits this to the translations.
    coverage.facts = {
        {"is one line", {}, idRange(0, 48), [](const QString& t) { return !t.contains(QLatin1Char('\n')); }},
    };
    // The two "Random Rotate" rows are separate entries: the rotation of the stamp and of the pattern.
    coverage.relations = {{"are the stamp's and the pattern's random rotation", {4, 5, 7, 8}, {20, 42}, false}};
    return coverage;
}
