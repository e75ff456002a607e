#pragma once

#include <cstdint>
#include <utility>

#include "engine/scene/FieldVisitor.h"

namespace game {

/// The store and edition a build targets.
enum class ExportType : std::int32_t {
  GoogleFree = 0,
  GooglePaid = 1,
  AmazonFree = 2,
  AmazonPaid = 3,
  HuaWeiFree = 4,
  HuaWeiPaid = 5,
  ApplePay = 6,
};

/// Where scenes and templates come from: built in, or from bundle files.
enum class AssetType : std::int32_t { Resource = 0, Bundle = 1 };

/// Release or debug behaviour (logging, console, language source).
enum class ExportModel : std::int32_t { Release = 0, Debug = 1 };

}  // namespace game

template <>
struct engine::EnumNames<game::ExportType> {
  static constexpr std::pair<game::ExportType, const char*> kValues[] = {
      {game::ExportType::GoogleFree, "GoogleFree"}, {game::ExportType::GooglePaid, "GooglePaid"},
      {game::ExportType::AmazonFree, "AmazonFree"}, {game::ExportType::AmazonPaid, "AmazonPaid"},
      {game::ExportType::HuaWeiFree, "HuaWeiFree"}, {game::ExportType::HuaWeiPaid, "HuaWeiPaid"},
      {game::ExportType::ApplePay, "ApplePay"}};
};

template <>
struct engine::EnumNames<game::AssetType> {
  static constexpr std::pair<game::AssetType, const char*> kValues[] = {
      {game::AssetType::Resource, "Resource"}, {game::AssetType::Bundle, "Bundle"}};
};

template <>
struct engine::EnumNames<game::ExportModel> {
  static constexpr std::pair<game::ExportModel, const char*> kValues[] = {
      {game::ExportModel::Release, "Release"}, {game::ExportModel::Debug, "Debug"}};
};
