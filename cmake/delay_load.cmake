# Delay-loaded system libraries: the import of a function listed in
# cmake/delayload/<library>.def is resolved on its first call rather than at
# process start. A function missing from the list still links, through the
# ordinary import library after it, and then loads its library at start again.
#
#   delay_load_libraries(<target> <library>...)
# links the delay-import libraries and the runtime's delay-load helper to
# <target>; link it where nothing that calls the functions comes after it (the
# lowest layer), so that no earlier ordinary import library resolves them.
#
# 32-bit builds import the libraries at start instead: the x86 delay-import
# libraries that dlltool 2.40 makes leave their address slots empty in the
# linked program, so the first call of such a function jumps to address 0.
function(delay_load_libraries target)
  if(NOT CMAKE_SIZEOF_VOID_P EQUAL 8)
    return()
  endif()
  string(REGEX REPLACE "-g\\+\\+.*$" "-dlltool" dlltool "${CMAKE_CXX_COMPILER}")
  set(out_dir ${CMAKE_BINARY_DIR}/delayload)
  file(MAKE_DIRECTORY ${out_dir})
  foreach(library ${ARGN})
    set(def_in ${PROJECT_SOURCE_DIR}/cmake/delayload/${library}.def)
    set(def ${out_dir}/${library}.def)
    set(archive ${out_dir}/lib${library}_delay.a)
    file(READ ${def_in} text)
    string(REGEX REPLACE "@[0-9]+" "" text "${text}") # 64-bit names are undecorated
    file(WRITE ${def} "${text}")
    execute_process(COMMAND ${dlltool} --input-def ${def} --output-delaylib ${archive}
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "${dlltool} could not make ${archive}")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${def_in})
    target_link_libraries(${target} PUBLIC ${archive})
  endforeach()
  target_link_libraries(${target} PUBLIC delayimp)
endfunction()
