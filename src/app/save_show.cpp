/*
 * Reads the file under a size cap, decodes the string inside it and prints that string unchanged,
 * with each refusal going to stderr as status 2 so that stdout carries nothing but JSON.
 */
#include "app/save_show.h"

#include <iostream>

#include "framework/display_path.h"
#include "platform/regular_file.h"
#include "state/configer_manager.h"
#include "state/nrbf_string.h"
#include "state/player_data.h"

int RunSaveShow(const std::filesystem::path& file) {
    const engine::FileText bytes = engine::ReadRegularFile(file, kSaveShowMaxBytes);
    if (bytes.tooLarge) {
        std::cerr << DisplayPath(file) << ": not read: it holds " << bytes.size << " bytes, more than the "
                  << (kSaveShowMaxBytes >> 20)
                  << " MiB save show reads (a cabinet's save is a few kilobytes)\n";
        return 2;
    }
    if (!bytes.text) {
        std::cerr << DisplayPath(file) << ": cannot open the file: " << bytes.error << "\n";
        return 2;
    }
    std::string error;
    std::string json = NrbfString::Decode(*bytes.text, error);
    // The parsed record is discarded: parsing only proves that the text fits the save's shape. It
    // is skipped when decoding failed, so the first error is the one reported.
    PlayerData shape;
    if (error.empty()) error = shape.FromJson(json);
    if (!error.empty()) {
        std::cerr << DisplayPath(file) << ": not a cabinet save file: " << error << "\n";
        return 2;
    }
    std::cout << json << "\n";
    return 0;
}
