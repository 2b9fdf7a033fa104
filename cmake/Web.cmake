# The game in a web page (emscripten): quizgame.js + quizgame.wasm, talking to the browser directly
# (canvas, pointer events, Web Audio, localStorage). No SDL, no threads, no tests or benches here.

# nlohmann's json is header-only: its folder alone is copied in, as the host's include folder would
# bring the host's C library with it.
find_path(QUIZ_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
if(NOT QUIZ_JSON_INCLUDE)
  message(FATAL_ERROR "nlohmann/json.hpp not found: install Debian's nlohmann-json3-dev (scripts/setup.sh)")
endif()
file(COPY ${QUIZ_JSON_INCLUDE}/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/web-include)

# Small before fast: the bytes of a first visit are what a player waits for, and a frame of this game
# costs little either way.
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")
# Link-time optimisation across the game, ICU and the C++ runtime: what the page never calls goes,
# 6 % of the .wasm as sent.
add_compile_options(-flto)
add_link_options(-flto)

# Wasm's own exceptions: the game's typed errors are caught at its boundary, as on the desktop.
add_compile_options(-fwasm-exceptions)

include(cmake/WebIcu.cmake)

# The sources are cmake/Sources.cmake's, as the desktop build's.
add_library(quiz_platform STATIC ${QUIZ_PLATFORM_SOURCES} ${QUIZ_WEB_SOURCES})
target_include_directories(quiz_platform PUBLIC src)
target_include_directories(quiz_platform SYSTEM PUBLIC ${CMAKE_BINARY_DIR}/web-include)
target_link_libraries(quiz_platform PUBLIC ICU::uc)

add_library(quiz_game STATIC ${QUIZ_GAME_SOURCES})
target_link_libraries(quiz_game PUBLIC quiz_platform)

add_executable(quizgame ${QUIZ_WEB_APP_SOURCES})
target_link_libraries(quizgame PRIVATE quiz_game)
set_target_properties(quizgame PROPERTIES SUFFIX ".js")

set(WEB_JS_FLAGS)
foreach(js ${QUIZ_WEB_JS})
  list(APPEND WEB_JS_FLAGS "SHELL:--pre-js ${js}")
endforeach()
set_property(TARGET quizgame APPEND PROPERTY LINK_DEPENDS ${QUIZ_WEB_JS})

target_link_options(quizgame PRIVATE
  -fwasm-exceptions
  ${WEB_JS_FLAGS}
  "SHELL:-s ENVIRONMENT=web"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1"
  # What the title needs to start, and a stack of 1 MB (the game recurses only along the scene tree);
  # the heap grows as the content needs.
  "SHELL:-s INITIAL_MEMORY=4MB"
  "SHELL:-s TOTAL_STACK=1MB"
  "SHELL:-s INVOKE_RUN=0"
  "SHELL:-s EXIT_RUNTIME=0"
  "SHELL:-s EXPORTED_FUNCTIONS=_main,_malloc,_free"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=callMain,ccall,cwrap,FS,UTF8ToString,stringToUTF8,lengthBytesUTF8")

# Unicode's segmentation conformance files through the page's ICU (tests/web/breaks.test.mjs): a
# program of its own beside the game, not part of the site.
# It links the engine, so that it can run the text layout's own segmentation.
add_executable(break_conformance tests/web/conformance/BreakConformance.cpp)
target_link_libraries(break_conformance PRIVATE quiz_platform)
set_target_properties(break_conformance PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/conformance)
target_link_options(break_conformance PRIVATE
  -fwasm-exceptions
  --no-entry
  "SHELL:-s ENVIRONMENT=web"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1"
  "SHELL:-s EXPORTED_FUNCTIONS=_malloc,_free"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,lengthBytesUTF8")
