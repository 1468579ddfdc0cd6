# The game's data root lives in the build tree: the text data people edit and commit (tables,
# placements, outlines, effect files) is copied in, and the baker writes the binary content
# beside it. Nothing a build or a run writes lands in the source tree.
#
# With QUILLOWBY_BAKE off (the sanitizer builds), QUILLOWBY_DATA_ROOT names the root another
# build already filled, and it is used as it stands.
option(QUILLOWBY_BAKE "Fill the data root: copy the text data and bake the content" ON)
set(QUILLOWBY_DATA_ROOT "${CMAKE_BINARY_DIR}/data" CACHE PATH "Folder that holds Resource/ and Data/")
if(QUILLOWBY_DATA_ROOT STREQUAL CMAKE_SOURCE_DIR)
  # A build folder configured before the data root moved out of the source tree.
  set(QUILLOWBY_DATA_ROOT "${CMAKE_BINARY_DIR}/data" CACHE PATH "Folder that holds Resource/ and Data/" FORCE)
endif()

function(quillowby_copy_text_data)
  # The baked folders hold text files of the baker's too (TypeData.csv, AnimeData.csv), and the
  # game writes the player's position log: neither is text data of ours.
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
    ${CMAKE_SOURCE_DIR}/Resource/CSV/*
    ${CMAKE_SOURCE_DIR}/Resource/XML/*
    ${CMAKE_SOURCE_DIR}/Resource/Shader/*
    ${CMAKE_SOURCE_DIR}/Resource/Model/*.obj
    ${CMAKE_SOURCE_DIR}/Data/*)
  list(FILTER files EXCLUDE REGEX "PlayerPosLog\\.csv$|^Data/Font/")
  set(copies "")
  foreach(file IN LISTS files)
    set(copy ${QUILLOWBY_DATA_ROOT}/${file})
    add_custom_command(OUTPUT ${copy}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/${file} ${copy}
      DEPENDS ${CMAKE_SOURCE_DIR}/${file}
      VERBATIM)
    list(APPEND copies ${copy})
  endforeach()
  add_custom_target(quillowby_text_data ALL DEPENDS ${copies})
endfunction()

if(QUILLOWBY_BAKE)
  quillowby_copy_text_data()
endif()
