# The desktop front end of the engine layer: the SDL2 window and its input, the OpenGL 3.3
# drawing (GL loaded through libepoxy), text through SDL2_ttf and sound through SDL2_mixer.
# Included by the top-level CMakeLists.txt after the flockrun_platform target.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
# SDL2_mixer's pkg-config file also asks for -D_XOPEN_SOURCE=600 (for its own glib and dbus
# headers, which we do not include); that would narrow the C library for the whole engine
# layer, so only its include folders and libraries are taken.
set_property(TARGET PkgConfig::SDL2_MIXER PROPERTY INTERFACE_COMPILE_OPTIONS "")
target_link_libraries(flockrun_platform PRIVATE
  PkgConfig::SDL2 PkgConfig::SDL2_MIXER PkgConfig::SDL2_TTF PkgConfig::EPOXY)
