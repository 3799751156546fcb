/*
 * Reads a list of operations and their strength bands from JSON, and looks up their translated
 * texts. Load fetches the text by name and hands it to Parse, which checks the root and reads the
 * operations one by one, each reading its own bands. The first error stops the whole read and is
 * passed back up, so a caller gets either the full list or one error. The field path grows on the
 * way down, as in Operations[2].OperationSettings[0].minRange, so the error can point at the exact
 * value.
 */
#include "board/tutorial/OperationSO.h"

#include <initializer_list>

#include "base/AssetReader.h"
#include "engine/core/Resources.h"
#include "engine/text/Json.h"
#include "shell/localisation/Localization.h"

namespace board {

namespace {

using engine::Json::Document;

// Gives a plain Error, which the readers return directly where their result type is a
// base::Result.
base::Error Fail(std::string_view source, const std::string& field, std::string_view what) {
  return base::AssetField(std::string(source), field).Fail(what);
}

// Nothing but the fields the reader knows: a misspelt one is an error, not a default.
std::optional<base::Error> OnlyKnown(const Document& object, std::string_view source,
                                     const std::string& field,
                                     std::initializer_list<std::string_view> known) {
  // An empty optional means there is nothing to report, so callers return early only when it holds
  // an error.
  return base::CheckFields(object, {}, base::AssetField(std::string(source), field), known);
}

// A missing field and one of another type both give nullopt. The caller decides whether that is an
// error or a default.
std::optional<std::string> Text(const Document& object, const char* name) {
  if (!object.contains(name) || !object[name].is_string()) return std::nullopt;
  return object[name].get<std::string>();
}

// The range is tested before the value is taken, so a number too large for an int is refused and
// not narrowed.
std::optional<int> Whole(const Document& object, const char* name) {
  if (!object.contains(name) || !object[name].is_number_integer() ||
      !engine::Json::FitsNumber<int>(object[name]))
    return std::nullopt;
  return object[name].get<int>();
}

std::optional<engine::Color> ReadColor(const Document& value) {
  // This size check also keeps the loop below inside the four channels.
  if (!value.is_array() || (value.size() != 3 && value.size() != 4)) return std::nullopt;
  // Alpha stays 1 when only three numbers are given: [1, 0, 0] becomes (1, 0, 0, 1).
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_number()) return std::nullopt;
    channels[i] = value[i].get<float>();
  }
  return engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

// The strength and both ends of the range are required; the text id and the colour may be left
// out. The checks run in a fixed order, so a band with several mistakes reports only the first.
base::Result<OperationSettings> ReadBand(const Document& value, std::string_view source,
                                         const std::string& field) {
  if (auto error = OnlyKnown(
          value, source, field,
          {"centerStrength", "minRange", "maxRange", "operationTutorialLocalizationID", "operationColor"}))
    return *error;
  OperationSettings band;
  const auto strength = Text(value, "centerStrength");
  // A missing strength and an unknown name both end as nullopt and share one message.
  const auto parsed = strength ? ParseCenterStrength(*strength) : std::nullopt;
  if (!parsed) return Fail(source, field + ".centerStrength", "expected Low, Medium, High or ExtraHigh");
  band.centerStrength = *parsed;
  const auto minimum = Whole(value, "minRange");
  const auto maximum = Whole(value, "maxRange");
  if (!minimum) return Fail(source, field + ".minRange", "expected a whole number");
  // The minimum is known to exist by now, so it can be compared. Equal ends are allowed: 5 to 5
  // passes, 5 to 3 is refused.
  if (!maximum || *maximum < *minimum)
    return Fail(source, field + ".maxRange", "expected a whole number from minRange");
  band.minRange = *minimum;
  band.maxRange = *maximum;
  band.operationTutorialLocalizationID = Text(value, "operationTutorialLocalizationID").value_or("");
  // An absent colour keeps the default of the settings type, but one that is present and malformed
  // is an error.
  if (value.contains("operationColor")) {
    const auto color = ReadColor(value["operationColor"]);
    if (!color) return Fail(source, field + ".operationColor", "expected [r, g, b] or [r, g, b, a]");
    band.operationColor = *color;
  }
  return band;
}

base::Result<Operation> ReadOperation(const Document& value, std::string_view source,
                                      const std::string& field) {
  if (auto error = OnlyKnown(value, source, field,
                             {"OperationType", "operationIcon", "localizationID", "OperationSettings"}))
    return *error;
  Operation operation;
  const auto type = Text(value, "OperationType");
  const auto parsed = type ? ParseOperationType(*type) : std::nullopt;
  if (!parsed) return Fail(source, field + ".OperationType", "expected an operation name");
  operation.OperationType = *parsed;
  operation.operationIcon = Text(value, "operationIcon").value_or("");
  operation.localizationID = Text(value, "localizationID").value_or("");
  // The list must be there, but it may be empty, which gives an operation without bands.
  if (!value.contains("OperationSettings") || !value["OperationSettings"].is_array())
    return Fail(source, field + ".OperationSettings", "expected a list");
  const Document& bands = value["OperationSettings"];
  for (std::size_t i = 0; i < bands.size(); ++i) {
    auto band = ReadBand(bands[i], source, field + ".OperationSettings[" + std::to_string(i) + "]");
    // The result must be tested before value() is used, and the error already carries the band's
    // full path.
    if (!band.ok()) return band.error();
    operation.OperationSettings.push_back(std::move(band).value());
  }
  return operation;
}

}  // namespace

// The translation is looked up on every call and not stored here, so nothing in this object needs
// refreshing when it changes.
std::string OperationSO::GetLocalizedCommonText(const Operation& operation) const {
  return shell::Localization::GetTranslation(operation.localizationID);
}

std::string OperationSO::GetLocalizedTutorialText(const board::OperationSettings& settings) const {
  return shell::Localization::GetTranslation(settings.operationTutorialLocalizationID);
}

base::Result<OperationSO> OperationSO::Parse(std::string_view jsonText, std::string_view sourceName) {
  const auto document = base::ParseAsset(jsonText, sourceName);
  if (!document) return document.error();
  const Document& root = document.value();
  // This comes before the check for unknown fields, so a misspelt "operations" is reported as a
  // missing list under the right name.
  if (!root.is_object() || !root.contains("Operations") || !root["Operations"].is_array())
    return Fail(sourceName, "Operations", "expected a list");
  if (auto error = OnlyKnown(root, sourceName, "", {"Operations"})) return *error;
  OperationSO so;
  const Document& list = root["Operations"];
  for (std::size_t i = 0; i < list.size(); ++i) {
    auto operation = ReadOperation(list[i], sourceName, "Operations[" + std::to_string(i) + "]");
    if (!operation.ok()) return operation.error();
    so.Operations.push_back(std::move(operation).value());
  }
  return so;
}

// The name serves twice: to find the resource and to label parse errors. If loading fails, that
// error is returned and nothing is parsed.
base::Result<OperationSO> OperationSO::Load(std::string_view name) {
  const auto text = engine::Resources::LoadText(name);
  if (!text.ok()) return text.error();
  return Parse(text.value(), name);
}

}  // namespace board
