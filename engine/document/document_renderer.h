#pragma once

namespace tolv {

class CMangaDocument;

// The handle through which the compositing functions reach a document. It holds nothing but the
// document, so that they can be handed a document without its whole interface.
struct CMangaDocumentRenderer {
    explicit CMangaDocumentRenderer(CMangaDocument* owner) : document(owner) {}
    CMangaDocumentRenderer(const CMangaDocumentRenderer&) = delete;
    CMangaDocumentRenderer& operator=(const CMangaDocumentRenderer&) = delete;

    CMangaDocument* document; // not owned
};

} // namespace tolv
