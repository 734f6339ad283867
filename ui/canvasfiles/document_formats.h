#pragma once

#include <QString>

#include <functional>

#include "engine/format/save_load_options.h"
#include "engine/io/open_problem.h"

namespace tolv {
class CMangaDocument;
}

// The layered file formats a canvas saves and opens through their engine readers and writers. Each
// entry reports success; a missing entry means the format cannot be handled in this build.
struct TDocumentFormats {
    // A native document: a readable container whose stated size is the file's.
    std::function<bool(const QString& path)> isNative;
    // Writes the native document at path, its parts in partFolder first; the target is replaced only
    // by a verified file. Tiles are compressed with zlib for a user save, with the faster FastLZ
    // (zlibTiles false) for the autosave copy, which blocks the GUI thread while it is written.
    std::function<bool(tolv::CMangaDocument& document, const QString& path, const QString& partFolder, bool zlibTiles)>
        saveNative;
    // Reads a native document; a failed read leaves the document as it was. The report names the
    // layers whose pixels could not be read whole, and those of them read in part.
    std::function<bool(tolv::CMangaDocument& document, const QString& path, tolv::TLoadOption& report)> loadNative;
    std::function<bool(tolv::CMangaDocument& document, const QString& path, bool omitAlpha)> savePsd;
    // Reads a PSD; a refusal says why in problem (an unsupported feature, damage at an offset).
    std::function<bool(tolv::CMangaDocument& document, const QString& path, tolv::TOpenProblem& problem)> loadPsd;
};

// The process's formats; the program fills them at start-up, tests with their own.
TDocumentFormats& documentFormats();
