// Compiles the text catalogs' data files into C++ tables at build time:
//   redud_text_compiler <data folder> <output folder> <catalog>[=<header stem>]...
// Each catalog's folder holds one "<language code>.tsv" per language, English among them. A catalog given
// with a header stem also gets its function, described by the folder's accessor file: the header
// <output folder>/include/text/<stem>.h and the source <output folder>/text_accessor_<catalog>.cpp. The
// list of every catalog compiled is <output folder>/text_catalog_list.cpp. Any
// fault in a file fails the build with its path and line; an output is rewritten only when its content
// changes.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "text/tool/catalog_accessor.h"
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

bool writeOutput(const fs::path& path, const std::string& content)
{
    if (writeIfChanged(path, content))
        return true;
    std::cerr << path.string() << ": cannot be written\n";
    return false;
}

// The function of a catalog whose folder describes it; false after telling why.
bool writeAccessor(const fs::path& folder, const fs::path& output, const std::string& catalog,
                   const std::string& headerStem)
{
    const fs::path path = folder / catalogAccessorFile;
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    CatalogAccessor accessor;
    std::string error;
    if (!in) {
        std::cerr << path.string() << ": cannot be read\n";
        return false;
    }
    if (!parseCatalogAccessor(content.str(), catalog, accessor, error)) {
        std::cerr << path.string() << ": " << error << "\n";
        return false;
    }
    std::error_code code;
    fs::create_directories(output / "include" / "text", code);
    return writeOutput(output / "include" / "text" / (headerStem + ".h"), writeCatalogAccessorHeader(accessor))
        && writeOutput(output / ("text_accessor_" + catalog + ".cpp"),
                       writeCatalogAccessorSource(accessor, catalog, headerStem));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: redud_text_compiler <data folder> <output folder> <catalog>[=<header stem>]...\n";
        return 2;
    }
    const fs::path data = argv[1];
    const fs::path output = argv[2];
    std::error_code code;
    fs::create_directories(output, code);
    std::vector<std::string> names;
    for (int i = 3; i < argc; ++i) {
        const std::string argument = argv[i];
        const size_t equals = argument.find('=');
        CatalogSources sources;
        sources.name = argument.substr(0, equals);
        names.push_back(sources.name);
        std::string error;
        if (!readCatalogFolder(data / sources.name, sources, error)) {
            std::cerr << error << "\n";
            return 1;
        }
        if (!writeOutput(output / ("text_catalog_" + sources.name + ".cpp"), writeCatalogTables(sources)))
            return 1;
        if (equals != std::string::npos
            && !writeAccessor(data / sources.name, output, sources.name, argument.substr(equals + 1)))
            return 1;
    }
    return writeOutput(output / "text_catalog_list.cpp", writeCatalogList(names)) ? 0 : 1;
}
