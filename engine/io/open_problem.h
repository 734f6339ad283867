#pragma once

#include <cstdint>

namespace tolv {

// Why a reader of a layered file refused it, so that the caller can tell the user more than
// "failed": a feature the reader does not take, or damage found at a byte offset of the file.
enum class TOpenFailure : uint8_t {
    none,
    unsupported, // the file is sound but uses a feature named by TOpenFeature
    damaged,     // cut short or inconsistent at offset
    tooLarge,    // its image or images together are larger than the program takes
    noMemory,
    unreadable, // a picture that is not of a kind its reader takes, or malformed where no offset is known
    notTaken,   // a kind of file the command that was asked to read it does not take
};

enum class TOpenFeature : uint8_t {
    none,
    largeDocumentFormat, // PSB, version 2
    depth16,
    depth32,
    colourModeLab,
    colourModeMultichannel,
    colourModeDuotone,
    colourModeOther,
    zipChannels,
    bzip2Entries,
    lzmaEntries,
    otherEntryCompression,
};

struct TOpenProblem {
    TOpenFailure failure = TOpenFailure::none;
    TOpenFeature feature = TOpenFeature::none;
    uint64_t offset = 0;

    // A problem of that one reason, for a caller that refuses a file before any reader runs.
    static TOpenProblem of(TOpenFailure why)
    {
        TOpenProblem problem;
        problem.failure = why;
        return problem;
    }

    // The first reason found is the one kept: later failures are only its consequences.
    bool refuse(TOpenFeature what)
    {
        if (failure == TOpenFailure::none) {
            failure = TOpenFailure::unsupported;
            feature = what;
        }
        return false;
    }
    bool damage(uint64_t at)
    {
        if (failure == TOpenFailure::none) {
            failure = TOpenFailure::damaged;
            offset = at;
        }
        return false;
    }
    bool fail(TOpenFailure why)
    {
        if (failure == TOpenFailure::none)
            failure = why;
        return false;
    }
};

} // namespace tolv
