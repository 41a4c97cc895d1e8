# zorvan_add_layer(name deps...): a library from every .cpp of one source folder, static unless
# BUILD_SHARED_LIBS is on. zorvan_library_properties(target name) gives it what every layer has.
function(zorvan_library_properties target name)
  add_library(Zorvan::${name} ALIAS ${target})
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name} POSITION_INDEPENDENT_CODE ON
                        VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
  target_compile_features(${target} PUBLIC cxx_std_20)
  # A shared layer finds the layers it needs beside itself, wherever the prefix is moved.
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
endfunction()

function(zorvan_add_layer name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(zorvan_${name} ${sources})
  zorvan_library_properties(zorvan_${name} ${name})
  # Installed, the engine's headers are reached through <zorvan/engine.h> and <zorvan/decimal.h>.
  target_include_directories(zorvan_${name} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  if(ARGN)
    target_link_libraries(zorvan_${name} PUBLIC ${ARGN})
  endif()
endfunction()
