// The vector libraries linked in: the Windows programs carry every library statically (no DLL
// beside them), so cairo and potrace are there from the start and the callers call their own
// functions directly.
#include "output/vector_libraries.h"

namespace velmo {

Result<void> loadVectorLibraries() {
  return {};
}

}  // namespace velmo
