#pragma once

class QThreadPool;

// The call chains of the progress dialogs run their service calls one at a time through the dialog's
// steps (DialogNetworkProgressAccess::runStep); their file work runs here.
namespace cloudchain {

// Where the chains read, convert and hash their files while the window stays live: apart from the pool
// the engine's own parallel work waits on. A dialog that is cancelled drops what its work makes.
QThreadPool& preparationPool();

} // namespace cloudchain
