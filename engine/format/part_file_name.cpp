#include "engine/format/part_file_name.h"

#include <atomic>
#include <string>
#include <unistd.h>

namespace tolv {

namespace {

std::atomic<uint64_t> partFileCounter{0};

std::u16string partFileUniqueTag()
{
    const std::string tag = std::to_string(::getpid()) + "_" + std::to_string(++partFileCounter);
    return std::u16string(tag.begin(), tag.end());
}

} // namespace

std::u16string uniquePartFilePath(const std::u16string& folder)
{
    return folder + u"_kziapp_kzi_tmp_" + partFileUniqueTag() + u".kzi";
}

std::u16string besidePath(const std::u16string& path)
{
    return path + u".saving" + partFileUniqueTag();
}

} // namespace tolv
