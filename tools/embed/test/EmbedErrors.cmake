# Runs vorn-embed on faulty lists; each must fail and name its fault.
# Arguments: EMBED (the tool), WORK (a scratch folder), FIXTURE (test files).

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(expect_failure label list_text group expected)
  file(WRITE ${WORK}/${label}.txt "${list_text}")
  execute_process(COMMAND ${EMBED} ${WORK}/${label}.txt ${FIXTURE} ${group} ${WORK}/${label}.cpp ns::table
    RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(rc EQUAL 0)
    message(FATAL_ERROR "${label}: vorn-embed succeeded")
  endif()
  string(FIND "${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${label}: expected \"${expected}\" in: ${err}")
  endif()
  if(EXISTS ${WORK}/${label}.cpp)
    message(FATAL_ERROR "${label}: a failed run left an output file")
  endif()
endfunction()

expect_failure(missing_file "[g]\nname hello.txt\nlost_one no/such.ogg\n" g
  "missing resource file ${FIXTURE}/no/such.ogg (\"lost_one\"")
expect_failure(duplicate "[g]\nsame hello.txt\nsame empty.bin\n" g "resource \"same\" is listed twice")
expect_failure(no_group "[g]\na hello.txt\n" other "no group [other]")
expect_failure(before_group "a hello.txt\n[g]\n" g "comes before any [group] line")
expect_failure(outside "[g]\na ../fixture/hello.txt\n" g "must be a path under the asset folder")
expect_failure(bad_line "[g]\na hello.txt extra\n" g "expected \"<resource name> <file>\"")
execute_process(COMMAND ${EMBED} ${WORK}/no_list.txt ${FIXTURE} g ${WORK}/x.cpp ns::table
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "cannot read the resource list")
  message(FATAL_ERROR "no_list: expected a failure naming the list, got ${rc}: ${err}")
endif()

# The same input gives the same output.
file(WRITE ${WORK}/ok.txt "[g]\nb hello.txt\na empty.bin\n")
foreach(n 1 2)
  execute_process(COMMAND ${EMBED} ${WORK}/ok.txt ${FIXTURE} g ${WORK}/ok${n}.cpp ns::table RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "ok: vorn-embed failed")
  endif()
endforeach()
file(SHA256 ${WORK}/ok1.cpp h1)
file(SHA256 ${WORK}/ok2.cpp h2)
if(NOT h1 STREQUAL h2)
  message(FATAL_ERROR "two runs on the same input differ")
endif()
