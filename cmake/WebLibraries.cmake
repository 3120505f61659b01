# The web build's libraries, built by scripts/web/build-deps.sh into GLIMMER_WEB_PREFIX, as the
# imported targets the native find_package calls make: the rest of the build stays the same.
set(GLIMMER_WEB_PREFIX "" CACHE PATH "Where scripts/web/build-deps.sh installed the web libraries")
if(NOT EXISTS "${GLIMMER_WEB_PREFIX}/lib/libSDL2.a")
    message(FATAL_ERROR "GLIMMER_WEB_PREFIX='${GLIMMER_WEB_PREFIX}' holds no web libraries; "
                        "scripts/build-web.sh builds them")
endif()

# One static library of the prefix; `includes` are folders under its include folder.
function(glimmer_web_library target file)
    cmake_parse_arguments(ARG "" "" "INCLUDES;DEPENDS" ${ARGN})
    add_library(${target} STATIC IMPORTED GLOBAL)
    set(dirs "${GLIMMER_WEB_PREFIX}/include")
    foreach(dir IN LISTS ARG_INCLUDES)
        list(APPEND dirs "${GLIMMER_WEB_PREFIX}/include/${dir}")
    endforeach()
    set_target_properties(${target} PROPERTIES
        IMPORTED_LOCATION "${GLIMMER_WEB_PREFIX}/lib/${file}"
        INTERFACE_INCLUDE_DIRECTORIES "${dirs}"
        INTERFACE_LINK_LIBRARIES "${ARG_DEPENDS}")
endfunction()

# Header-only libraries.
foreach(target nlohmann_json::nlohmann_json CLI11::CLI11)
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES "${GLIMMER_WEB_PREFIX}/include")
endforeach()

glimmer_web_library(SDL2::SDL2 libSDL2.a INCLUDES SDL2)
glimmer_web_library(SDL2_image::SDL2_image libSDL2_image.a INCLUDES SDL2 DEPENDS SDL2::SDL2)
glimmer_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a INCLUDES SDL2 DEPENDS SDL2::SDL2)
glimmer_web_library(glimmer_web_freetype libfreetype.a)
glimmer_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a INCLUDES SDL2
                    DEPENDS "SDL2::SDL2;glimmer_web_freetype")
glimmer_web_library(box2d::box2d libbox2d.a)
glimmer_web_library(SQLite::SQLite3 libsqlite3.a)
glimmer_web_library(PkgConfig::NETTLE libnettle.a)
glimmer_web_library(GTest::gtest libgtest.a)
glimmer_web_library(GTest::gtest_main libgtest_main.a DEPENDS GTest::gtest)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# Exceptions are off by default in emscripten; the game throws and catches them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
