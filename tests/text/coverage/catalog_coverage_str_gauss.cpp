/*
 * Pins the Gaussian blur texts word for word in kinds 1 to 16, with the English side given by its
 * ids alone. Since each translation is quoted in full, the record carries no facts or relations. A
 * changed translation therefore needs its row here changed too.
 */
#include "tests/text/coverage/catalog_coverage.h"

#include "text/text_catalog_data.h"

TCatalogCoverage strGaussCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrGauss;
    // Ids 0, 1 and 2, both ends included. With sixteen translating kinds that makes 48 quoted
    // rows, three per kind; a new language needs three more, and a new id one more row per kind.
    coverage.englishIds = idRange(0, 2);
    // Every language holds exactly the English ids, each text given verbatim.
    coverage.quoted = {
        {1, 0, "ガウスぼかし"},
        {1, 1, "値"},
        {1, 2, "プレビュー"},
        {2, 0, "高斯模糊"},
        {2, 1, "值"},
        {2, 2, "预习"},
        {3, 0, "高斯模糊"},
        {3, 1, "值"},
        {3, 2, "預習"},
        {4, 0, "가우시안 블러"},
        {4, 1, "값"},
        {4, 2, "시사"},
        {5, 0, "Desfoque Gaussiano"},
        {5, 1, "Valor"},
        {5, 2, "Visualizar"},
        {6, 0, "Desenfoque gausiano"},
        {6, 1, "Valor"},
        {6, 2, "Avance"},
        {7, 0, "Gaußscher Weichzeichner"},
        {7, 1, "Wert"},
        {7, 2, "Vorschau"},
        {8, 0, "Flou gaussien"},
        {8, 1, "Valeur"},
        {8, 2, "Aperçu"},
        {9, 0, "Размытие по Гауссу"},
        {9, 1, "Значение"},
        {9, 2, "Просмотр"},
        {10, 0, "Blur Gaussiano"},
        {10, 1, "Valore"},
        {10, 2, "Anteprima"},
        {11, 0, "เกาส์เซียนเบลอ"},
        {11, 1, "ค่า"},
        {11, 2, "ดูตัวอย่าง"},
        {12, 0, "Làm mờ Gaussian"},
        {12, 1, "Giá trị"},
        {12, 2, "Xem trước"},
        {13, 0, "Rozmycie Gaussa"},
        {13, 1, "Wartość"},
        {13, 2, "Zapowiedź"},
        {14, 0, "Gaussian Blur"},
        {14, 1, "Nilai"},
        {14, 2, "Pratinjau"},
        {15, 0, "Kabur Gaussan"},
        {15, 1, "Nilai"},
        {15, 2, "Pratonton"},
        {16, 0, "Gauss Bulanıklaşması"},
        {16, 1, "Değer"},
        {16, 2, "Ön izleme"},
    };
    return coverage;
}
