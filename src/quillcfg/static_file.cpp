// The "key : value" lines of STATIC.
// A key is matched without regard to case, but a blank in front of it makes it another key.
#include "quillcfg/static_file.h"

#include <algorithm>
#include <array>
#include <set>

#include "platform/bytes.h"

namespace quill::cfg {
namespace {

struct StaticKey {
  std::string_view name;
  std::string_view form_key;
};

constexpr StaticKey kPublic{"uu.public", kUucpDirKey};
constexpr StaticKey kDriver{"uu.driver", kFossilKey};
constexpr StaticKey kName{"uucpname", "HOST"};
constexpr StaticKey kHome{"waffle", kQuillDirKey};
constexpr StaticKey kSpool{"spool", "SPOOL"};
// In the order in which missing ones are appended.
constexpr std::array kStaticKeys{kPublic, kDriver, kName, kHome, kSpool};

// Null for a line that is none of ours.
const StaticKey* KeyOf(std::string_view line) {
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos) return nullptr;
  const std::string name = LowerCase(TrimRight(line.substr(0, colon)));
  const auto* const key = std::ranges::find(kStaticKeys, name, &StaticKey::name);
  return key == kStaticKeys.end() ? nullptr : key;
}

// With its line end. The driver has no line unless its field says Y or N.
std::string LineFor(const StaticKey& key, const FormValues& values) {
  std::string value = values.at(key.form_key);
  if (key.name == kDriver.name) {
    const bool fossil = EqualsIgnoringCase(value, "Y");
    if (!fossil && !EqualsIgnoringCase(value, "N")) return {};
    value = fossil ? "fossil" : "native";
  }
  return Concat(key.name, " : ", value, kCrLf);
}

// The public directory is optional, and is not added while it has no value.
std::string AddedLineFor(const StaticKey& key, const FormValues& values) {
  return key.name == kPublic.name && IsBlank(values.at(key.form_key)) ? "" : LineFor(key, values);
}

}  // namespace

void ReadStaticValues(const std::vector<std::string>& lines, FormValues& values) {
  for (const std::string_view line : lines) {
    const StaticKey* const key = KeyOf(line);
    if (key == nullptr || !key->form_key.starts_with('#')) continue;
    std::string_view value = TrimBlanks(line.substr(line.find(':') + 1));
    if (key->name == kDriver.name) value = EqualsIgnoringCase(value, "FOSSIL") ? "Y" : "N";
    values.at(key->form_key) = value;
  }
}

std::string MergedStaticText(const std::vector<std::string>& lines, const FormValues& values) {
  std::string text;
  std::set<std::string_view> done;
  for (const std::string& line : lines) {
    const StaticKey* const key = KeyOf(line);
    if (key != nullptr) done.insert(key->name);
    text += key != nullptr ? LineFor(*key, values) : Concat(line, kCrLf);
  }
  for (const StaticKey& key : kStaticKeys) {
    if (!done.contains(key.name)) text += AddedLineFor(key, values);
  }
  return text;
}

std::string NewStaticText(const FormValues& values) {
  std::string text;
  for (const StaticKey& key : {kName, kPublic, kDriver, kHome}) text += AddedLineFor(key, values);
  return text;
}

}  // namespace quill::cfg
