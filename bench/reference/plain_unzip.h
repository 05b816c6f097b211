#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The least any reader of a zipped feed must do: inflate the named members
// and look at every byte once (a byte sum, so nothing is optimised away).
// libzip only, none of the program's code: the yardstick of the import.
std::uint64_t inflateAndRead(const std::string& zipPath, const std::vector<std::string>& members);
