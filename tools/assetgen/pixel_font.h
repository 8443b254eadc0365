#pragma once
#include <string>
#include <vector>

// A blocky 5x7 font for the title and the labels of the contact sheet.
namespace pixelFont {

constexpr int glyphWidth = 5;
constexpr int glyphHeight = 7;

// The rows of one glyph, '#' for a lit cell; unknown characters are blank.
const std::vector<std::string>& glyph(char c);
// Cell columns a character takes: narrow for '.', ':' and ' '.
int advance(char c);
int textWidth(const std::string& text);

}  // namespace pixelFont
