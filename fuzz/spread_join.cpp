// The guide values and page sizes a spread is built from, as the pages' documents and the project bring them:
// the checks must answer without crashing, and the join must give a spread no wider than its pages and the
// generated spine, or refuse, leaving the pages as they were.
#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "fuzz/fuzz_qt_application.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/project/spread_join.h"

namespace {

// Deals out the input one byte at a time through a single cursor, so the order of the calls
// decides which byte feeds which value. Adding, removing or moving a draw gives every later value
// a different byte, and a saved input then builds another case.
class FuzzBytes {
public:
    // Only the pointer is kept, so the bytes must outlive the reader.
    FuzzBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    // Past the end it yields 0 and the cursor stays put. A short input still builds a full case:
    // lengths become -8 and page sides 1.
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    // -8 .. 247: lengths the service may give, "none" (0 or less) included.
    int length() { return int(byte()) - 8; }
    // 0 .. 25.5 cm in tenths, with the odd hundredth.
    double centimetres() { return byte() / 10.0 + (byte() & 1) * 0.01; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    startFuzzApplication<QCoreApplication>("fuzz_spread_join");
    FuzzBytes in(data, size);
    Kesv::Comic project;
    project.setDefaultUnit(Kesv::ImageContainerBase::unitPx);
    // Fixed, and equal to settings.dpi below, so the project and the join work at one resolution.
    project.setDefaultDPI(350);
    project.setDefaultWidth(in.length());
    project.setDefaultHeight(in.length());
    project.setDefaultOuterFrameWidth(in.length());
    project.setDefaultOuterFrameHeight(in.length());
    project.setDefaultInnerFrameWidth(in.length());
    project.setDefaultInnerFrameHeight(in.length());
    project.setDefaultBleedWidth(in.length());
    project.setDefaultSpineWidth(in.length());

    const tolv::CMangaEngine& engine = tolv::CMangaEngine::instance();
    std::vector<std::unique_ptr<SpreadSourcePage>> pages;
    // One to three pages: a byte of 5 gives 1 + 5 % 3 = 3.
    const int count = 1 + in.byte() % 3;
    for (int i = 0; i < count; ++i) {
        Kesv::ComicItem item;
        item.setComicItemType(in.byte() % 12);
        auto page = std::make_unique<SpreadSourcePage>(&item, false);
        page->document = std::make_unique<tolv::CMangaDocument>(engine.snap(), engine.settings());
        // Sides run from 1 to 64, never 0: a byte of 64 wraps to 1. A refused reset leaves no page
        // to join, so the run ends there.
        if (!page->document->reset(1 + in.byte() % 64, 1 + in.byte() % 64, in.byte() % 3))
            return 0;
        tolv::TComicGuide& guide = page->document->comicGuide;
        guide.present = in.byte() & 1;
        guide.outerWidth = in.centimetres();
        guide.outerHeight = in.centimetres();
        guide.innerWidth = in.centimetres();
        guide.innerHeight = in.centimetres();
        guide.bleed = in.centimetres();
        page->document->checkerBG = in.byte() & 1;
        // The document was built here and not read from a file, so the flag is set by hand.
        page->loaded = true;
        pages.push_back(std::move(page));
    }
    // Borrowed pointers: pages keeps ownership and must outlive the join.
    std::vector<SpreadSourcePage*> list;
    std::vector<int> widths;
    for (const auto& page : pages) {
        list.push_back(page.get());
        // Taken before the checks and the join, for the comparison at the end.
        widths.push_back(page->document->width);
    }
    // Nothing is asserted about the answers of these two calls; they only have to return.
    checkSpreadGuides(list, project);
    spreadCanKeepLayers(list);

    SpreadJoinSettings settings;
    settings.targetType = in.byte() % 12;
    settings.merge = SpreadMerge(in.byte() % 3);
    settings.progression = (in.byte() & 1) ? SpreadProgression::leftToRight : SpreadProgression::rightToLeft;
    settings.keepBleed = in.byte() & 1;
    settings.colorMode = in.byte() % 4;
    settings.dpi = 350;
    // Can be negative, down to -8, like the project's own lengths.
    settings.bleedPx = in.length();
    std::unique_ptr<tolv::CMangaDocument> out;
    const tolv::EDocumentJoin result = joinSpreadPages(list, project, settings, out);
    // Success and a document come together: ok with an empty out aborts, and so does a refusal
    // that still filled it.
    if ((result == tolv::EDocumentJoin::ok) != bool(out))
        std::abort();
    // A loose bound: three pages of 64 pixels make only 192 across, so it trips on a runaway size
    // and not on a small misplacement.
    if (out && (out->width < 1 || out->width > 20000 || out->height < 1 || out->height > 20000))
        std::abort();
    // Runs after a success as well as after a refusal.
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i]->document->width != widths[i])
            std::abort();
    return 0;
}
