/*
 * Builds the expectations for textCatalogStrMosaic by quoting both texts for each of the kinds 1
 * to 16, 32 rows in all, so it needs no facts about their form. Changing a translation means
 * changing its row here. Equal texts in two languages are fine: kinds 2 and 3 share the one for id
 * 1.
 */
#include "tests/text/coverage/catalog_coverage.h"

#include "text/text_catalog_data.h"

TCatalogCoverage strMosaicCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrMosaic;
    coverage.englishIds = idRange(0, 1);
    // Every language holds exactly the English ids, each text given verbatim.
    coverage.quoted = {
        {1, 0, "モザイク"}, {1, 1, "サイズ"},   {2, 0, "马赛克"},  {2, 1, "尺寸"},        {3, 0, "馬賽克"},
        {3, 1, "尺寸"},     {4, 0, "모자이크"}, {4, 1, "사이즈"},  {5, 0, "Mosaico"},     {5, 1, "Tamanho"},
        {6, 0, "Mosaico"},  {6, 1, "Tamaño"},   {7, 0, "Mosaik"},  {7, 1, "Größe"},       {8, 0, "Mosaïque"},
        {8, 1, "Taille"},   {9, 0, "Мозаика"},  {9, 1, "Размер"},  {10, 0, "Mosaico"},    {10, 1, "Dimensione"},
        {11, 0, "โมเสก"},   {11, 1, "ขนาด"},    {12, 0, "Khảm"},   {12, 1, "Kích thước"}, {13, 0, "Mozaika"},
        {13, 1, "Rozmiar"}, {14, 0, "Mosaik"},  {14, 1, "Ukuran"}, {15, 0, "Mozek"},      {15, 1, "Saiz"},
        {16, 0, "Mozaik"},  {16, 1, "Boyut"},
    };
    return coverage;
}
