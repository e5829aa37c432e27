// The glyphs of code page 437, and the ASCII that stands in for them on a plain terminal.
// The PC draws a picture even for the control codes, so none needs to reach a terminal as such.
#include "platform/code_page.h"

#include <cstdint>
#include <string_view>

#include "platform/bytes.h"

namespace quill {
namespace {

constexpr std::u32string_view kLowGlyphs = U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
constexpr char32_t kDeleteGlyph = U'⌂';
constexpr std::u32string_view kHighGlyphs =
    U"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    U"áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■ ";
constexpr size_t kFirstHighCode = 128;
static_assert(kLowGlyphs.size() == 32 && kHighGlyphs.size() == 128);

}  // namespace

char32_t ToUnicode(char character) {
  const auto code = static_cast<uint8_t>(character);
  if (code < kLowGlyphs.size()) return kLowGlyphs[code];
  if (code >= kFirstHighCode) return kHighGlyphs[code - kFirstHighCode];
  return IsControl(character) ? kDeleteGlyph : code;
}

char ToAscii(char character) {
  const char32_t glyph = ToUnicode(character);
  if (glyph < kFirstHighCode) return static_cast<char>(glyph);
  if (glyph == U'─') return '-';
  if (glyph == U'═') return '=';
  if (glyph == U'│' || glyph == U'║') return '|';
  if (glyph >= U'─' && glyph <= U'╬') return '+';
  if (glyph >= U'▀' && glyph <= U'■') return '#';
  return glyph == U'√' ? '*' : '?';
}

std::optional<char> FromUnicode(char32_t glyph) {
  if (glyph < kFirstHighCode) return static_cast<char>(glyph);
  const size_t index = kHighGlyphs.find(glyph);
  if (index == std::u32string_view::npos) return std::nullopt;
  return static_cast<char>(kFirstHighCode + index);
}

}  // namespace quill
