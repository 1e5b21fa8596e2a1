#pragma once
// Folds the Latin-1 letters with marks of UTF-8 text to their base letters ("Réunion" ->
// "Reunion", "Côte" -> "Cote"); every other character is kept as it is. Used to compare names
// while ignoring diacritics.

#include <string>
#include <string_view>

namespace tarnwick {

std::string FoldDiacritics(std::string_view text);

}  // namespace tarnwick
