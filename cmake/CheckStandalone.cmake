# Checks a Windows program file: a GUI program, so that starting it opens
# no console window, and one that needs no DLL of the compiler's runtime
# or of zlib.
#   cmake -DOBJDUMP=<objdump> -DPROGRAM=<file.exe> -P CheckStandalone.cmake
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} cannot read ${PROGRAM}")
endif()
if(NOT headers MATCHES "Subsystem[ \t]+00000002")
  message(FATAL_ERROR "${PROGRAM} is not a GUI program: starting it would open a console")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
foreach(import IN LISTS imports)
  if(import MATCHES "lib(stdc|gcc|winpthread)|zlib")
    message(FATAL_ERROR "${PROGRAM} needs a runtime DLL: ${import}")
  endif()
endforeach()
message(STATUS "${PROGRAM}: GUI subsystem, imports ${imports}")
