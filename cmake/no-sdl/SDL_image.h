// Stands before the real SDL headers on outbreak_core's include path; targets that may draw define
// OUTBREAK_ALLOW_SDL and get the real header that comes next on the path.
#ifndef OUTBREAK_ALLOW_SDL
#error "outbreak_core must not include SDL: drawing, input and audio code belongs in src/platform/sdl"
#else
#pragma GCC system_header
#include_next <SDL_image.h>
#endif
