# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the posix thread model: the win32
# one has no std::mutex). VELMO_WINDOWS_PREFIX names the folders of the static third-party
# libraries and Qt that scripts/windows builds (separated by ":"); only they and the MinGW root
# are searched.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw}-windres)
set(CMAKE_AR ${mingw}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${mingw}-gcc-ranlib-posix CACHE FILEPATH "")

# Kept in the cache, so that CMake run again by the build finds the same folders.
if(DEFINED ENV{VELMO_WINDOWS_PREFIX})
  set(VELMO_WINDOWS_PREFIX "$ENV{VELMO_WINDOWS_PREFIX}" CACHE INTERNAL "")
endif()
string(REPLACE ":" ";" prefixes "${VELMO_WINDOWS_PREFIX}")
set(CMAKE_FIND_ROOT_PATH /usr/${mingw} ${prefixes})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Static libraries only, so the programs need no DLL beside them.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

# pkg-config answers from the third-party prefix only, never from the host's libraries.
set(pkg_config_folders /usr/${mingw}/lib/pkgconfig)
foreach(prefix IN LISTS prefixes)
  list(PREPEND pkg_config_folders ${prefix}/lib/pkgconfig ${prefix}/share/pkgconfig)
endforeach()
string(REPLACE ";" ":" pkg_config_folders "${pkg_config_folders}")
set(ENV{PKG_CONFIG_LIBDIR} "${pkg_config_folders}")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
set(PKG_CONFIG_ARGN --static)
