# Each layer compiles against its own folders and those of the layers it links, nothing else:
# a target's include root holds links to its own source folders only, and linking a lower
# layer brings that layer's root along. An include that runs upward does not compile.
function(quillowby_include_scope target)
  set(root ${CMAKE_BINARY_DIR}/include_scopes/${target})
  foreach(folder IN LISTS ARGN)
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
