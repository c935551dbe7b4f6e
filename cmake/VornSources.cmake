# vorn_library(name DIR dir DEPS ...): a static library from every source under dir.
# Sources are found by glob with CONFIGURE_DEPENDS so that a new class file needs
# no edit here.
function(vorn_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.cpp)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC vorn_flags ${ARG_DEPS})
endfunction()
