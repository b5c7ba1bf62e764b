#pragma once

// How drawing combines with what is already there: the pen's mode and the block copies' raster
// operations. Kept apart from the canvas so that those who only name a mode (an editor's
// rubber band, a stage's copy) need not see the drawing operations.

#include <cstdint>

namespace velmo {

// Pen modes the program uses: plain copy, and not-xor (drawing the same figure twice
// restores the pixels), with which the outline editor rubber-bands.
enum class PenMode { Copy, NotXor };

// Raster operations of block copies, with the toolkit's codes.
enum class CopyMode : std::uint32_t {
  SrcCopy = 0x00CC0020,     // destination := source
  Whiteness = 0x00FF0062,   // destination := white, the source is ignored
  SrcAnd = 0x008800C6,      // destination := destination AND source
  MergePaint = 0x00BB0226,  // destination := destination OR NOT source
  MergeCopy = 0x00C000CA,   // destination := source AND the destination's brush colour
};

}  // namespace velmo
