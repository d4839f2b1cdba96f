#include "app/app.h"

namespace scullery {

int RunApp(int, char**) { return 0; }

}  // namespace scullery
