/*
 * Describes a catalog of thirteen English texts whose ids have a gap, and quotes every one of them
 * for languages 1 to 16. Two facts then sort all the languages, English included, by the form of
 * text 10. English has no quoted row, so the first fact is the one statement here about the
 * wording of an English text. For the other languages the facts overlap the quotes, so a changed
 * translation of text 10 has to agree with both.
 */
#include "tests/text/catalog_coverage.h"

#include "text/text_catalog_data.h"

TCatalogCoverage strResoCoverage()
{
    // Only catalog, englishIds, quoted and facts are filled. The lists lacking and adding stay
    // empty because the translations hold the same ids as English; an id dropped from one language
    // would need an entry in lacking as well as the removal of its quoted row.
    TCatalogCoverage coverage;
    // This address is the key by which catalogCoverages() finds the table. It must point at the
    // very object that compiledTextCatalogs() lists: with any other address the table is left out
    // of the result, and the catalog is reported as having none.
    coverage.catalog = &textCatalogStrReso;
    // The inner {0, 1} is a list of two ids, not a range, while idRange() includes both of its
    // ends. The result is 0, 1, 4, 5 and so on up to 14, which is 2 + 11 = 13 ids. Ids 2 and 3 are
    // no English ids, so a single idRange(0, 14) would expect two texts too many. The quoted rows
    // show the same gap, going from id 1 straight to id 4 in each language, and come to 16 times
    // 13 = 208.
    coverage.englishIds = idsJoined({{0, 1}, idRange(4, 14)});
    // Every language holds exactly the English ids, each text given verbatim.
    coverage.quoted = {
        {1, 0, "幅"}, {1, 1, "高さ"}, {1, 4, "比率の保持"}, {1, 5, "画像解像度"}, {1, 6, "漫画原稿ガイドに合わせる"},
        {1, 7, "漫画原稿ガイドに幅を合わせる"}, {1, 8, "漫画原稿ガイドに高さを合わせる"}, {1, 9, "サイズを"}, {1, 10, "%にする"}, {1, 11, "適用"},
        {1, 12, "サイズをリセットする"}, {1, 13, "dpiの変更"}, {1, 14, "印刷サイズを変更しない"}, {2, 0, "宽度"}, {2, 1, "高度"},
        {2, 4, "保持等比例"}, {2, 5, "图像分辨率"}, {2, 6, "配合漫画原稿指南向导"}, {2, 7, "配合漫画原稿向导中的宽度"}, {2, 8, "配合漫画原稿向导中的高度"},
        {2, 9, "将尺寸设定为"}, {2, 10, "%"}, {2, 11, "适用"}, {2, 12, "重设尺寸"}, {2, 13, "更改“dpi”"}, {2, 14, "固定打印尺寸"},
        {3, 0, "寬度"}, {3, 1, "高度"}, {3, 4, "保持等比例"}, {3, 5, "圖像解析度"}, {3, 6, "配合漫畫原稿導覽"}, {3, 7, "配合漫畫原稿導覽的寬度"},
        {3, 8, "配合漫畫原稿導覽的高度"}, {3, 9, "將尺寸設定為"}, {3, 10, "%"}, {3, 11, "套用"}, {3, 12, "重設尺寸"}, {3, 13, "更改“dpi”"},
        {3, 14, "固定打印尺寸"}, {4, 0, "폭"}, {4, 1, "높이"}, {4, 4, "비율의 유지"}, {4, 5, "이미지 해상도"}, {4, 6, "만화원고 가이드에 맞추기"},
        {4, 7, "만화원고 가이드에 폭을 맞추기"}, {4, 8, "만화원고 가이드에 높이를 맞추기"}, {4, 9, "사이즈를"}, {4, 10, "%로 하기"}, {4, 11, "적용"},
        {4, 12, "사이즈 리셋"}, {4, 13, "\"dpi\" 변경"}, {4, 14, "고정 인쇄 크기"}, {5, 0, "Largura"}, {5, 1, "Altura"},
        {5, 4, "Restringir Proporções"}, {5, 5, "Tamanho da Imagem"}, {5, 6, "Ajustar ao guia de manga."},
        {5, 7, "Ajustar largura ao guia de manga."}, {5, 8, "Ajustar altura ao guia de manga."},
        {5, 9, "Definir tamanho para"}, {5, 10, "%"}, {5, 11, "Aplicar"}, {5, 12, "Repor tamanho"},
        {5, 13, "Alterar \"dpi\""}, {5, 14, "Tamanho de impressão fixo"}, {6, 0, "Ancho"}, {6, 1, "Altura"},
        {6, 4, "Restringir proporciones"}, {6, 5, "Tamaño de imagen"}, {6, 6, "Encajar a guias del manga "},
        {6, 7, "Encajar en ancho de las guias del manga "}, {6, 8, "Encajar en alto de las guias del manga "},
        {6, 9, "Configurar tamaño "}, {6, 10, "%"}, {6, 11, "Aplicar "}, {6, 12, "Restaurar tamaño "},
        {6, 13, "Cambiar \"ppp\""}, {6, 14, "Tamaño de impresión fijo"}, {7, 0, "Weite"}, {7, 1, "Höhe"},
        {7, 4, "Proportionen beschränken"}, {7, 5, "Bildgröße"}, {7, 6, "An Manga-Vorgabe anpassen."},
        {7, 7, "Breite an Manga-Vorgabe anpassen."}, {7, 8, "Höhe an Manga-Vorgabe anpassen."},
        {7, 9, "Größe einstellen auf"}, {7, 10, "%"}, {7, 11, "Übernehmen"}, {7, 12, "Größe zurücksetzen"},
        {7, 13, "\"dpi\" ändern"}, {7, 14, "Feste Druckgröße"}, {8, 0, "Largeur"}, {8, 1, "Hauteur"},
        {8, 4, "Conserver les proportions"}, {8, 5, "Taille de l'image"}, {8, 6, "Adapté au guide manga"},
        {8, 7, "Adapté à la largeur du guide manga"}, {8, 8, "Adapté à la hauteur du guide manga"},
        {8, 9, "Définir les dimensions à"}, {8, 10, "%"}, {8, 11, "Appliquer"},
        {8, 12, "Réinitialiser la dimension"}, {8, 13, "Changer \"dpi\""}, {8, 14, "Taille d'impression fixe"},
        {9, 0, "Ширина"}, {9, 1, "Высота"}, {9, 4, "Сохранять пропорции"}, {9, 5, "Разрешение"},
        {9, 6, "Подогнать под размер разметки манги"}, {9, 7, "Подогнать по ширине разметки манги"},
        {9, 8, "Подогнать по высоте разметки манги"}, {9, 9, "Размер в"}, {9, 10, "%"}, {9, 11, "Принять"},
        {9, 12, "Сброс"}, {9, 13, "Изменить «dpi»"}, {9, 14, "Установить размер печати"}, {10, 0, "Larghezza"},
        {10, 1, "Altezza"}, {10, 4, "Mantieni Proporzioni"}, {10, 5, "Dimensione Immagine"},
        {10, 6, "Adatta alla guida manga."}, {10, 7, "Adatta la larghezza alla guida manga."},
        {10, 8, "Adatta l'altezza alla guida manga."}, {10, 9, "Imposta la dimensione su"}, {10, 10, "%"},
        {10, 11, "Applicare"}, {10, 12, "Ripristina dimensione"}, {10, 13, "Cambia \"dpi\""},
        {10, 14, "Dimensioni di stampa fisse"}, {11, 0, "ความกว้าง"}, {11, 1, "ความสูง"}, {11, 4, "สัดส่วนจำกัด"},
        {11, 5, "ขนาดรูปภาพ"}, {11, 6, "พอดีกับคู่มือมังงะ"}, {11, 7, "ความกว้างต่อคู่มือมังงะ"},
        {11, 8, "ความสูงต่อคู่มือมังงะ"}, {11, 9, "ตั้ง ขนาดเป็น"}, {11, 10, "%"}, {11, 11, "นำมาใช้"},
        {11, 12, "รีเซ็ตขนาด"}, {11, 13, "เปลี่ยน \"dpi\""}, {11, 14, "ขนาดการพิมพ์คงที่"}, {12, 0, "Chiều rộng"},
        {12, 1, "Chiều cao"}, {12, 4, "Khống chế tỷ lệ"}, {12, 5, "Kích thước hình ảnh"},
        {12, 6, "Vừa với kích thước chỉ dẫn manga."}, {12, 7, "Chiều rộng vừa với chỉ dẫn manga."},
        {12, 8, "Chiều cao vừa với chỉ dẫn manga."}, {12, 9, "Đặt kích thước thành"}, {12, 10, "%"},
        {12, 11, "Áp dụng"}, {12, 12, "Đặt lại kích thước"}, {12, 13, "Thay đổi \"dpi\""},
        {12, 14, "Kích thước in cố định"}, {13, 0, "Szerokość"}, {13, 1, "Wysokość"}, {13, 4, "Zachowuj proporcje"},
        {13, 5, "Rozmiar obrazu"}, {13, 6, "Dopasuj do rozmiarów linii pomocniczych dla Mangi."},
        {13, 7, "Dopasuj szerokość do linii pomocniczych dla Mangi."},
        {13, 8, "Dopasuj wysokość do linii pomocniczych dla Mangi."}, {13, 9, "Ustaw rozmiar na"}, {13, 10, "%"},
        {13, 11, "gZastosujh"}, {13, 12, "Resetuj rozmiar"}, {13, 13, "Zmień „dpi”"},
        {13, 14, "Naprawiono rozmiar wydruku"}, {14, 0, "Lebar"}, {14, 1, "Tinggi"},
        {14, 4, "Pertahankan Rasio Aspek"}, {14, 5, "Ukuran Gambar"},
        {14, 6, "Sesuaikan dengan ukuran panduan manga"}, {14, 7, "Sesuaikan dengan panduan manga"},
        {14, 8, "Sesuakan tinggi dengan panduan manga"}, {14, 9, "Atur ukurannya ke"}, {14, 10, "%"},
        {14, 11, "Terapkan"}, {14, 12, "Atur ukuran"}, {14, 13, "Ubah \"dpi\""}, {14, 14, "Ukuran cetak tetap"},
        {15, 0, "Lebar"}, {15, 1, "Tinggi"}, {15, 4, "Perkadaran Kekangan"}, {15, 5, "Saiz Imej"},
        {15, 6, "Muat ikut panduan manga."}, {15, 7, "Muat lebar ikut panduan manga."},
        {15, 8, "Muat tinggi ikut panduan manga."}, {15, 9, "Tetapkan saiz kepada"}, {15, 10, "%"}, {15, 11, "Guna"},
        {15, 12, "Tetapkan semula saiz"}, {15, 13, "Tukar \"dpi\""}, {15, 14, "Saiz cetakan tetap"},
        {16, 0, "Genişlik"}, {16, 1, "Yükseklik"}, {16, 4, "Oranları Sınırla"}, {16, 5, "Görüntü Büyüklüğü"},
        {16, 6, "Manga kılavuzuna sığdır."}, {16, 7, "Genişliği manga kılavuzuna sığdır."},
        {16, 8, "Yüksekliği manga kılavuzuna sığdır."}, {16, 9, "Boyutu şu değere ayarla:"}, {16, 10, "%"},
        {16, 11, "Uygula"}, {16, 12, "Uygula"}, {16, 13, "\"dpi\"yi değiştir"}, {16, 14, "Sabit baskı boyutu"},
    };
    // The two kinds lists share no language and together cover 0 to 16, so each language is held
    // to exactly one form. English is named outright because an empty list would leave it out.
    // Language 5 puts the whole phrase in text 9, "Definir tamanho para", and its text 10 is a
    // bare "%". Language 1 has "%にする", four characters that start with the sign. The size test
    // keeps a bare "%" from passing as the second form. A new language must join one of the lists,
    // or neither fact applies to it.
    coverage.facts = {
        {"is the plain percent sign where the label before it holds the whole phrase",
            {0, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, {10}, [](const QString& t) { return t == QLatin1String("%"); }},
        {"carries the verb after the percent sign", {1, 4}, {10},
            [](const QString& t) { return t.startsWith(QLatin1Char('%')) && t.size() > 1; }},
    };
    return coverage;
}
