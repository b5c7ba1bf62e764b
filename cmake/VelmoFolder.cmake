# Layers that hold. Headers are included by folder ("paint/canvas.h"), but no target sees the
# source root: each target gets an include directory of its own in the build tree that holds,
# for each folder it may use, a folder of links to that folder's headers
# (build/include/velmo_render/render/render_pass.h -> <source>/render/render_pass.h). A folder's
# library exposes only its own folder that way, so a library sees the headers of what it links
# and nothing else, and an include from a higher layer does not compile. The links are per
# file, not per folder, so that no path climbs back out of the tree through a link
# ("render/../picture/ink_colour.h").
#
# A folder's sources are compiled through links too, from build/sources/<library>/<folder>/,
# which holds that folder alone: a relative include that leaves its folder
# ("../picture/ink_colour.h") finds nothing there and does not compile.

# velmo_link_files(dir folder pattern...): dir/folder mirrors the source folder, a link for
# each of its files (in subfolders too) that matches a pattern.
function(velmo_link_files dir folder)
  set(globs)
  foreach(pattern IN LISTS ARGN)
    list(APPEND globs ${VELMO_SOURCE_ROOT}/${folder}/${pattern})
  endforeach()
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${VELMO_SOURCE_ROOT}/${folder} ${globs})
  # A build tree made before the links were per file holds one link for the whole folder;
  # writing a file's link through it would put a link in place of the source file itself.
  if(IS_SYMLINK ${dir}/${folder})
    file(REMOVE ${dir}/${folder})
  endif()
  file(MAKE_DIRECTORY ${dir}/${folder})
  foreach(file IN LISTS files)
    get_filename_component(parent ${dir}/${folder}/${file} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${VELMO_SOURCE_ROOT}/${folder}/${file} ${dir}/${folder}/${file} SYMBOLIC)
  endforeach()
endfunction()

# velmo_expose(target PUBLIC|PRIVATE|INTERFACE folder...): the target, and with PUBLIC or
# INTERFACE whatever links it, may include the headers of these source folders.
function(velmo_expose target scope)
  set(dir ${CMAKE_BINARY_DIR}/include/${target})
  foreach(folder IN LISTS ARGN)
    velmo_link_files(${dir} ${folder} *.h *.hpp)
  endforeach()
  target_include_directories(${target} ${scope} ${dir})
endfunction()

# The place a folder library's source is compiled from (see above).
function(velmo_linked_source variable library folder source)
  set(${variable} ${CMAKE_BINARY_DIR}/sources/${library}/${folder}/${source} PARENT_SCOPE)
endfunction()

# velmo_source_options(library source... OPTIONS option...): compile options added to the
# named sources of the current folder's library.
function(velmo_source_options library)
  cmake_parse_arguments(ARG "" "" "OPTIONS" ${ARGN})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  foreach(source IN LISTS ARG_UNPARSED_ARGUMENTS)
    velmo_linked_source(linked ${library} ${folder} ${source})
    set_property(SOURCE ${linked} APPEND PROPERTY COMPILE_OPTIONS ${ARG_OPTIONS})
  endforeach()
endfunction()

# A library used by one layer alone whose headers lie where every compiler looks
# (/usr/include): every target sees a fence first, a stand-in for each of its headers that
# stops the build, and the owner (and what compiles the owner's sources in, through
# velmo_sees_fenced) sees the real headers before the fence.
# velmo_fence(name OWNER library ROOT folder HEADERS pattern...): the headers are the files
# under ROOT that match the patterns.
function(velmo_fence name)
  cmake_parse_arguments(ARG "" "OWNER;ROOT" "HEADERS" ${ARGN})
  set(fence ${CMAKE_BINARY_DIR}/include/fence-${name})
  set(real ${CMAKE_BINARY_DIR}/include/real-${name})
  # A pattern in a folder takes the folder's subfolders too; a plain name only that file.
  set(headers)
  foreach(pattern IN LISTS ARG_HEADERS)
    if(pattern MATCHES "/")
      file(GLOB_RECURSE found RELATIVE ${ARG_ROOT} ${ARG_ROOT}/${pattern})
    else()
      file(GLOB found RELATIVE ${ARG_ROOT} ${ARG_ROOT}/${pattern})
    endif()
    list(APPEND headers ${found})
  endforeach()
  if(NOT headers)
    message(FATAL_ERROR "no headers of ${name} under ${ARG_ROOT}")
  endif()
  get_target_property(owner_folder ${ARG_OWNER} SOURCE_DIR)
  file(RELATIVE_PATH owner_folder ${VELMO_SOURCE_ROOT} ${owner_folder})
  foreach(header IN LISTS headers)
    file(CONFIGURE OUTPUT ${fence}/${header}
         CONTENT "#error \"${header} is out of sight here: ${name} is used in ${owner_folder}/ alone\"\n")
    get_filename_component(parent ${real}/${header} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${ARG_ROOT}/${header} ${real}/${header} SYMBOLIC)
  endforeach()
  target_include_directories(velmo_paint SYSTEM INTERFACE ${fence})
  set_property(GLOBAL PROPERTY velmo_fenced_${name} ${real})
  velmo_sees_fenced(${ARG_OWNER} ${name})
endfunction()

# velmo_sees_fenced(target name...): the target sees the real headers of fenced libraries.
function(velmo_sees_fenced target)
  foreach(name IN LISTS ARGN)
    get_property(real GLOBAL PROPERTY velmo_fenced_${name})
    if(NOT real)
      message(FATAL_ERROR "${name} is not fenced (yet): velmo_fence it in its owner's folder")
    endif()
    target_include_directories(${target} SYSTEM BEFORE PRIVATE ${real})
  endforeach()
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
  velmo_link_files(${CMAKE_BINARY_DIR}/sources/${name} ${folder} *)
  set(sources)
  foreach(source IN LISTS ARG_SOURCES)
    if(IS_ABSOLUTE ${source})
      list(APPEND sources ${source})  # made in the build tree
    else()
      velmo_linked_source(linked ${name} ${folder} ${source})
      list(APPEND sources ${linked})
    endif()
  endforeach()
  add_library(${name} STATIC ${sources})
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
