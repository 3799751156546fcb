#include "shell/LocalizationIO.h"

#include "engine/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace shell {

namespace {

std::filesystem::path SheetFile() {
    const char* assets = std::getenv("ZELVANOR_ASSETS");
    const std::filesystem::path folder = assets && *assets ? assets : "assets";
    return folder / (std::string(LocalizationIO::_file) + ".json");
}

}  // namespace

const LocalizationData* LocalizationIO::Data() {
    if (!loaded_) Load();
    return data_ ? &*data_ : nullptr;
}

void LocalizationIO::Load() {
    loaded_ = true;
    std::ifstream in(SheetFile());
    if (!in) return;
    const auto json = nlohmann::json::parse(in, nullptr, false);
    std::string error;
    data_ = json.is_discarded() ? std::nullopt : LocalizationData::FromJson(json, &error);
    if (json.is_discarded()) error = "the localisation sheet is not valid JSON";
    if (!error.empty()) engine::Log::Error(error, "Localization");
}

void LocalizationIO::SetData(std::optional<LocalizationData> data) {
    data_ = std::move(data);
    loaded_ = true;
    sheetChanged.Raise();
}

void LocalizationIO::Unload() {
    data_.reset();
    loaded_ = false;
}

}  // namespace shell
