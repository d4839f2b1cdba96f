// The program in a page: the same as on the desktop, with the page's address as its command line (the
// page turns it into arguments). When the run ends the page hears how, and what it saved is kept.
#include <emscripten.h>

#include "app/app.h"
#include "platform/web/web_backend.h"

// JavaScript inside, left as written:
// clang-format off
EM_JS(void, scullery_web_exited, (int status), {
    if (Module.onGameExit) Module.onGameExit(status);
});
// clang-format on

int main(int argc, char** argv) {
    const int status = scullery::RunApp(argc, argv);
    engine::web::PersistStorage(true);
    scullery_web_exited(status);
    return status;
}
