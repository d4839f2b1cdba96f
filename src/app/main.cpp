/*
 * Hands the command line to RunApp and returns its result as exit status.
 */
#include "app/app.h"

int main(int argc, char** argv) {
    return scullery::RunApp(argc, argv);
}
