// Compiles the text catalogs' data files into C++ tables at build time:
//   redud_text_compiler <data folder> <output folder> <catalog>...
// Each catalog's folder holds one "<language code>.tsv" per language, English among them. Any fault in a
// file fails the build with its path and line; an output is rewritten only when its content changes.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "text/tool/catalog_folder.h"

namespace fs = std::filesystem;

namespace {

bool writeIfChanged(const fs::path& path, const std::string& content)
{
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream old;
        old << in.rdbuf();
        if (in && old.str() == content)
            return true;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: redud_text_compiler <data folder> <output folder> <catalog>...\n";
        return 2;
    }
    const fs::path data = argv[1];
    const fs::path output = argv[2];
    std::error_code code;
    fs::create_directories(output, code);
    for (int i = 3; i < argc; ++i) {
        CatalogSources sources;
        sources.name = argv[i];
        std::string error;
        if (!readCatalogFolder(data / sources.name, sources, error)) {
            std::cerr << error << "\n";
            return 1;
        }
        const fs::path target = output / ("text_catalog_" + sources.name + ".cpp");
        if (!writeIfChanged(target, writeCatalogTables(sources))) {
            std::cerr << target.string() << ": cannot be written\n";
            return 1;
        }
    }
    return 0;
}
