// The update-check reply from the download server. Whatever the bytes, the verdict is one of the two,
// and a body past the cap is refused whatever it holds.
#include <cstdint>
#include <cstdlib>

#include "ui/update/update_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const TUpdateVerdict verdict = updateVerdict(bytes);
    if (verdict != TUpdateVerdict::hide && verdict != TUpdateVerdict::show)
        std::abort();
    if (bytes.size() > updateReplyMaxBytes && verdict != TUpdateVerdict::hide)
        std::abort();
    return 0;
}
