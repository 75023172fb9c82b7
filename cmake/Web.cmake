# The browser build (emcmake). ./scripts/web configures it with TIANDAO_WEB_PREFIX (SDL2, SDL2_ttf, SDL2_mixer,
# SDL2_image and FreeType built for wasm), TIANDAO_JSON_INCLUDE (a folder holding nlohmann/) and
# TIANDAO_WEB_FONT (the font subset packed with the tables).
set(TIANDAO_WEB_PREFIX "" CACHE PATH "Where the wasm builds of SDL2 and FreeType are installed")
set(TIANDAO_JSON_INCLUDE "" CACHE PATH "A folder that holds nlohmann/json.hpp")
set(TIANDAO_WEB_FONT "" CACHE FILEPATH "The font packed into the download")
set(BUILD_TESTING OFF CACHE BOOL "" FORCE)

add_library(tiandao_json INTERFACE)
target_include_directories(tiandao_json SYSTEM INTERFACE ${TIANDAO_JSON_INCLUDE})
add_library(nlohmann_json::nlohmann_json ALIAS tiandao_json)

# The parts of the standard library that emscripten's libc++ lacks (<coroutine>, floating-point <charconv>).
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_SOURCE_DIR}/src/frontend/web/include)

function(tiandao_web_frontend)
  file(GLOB_RECURSE FRONTEND_SOURCES CONFIGURE_DEPENDS src/frontend/*.cpp)
  add_library(tiandao_frontend STATIC ${FRONTEND_SOURCES})
  target_include_directories(tiandao_frontend SYSTEM PUBLIC ${TIANDAO_WEB_PREFIX}/include/SDL2
                             ${TIANDAO_WEB_PREFIX}/include)
  target_link_libraries(tiandao_frontend PUBLIC tiandao_core
    ${TIANDAO_WEB_PREFIX}/lib/libSDL2_ttf.a ${TIANDAO_WEB_PREFIX}/lib/libSDL2_mixer.a
    ${TIANDAO_WEB_PREFIX}/lib/libSDL2_image.a ${TIANDAO_WEB_PREFIX}/lib/libfreetype.a
    ${TIANDAO_WEB_PREFIX}/lib/libSDL2.a)
  add_executable(tiandao src/app/main.cpp)
  set_target_properties(tiandao PROPERTIES SUFFIX ".js")
  target_link_libraries(tiandao PRIVATE tiandao_frontend)
  target_link_options(tiandao PRIVATE
    -lGL -lidbfs.js -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_SOURCE_DIR}/cmake/web-library-funcs.json"
    "-sEXPORTED_RUNTIME_METHODS=[ccall,UTF8ToString]"
    "-sEXPORTED_FUNCTIONS=[_main,_tiandao_page_hidden,_tiandao_visible_texts,_tiandao_node_center,_tiandao_frame_stats]"
    "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/data@/data"
    "SHELL:--preload-file ${TIANDAO_WEB_FONT}@/font.ttf")

  # The same game as a headless program for Node with the machine's files: a seed must play the same game here
  # as in a desktop build (./scripts/web --test compares their saves).
  add_executable(tiandao_node EXCLUDE_FROM_ALL src/app/main.cpp)
  set_target_properties(tiandao_node PROPERTIES SUFFIX ".js")
  target_link_libraries(tiandao_node PRIVATE tiandao_frontend)
  target_link_options(tiandao_node PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
endfunction()

# The standard-library pieces the browser build adds, checked against libstdc++'s results; run under Node by
# ./scripts/web --test.
add_executable(tiandao_web_compat_test EXCLUDE_FROM_ALL tests/web/CompatTest.cpp)
target_link_libraries(tiandao_web_compat_test PRIVATE tiandao_core)
target_link_options(tiandao_web_compat_test PRIVATE -sENVIRONMENT=node)
