// What telling that no file of a folder answers to a DOS name costs at the least.  A name
// answers whatever its case, and code page 437 takes some accented small letters to plain
// capitals ("kêldor.clr" answers to KELDOR.CLR), so that either the folder is listed, or
// every spelling that would answer is looked up and found missing.  Both are timed here,
// on the folder the editor starts in, to show which is the lesser (the listing, which the
// start's floor program, start_floor, does).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qcolor::bench {

// Every host name that answers to the DOS name `dos`: its characters' spellings as UTF-8,
// and as the raw bytes of a name that is not UTF-8.
std::vector<std::string> AnsweringSpellings(std::string_view dos);

// Milliseconds to list `folder` to its end.
double ListingMs(const std::filesystem::path& folder);
// Milliseconds to look up each of `names` in `folder`.
double LookupsMs(const std::filesystem::path& folder, const std::vector<std::string>& names);

}  // namespace qcolor::bench
