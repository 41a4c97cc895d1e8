# Installs the library component into a scratch prefix, checks what it holds, builds the consumer
# against it by CMake and by pkg-config, and runs both. With SOURCE_DIR set, the library is first
# built from the sources alone (ZORVAN_LIBRARY_ONLY, shared libraries) rather than taken from
# ZORVAN_BUILD_DIR.
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    string(REPLACE ";" " " shown "${ARGN}")
    message(FATAL_ERROR "failed (${rc}): ${shown}")
  endif()
endfunction()

set(library_dir ${ZORVAN_BUILD_DIR})
if(SOURCE_DIR)
  set(library_dir ${WORK_DIR}/library)
  run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${library_dir} -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
      -DCMAKE_BUILD_TYPE=Release -DZORVAN_LIBRARY_ONLY=ON -DBUILD_SHARED_LIBS=ON)
  run(${CMAKE_COMMAND} --build ${library_dir} --parallel 4)
endif()
run(${CMAKE_COMMAND} --install ${library_dir} --prefix ${prefix} --component library)

# The library alone: no programs or desktop files, and only the public headers, all under zorvan/
# (the engine's own under zorvan/internal/, none of its detail headers).
if(EXISTS ${prefix}/bin OR EXISTS ${prefix}/share/applications)
  message(FATAL_ERROR "the library component installed programs or desktop files")
endif()
file(GLOB top RELATIVE ${prefix}/include ${prefix}/include/*)
if(NOT top STREQUAL "zorvan")
  message(FATAL_ERROR "expected include/zorvan alone, found: ${top}")
endif()
file(GLOB_RECURSE headers RELATIVE ${prefix}/include/zorvan ${prefix}/include/zorvan/*)
foreach(header ${headers})
  if(NOT header MATCHES "^(decimal\\.h|engine\\.h|internal/(platform|integer|float)/[a-z_]+\\.h)$" OR
     header MATCHES "_detail\\.h$")
    message(FATAL_ERROR "installed header that is not public or needed by one: ${header}")
  endif()
endforeach()
if(SOURCE_DIR)
  file(GLOB sonames ${prefix}/*/libzorvan_decimal.so.2 ${prefix}/*/*/libzorvan_decimal.so.2)
  if(NOT sonames)
    message(FATAL_ERROR "no versioned shared library libzorvan_decimal.so.2 installed")
  endif()
endif()

set(extra)
if(SANITIZE)
  set(extra -DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined)
endif()
run(${CMAKE_COMMAND} -S ${CONSUMER_SOURCE_DIR} -B ${WORK_DIR}/build -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    -DCMAKE_PREFIX_PATH=${prefix} ${extra})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
run(${WORK_DIR}/build/consumer)

# The same program by a plain compiler command with the flags pkg-config gives for zorvan.pc alone
# (the C++ standard among them).
find_program(PKG_CONFIG_EXECUTABLE NAMES pkg-config pkgconf REQUIRED)
file(GLOB pc_files ${prefix}/*/pkgconfig/zorvan.pc ${prefix}/*/*/pkgconfig/zorvan.pc)
list(LENGTH pc_files pc_count)
if(NOT pc_count EQUAL 1)
  message(FATAL_ERROR "expected one installed zorvan.pc, found: ${pc_files}")
endif()
get_filename_component(pc_dir ${pc_files} DIRECTORY)
set(ENV{PKG_CONFIG_PATH} ${pc_dir})
execute_process(COMMAND ${PKG_CONFIG_EXECUTABLE} --cflags --libs zorvan
                OUTPUT_VARIABLE pc_flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "pkg-config failed: ${rc}")
endif()
separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
set(sanitize_flags)
if(SANITIZE)
  set(sanitize_flags -fsanitize=address,undefined)
endif()
run(${CXX_COMPILER} ${sanitize_flags} ${CONSUMER_SOURCE_DIR}/main.cpp ${pc_flags} -o ${WORK_DIR}/consumer-pkg-config)
get_filename_component(lib_dir ${pc_dir} DIRECTORY)
run(${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${lib_dir} ${WORK_DIR}/consumer-pkg-config)
