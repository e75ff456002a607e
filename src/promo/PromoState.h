#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "src/promo/PromoRecords.h"

namespace engine {
class Runtime;
}

namespace game {

/// What every promotion button, wall and panel of a run shares: the server base URLs, the
/// wall's configuration last fetched and the random lists built from it. It lives on the
/// root, so it lasts the run and goes with it.
class PromoState : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor&) {}

  /// The state of the run's root (added to it the first time).
  static PromoState& Of(engine::Runtime& runtime);

  /// The wall's server base (set before the first request).
  std::string AdUrlRoot;
  /// The panel's server base.
  std::string AdUrl;
  std::optional<AdMessage> Message;
  std::vector<std::int32_t> RandomPosterList, RandomList;
  int m_PosterMaxNum = 0, m_MaxNum = 0;
};

}  // namespace game
