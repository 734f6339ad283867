#pragma once

namespace tolv {

// The caller's paint context: what the canvas window hands down with an input event or command
// for the view to present into. The engine passes it on unchanged and never looks into it, so
// the type stays incomplete; the canvas windows pass null.
struct TPaintContext;

} // namespace tolv
