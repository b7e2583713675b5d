# Reads the resources back from built programs (windres turns them into resource
# script text) and checks that each carries the application manifest, byte for
# byte, as resource 1, and a version resource with the project's version.
#   cmake -DWINDRES=... -DPROGRAMS="a.exe;b.exe" -DMANIFEST=program.manifest
#         -DVERSION=0.75 -DVERSION_BIN=0,75,0,0 -P check_resources.cmake
file(READ ${MANIFEST} expected_manifest)
string(REPLACE "," ", " version_numbers "${VERSION_BIN}")
set(failures 0)

foreach(program ${PROGRAMS})
  get_filename_component(name ${program} NAME)
  # The x86-64 windres reads 32-bit programs as well.
  execute_process(COMMAND ${WINDRES} -i ${program} -O rc OUTPUT_VARIABLE script
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(SEND_ERROR "${name}: resources cannot be read: ${err}")
    math(EXPR failures "${failures} + 1")
    continue()
  endif()

  # The manifest: the quoted lines between BEGIN and END of "1 24".
  string(REGEX MATCH "\n1 24 [^\n]*\nBEGIN\n(.*)" tail "${script}")
  string(FIND "${tail}" "\nEND" end)
  set(manifest "")
  if(end GREATER 0)
    string(SUBSTRING "${tail}" 0 ${end} quoted)
    string(REGEX REPLACE "^\n[^\n]*\nBEGIN\n" "" quoted "${quoted}")
    string(REGEX REPLACE "(^|\n) *\"" "\\1" quoted "${quoted}")
    string(REGEX REPLACE "\"(\n|$)" "\\1" quoted "${quoted}")
    string(REPLACE "\n" "" quoted "${quoted}")
    string(REPLACE "\"\"" "\"" quoted "${quoted}")
    string(REPLACE "\\n" "\n" manifest "${quoted}")
  endif()
  if(NOT manifest STREQUAL expected_manifest)
    message(SEND_ERROR "${name}: no application manifest, or another one:\n${manifest}")
    math(EXPR failures "${failures} + 1")
  endif()

  foreach(expected "FILEVERSION ${version_numbers}" "PRODUCTVERSION ${version_numbers}"
                   "VALUE \"FileVersion\", \"${VERSION}\"" "VALUE \"ProductVersion\", \"${VERSION}\"")
    string(FIND "${script}" "${expected}" at)
    if(at LESS 0)
      message(SEND_ERROR "${name}: the version resource lacks ${expected}")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} resource checks failed")
endif()
list(LENGTH PROGRAMS count)
message(STATUS "manifest and version ${VERSION} found in ${count} programs")
