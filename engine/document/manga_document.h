#pragma once

namespace tolv {

class CMangaSnap;
struct TMangaSettings;

// One page of the engine. The engine creates every document bound to its shared snap state and settings,
// which the document only points to: they outlive every document. The page content (size, layers,
// selections, work images and the rest) joins this class as those parts are added.
class CMangaDocument {
public:
    CMangaDocument(CMangaSnap* snap, TMangaSettings* engineSettings);
    CMangaDocument(const CMangaDocument&) = delete;
    CMangaDocument& operator=(const CMangaDocument&) = delete;

    CMangaSnap* snapState;     // not owned
    TMangaSettings* settings;  // not owned
};

} // namespace tolv
