# "vorpent --version" names the release the tree is at now, by the rule the
# archives are named by (cmake/version.cmake): the build rewrote it since
# the last commit or change.
#   cmake -DENGINE=<vorpent> -P tests/version_test.cmake
execute_process(COMMAND "${ENGINE}" --version OUTPUT_VARIABLE said RESULT_VARIABLE status)
execute_process(COMMAND "${CMAKE_COMMAND}" -P "${CMAKE_CURRENT_LIST_DIR}/../cmake/version.cmake"
                OUTPUT_VARIABLE tree OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX MATCH "^Vorpent ([^\n]*)\n" first "${said}")
if(NOT status EQUAL 0 OR NOT CMAKE_MATCH_1 STREQUAL tree)
  message(FATAL_ERROR "vorpent --version says '${CMAKE_MATCH_1}' (status ${status}), the tree is at '${tree}': build again")
endif()
message(STATUS "version ${tree}")
