/*
 * Gives each game language a fixed number and pairs it with a text name for the engine's EnumNames
 * lookup. The number serves as a bit position in a support mask and as an index into parallel
 * tables, so order matters here.
 */
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "engine/scene/FieldVisitor.h"

namespace game {

/// The languages the game knows of; the value is the bit in MgrLanguage's `selectLanguage`.
/// ("Itanlian" is how stored content spells Italian.)
enum class LanguageType : std::int32_t {
  // Append new languages after Malay: inserting one earlier shifts the later values, and a stored
  // mask would then select other languages.
  Chinese = 0,
  ChineseTraditional,
  Japanese,
  Korean,
  Spanish,
  Russian,
  French,
  German,
  Danish,
  English,
  Polish,
  Finnish,
  Norwegian,
  Portuguese,
  Swedish,
  Thai,
  Turkish,
  Itanlian,
  Indonesian,
  Vietnamese,
  Ukrainian,
  Arabic,
  Dutch,
  Persian,
  Hindi,
  Malay,
};

// One past the last value, Malay = 25. It sizes the tables and bounds the loops in
// MgrLanguage.cpp, so it must grow with the enum.
inline constexpr int kLanguageCount = 26;

/// Where the shown language comes from.
enum class LanguageSource : std::int32_t { System = 0, Player = 1 };

}  // namespace game

template <>
struct engine::EnumNames<game::LanguageType> {
  using L = game::LanguageType;
  // Rows stay in enum order: MgrLanguage::Awake reads kValues[n] by position without comparing the
  // first member.
  static constexpr std::pair<L, const char*> kValues[] = {
      {L::Chinese, "Chinese"},       {L::ChineseTraditional, "ChineseTraditional"},
      {L::Japanese, "Japanese"},     {L::Korean, "Korean"},
      {L::Spanish, "Spanish"},       {L::Russian, "Russian"},
      {L::French, "French"},         {L::German, "German"},
      {L::Danish, "Danish"},         {L::English, "English"},
      {L::Polish, "Polish"},         {L::Finnish, "Finnish"},
      {L::Norwegian, "Norwegian"},   {L::Portuguese, "Portuguese"},
      {L::Swedish, "Swedish"},       {L::Thai, "Thai"},
      {L::Turkish, "Turkish"},       {L::Itanlian, "Itanlian"},
      {L::Indonesian, "Indonesian"}, {L::Vietnamese, "Vietnamese"},
      {L::Ukrainian, "Ukrainian"},   {L::Arabic, "Arabic"},
      {L::Dutch, "Dutch"},           {L::Persian, "Persian"},
      {L::Hindi, "Hindi"},           {L::Malay, "Malay"}};
};

template <>
struct engine::EnumNames<game::LanguageSource> {
  static constexpr std::pair<game::LanguageSource, const char*> kValues[] = {
      {game::LanguageSource::System, "System"}, {game::LanguageSource::Player, "Player"}};
};
