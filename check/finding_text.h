#pragma once

#include <string>
#include <vector>

#include "check/finding.h"

// Findings as velmo-cli tells them: a line of text each, or one JSON document.
namespace velmo {

// The findings as velmo-cli --json writes them:
// {"rules": "...", "findings": [{"rule": "...", "measured_mm": ..., "limit_mm": ..., "x_mm": ...,
// "y_mm": ..., "text": "..."}]}, lengths to the micrometre.
std::string findingsJson(const std::string& rulesName, const std::vector<Finding>& findings);

// One finding as a line of text: its sentence, its place and the rule's key as rules files
// name it ("... (x 0,00 мм, y 19,05 мм; diameter)").
std::string findingLine(const Finding& finding);

}  // namespace velmo
