# One static library per source folder: every .cpp/.h in the folder belongs to it, so adding a
# file needs no edit here.
function(tessaryn_add_library name)
    cmake_parse_arguments(ARG "" "" "DIRS;LIBS" ${ARGN})
    set(sources "")
    foreach(dir IN LISTS ARG_DIRS)
        file(GLOB found CONFIGURE_DEPENDS
             "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h")
        list(APPEND sources ${found})
    endforeach()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    tessaryn_define_resource_dir("${sources}")
endfunction()

# Only the files that name the resource folder get its path, so every other file compiles the
# same in any checkout and a compiler cache can share it between them.
function(tessaryn_define_resource_dir sources)
    foreach(source IN LISTS sources)
        file(STRINGS "${source}" uses REGEX "TESSARYN_(TEST_)?RESOURCE_DIR" LIMIT_COUNT 1)
        if(uses)
            set_property(SOURCE "${source}" APPEND PROPERTY COMPILE_DEFINITIONS
                TESSARYN_RESOURCE_DIR="${TESSARYN_RESOURCE_DIR}"
                TESSARYN_TEST_RESOURCE_DIR="${TESSARYN_RESOURCE_DIR}")
        endif()
    endforeach()
endfunction()

# One GoogleTest executable per test folder, registered with CTest. Its cases carry the
# program's name as their label, so a run can pick whole programs (ctest -L).
function(tessaryn_add_test name)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS
         "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE tessaryn_test_support ${ARG_LIBS})
    tessaryn_define_resource_dir("${sources}")
    if(TESSARYN_TEST_EACH_CASE)
        gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
            PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${name})
    else()
        # A program run whole runs its cases in a new order each time (the seed is printed), so
        # a case that passes only after another, or leaves state behind, is found.
        add_test(NAME ${name} COMMAND ${name} --gtest_shuffle)
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                             LABELS ${name})
    endif()
endfunction()
