#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/files/file.h"
#include "engine/files/file_paths.h"

// For readers that take a path: the fuzz input written to the named file in the system's temporary
// folder. Empty when the input is over 1 MiB (the readers' own bounds are tested elsewhere; larger
// inputs only slow the run) or the file cannot be written.
inline std::u16string writeFuzzInputFile(const char16_t* name, const uint8_t* data, size_t size)
{
    if (size > (size_t(1) << 20))
        return {};
    static const std::u16string folder = tolv::systemTempFolderPath();
    if (folder.empty())
        return {};
    const std::u16string path = folder + name;
    tolv::CFile file;
    if (!file.openWrite(path))
        return {};
    if (size > 0)
        file.write(data, int64_t(size));
    return path;
}
