# The game's libraries, one per folder of src/ in the order of the layers (docs/architecture.md), shared by
# the desktop build (src/CMakeLists.txt) and the browser build (web/CMakeLists.txt), so that a layer broken
# on one is broken on both. Each library links the layer just below it, and through it every lower one,
# never one above. A library's headers are reachable only through an include root of its own, so an include
# that reaches up a layer names a file the compiler cannot find.
#
# The including build sets SCULLERY_SRC (the absolute source folder) and makes the platform libraries
# itself (they differ by backend), then calls scullery_game_layers() and scullery_program_layer().

# Bottom to top; the include scan (tests/layers) reads the same list. Backends are subfolders of the layer
# they serve (platform/headless, platform/gl, platform/sdl, platform/web, app/web).
set(SCULLERY_LAYERS platform framework state tables audio ui tutorial play stations content boot app bot main)
set(SCULLERY_GAME_LAYERS framework state tables audio ui tutorial play stations content boot)

# The .cpp files of the folders, each folder's own (not its subfolders').
function(scullery_glob out)
    set(files)
    foreach(dir IN LISTS ARGN)
        file(GLOB found CONFIGURE_DEPENDS "${SCULLERY_SRC}/${dir}/*.cpp")
        list(APPEND files ${found})
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# The include root of `target` holds `folder` with a link to each of the folder's own headers (not those of
# its subfolders, which are libraries of their own): "<folder>/x.h" resolves in the targets that link
# `target` and nowhere else. A new header is linked at the next build, which the glob makes reconfigure.
function(scullery_public_headers target folder)
    set(root "${CMAKE_CURRENT_BINARY_DIR}/include/${target}")
    file(REMOVE_RECURSE "${root}")
    file(MAKE_DIRECTORY "${root}/${folder}")
    file(GLOB headers CONFIGURE_DEPENDS "${SCULLERY_SRC}/${folder}/*.h")
    foreach(header IN LISTS headers)
        get_filename_component(name "${header}" NAME)
        file(CREATE_LINK "${header}" "${root}/${folder}/${name}" SYMBOLIC)
    endforeach()
    target_include_directories(${target} PUBLIC "${root}")
endfunction()

# A library of `folder`'s sources, but those whose names match one of the EXCLUDE regular expressions,
# with the folder's headers public.
function(scullery_library target folder)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "EXCLUDE")
    scullery_glob(sources ${folder})
    foreach(pattern IN LISTS arg_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "/${folder}/${pattern}$")
    endforeach()
    add_library(${target} STATIC ${sources})
    scullery_public_headers(${target} ${folder})
endfunction()

# A layer of the game: the sources of `folder`, its headers public, on top of `below`.
function(scullery_layer folder below)
    scullery_library(${folder} ${folder})
    target_link_libraries(${folder} PUBLIC ${below})
endfunction()

# What every build's platform library needs beside its sources: log lines show a call's place from the
# source folder on (log::SourceFile).
function(scullery_platform_core target)
    set_property(SOURCE "${SCULLERY_SRC}/platform/log.cpp" TARGET_DIRECTORY ${target} APPEND PROPERTY
        COMPILE_DEFINITIONS SCULLERY_SOURCE_DIR="${SCULLERY_SRC}")
endfunction()

# framework to boot, on top of the platform library.
function(scullery_game_layers)
    set(below platform)
    foreach(folder IN LISTS SCULLERY_GAME_LAYERS)
        scullery_layer(${folder} ${below})
        set(below ${folder})
    endforeach()
    target_link_libraries(state PRIVATE nlohmann_json::nlohmann_json)
endfunction()

# The program (app): everything but main(), on top of boot and the backends it chooses from. BACKEND names
# the backend libraries; EXCLUDE the sources of app/ this build leaves out; EXTRA the sources it adds (its
# own backend choice).
function(scullery_program_layer)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "ASSETS" "BACKENDS;EXCLUDE;EXTRA")
    scullery_library(app app EXCLUDE ${arg_EXCLUDE})
    target_sources(app PRIVATE ${arg_EXTRA})
    target_link_libraries(app PUBLIC boot ${arg_BACKENDS} PRIVATE CLI11::CLI11 nlohmann_json::nlohmann_json
        spdlog::spdlog)
    target_compile_definitions(app PRIVATE SCULLERY_SOURCE_ASSETS="${arg_ASSETS}")
endfunction()
