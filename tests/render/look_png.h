#pragma once

#include <string>

#include "paint/canvas.h"

namespace velmo {

// Saves the canvas as an RGB PNG named `name` in the folder that the environment variable
// VELMO_LOOK_DIR names, so that a rendered picture can be looked at; without the variable
// nothing is written. Returns the file written, or an empty string.
std::string saveLookPng(const Canvas& canvas, const std::string& name);

}  // namespace velmo
