# The reference page of the public headers: target `docs` (not built by default) when Doxygen is
# installed, and a test that runs it and fails on any Doxygen warning.
find_package(Doxygen QUIET)
find_package(Python3 QUIET COMPONENTS Interpreter)
if(NOT DOXYGEN_FOUND OR NOT Python3_Interpreter_FOUND)
  message(STATUS "Doxygen not found: no `docs` target (install doxygen)")
  return()
endif()
set(ZORVAN_DOCS_OUTPUT ${CMAKE_BINARY_DIR}/docs/reference)
set(ZORVAN_DOCS_HEADERS
    decimal/include/zorvan/decimal.h decimal/include/zorvan/engine.h float/zorvan.h float/engine.h float/constants.h float/messages.h
    platform/message_box.h platform/regional.h platform/str_to_int.h docs/reference/mainpage.dox)
set(ZORVAN_DOCS_INPUT)
foreach(header ${ZORVAN_DOCS_HEADERS})
  string(APPEND ZORVAN_DOCS_INPUT " ${PROJECT_SOURCE_DIR}/${header}")
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/docs/reference/Doxyfile.in ${ZORVAN_DOCS_OUTPUT}/Doxyfile @ONLY)
add_custom_target(docs
  COMMAND ${CMAKE_COMMAND} -DDOXYGEN=${DOXYGEN_EXECUTABLE} -DDOXYFILE=${ZORVAN_DOCS_OUTPUT}/Doxyfile
          -DLOG=${ZORVAN_DOCS_OUTPUT}/warnings.log -P ${PROJECT_SOURCE_DIR}/cmake/run_doxygen.cmake
  WORKING_DIRECTORY ${ZORVAN_DOCS_OUTPUT}
  COMMENT "Reference page: ${ZORVAN_DOCS_OUTPUT}/html/index.html"
  VERBATIM)
if(ZORVAN_BUILD_TESTS)
  add_test(NAME docs.reference
           COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target docs)
  set_tests_properties(docs.reference PROPERTIES TIMEOUT 300)
endif()
