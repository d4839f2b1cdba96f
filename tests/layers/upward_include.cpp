// Must never compile: a file of the state layer that reaches up to the interface. The layers test builds
// it and expects the compiler to find no such header.
#include "ui/window_manager.h"
