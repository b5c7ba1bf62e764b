# Builds one layer probe (TARGET in BUILD_DIR) and checks the outcome: EXPECT=compile must
# build; EXPECT=fail must fail because one of HEADERS is not found, or is a fence's stand-in
# (velmo_fence), not for any other reason.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(EXPECT STREQUAL "compile")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TARGET} should compile (it includes only what its layer may use):\n"
                        "${output}")
  endif()
  return()
endif()

if(result EQUAL 0)
  message(FATAL_ERROR "${TARGET} compiled, but it includes ${HEADERS}, which its layer may not "
                      "use: the layers no longer hold")
endif()
foreach(header IN LISTS HEADERS)
  string(REGEX REPLACE "^<(.*)>$" "\\1" name "${header}")
  string(REGEX REPLACE "([][+.*?()^$|\\\\])" "\\\\\\1" pattern "${name}")
  # GCC: "fatal error: x/y.h: No such file or directory"; Clang: "'x/y.h' file not found".
  if(output MATCHES "${pattern}'?:? (No such file or directory|file not found)" OR
     output MATCHES "${pattern} is out of sight here")
    return()
  endif()
endforeach()
message(FATAL_ERROR "${TARGET} failed, but not because ${HEADERS} is out of sight:\n${output}")
