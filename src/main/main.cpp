// The desktop program: the program of the layers below, with the play bot handed in.
#include "app/app.h"
#include "bot/bot_command.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // The start-up allocates a hundred megabytes or so in small pieces on several threads at once (the
    // content, the driver's compiler). glibc grows the heap 128 KiB at a time, and every step takes the
    // kernel's lock on the process's memory map, which the page faults of the other threads then queue on:
    // steps of 16 MiB bring the first frame about 10 ms sooner on the software renderer. The price is up
    // to that much freed memory kept at the top of the heap.
    mallopt(M_TOP_PAD, 16 << 20);
#endif
    return scullery::RunApp(argc, argv, &scullery::bot::RunBotCommand);
}
