# zorvan_add_layer(name dir deps...): a static library from every .cpp of one source folder.
function(zorvan_add_layer name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(zorvan_${name} STATIC ${sources})
  add_library(Zorvan::${name} ALIAS zorvan_${name})
  set_target_properties(zorvan_${name} PROPERTIES EXPORT_NAME ${name} POSITION_INDEPENDENT_CODE ON)
  target_include_directories(zorvan_${name} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/zorvan>)
  target_compile_features(zorvan_${name} PUBLIC cxx_std_20)
  if(ARGN)
    target_link_libraries(zorvan_${name} PUBLIC ${ARGN})
  endif()
endfunction()
