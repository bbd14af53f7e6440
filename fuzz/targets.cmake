# The fuzz targets, each with its sources and libraries: built with libFuzzer
# in the fuzz tree (fuzz/CMakeLists.txt), and in the test trees as replay
# programs that feed the kept findings (fuzz/regressions/TARGET) through the
# same entry point.
set(fuzz_dir ${CMAKE_SOURCE_DIR}/fuzz)
set(fuzz_support ${CMAKE_SOURCE_DIR}/tests/support)
set(cobble_fuzz_targets package_reader_fuzz previous_log_fuzz registry_block_fuzz pe_version_fuzz)

set(package_reader_fuzz_sources ${fuzz_dir}/package_reader_fuzz.cpp ${fuzz_support}/memory_files.cpp)
set(package_reader_fuzz_libs cobble_package)
# The previous installation's log, as the next installation and the
# uninstaller read it.
set(previous_log_fuzz_sources ${fuzz_dir}/previous_log_fuzz.cpp ${fuzz_support}/memory_files.cpp)
set(previous_log_fuzz_libs cobble_engine cobble_uninstall)
set(registry_block_fuzz_sources ${fuzz_dir}/registry_block_fuzz.cpp)
set(registry_block_fuzz_libs cobble_engine)
# vpack's reader of a program's version resource.
set(pe_version_fuzz_sources ${fuzz_dir}/pe_version_fuzz.cpp ${CMAKE_SOURCE_DIR}/tools/vpack/pe_version.cpp)
set(pe_version_fuzz_libs cobble_package)

# Adds the executable `name` for fuzz target `target`, with extra sources.
function(cobble_fuzz_executable name target)
  add_executable(${name} ${${target}_sources} ${ARGN})
  target_link_libraries(${name} PRIVATE ${${target}_libs})
endfunction()
