# The release version of this source tree, in one place: the release archives
# are named by it and "vorpent --version" prints it.
#
#   git describe --tags --abbrev=8 without a leading v: v3.3.0 gives 3.3.0,
#   and 3.3.0-4-g1a2b3c4d four commits later; before the first tag
#   r<commits>-g<hash>; -dirty behind either when the tree has changes that
#   are not committed (new files not ignored count too); "unknown" outside git
#   (an unpacked source tarball).
#
# Usage:
#   cmake -P cmake/version.cmake
#       prints the version.
#   cmake -DVERSION_FILE=<file> [-DVORPENT_VERSION=<text>] -P cmake/version.cmake
#       writes the engine's source file that holds it (the build does this at
#       every build), or VORPENT_VERSION when given (tools/release.sh gives the
#       version it names the archives by); the file is left untouched when
#       its text would not change, so a new commit recompiles that file alone.

get_filename_component(root "${CMAKE_CURRENT_LIST_DIR}/.." REALPATH)

# The tree's own git, not that of a folder around an unpacked tarball.
function(git_of_tree out)
  set(${out} "" PARENT_SCOPE)
  find_program(GIT_PROGRAM git)
  if(NOT GIT_PROGRAM)
    return()
  endif()
  execute_process(COMMAND "${GIT_PROGRAM}" -C "${root}" rev-parse --show-toplevel
                  RESULT_VARIABLE status OUTPUT_VARIABLE top ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0)
    return()
  endif()
  get_filename_component(top "${top}" REALPATH)
  if(top STREQUAL root)
    set(${out} "${GIT_PROGRAM}" PARENT_SCOPE)
  endif()
endfunction()

function(tree_version out)
  git_of_tree(git)
  if(NOT git)
    set(${out} unknown PARENT_SCOPE)
    return()
  endif()
  # --no-optional-locks: a build must not take the index's lock from a git
  # command running beside it.
  set(run "${git}" --no-optional-locks -C "${root}")
  execute_process(COMMAND ${run} describe --tags --abbrev=8
                  RESULT_VARIABLE status OUTPUT_VARIABLE version ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(status EQUAL 0)
    string(REGEX REPLACE "^v" "" version "${version}")
  else()
    execute_process(COMMAND ${run} rev-list --count HEAD OUTPUT_VARIABLE commits OUTPUT_STRIP_TRAILING_WHITESPACE)
    execute_process(COMMAND ${run} rev-parse --short=8 HEAD OUTPUT_VARIABLE hash OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(version "r${commits}-g${hash}")
  endif()
  execute_process(COMMAND ${run} status --porcelain --untracked-files=normal
                  OUTPUT_VARIABLE changes OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT changes STREQUAL "")
    string(APPEND version -dirty)
  endif()
  set(${out} "${version}" PARENT_SCOPE)
endfunction()

if(DEFINED VORPENT_VERSION AND NOT VORPENT_VERSION STREQUAL "")
  set(version "${VORPENT_VERSION}")
else()
  tree_version(version)
endif()

if(NOT DEFINED VERSION_FILE)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${version}")
  return()
endif()

string(REPLACE "\\" "\\\\" quoted "${version}")
string(REPLACE "\"" "\\\"" quoted "${quoted}")
set(text "// Written by cmake/version.cmake at every build.
#include \"frontend/frontend.h\"

namespace vorpent {

const char* const RELEASE_VERSION = \"${quoted}\";

}  // namespace vorpent
")
if(EXISTS "${VERSION_FILE}")
  file(READ "${VERSION_FILE}" old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE "${VERSION_FILE}" "${text}")
