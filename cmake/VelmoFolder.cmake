# Layers that hold. Headers are included by folder ("paint/canvas.h"), but no target sees the
# source root: each target gets an include directory of its own in the build tree that holds a
# symlink per folder it may use (build/include/velmo_render/render -> <source>/render). A
# folder's library exposes only its own folder that way, so a library sees the headers of what
# it links and nothing else, and an include from a higher layer does not compile.

# velmo_expose(target PUBLIC|PRIVATE|INTERFACE folder...): the target, and with PUBLIC or
# INTERFACE whatever links it, may include the headers of these source folders.
function(velmo_expose target scope)
  set(dir ${CMAKE_BINARY_DIR}/include/${target})
  file(MAKE_DIRECTORY ${dir})
  foreach(folder IN LISTS ARGN)
    file(CREATE_LINK ${VELMO_SOURCE_ROOT}/${folder} ${dir}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${dir})
endfunction()

# Every source of the current folder is in its list (or named as built elsewhere), and no
# *.cmake fragment of the earlier layout is left: a source merged in but listed nowhere would
# otherwise drop out of the build without a word. Another system's back-end files
# (*_posix.cpp, *_windows.cpp) are listed in the same place under ${VELMO_SYSTEM}.
function(velmo_check_listed listed)
  file(GLOB present CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cmake)
  file(RELATIVE_PATH folder ${VELMO_SOURCE_ROOT} ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(file IN LISTS present)
    string(REGEX REPLACE "_(posix|windows)\\.cpp$" "_${VELMO_SYSTEM}.cpp" ours ${file})
    if(NOT file IN_LIST listed AND NOT ours IN_LIST listed)
      message(FATAL_ERROR "${folder}/${file} is in no list of ${folder}/CMakeLists.txt: add it "
                          "(a *.cmake fragment's sources go into the list, the fragment goes)")
    endif()
  endforeach()
endfunction()

# velmo_folder_library(name SOURCES ... [PUBLIC libs...] [PRIVATE libs...] [ELSEWHERE files...]):
# the static library of the current folder. PUBLIC are the libraries whose headers the folder's
# own headers include; PRIVATE those only its sources use; ELSEWHERE the folder's sources that
# other targets build (a program's main).
function(velmo_folder_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC;PRIVATE;ELSEWHERE" ${ARGN})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  add_library(${name} STATIC ${ARG_SOURCES})
  velmo_expose(${name} PUBLIC ${folder})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  velmo_check_listed("${ARG_SOURCES};${ARG_ELSEWHERE}")
endfunction()

# The tests' and benchmarks' own helpers (tests/<folder>/*.h, tools/bmp_writer.*): a test
# program sees them beside the libraries it links.
add_library(velmo_test_support INTERFACE)
velmo_expose(velmo_test_support INTERFACE tests tools)
# GCC 12 at -O3 takes libstdc++'s own string concatenation ("a" + std::string) for an
# overlapping copy (-Wrestrict, a known false warning of that compiler) in many tests; the
# programs avoid the form, the tests and benchmarks are spared the warning in a release build.
target_compile_options(velmo_test_support INTERFACE
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<CONFIG:Release>>:-Wno-restrict>)

# velmo_folder_tests(name SOURCES ... [POSIX_ONLY ...] LIBS ...): the test program of one
# tests/<folder>/, every test labelled "core" so that the sanitizer build can run just those.
# POSIX_ONLY sources test what only a POSIX system has and are left out of the Windows build.
function(velmo_folder_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;POSIX_ONLY;LIBS" ${ARGN})
  if(WIN32)
    add_executable(${name} ${ARG_SOURCES})
  else()
    add_executable(${name} ${ARG_SOURCES} ${ARG_POSIX_ONLY})
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} velmo_test_support GTest::gtest_main
                                        GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    VELMO_FIXTURES_DIR="${VELMO_SOURCE_ROOT}/tests/fixtures"
    VELMO_SOURCE_ROOT="${VELMO_SOURCE_ROOT}")
  # A test that hangs (a FIFO waited on) fails instead of stopping the run.
  gtest_discover_tests(${name} PROPERTIES LABELS core TIMEOUT 300 DISCOVERY_TIMEOUT 60)
  velmo_check_listed("${ARG_SOURCES};${ARG_POSIX_ONLY}")
endfunction()
