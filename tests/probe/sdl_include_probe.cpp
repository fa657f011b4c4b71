// Built against outbreak_core only on purpose: the include below must fail the build.
#include <SDL.h>
#include <SDL2/SDL.h>
int ProbeSdlInclude()
{
    return 0;
}
