#pragma once
// Reads every include of a source tree against the order of its layers. The build's include roots stop a
// file from reaching a layer it does not link, but only for the files it compiles in that library: a header
// is checked only by the files that include it, so a lower header that includes an upper one passes while
// only upper layers include it. The scan reads each file as written, whoever includes it.
#include <filesystem>
#include <string>
#include <vector>

namespace layers_test {

struct Layers {
    std::vector<std::string> order;  // the folders of the tree, bottom to top
    // Backends are subfolders of a layer (platform/sdl, app/web); only this layer and those above it, and
    // the backends beside them, may include one.
    std::string firstBackendUser;
};

struct Finding {
    std::filesystem::path file;  // from the tree's root on
    int line = 0;
    std::string message;
};

std::vector<Finding> ScanIncludes(const std::filesystem::path& tree, const Layers& layers);

std::string Describe(const Finding& finding);  // "state/game_data.h:9: includes ..."

}  // namespace layers_test
