# Reads the import tables of built programs (objdump -p) and fails when one
# imports a function that Windows 7, the oldest system the build targets,
# does not export: the loader would refuse to start the program there. Such a
# function is looked up at run time instead (GetProcAddress).
#   cmake -DOBJDUMP=... -DPROGRAMS="a.exe;b.exe" -P check_imports.cmake
cmake_policy(VERSION 3.20)
set(newer_than_windows_7
    # kernel32, Windows 8 and later
    GetSystemTimePreciseAsFileTime CreateFile2 GetOverlappedResultEx GetCurrentThreadStackLimits
    SetThreadInformation GetProcessMitigationPolicy SetProcessMitigationPolicy
    # user32, Windows 8 to 10
    GetDpiForWindow GetDpiForSystem GetSystemMetricsForDpi AdjustWindowRectExForDpi
    SystemParametersInfoForDpi SetThreadDpiAwarenessContext SetProcessDpiAwarenessContext
    GetThreadDpiAwarenessContext GetWindowDpiAwarenessContext EnableNonClientDpiScaling
    SetCoalescableTimer GetPointerType GetPointerInfo LogicalToPhysicalPointForPerMonitorDPI
    # shcore, Windows 8.1 and later
    GetDpiForMonitor SetProcessDpiAwareness GetProcessDpiAwareness GetScaleFactorForMonitor)
set(failures 0)
foreach(program ${PROGRAMS})
  get_filename_component(name ${program} NAME)
  execute_process(COMMAND ${OBJDUMP} -p ${program} OUTPUT_VARIABLE table RESULT_VARIABLE rc
                  ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(SEND_ERROR "${name}: the import table cannot be read: ${err}")
    math(EXPR failures "${failures} + 1")
    continue()
  endif()
  # Import lines read "<hint/ordinal> <hint> <name>" after a "DLL Name:" line,
  # for the ordinary and the delay-loaded imports alike.
  string(REGEX MATCHALL "\n[\t ]+[0-9a-fA-F]+[\t ]+[0-9]+[\t ]+[A-Za-z_][A-Za-z0-9_@]*" lines
               "${table}")
  set(imported "")
  foreach(line ${lines})
    string(REGEX REPLACE ".*[\t ]([A-Za-z_][A-Za-z0-9_@]*)$" "\\1" function "${line}")
    list(APPEND imported ${function})
  endforeach()
  list(LENGTH imported count)
  if(count EQUAL 0)
    message(SEND_ERROR "${name}: no imports read: the table's format is not understood")
    math(EXPR failures "${failures} + 1")
  endif()
  foreach(function ${newer_than_windows_7})
    if(function IN_LIST imported)
      message(SEND_ERROR "${name} imports ${function}, which Windows 7 lacks")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} import fault(s)")
endif()
