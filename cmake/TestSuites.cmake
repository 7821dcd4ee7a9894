# Run by CTest when it reads the test list (see tarvik_add_test): one CTest entry per test suite
# of a test program, named "<folder>/<suite>", which runs the suite's tests in one process; with
# each_test one entry per test, "<folder>/<suite>.<test>".
# Expects exe (the test program), folder (its tests/ folder), label and each_test.
#
# One process per suite instead of one per test: a test program's start (loading Qt, the
# QApplication, the first connection, which parses the whole schema) costs more than most tests,
# and on PostgreSQL every process also opens its own server connections.
if(NOT EXISTS "${exe}")
    add_test("${folder}/NOT_BUILT" "${exe}")
    return()
endif()
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND "${exe}" --gtest_list_tests
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
    # A program that cannot even list its tests shows up as one failing entry.
    add_test("${folder}/LISTING_FAILED" "${exe}" --gtest_list_tests)
    return()
endif()

# CTest starts the costliest entries first: a suite costs the number of its tests, a test of
# its own as much as a large suite.
function(add_entry name filter cost)
    add_test("${folder}/${name}" "${exe}" "--gtest_filter=${filter}")
    set_tests_properties("${folder}/${name}" PROPERTIES LABELS "${label}" COST ${cost}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suite "")
set(count 0)
macro(add_suite)
    if(NOT each_test AND NOT suite STREQUAL "" AND count GREATER 0)
        add_entry("${suite}" "${suite}.*" ${count})
    endif()
endmacro()
foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ #]*)\\.( .*)?$")
        add_suite()
        set(suite "${CMAKE_MATCH_1}")
        set(count 0)
    elseif(line MATCHES "^  ([^ #]+)")
        math(EXPR count "${count} + 1")
        if(each_test)
            add_entry("${suite}.${CMAKE_MATCH_1}" "${suite}.${CMAKE_MATCH_1}" 50)
        endif()
    endif()
endforeach()
add_suite()
