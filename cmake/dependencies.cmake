# System libraries, all from Debian packages (scripts/setup installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(GLIB REQUIRED IMPORTED_TARGET glib-2.0)
pkg_check_modules(UUID REQUIRED IMPORTED_TARGET uuid)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(RAPIDJSON REQUIRED IMPORTED_TARGET RapidJSON)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo)
pkg_check_modules(PANGOFT2 REQUIRED IMPORTED_TARGET pangoft2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)
pkg_check_modules(DBUS REQUIRED IMPORTED_TARGET dbus-1)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(GL REQUIRED IMPORTED_TARGET gl)

add_library(velmorand_deps INTERFACE)
target_link_libraries(velmorand_deps INTERFACE
  PkgConfig::GLIB PkgConfig::UUID PkgConfig::IMGUI PkgConfig::RAPIDJSON PkgConfig::PUGIXML
  PkgConfig::RSVG PkgConfig::CAIRO PkgConfig::PANGOCAIRO PkgConfig::PANGOFT2 PkgConfig::FONTCONFIG PkgConfig::TURBOJPEG
  PkgConfig::DBUS Threads::Threads ${CMAKE_DL_LIBS})

# Only the program's SDL2/GL shell links these.
add_library(velmorand_shell_deps INTERFACE)
target_link_libraries(velmorand_shell_deps INTERFACE PkgConfig::SDL2 PkgConfig::GL)

set(VELMORAND_FONT_DIR ${PROJECT_SOURCE_DIR}/third_party/fonts)
set(VELMORAND_DEJAVU_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
