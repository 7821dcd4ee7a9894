# Common settings for every target of the project.

# The linker: lld when installed (scripts/packages.txt lists it), else the system's. The
# test programs and benchmarks each link the whole program's libraries: lld takes about a
# quarter of GNU ld's processor time (test_core of the CI build 0.9 s instead of 3.3 s).
# -DTARVIK_LINKER=bfd (or gold, lld, mold) chooses one, -DTARVIK_LINKER=default leaves the
# compiler's.
set(TARVIK_LINKER "" CACHE STRING "Linker for -fuse-ld (empty: lld when installed)")
if(TARVIK_LINKER STREQUAL "")
    include(CheckLinkerFlag)
    check_linker_flag(CXX "-fuse-ld=lld" TARVIK_HAVE_LLD)
    if(TARVIK_HAVE_LLD)
        set(TARVIK_LINKER lld CACHE STRING "Linker for -fuse-ld (empty: lld when installed)" FORCE)
    endif()
endif()
if(TARVIK_LINKER AND NOT TARVIK_LINKER STREQUAL "default")
    add_link_options(-fuse-ld=${TARVIK_LINKER})
endif()

# Qt's test library defines the test program's source and build folders (for QFINDTESTDATA,
# which the tests do not use) on every source that links it: absolute paths on the compiler's
# command line, which are part of the compiler cache's key (its base folder makes only the paths
# of -I and the like relative), so that no other checkout, no fresh clone of CI, found the test
# sources or their precompiled header in the cache. They are taken off.
if(TARGET Qt6::Test)
    get_target_property(definitions Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
    list(FILTER definitions EXCLUDE REGEX "^QT_TESTCASE_(BUILD|SOURCE)DIR=")
    set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS "${definitions}")
endif()

function(tarvik_target_settings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
        # GCC 12 reports moved-from std::optional<QString> as "maybe uninitialized" at -O3.
        -Wno-maybe-uninitialized)
    if(TARVIK_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    target_compile_definitions(${target} PRIVATE
        QT_NO_FOREACH
        QT_NO_KEYWORDS
        QT_DISABLE_DEPRECATED_BEFORE=0x060400
        QT_USE_QSTRINGBUILDER)
endfunction()

# tarvik_precompile(<target> <Core|Widgets|Tests>)
# The standard and Qt headers every source of the target includes (cmake/pch/), compiled once
# per kind: the first target of a kind compiles them, the later ones reuse its header. One per
# target would be 28 headers of some 170 MB in each build, which crowd the objects out of the
# compiler cache. Off with -DTARVIK_PCH=OFF.
function(tarvik_precompile target kind)
    if(TARVIK_PCH)
        get_property(owner GLOBAL PROPERTY TARVIK_PCH_OWNER_${kind})
        if(owner)
            target_precompile_headers(${target} REUSE_FROM ${owner})
        else()
            target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/${kind}.h)
            set_property(GLOBAL PROPERTY TARVIK_PCH_OWNER_${kind} ${target})
        endif()
        # ccache caches sources compiled with a precompiled header only with this option.
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            target_compile_options(${target} PRIVATE -fpch-preprocess)
        endif()
    endif()
endfunction()

# tarvik_add_library(<folder> [DEPS <targets>...])
# One static library per folder of src/ (called from src/): every .cpp/.h below the folder, except the
# schema/ and data/ files, which go into the tarvik_schema resource library.
function(tarvik_add_library folder)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
    set(target tarvik_${folder})
    if(NOT sources)
        # A subsystem without code yet: nothing to compile, its dependencies pass through.
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${target} INTERFACE ${ARG_DEPS})
        return()
    endif()
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    tarvik_target_settings(${target})
    if(folder STREQUAL "core" OR folder STREQUAL "db")
        tarvik_precompile(${target} Core)
    else()
        tarvik_precompile(${target} Widgets)
    endif()
endfunction()

# tarvik_add_test(<folder> [EACH_TEST] [LABELS <labels>...] [DEPS <targets>...])
# One test program per folder of tests/ (called from tests/), run by CTest; the label "db" marks programs
# that also run against PostgreSQL. CTest runs each test suite of the program in one process;
# EACH_TEST gives every test an entry of its own instead (for programs whose tests each take as
# long as a whole suite of others), started before the suites.
function(tarvik_add_test folder)
    cmake_parse_arguments(ARG "EACH_TEST" "" "LABELS;DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
    set(target test_${folder})
    if(NOT sources)
        return() # no tests in this folder yet
    endif()
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE tarvik_testsupport ${ARG_DEPS})
    tarvik_target_settings(${target})
    tarvik_precompile(${target} Tests)
    # One label only: a list here would be split into separate properties.
    set(label ${folder})
    if(ARG_LABELS)
        set(label ${ARG_LABELS})
    endif()
    # The entries are made when CTest reads the test list, from the program's own listing (one
    # per test suite, see cmake/TestSuites.cmake), so that a rebuilt program needs no new
    # configure.
    set(entries "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
    file(GENERATE OUTPUT "${entries}" CONTENT
        "set(exe [[$<TARGET_FILE:${target}>]])\nset(folder [[${folder}]])\nset(label [[${label}]])\nset(each_test ${ARG_EACH_TEST})\ninclude([[${PROJECT_SOURCE_DIR}/cmake/TestSuites.cmake]])\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${entries}")
endfunction()
