#pragma once
// What the program needs of the platform it was built for: the desktop (an SDL window, or none) or a
// browser page. app_backend.cpp serves the desktop; app/web/ the browser.
#include <future>
#include <iosfwd>
#include <memory>
#include <string>

#include "platform/backend.h"

namespace scullery {

struct AppOptions;

// The backend the options ask for, or nullptr with the reason in `error`.
std::unique_ptr<engine::Backend> MakeBackend(const AppOptions& options, std::string& error);
// A window of `size` screen points paced as a player's is (vsync, at most 60 frames a second), for the
// bot's watched runs; in a browser, the page's canvas.
std::unique_ptr<engine::Backend> MakePlayerWindow(glm::ivec2 size, const std::string& title,
                                                  std::string& error);
// How work that needs no window runs while MakeBackend opens one: on a thread of its own on the desktop,
// where the driver takes tens of milliseconds to load and start; after it in a browser, whose page has one
// thread.
std::launch BesideTheWindow();
// After a presented frame, for --report-startup: the time since the process started and its peak memory.
void ReportStartup(std::ostream& out, const char* label);
// Between two frames. A desktop window's swap already paces the loop; a browser draws the page only once
// the program has given control back to it.
void AwaitNextFrame();

}  // namespace scullery
