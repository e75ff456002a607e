#pragma once

#include <string>
#include <string_view>

#include "src/core/BuildSettings.h"

namespace engine {
class Runtime;
}

namespace game {

/// The stores the editions sell through; the promotion picks links and lists by store.
enum class Store { Google, Amazon, HuaWei, Apple };

Store StoreOf(ExportType edition);

/// Whether a store link from a promotion server may open: https, market, amzn, appmarket or
/// itms-apps, and what the engine's open-link check takes.
bool IsStoreLink(std::string_view url);

/// Opens a promoted app's store page from a tap: behind the parental gate when the root asks
/// for it. The Apple edition opens nothing (behind the gate all the same). A link that is not
/// a store link is dropped with one warning.
void OpenStorePage(engine::Runtime& runtime, Store store, std::string link);

/// The store of the running edition (the Apple one when no root is up).
Store EditionStore();
/// The click a tapped promoted app answers with.
void PlayAppTapClick();

/// The link of `store` among a promotion record's four (Google, Amazon, HuaWei, Apple).
template <class Record>
const std::string& StoreLinkOf(const Record& r, Store store) {
  switch (store) {
    case Store::Google: return r.GoogleAdd;
    case Store::Amazon: return r.AmazonAdd;
    case Store::HuaWei: return r.HuaWeiAdd;
    case Store::Apple: break;
  }
  return r.AppleAdd;
}

/// A tap on a promoted app (a wall picture or a panel icon): the click, then its store page.
template <class Record>
void OpenTappedApp(engine::Runtime& runtime, const Record& r) {
  PlayAppTapClick();
  const Store store = EditionStore();
  OpenStorePage(runtime, store, StoreLinkOf(r, store));
}

}  // namespace game
