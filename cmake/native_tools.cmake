# The files drawn from the game's own code (the icons of the desktop, the page and the .exe)
# are drawn by tools/make_icons on the build machine. A cross build (the browser, Windows,
# another CPU) cannot run what it builds, so it makes a native build of this same tree inside
# its own folder, `native/`, and runs the tools from there. Either way the rest of the build
# sees two names:
#   FLONK_MAKE_ICONS         the command, for add_custom_command's COMMAND
#   FLONK_MAKE_ICONS_TARGET  what such a command DEPENDS on
# and, with FLONK_NATIVE_GAME, FLONK_NATIVE_GAME_PATH: the game built for the build machine,
# the picture that a cross build's window test compares with.
option(FLONK_NATIVE_GAME "In a cross build, build the native game as well (needs SDL2)" OFF)

if(NOT CMAKE_CROSSCOMPILING)
  set(FLONK_MAKE_ICONS $<TARGET_FILE:make_icons>)
  set(FLONK_MAKE_ICONS_TARGET make_icons)
  if(FLONK_GAME)
    set(FLONK_NATIVE_GAME_PATH $<TARGET_FILE:flonk>)
  endif()
  return()
endif()

include(ExternalProject)
set(native ${CMAKE_BINARY_DIR}/native)
set(native_targets make_icons)
set(native_game OFF)
if(FLONK_NATIVE_GAME)
  list(APPEND native_targets flonk)
  set(native_game ON)
endif()
# Only the compiler's defaults: nothing of the cross build's toolchain reaches it.
ExternalProject_Add(flonk_native
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${native}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DFLONK_TOOLS=ON -DFLONK_GAME=${native_game}
             -DFLONK_TESTS=OFF -DFLONK_BENCH=OFF
  BUILD_COMMAND ${CMAKE_COMMAND} --build . --target ${native_targets}
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${native}/tools/make_icons ${native}/flonk)
set(FLONK_MAKE_ICONS ${native}/tools/make_icons)
set(FLONK_MAKE_ICONS_TARGET flonk_native)
if(FLONK_NATIVE_GAME)
  set(FLONK_NATIVE_GAME_PATH ${native}/flonk)
endif()
