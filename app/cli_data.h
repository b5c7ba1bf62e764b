#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/cli_seals.h"

// velmo-cli's commands that take designs to and from data: a table merged into a template,
// the JSON form of a design, and the list of a design's fields.
namespace velmo {

// Makes the folder (and the folders above it) when it is not there yet; false, with the
// message printed, when it cannot be made.
bool prepareOutputFolder(const std::filesystem::path& folder);

// One seal for each row of the table: the template, then the command line's settings, then
// the row's cells in the columns that name fields, saved under the pattern filled from the
// row. A row that fails is reported with its row (and column) and the others are still made.
// A pattern that is refused, or names a column the table lacks, is bad usage (kBadUsage), and
// nothing is made.
int mergeTable(const std::string& templateFile, const std::string& tableFile,
               const std::string& pattern, const SealRecipe& recipe, const BatchOptions& options);

// The design's JSON form into the file, or onto standard output when none is given.
int dumpDesign(const std::string& designFile, const std::optional<std::string>& output);

// The design file that a JSON form describes.
int buildDesign(const std::string& jsonFile, const std::string& output);

// Every field of a design, in file order, as a Markdown table on standard output: its name
// (for --set, table columns and JSON), its type and values, and what it sets on the seal.
int listFields();

}  // namespace velmo
