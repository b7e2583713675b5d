# Makes the release archive of a build into a scratch folder and checks that it
# holds exactly the expected files, in a folder named after the archive. With
# UNPACK_TO, the archive is then unpacked there (anything there before removed),
# for first_start_check.
#   cmake -DBUILD_DIR=<build> -DARCHIVE=Wingbar-<version>-<arch> [-DUNPACK_TO=<folder>]
#         -P check_archive.cmake
set(scratch ${BUILD_DIR}/archive-check)
file(REMOVE_RECURSE ${scratch})
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} -G ZIP -B ${scratch}
                WORKING_DIRECTORY ${BUILD_DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the archive could not be made:\n${out}")
endif()
set(zip ${scratch}/${ARCHIVE}.zip)
if(NOT EXISTS ${zip})
  message(FATAL_ERROR "no ${ARCHIVE}.zip was made:\n${out}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${zip} OUTPUT_VARIABLE listing
                RESULT_VARIABLE rc)
string(REGEX REPLACE "\n$" "" listing "${listing}")
string(REPLACE "\n" ";" entries "${listing}")
list(SORT entries)
set(expected ${ARCHIVE}/Peekpad.exe ${ARCHIVE}/README.txt ${ARCHIVE}/Wingbar.exe)
if(NOT rc EQUAL 0 OR NOT entries STREQUAL expected)
  message(FATAL_ERROR "${ARCHIVE}.zip holds\n  ${listing}\nexpected\n  ${expected}")
endif()
if(UNPACK_TO)
  file(REMOVE_RECURSE ${UNPACK_TO})
  file(MAKE_DIRECTORY ${UNPACK_TO})
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${zip} WORKING_DIRECTORY ${UNPACK_TO}
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARCHIVE}.zip could not be unpacked into ${UNPACK_TO}")
  endif()
endif()
file(REMOVE_RECURSE ${scratch})
message(STATUS "${ARCHIVE}.zip holds exactly: ${expected}")
