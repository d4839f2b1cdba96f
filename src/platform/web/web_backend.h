#pragma once
// The browser backend: the page's canvas with a WebGL 2 context, its input, its visibility and its sound.
// This header names neither Emscripten nor GL.
#include <memory>
#include <string>

#include "platform/backend.h"

namespace engine::web {

struct WebBackendOptions {
    std::string canvas = "#canvas";  // CSS selector of the canvas the page gives the game
    bool audio = true;               // false: no Web Audio is opened
};

// The backend, or nullptr with the reason in `error` when the browser has no WebGL 2.
std::unique_ptr<Backend> CreateWebBackend(const WebBackendOptions& options, std::string& error);

// Writes the player's folder (the save file) from the page's memory to the browser's durable storage;
// called after the game saved. Returns at once: the browser finishes the write by itself. closing: the
// page may go away before that, so the changed files are also kept in a synchronous store for the next
// start.
void PersistStorage(bool closing);

}  // namespace engine::web
