#!/usr/bin/env python3
"""Compiles every source of src/ with clang for its diagnostics only (-fsyntax-only), with the flags the
gcc build gave it (from the build's compile_commands.json), so a source that only gcc takes fails here.

    clang_syntax.py BUILD_DIR SOURCE_ROOT JOBS [CLANG]
"""
import concurrent.futures
import json
import shlex
import subprocess
import sys
import time

# gcc's own options, which clang does not know; the sanitizers change no diagnostic of the source.
GCC_ONLY = ("-Wno-maybe-uninitialized",)


def clang_command(entry, clang):
    words = shlex.split(entry["command"])[1:]
    command = [clang, "-fsyntax-only"]
    skip = False
    for word in words:
        if skip:
            skip = False
        elif word == "-o":
            skip = True
        elif word == "-c" or word in GCC_ONLY or word.startswith("-fsanitize") or word.endswith("ccache"):
            continue
        else:
            command.append(word)
    return command


def main():
    build, root, jobs = sys.argv[1], sys.argv[2].rstrip("/"), int(sys.argv[3])
    clang = sys.argv[4] if len(sys.argv) > 4 else "clang++"
    with open(f"{build}/compile_commands.json") as f:
        entries = [e for e in json.load(f) if e["file"].startswith(root + "/src/")]
    started = time.monotonic()

    def check(entry):
        done = subprocess.run(clang_command(entry, clang), cwd=entry["directory"], capture_output=True, text=True)
        return entry["file"], done.returncode, done.stderr

    failed = []
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for file, status, errors in pool.map(check, entries):
            if status != 0:
                failed.append(file)
                sys.stdout.write(errors)
    for file in failed:
        print(f"clang: {file} does not compile")
    print(f"clang: {len(entries) - len(failed)} of {len(entries)} sources of src/ compile "
          f"({time.monotonic() - started:.0f} s)")
    return 1 if failed or not entries else 0


if __name__ == "__main__":
    sys.exit(main())
