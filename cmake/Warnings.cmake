# Every target of ours compiles with the same warnings; CI turns them into errors.
function(quillowby_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Woverloaded-virtual)
  if(QUILLOWBY_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
