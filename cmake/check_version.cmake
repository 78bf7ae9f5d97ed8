# Run by ctest: `pomvane --version` prints exactly "Pomvane <project version>" and `--help` one
# line per option, both with exit status 0. Without a display, so neither may start Qt first.
foreach(option --version --help)
  execute_process(COMMAND ${PROGRAM} ${option} RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE err TIMEOUT 20)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "pomvane ${option} ended with ${status}: ${out}${err}")
  endif()
  set(output_${option} "${out}")
endforeach()
if(NOT output_--version STREQUAL "Pomvane ${VERSION}\n")
  message(FATAL_ERROR "pomvane --version printed '${output_--version}', not 'Pomvane ${VERSION}'")
endif()
foreach(option --help --version)
  if(NOT output_--help MATCHES "\n  ${option} ")
    message(FATAL_ERROR "pomvane --help has no line for ${option}:\n${output_--help}")
  endif()
endforeach()
message(STATUS "pomvane --version: ${output_--version}")
