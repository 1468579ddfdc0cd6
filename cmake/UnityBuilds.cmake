# Clean builds (CI) compile each of the game's libraries in batches of source files: the headers
# every file shares are then read, and their inline functions compiled, once per batch instead of
# once per file. An edit recompiles its whole batch, so developers' builds keep one file a unit.
option(QUILLOWBY_UNITY "Compile the game's libraries in batches of files (faster clean builds)" OFF)

function(quillowby_unity target)
  if(QUILLOWBY_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  endif()
endfunction()
