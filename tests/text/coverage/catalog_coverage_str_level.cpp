/*
 * Pins the level catalog word for word: English is covered by its four ids, and kinds 1 to 16 by a
 * quote for each of those ids. The function fills one table and returns it without facts or
 * relations, as exact quotes leave nothing open in a translated text.
 */
#include "tests/text/coverage/catalog_coverage.h"

#include "text/text_catalog_data.h"

TCatalogCoverage strLevelCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrLevel;
    // The range includes both ends, giving 0, 1, 2 and 3. In the quotes below each row is one
    // language, read as kind, id, text: {8, 2, "Niveaux"} is text 2 of kind 8. Rewording a
    // translation means changing its quote as well, and a fifth id would need a wider range here
    // plus one more quote in each row.
    coverage.englishIds = idRange(0, 3);
    // Every language holds exactly the English ids, each text given verbatim.
    coverage.quoted = {
        {1, 0, "入力"},          {1, 1, "出力"},         {1, 2, "レベル補正"}, {1, 3, "線画抽出"},
        {2, 0, "输入"},          {2, 1, "输出"},         {2, 2, "色阶"},       {2, 3, "提取线稿"},
        {3, 0, "輸入"},          {3, 1, "輸出"},         {3, 2, "色階"},       {3, 3, "提取線稿"},
        {4, 0, "입력"},          {4, 1, "출력"},         {4, 2, "레벨 보정"},  {4, 3, "선화 추출"},
        {5, 0, "Entrada"},       {5, 1, "Saída"},        {5, 2, "Níveis"},     {5, 3, "Extraindo linhas"},
        {6, 0, "Entrada"},       {6, 1, "Salida"},       {6, 2, "Niveles"},    {6, 3, "Extraer líneas"},
        {7, 0, "Eingabe"},       {7, 1, "Ausgabe"},      {7, 2, "Ebenen"},     {7, 3, "Umrisse extrahieren"},
        {8, 0, "Entrée"},        {8, 1, "Sortie"},       {8, 2, "Niveaux"},    {8, 3, "Extraction de lignes"},
        {9, 0, "Ввод"},          {9, 1, "Вывод"},        {9, 2, "Уровни"},     {9, 3, "Извлечение линии"},
        {10, 0, "Ingresso"},     {10, 1, "Produzione"},  {10, 2, "Livelli"},   {10, 3, "Estrai Linee"},
        {11, 0, "อินพุต"},         {11, 1, "เอาท์พุต"},      {11, 2, "ระดับ"},      {11, 3, "เส้นแยก"},
        {12, 0, "Đầu vào"},      {12, 1, "Đầu ra"},      {12, 2, "Cấp độ"},    {12, 3, "Trích xuất đường"},
        {13, 0, "Wprowadzanie"}, {13, 1, "Odczyt"},      {13, 2, "Poziomy"},   {13, 3, "Linie wyciągające"},
        {14, 0, "Masukan"},      {14, 1, "Keluaran"},    {14, 2, "Level"},     {14, 3, "Mengekstrak Garis"},
        {15, 0, "Input"},        {15, 1, "Pengeluaran"}, {15, 2, "Tahap"},     {15, 3, "Mengeluarkan Garisan"},
        {16, 0, "Giriş"},        {16, 1, "Çıkış"},       {16, 2, "Seviyeler"}, {16, 3, "Çizgiler Dışarı Aktarılıyor"},
    };
    return coverage;
}
