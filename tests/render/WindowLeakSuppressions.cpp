// The leak checker of the sanitizer build: the X11, GL and D-Bus libraries that SDL and Mesa
// load while a window is open keep some memory to the end of the process. Those libraries are
// kept mapped (PinWindowLibraries) so that their allocations can be told apart and left out.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libX11.so\nleak:libxcb\nleak:libGLX\nleak:libGL.so\nleak:libGLdispatch\nleak:swrast_dri\n"
         "leak:libgallium\nleak:libLLVM\nleak:libdbus-1\nleak:libSDL2\nleak:libglapi\n";
}
