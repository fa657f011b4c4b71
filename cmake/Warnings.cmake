# Compiler flags shared by every target: strict warnings, no contraction of float operations.
add_compile_options(-ffp-contract=off -fno-fast-math)

if(OUTBREAK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

function(outbreak_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(OUTBREAK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
