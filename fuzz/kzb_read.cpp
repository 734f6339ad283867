// Brush files from outside: the reader either refuses a file and leaves the record a fresh pen, or
// fills it; whatever it extracts lands inside the two brush folders under a bare name.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/files/file.h"
#include "engine/files/file_paths.h"
#include "engine/format/brush_file.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/safe_brush_file_name.h"
#include "engine/script/script_folder.h"

namespace {

void kzbReadCheck(bool ok)
{
    if (!ok)
        std::abort();
}

// The scratch folder holds the input and the two brush folders, emptied after every input: any
// other entry in it was written where it must not be.
void kzbReadCheckFolders(const std::filesystem::path& root)
{
    namespace fs = std::filesystem;
    for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        kzbReadCheck(name == "in.kzb" || name == "bitmap" || name == "script");
    }
    for (const char* folder : {"bitmap", "script"}) {
        for (const fs::directory_entry& entry : fs::directory_iterator(root / folder)) {
            kzbReadCheck(entry.is_regular_file());
            fs::remove(entry.path());
        }
    }
}

// The scratch folder of this process, removed when it ends.
struct KzbReadScratch {
    KzbReadScratch()
        : root(std::filesystem::path(tolv::systemTempFolderPath()) / ("fuzz_kzb_read_" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(root / "bitmap");
        std::filesystem::create_directories(root / "script");
        tolv::setBrushScriptFolder((root / "script").u16string());
    }
    ~KzbReadScratch()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    std::filesystem::path root;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace fs = std::filesystem;
    if (size > (size_t(1) << 20))
        return 0;
    static const KzbReadScratch scratch;
    const fs::path& root = scratch.root;
    const std::u16string path = (root / "in.kzb").u16string();
    {
        tolv::CFile file;
        if (!file.openWrite(path))
            return 0;
        if (size > 0)
            file.write(data, int64_t(size));
    }
    tolv::TBrushInfo brush;
    if (tolv::readBrushFile(path, brush, (root / "bitmap").u16string() + u"/")) {
        kzbReadCheck(brush.kind < tolv::kBrushKindCount);
        kzbReadCheck(tolv::safeBrushFileName(brush.tipFile) == brush.tipFile);
        kzbReadCheck(tolv::safeBrushFileName(brush.scriptFile) == brush.scriptFile);
        for (int32_t i = 0; i < tolv::TBrushParamTable::kMaxParams; ++i)
            kzbReadCheck(
                brush.params.value[i] <= brush.params.max[i]
                && (brush.params.value[i] >= brush.params.min[i] || brush.params.min[i] > brush.params.max[i]));
    } else {
        const tolv::TBrushInfo fresh;
        kzbReadCheck(brush.kind == fresh.kind && brush.name == fresh.name && brush.alpha == fresh.alpha);
    }
    tolv::removeFile(path);
    kzbReadCheckFolders(root);
    return 0;
}
