/*
 * Turns the tutorial JSON into TutorialLevel values, checking each field on the way. Load fetches
 * the text and hands it to Parse, which walks the levels through ReadLevel, and that walks the
 * steps through ReadPart and ReadCoord. The field path grows at each stage, so an error can name
 * the exact spot. The first error ends the whole read, and no partial list is returned.
 */
#include "board/tutorial/TutorialLevelsFile.h"

#include <initializer_list>
#include <optional>
#include <string>

#include "base/AssetReader.h"
#include "board/lattice/SceneCoord.h"
#include "engine/core/Resources.h"
#include "engine/text/Json.h"

namespace board {

namespace {

using engine::Json::Document;

base::Error Fail(std::string_view source, const std::string& field, std::string_view what) {
  return base::AssetField(std::string(source), field).Fail(what);
}

// Nothing but the fields the reader knows: a misspelt one is an error, not a default.
std::optional<base::Error> OnlyKnown(const Document& object, std::string_view source,
                                     const std::string& field,
                                     std::initializer_list<std::string_view> known) {
  return base::CheckFields(object, {}, base::AssetField(std::string(source), field), known);
}

// An empty result means the value is not a list of exactly three whole numbers that fit 32 bits;
// ReadPart turns it into an error. [1, -1, 0] passes this check, while [1, -1] and [1, -1, 0.5] do
// not.
std::optional<HexCoord> ReadCoord(const Document& value) {
  if (!value.is_array() || value.size() != 3) return std::nullopt;
  std::int32_t parts[3];
  for (std::size_t i = 0; i < 3; ++i) {
    if (!value[i].is_number_integer() || !engine::Json::FitsNumber<std::int32_t>(value[i]))
      return std::nullopt;
    parts[i] = value[i].get<std::int32_t>();
  }
  // A coordinate off the lattice is kept (it names no node) and reported once, here.
  return CreateHexCoord(parts[0], parts[1], parts[2]);
}

base::Result<TutorialPart> ReadPart(const Document& value, std::string_view source,
                                    const std::string& field) {
  if (auto error = OnlyKnown(value, source, field, {"Text", "StartNode", "EndNode"})) return *error;
  TutorialPart part;
  // Text may be left out and then stays empty, but both nodes are required, even on a step that
  // only shows a panel.
  if (value.contains("Text")) {
    if (!value["Text"].is_string()) return Fail(source, field + ".Text", "expected a text");
    part.Text = value["Text"].get<std::string>();
  }
  // Pairing each name with its member puts both nodes through the same checks.
  for (const auto& [name, target] :
       {std::pair{"StartNode", &part.StartNode}, std::pair{"EndNode", &part.EndNode}}) {
    if (!value.contains(name)) return Fail(source, field + "." + name, "missing");
    const auto coord = ReadCoord(value[name]);
    if (!coord) return Fail(source, field + "." + name, "expected three whole numbers [q, r, s]");
    *target = *coord;
  }
  return part;
}

base::Result<TutorialLevel> ReadLevel(const Document& value, std::string_view source,
                                      const std::string& field) {
  if (auto error = OnlyKnown(value, source, field, {"Level", "NeedToMoveDown", "Parts"})) return *error;
  TutorialLevel level;
  // The size check has to come before get, which would otherwise narrow a too large number without
  // an error.
  if (!value.contains("Level") || !value["Level"].is_number_integer() ||
      !engine::Json::FitsNumber<int>(value["Level"]))
    return Fail(source, field + ".Level", "expected a whole number");
  level.Level = value["Level"].get<int>();
  if (value.contains("NeedToMoveDown")) {
    if (!value["NeedToMoveDown"].is_boolean())
      return Fail(source, field + ".NeedToMoveDown", "expected true or false");
    level.NeedToMoveDown = value["NeedToMoveDown"].get<bool>();
  }
  if (!value.contains("Parts") || !value["Parts"].is_array())
    return Fail(source, field + ".Parts", "expected a list");
  const Document& parts = value["Parts"];
  // CompleteLine clears IsRunning when index reaches the last step. With a single step index would
  // go from 0 straight to 1, past the last, and IsRunning would stay set.
  if (parts.size() < 2) return Fail(source, field + ".Parts", "a tutorial level needs at least two steps");
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // The position goes into the path, so a bad node is reported as, for example,
    // Levels[0].Parts[1].EndNode.
    auto part = ReadPart(parts[i], source, field + ".Parts[" + std::to_string(i) + "]");
    if (!part.ok()) return part.error();
    level.Parts.push_back(std::move(part).value());
  }
  return level;
}

}  // namespace

base::Result<std::vector<TutorialLevel>> TutorialLevelsFile::Parse(std::string_view jsonText,
                                                                   std::string_view sourceName) {
  const auto document = base::ParseAsset(jsonText, sourceName);
  if (!document) return document.error();
  const Document& root = document.value();
  // The root has to be an object before its fields can be looked up. An empty list passes and
  // gives no levels.
  if (!root.is_object() || !root.contains("Levels") || !root["Levels"].is_array())
    return Fail(sourceName, "Levels", "expected a list");
  if (auto error = OnlyKnown(root, sourceName, "", {"Levels"})) return *error;
  std::vector<TutorialLevel> levels;
  const Document& list = root["Levels"];
  for (std::size_t i = 0; i < list.size(); ++i) {
    auto level = ReadLevel(list[i], sourceName, "Levels[" + std::to_string(i) + "]");
    if (!level.ok()) return level.error();
    levels.push_back(std::move(level).value());
  }
  return levels;
}

base::Result<std::vector<TutorialLevel>> TutorialLevelsFile::Load(std::string_view name) {
  const auto text = engine::Resources::LoadText(name);
  if (!text.ok()) return text.error();
  // The asset name doubles as the source name in error messages.
  return Parse(text.value(), name);
}

}  // namespace board
