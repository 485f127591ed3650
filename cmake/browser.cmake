# The browser build (emscripten): libraries from the prefix that tools/web-libs
# fills, the page's targets, and the headless game for node.

set(SANDPIPER_WEB_PREFIX "" CACHE PATH "Prefix holding SDL2, SDL2_image, SDL2_ttf and freetype built for the browser")
if(NOT IS_DIRECTORY "${SANDPIPER_WEB_PREFIX}/lib/cmake/SDL2")
  message(FATAL_ERROR "SANDPIPER_WEB_PREFIX (${SANDPIPER_WEB_PREFIX}) holds no libraries; "
                      "tools/web-libs builds them")
endif()
# The libraries are named by their files: the sysroot's stub SDL2
# configuration would bring in emscripten's own port, and SDL2_image's asks for
# libjpeg and libpng that its stb backend does not use.
set(sdl_libs)
foreach(library SDL2_ttf SDL2_image SDL2 freetype)
  add_library(web_${library} STATIC IMPORTED)
  set_target_properties(web_${library} PROPERTIES
    IMPORTED_LOCATION ${SANDPIPER_WEB_PREFIX}/lib/lib${library}.a
    INTERFACE_INCLUDE_DIRECTORIES "${SANDPIPER_WEB_PREFIX}/include;${SANDPIPER_WEB_PREFIX}/include/SDL2")
  list(APPEND sdl_libs web_${library})
endforeach()
# nlohmann-json is header-only: its headers are copied into the prefix.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${SANDPIPER_WEB_PREFIX}/include)

set(http_libs)
set(prefs_libs nlohmann_json::nlohmann_json)
set(notify_libs)
# libc++ 13 (emscripten 3.1) has its coroutine support under
# <experimental/coroutine> only; platform/web/compat gives it the standard header.
include(CheckIncludeFileCXX)
check_include_file_cxx(coroutine HAVE_COROUTINE_HEADER)
if(NOT HAVE_COROUTINE_HEADER)
  include_directories(SYSTEM ${PROJECT_SOURCE_DIR}/platform/web/compat)
  add_compile_options(-Wno-deprecated-experimental-coroutine)
endif()

# The page (sandpiper.js, .wasm and .data beside index.html) and the headless
# game under node (sandpiper-node.js), which the determinism check runs.
function(sandpiper_browser_targets)
  set(page_dir ${CMAKE_BINARY_DIR}/page)
  set_target_properties(sandpiper PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${page_dir} SUFFIX ".js")
  set(font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
  # Requests go to the network only, never to fetch's IndexedDB cache.
  set(common -sALLOW_MEMORY_GROWTH=1 -sFETCH=1 -sFETCH_SUPPORT_INDEXEDDB=0)
  target_link_options(sandpiper PRIVATE -sENVIRONMENT=web ${common}
    # The page-side functions SDL's audio calls (named in a file: a "$" on the
    # command line does not survive CMake's quoting for Ninja).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/platform/web/sdl_audio_functions.txt
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/art@/art" "SHELL:--exclude-file *.cpp"
    "SHELL:--exclude-file *.h" "SHELL:--preload-file ${font}@${font}")
  set_property(TARGET sandpiper APPEND PROPERTY LINK_DEPENDS ${font})
  add_custom_command(TARGET sandpiper POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/platform/web/index.html
            ${page_dir}/index.html
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/art/icon.svg
            ${page_dir}/icon.svg)

  add_executable(sandpiper-node app/main.cc)
  target_link_libraries(sandpiper-node PRIVATE sp_app)
  set_target_properties(sandpiper-node PROPERTIES SUFFIX ".js")
  target_link_options(sandpiper-node PRIVATE
    -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 ${common})
endfunction()
