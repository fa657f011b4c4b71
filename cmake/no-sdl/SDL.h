// Stands before the real SDL headers on outbreak_core's include path.
#error "outbreak_core must not include SDL: drawing, input and audio code belongs in src/platform/sdl"
