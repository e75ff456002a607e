#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/FieldVisitor.h"

namespace game {

/// Caps on what a content server may send. A configuration over them counts as absent.
struct PromoCaps {
  /// Bytes of one configuration file.
  static constexpr std::size_t kConfigBytes = 256u << 10;
  /// Bytes of one picture.
  static constexpr std::size_t kPictureBytes = 2u << 20;
  /// Apps (entries) in one configuration, and app ids in any one list.
  static constexpr std::size_t kApps = 128;
  /// Pictures one sync may fetch (the missing list's retries and the new ones, each).
  static constexpr std::size_t kPictures = 256;
  /// Entries of a missing-picture list, and its stored text in bytes.
  static constexpr std::size_t kMissingEntries = 256;
  static constexpr std::size_t kMissingBytes = 16u << 10;
  /// Bytes of one text field (names, links, picture names).
  static constexpr std::size_t kTextBytes = 2048;
};

/// A colour as the configuration writes it: bytes r, g, b, a.
struct AdColor {
  int r = 255, g = 255, b = 255, a = 255;
  void Fields(engine::FieldVisitor& v) {
    v("r", r);
    v("g", g);
    v("b", b);
    v("a", a);
  }
};

// Members carry the configuration's keys as they are written (a leading underscore becomes
// "m_"), so a reader of the server's files finds each field by its name.

/// One promoted app of the wall.
struct AdItemMessage {
  std::int32_t AppID = 0;
  std::int32_t SortID = 0;
  std::int32_t Version = 0;
  bool RandomAd = false;
  bool RandomAdPoster = false;
  std::string IconChineseName, IconEnglishName;
  std::string AppleAdd, GoogleAdd, AmazonAdd, HuaWeiAdd, OthersAdd;
  std::string TitleButtonTexNameEn, TitleButtonTexNameCn;
  std::string BigAdTexName, IconAdTexName;
  std::int32_t BigAdTexHeightEn = 0, BigAdTexHeightCn = 0, IconAdTexHeightEn = 0,
               IconAdTexHeightCn = 0;

  void Fields(engine::FieldVisitor& v);
};

/// The wall's configuration ("AdConfig.json").
struct AdMessage {
  std::int32_t Type = 0;
  AdColor BGColor;
  std::int32_t PosterNum = 0;
  std::int32_t AppMaxNum = 0, GoogleMaxNum = 0, AmazonMaxNum = 0, HuaWeiMaxNum = 0,
               OthersMaxNum = 0;
  std::vector<std::int32_t> PosterList, GoogleList, AppleList, AmazonList, HuaWeiList, OthersList;
  std::vector<AdItemMessage> ADItemMessages;

  void Fields(engine::FieldVisitor& v);
};

/// One app of the panel's configuration; the entry of this game's own id carries the lists of
/// the apps it promotes, per store.
struct AdUnitMessage {
  std::int32_t AppID = 0;
  std::int32_t SortID = 0;
  std::int32_t Version = 0;
  std::string ChineseName, EnglishName;
  std::string AppleAdd, GoogleAdd, AmazonAdd, HuaWeiAdd;
  std::string iconName;
  std::vector<std::int32_t> AppleSmartAdList, AppleFixedAdList, GoogleSmartAdList,
      GoogleFixedAdList, AmazonSmartAdList, AmazonFixedAdList, HuaWeiSmartAdList, HuaWeiFixedAdList;

  void Fields(engine::FieldVisitor& v);
};

/// The panel's configuration ("AdTopConfig.json").
struct AiAdMessage {
  std::int32_t Type = 0;
  AdColor BGColor;
  std::int32_t MaxNum = 0;
  /// "_GeneralMode", "_GeneralAdType", "_GeneralFixedAdList", "_GeneralSmartAdList".
  bool m_GeneralMode = false;
  std::int32_t m_GeneralAdType = 0;
  std::vector<std::int32_t> m_GeneralFixedAdList, m_GeneralSmartAdList;
  std::vector<AdUnitMessage> ADUnitMessages;

  void Fields(engine::FieldVisitor& v);
};

/// The configuration in `text`, or nothing (with the reason in `error`) when it is not JSON,
/// has the wrong shape (a value of the wrong type, a colour byte outside 0..255) or is over
/// its caps (PromoCaps). Such a configuration counts as absent.
std::optional<AdMessage> ParseAdMessage(std::string_view text, std::string* error = nullptr);
std::optional<AiAdMessage> ParseAiAdMessage(std::string_view text, std::string* error = nullptr);

}  // namespace game
