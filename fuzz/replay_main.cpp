// Replays inputs through a fuzz target's entry point without libFuzzer, as the tests do with the
// seed corpora: `redud_replay <target> <file or folder>...`. A folder's files are all replayed, in
// name order. A fault aborts under the sanitizers exactly as it would while fuzzing.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string_view>
#include <vector>

#include "replay_targets.h"

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    const ReplayTarget* target = nullptr;
    if (argc > 1)
        for (const ReplayTarget& candidate : replayTargets())
            if (std::string_view(candidate.name) == argv[1])
                target = &candidate;
    if (target == nullptr) {
        std::fprintf(stderr, "replay: name a fuzz target first\n");
        return 1;
    }
    std::vector<fs::path> files;
    for (int i = 2; i < argc; ++i) {
        const fs::path path(argv[i]);
        if (fs::is_directory(path)) {
            for (const fs::directory_entry& entry : fs::directory_iterator(path))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
        } else {
            files.push_back(path);
        }
    }
    std::sort(files.begin(), files.end());
    // An empty or mistyped corpus path must not pass as a clean replay.
    if (files.empty()) {
        std::fprintf(stderr, "replay: no input files\n");
        return 1;
    }
    for (const fs::path& path : files) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "replay: cannot read %s\n", path.c_str());
            return 1;
        }
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // An exact-size heap copy, so that a read one byte past the input is caught.
        const std::unique_ptr<uint8_t[]> copy(new uint8_t[bytes.size()]);
        std::copy(bytes.begin(), bytes.end(), copy.get());
        target->testOneInput(copy.get(), bytes.size());
    }
    std::printf("replay: %zu inputs\n", files.size());
    return 0;
}
