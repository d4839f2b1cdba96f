/*
 * Reads the .h and .cpp files under a source tree and reports the includes that break the layer
 * order. ScanIncludes gathers the files, Scan::File picks out their include lines, and Scan::Check
 * judges each one, with an empty text meaning allowed. A file's layer is the first part of its
 * folder, ranked by its place in Layers::order, and a layer may not include one ranked above it.
 */
#include "layers/include_scan.h"

#include <algorithm>
#include <fstream>
#include <regex>

namespace layers_test {

namespace {

// The headers only a backend may name, each with the folders that may: the engine's core draws through
// plain data (draw_list.h) and hears the window through engine::Backend, and the renderer the desktop and
// the page share (platform/gl) knows neither SDL's window nor the page's.
struct BackendHeader {
    // Matched against the start of the include path, so "GLES" covers <GLES3/gl3.h>. The folders
    // must match exactly; their sub-folders are not covered.
    const char* prefix;
    std::vector<std::string> folders;
};
const std::vector<BackendHeader>& BackendOnlyHeaders() {
    static const std::vector<std::string> gl = {"platform/gl", "platform/sdl", "platform/web"};
    static const std::vector<BackendHeader> headers = {
        {"GL/", gl},
        {"GLES", gl},
        {"EGL/", gl},
        {"epoxy/", gl},
        {"SDL", {"platform/sdl"}},
        {"emscripten/html5", {"platform/web"}},
    };
    return headers;
}

std::string Folders(const std::vector<std::string>& folders) {
    std::string text;
    for (const std::string& folder : folders)
        text += (text.empty() ? "" : ", ") + folder;
    return text;
}

// "platform/gl" gives "platform"; without a slash find returns npos and the whole text comes back.
std::string FirstPart(const std::string& folder) {
    return folder.substr(0, folder.find('/'));
}

// Keeps references to the layers and the result list, so both must outlive it.
class Scan {
public:
    Scan(const Layers& layers, std::vector<Finding>& out) : m_layers(layers), m_out(out) {}

    void File(const std::filesystem::path& tree, const std::filesystem::path& file) {
        const std::filesystem::path relative = file.lexically_relative(tree);
        // Forward slashes on every platform, so that the folder compares equal to the names in the
        // tables.
        const std::string folder = relative.parent_path().generic_string();
        std::ifstream in(file);
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            std::smatch m;
            // Captures the opening delimiter, which tells quoted from angle includes, and the
            // path. Anchored at the line start, it passes over includes behind a // sign.
            static const std::regex include(R"(^\s*#\s*include\s*([<"])([^">]*)[">])");
            if (!std::regex_search(line, m, include)) continue;
            const std::string message = Check(folder, m[1] == "\"", m[2]);
            if (!message.empty()) m_out.push_back({relative, number, message});
        }
        if (Rank(FirstPart(folder)) < 0) m_out.push_back({relative, 0, "lies in no layer's folder"});
    }

private:
    // Position in the order, lowest layer first; -1 for a name that is no layer.
    int Rank(const std::string& layer) const {
        const auto at = std::find(m_layers.order.begin(), m_layers.order.end(), layer);
        return at == m_layers.order.end() ? -1 : static_cast<int>(at - m_layers.order.begin());
    }

    std::string Check(const std::string& from, bool quoted, const std::string& path) const {
        const std::string written = quoted ? "\"" + path + "\"" : "<" + path + ">";
        // "../" is refused anywhere in the path, as in "ui/../play/x.h", but "./" only at its
        // start.
        if (path.find("../") != std::string::npos || path.rfind("./", 0) == 0)
            return "includes " + written +
                   ": a relative path gets round the layers' include roots; write "
                   "\"<layer>/<file>.h\"";
        const std::string fromLayer = FirstPart(from);
        // Angle includes are checked against the backend table alone; <vector> matches no prefix
        // and passes.
        if (!quoted) {
            for (const BackendHeader& header : BackendOnlyHeaders())
                if (path.rfind(header.prefix, 0) == 0 &&
                    std::find(header.folders.begin(), header.folders.end(), from) == header.folders.end())
                    return "includes " + written + ": only " + Folders(header.folders) + " may";
            return {};
        }
        const std::string to = std::filesystem::path(path).parent_path().generic_string();
        const std::string toLayer = FirstPart(to);
        // A bare "draw_list.h" has no folder and is refused even between files of one folder.
        if (to.empty() || Rank(toLayer) < 0)
            return "includes " + written + ": it names no layer; write \"<layer>/<file>.h\"";
        // Equal ranks pass. A file outside the layers ranks -1, so every layer lies above it.
        if (Rank(toLayer) > Rank(fromLayer))
            return "includes " + written + ": " + toLayer + " lies above " + from;
        // A sub-folder of a layer counts as a backend: "platform/gl" differs from its layer
        // "platform".
        const bool toBackend = to != toLayer, fromBackend = from != fromLayer;
        if (!toBackend || to == from) return {};
        // The shared renderer stands below the backends that draw with it, never beside them.
        if (from == "platform/gl" && fromLayer == toLayer)
            return "includes " + written + ": the shared renderer " + from + " names no backend";
        const bool sibling = fromBackend && fromLayer == toLayer;
        // A file directly in "platform" that includes "platform/gl/..." is neither sibling nor
        // user and is refused, while "platform/sdl" may include it as a sibling.
        const bool user = fromLayer != toLayer && Rank(fromLayer) >= Rank(m_layers.firstBackendUser);
        if (sibling || user) return {};
        return "includes " + written + ": the backend " + to + " is for " + m_layers.firstBackendUser +
               " and above, not for " + from;
    }

    const Layers& m_layers;
    std::vector<Finding>& m_out;
};

}  // namespace

std::vector<Finding> ScanIncludes(const std::filesystem::path& tree, const Layers& layers) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tree)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting keeps the findings the same from run to run.
    std::sort(files.begin(), files.end());
    std::vector<Finding> found;
    Scan scan(layers, found);
    for (const std::filesystem::path& file : files)
        scan.File(tree, file);
    return found;
}

// Gives "folder/file.cpp:12: message", with 0 as the number for a whole-file finding.
std::string Describe(const Finding& finding) {
    return finding.file.generic_string() + ":" + std::to_string(finding.line) + ": " + finding.message;
}

}  // namespace layers_test
