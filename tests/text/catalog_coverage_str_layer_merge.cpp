/*
 * Describes a catalog of four texts in full: English holds ids 0 to 3, and each language from 1 to
 * 16 has all four of its texts quoted. English is described by its ids alone, since no quoted row
 * has kind 0. The finished table is returned by value, and catalogCoverages() later pairs it with
 * its catalog through the pointer set here.
 */
#include "tests/text/catalog_coverage.h"

#include "text/text_catalog_data.h"

TCatalogCoverage strLayerMergeCoverage()
{
    // The lists left untouched stay empty, which states that there are no exceptions. The catalog
    // pointer has no initial value, so it must be set before anything reads it.
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrLayerMerge;
    // Each row below is language, id, text, and 16 languages by 4 ids make 64 rows. A new id
    // therefore needs a wider range here and one more row per language. Blanks at the end belong
    // to the text, as in {6, 0, "Combinar todas las capas "}.
    coverage.englishIds = idRange(0, 3);
    // Every language holds exactly the English ids, each text given verbatim.
    coverage.quoted = {
        {1, 0, "全レイヤーを統合"}, {1, 1, "統合されなかったレイヤーを残す"}, {1, 2, "テキストレイヤーを除外"}, {1, 3, "背景色を含めて統合する"},
        {2, 0, "合并所有图层"}, {2, 1, "保留未合并图层"}, {2, 2, "排除文字图层"}, {2, 3, "合并所有内容包括背景色"}, {3, 0, "合併所有圖層"},
        {3, 1, "保留未合併圖層"}, {3, 2, "排除文字圖層"}, {3, 3, "同時合併背景色"}, {4, 0, "모든 레이어를 통합"}, {4, 1, "통합되지 않은 레이어를 남김"},
        {4, 2, "텍스트 레이어를 제외"}, {4, 3, "배경색을 포함해 통합하기"}, {5, 0, "Fundir Todas as Camadas"},
        {5, 1, "Preservar as Camadas Não Fundidas"}, {5, 2, "Excluir Camadas de Texto"},
        {5, 3, "Juntar camadas e incluir cor de fundo"}, {6, 0, "Combinar todas las capas "},
        {6, 1, "Preservar la capas no combinadas"}, {6, 2, "Excluir las Capas de texto "},
        {6, 3, "Aplanar capas e incluir color de fondo "}, {7, 0, "Alle Ebenen zusammenfügen"},
        {7, 1, "Nicht zusammengefügte Ebenen erhalten"}, {7, 2, "Textebenen ausschließen"},
        {7, 3, "Ebenen zusammenfügen und Hintergrundfarbe einschließen"}, {8, 0, "Fusionner toutes les couches"},
        {8, 1, "Conserver les couches non fusionnées"}, {8, 2, "Exclure les couches de texte"},
        {8, 3, "Aplatir les couches et inclure les couleurs de fond"}, {9, 0, "Объеденить все слои"},
        {9, 1, "Оставить необъединенные слои"}, {9, 2, "Исключить текстовые слои"},
        {9, 3, "Объеденить с цветом фона"}, {10, 0, "Unisci tutti i livelli"}, {10, 1, "Conserva livelli non uniti"},
        {10, 2, "Escludi livelli di testo"}, {10, 3, "Appiattisci i livelli e includi il colore di sfondo"},
        {11, 0, "ผสานเลเยอร์ทั้งหมด"}, {11, 1, "รักษาเลเยอร์ที่ไม่ผสาน"}, {11, 2, "ยกเว้นเลเยอร์ข้อความ"},
        {11, 3, "แผ่เลเยอร์และรวมสีพื้นหลัง"}, {12, 0, "Hợp nhất tất cả các lớp"},
        {12, 1, "Giữ nguyên các lớp không được hợp nhất"}, {12, 2, "Loại trừ các lớp văn bản"},
        {12, 3, "Dàn phẳng lớp và bao gồm màu nền"}, {13, 0, "Scalanie wszystkich warstw"},
        {13, 1, "Zachowaj niescalone warstwy"}, {13, 2, "Wykluczaj warstwy tekstowe"},
        {13, 3, "Spłaszcz warstwy i uwzględnij kolor tła"}, {14, 0, "Gabungkan Semua Lapisan"},
        {14, 1, "Pertahankan Lapisan yang Tidak Digabung"}, {14, 2, "Kecualikan Lapisan Teks"},
        {14, 3, "Ratakan lapisan dan sertakan warna latar belakang"}, {15, 0, "Gabungkan Semua Lapisan"},
        {15, 1, "Kekalkan Lapisan yang Dinyahgabungkan"}, {15, 2, "Tidak Termasuk Lapisan Teks"},
        {15, 3, "Meratakan lapisan dan memasukkan warna latar belakang"}, {16, 0, "Tüm Katmanları Birleştir"},
        {16, 1, "Birleştirilmemiş Katmanları Koru"}, {16, 2, "Metin Katmanlarını Hariç Tut"},
        {16, 3, "Katmanları düzleştirin ve arka plan rengini ekleyin"},
    };
    return coverage;
}
