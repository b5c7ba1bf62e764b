#pragma once

#include "platform/result.h"

// cairo and potrace, which trace and write the seal's SVG and PDF curves and draw a batch's
// proof sheet, are loaded by the first such file a run writes rather than at every start:
// linked in, their libraries (cairo brings X11's and pixman's) cost every start of either
// program 1.4 ms and 3 MiB, and most runs write none. Their callers call them as they would
// call them linked, once this has loaded them. The Windows programs carry every library
// statically, so there they are linked in and this has nothing to load
// (vector_libraries_windows.cpp; vector_libraries_posix.cpp loads them on Linux).
namespace velmo {

// Loads both libraries, once a run; their message, naming the library, when one cannot be
// loaded. A call of theirs before this has succeeded ends the program.
Result<void> loadVectorLibraries();

}  // namespace velmo
