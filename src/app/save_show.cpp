#include "app/save_show.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "framework/display_path.h"
#include "state/configer_manager.h"
#include "state/nrbf_string.h"
#include "state/player_data.h"

int RunSaveShow(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << DisplayPath(file) << ": cannot open the file\n";
        return 2;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    std::string json = NrbfString::Decode(bytes.str(), error);
    PlayerData shape;
    if (error.empty()) error = shape.FromJson(json);
    if (!error.empty()) {
        std::cerr << DisplayPath(file) << ": not a cabinet save file: " << error << "\n";
        return 2;
    }
    std::cout << json << "\n";
    return 0;
}
