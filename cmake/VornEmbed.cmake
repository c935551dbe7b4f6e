# Embedding of resource files into libraries (see tools/embed/).
#
# vorn_embed_source(out_var LIST list ASSET_DIR dir GROUP group FUNCTION fn [HEADER h])
#   Adds the command that runs vorn-embed on one group of the list and sets
#   out_var to the generated source. The command depends on the list and on
#   every file of the group, so a change to either rebuilds the table.
# vorn_embed_group(target GROUP group FUNCTION fn HEADER h)
#   The same for assets/resources.txt, attached to a library target.

include_guard(GLOBAL)

function(vorn_embed_files list group out_var)
  file(STRINGS ${list} lines)
  set(current "")
  set(files "")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    if(line MATCHES "^\\[(.+)\\]$")
      set(current ${CMAKE_MATCH_1})
    elseif(current STREQUAL group AND line MATCHES "^[^ \t]+[ \t]+([^ \t]+)$")
      list(APPEND files ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(${out_var} ${files} PARENT_SCOPE)
endfunction()

function(vorn_embed_source out_var)
  cmake_parse_arguments(ARG "" "LIST;ASSET_DIR;GROUP;FUNCTION;HEADER" "" ${ARGN})
  # Reconfigure when the list changes, so its new files become dependencies.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARG_LIST})
  vorn_embed_files(${ARG_LIST} ${ARG_GROUP} files)
  set(deps "")
  foreach(f IN LISTS files)
    if(NOT EXISTS ${ARG_ASSET_DIR}/${f})
      message(FATAL_ERROR "Embedded resource file missing: ${ARG_ASSET_DIR}/${f} (listed in ${ARG_LIST}, group [${ARG_GROUP}])")
    endif()
    list(APPEND deps ${ARG_ASSET_DIR}/${f})
  endforeach()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/embedded/${ARG_GROUP}_resources.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/embedded
    COMMAND vorn-embed ${ARG_LIST} ${ARG_ASSET_DIR} ${ARG_GROUP} ${out} ${ARG_FUNCTION} ${ARG_HEADER}
    DEPENDS vorn-embed ${ARG_LIST} ${deps}
    COMMENT "Embedding the [${ARG_GROUP}] resources"
    VERBATIM)
  set(${out_var} ${out} PARENT_SCOPE)
endfunction()

function(vorn_embed_group target)
  cmake_parse_arguments(ARG "" "GROUP;FUNCTION;HEADER" "" ${ARGN})
  vorn_embed_source(src
    LIST ${PROJECT_SOURCE_DIR}/assets/resources.txt ASSET_DIR ${PROJECT_SOURCE_DIR}/assets
    GROUP ${ARG_GROUP} FUNCTION ${ARG_FUNCTION} HEADER ${ARG_HEADER})
  target_sources(${target} PRIVATE ${src})
endfunction()
