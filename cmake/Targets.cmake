# The kinds of target in this tree. Each takes a name, its sources, and after LINK what it links.

set(BUNDLE_DIRECTORY ${PROJECT_BINARY_DIR}/lib/patchhost)

# A room of the code: a static library.
function(add_room name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" LINK)
    add_library(${name} STATIC ${ARG_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PUBLIC ${ARG_LINK})
endfunction()

# A shared object that exports its entry point and nothing else. One marked TEST_ONLY is neither found by
# patchhost nor installed.
function(add_bundle name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG TEST_ONLY "" LINK)
    add_library(${name} MODULE ${ARG_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE host_api ${ARG_LINK})
    target_link_options(${name} PRIVATE LINKER:--version-script=${PROJECT_SOURCE_DIR}/cmake/bundle.map)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU") # Clang leaves its sanitizers' symbols to the executable.
        target_link_options(${name} PRIVATE LINKER:--no-undefined)
    endif()
    set_target_properties(${name} PROPERTIES PREFIX "" INSTALL_RPATH "$ORIGIN/..")
    if(ARG_TEST_ONLY)
        set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib/test-bundles)
    else()
        set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${BUNDLE_DIRECTORY})
        set_property(GLOBAL APPEND PROPERTY DELIVERABLES ${name})
        install(TARGETS ${name} LIBRARY DESTINATION lib/patchhost)
    endif()
endfunction()

# A GoogleTest program. BUNDLES names the bundles that it loads at run time.
function(add_tests name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "LINK;BUNDLES")
    add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE GTest::gmock_main ${ARG_LINK})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin/tests)
    if(ARG_BUNDLES)
        add_dependencies(${name} ${ARG_BUNDLES})
    endif()
    gtest_discover_tests(${name} TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()

# A Google Benchmark program that prints its targets. BUNDLES as above.
function(add_benchmarks name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "LINK;BUNDLES")
    add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE benchmark_support ${ARG_LINK})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin/benchmarks)
    if(ARG_BUNDLES)
        add_dependencies(${name} ${ARG_BUNDLES})
    endif()
endfunction()
