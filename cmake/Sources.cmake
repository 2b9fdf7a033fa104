# The one list of the game's sources, for the desktop build (CMakeLists.txt) and the web build
# (cmake/Web.cmake): the engine without its backends, each backend, the game, and the app.

# The engine (backend independent) with the headless backend.
file(GLOB_RECURSE QUIZ_PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp)
list(FILTER QUIZ_PLATFORM_SOURCES EXCLUDE REGEX "src/platform/(sdl|web)/")
file(GLOB QUIZ_SDL_SOURCES CONFIGURE_DEPENDS src/platform/sdl/*.cpp)
file(GLOB QUIZ_WEB_SOURCES CONFIGURE_DEPENDS src/platform/web/*.cpp)
# JavaScript beside the C++ of the web backend, prepended to the page's quizgame.js.
file(GLOB QUIZ_WEB_JS CONFIGURE_DEPENDS src/platform/web/js/*.js)

# The game: one folder per subsystem, plus the composed scene.
file(GLOB QUIZ_GAME_SOURCES CONFIGURE_DEPENDS
  src/data/*.cpp src/stage/*.cpp src/cards/*.cpp src/hearts/*.cpp src/menu/*.cpp
  src/services/*.cpp src/slide/*.cpp src/scene/*.cpp)

# The app: what both builds share (main() is the desktop's own), and what each adds.
file(GLOB QUIZ_APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp)
list(FILTER QUIZ_APP_SOURCES EXCLUDE REGEX "src/app/main.cpp$")
set(QUIZ_WEB_APP_SOURCES ${QUIZ_APP_SOURCES})
list(FILTER QUIZ_WEB_APP_SOURCES EXCLUDE REGEX
     "src/app/(DesktopApp|Driver|ResourceLocator|QuizCheckTool|QuizCountsCache|QuizTextFit)\\.cpp$")
file(GLOB QUIZ_WEB_ONLY_APP_SOURCES CONFIGURE_DEPENDS src/app/web/*.cpp)
list(APPEND QUIZ_WEB_APP_SOURCES ${QUIZ_WEB_ONLY_APP_SOURCES})
