# Compiler flags shared by every target: strict warnings, no contraction of float operations.
add_compile_options(-ffp-contract=off -fno-fast-math)

if(OUTBREAK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  # -O1 keeps the sanitizers' reports exact while the game under test draws its frames several
  # times faster than at -O0, which the screen scripts need. GCC's maybe-uninitialized warning
  # gives false reports inside the standard library (std::regex) once sanitizers and the
  # optimizer meet, so it is off in these builds only.
  if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    add_compile_options(-O1 -Wno-maybe-uninitialized)
  endif()
  add_link_options(-fsanitize=address,undefined)
endif()

function(outbreak_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(OUTBREAK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
