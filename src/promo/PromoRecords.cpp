/*
 * Turns the JSON text of the two promotion configurations into records. Both public functions go
 * through Parse, which checks the size, lets ReadRecord fill the record under the caps from
 * Limits, and then checks the background colour. A caller gets a record that passed all three
 * steps, or nothing. The Fields methods tie each key of the server's file to its member.
 */
#include "src/promo/PromoRecords.h"

#include "engine/scene/RecordReader.h"

namespace game {

// The quoted strings are the file's keys: a member can be renamed freely, but a changed string no
// longer matches what the server sends.
void AdItemMessage::Fields(engine::FieldVisitor& v) {
  v("AppID", AppID);
  v("SortID", SortID);
  v("Version", Version);
  v("RandomAd", RandomAd);
  v("RandomAdPoster", RandomAdPoster);
  v("IconChineseName", IconChineseName);
  v("IconEnglishName", IconEnglishName);
  v("AppleAdd", AppleAdd);
  v("GoogleAdd", GoogleAdd);
  v("AmazonAdd", AmazonAdd);
  v("HuaWeiAdd", HuaWeiAdd);
  v("OthersAdd", OthersAdd);
  v("TitleButtonTexNameEn", TitleButtonTexNameEn);
  v("TitleButtonTexNameCn", TitleButtonTexNameCn);
  v("BigAdTexName", BigAdTexName);
  v("IconAdTexName", IconAdTexName);
  v("BigAdTexHeightEn", BigAdTexHeightEn);
  v("BigAdTexHeightCn", BigAdTexHeightCn);
  v("IconAdTexHeightEn", IconAdTexHeightEn);
  v("IconAdTexHeightCn", IconAdTexHeightCn);
}

void AdMessage::Fields(engine::FieldVisitor& v) {
  v("Type", Type);
  v("BGColor", BGColor);
  v("PosterNum", PosterNum);
  v("AppMaxNum", AppMaxNum);
  v("GoogleMaxNum", GoogleMaxNum);
  v("AmazonMaxNum", AmazonMaxNum);
  v("HuaWeiMaxNum", HuaWeiMaxNum);
  v("OthersMaxNum", OthersMaxNum);
  v("PosterList", PosterList);
  v("GoogleList", GoogleList);
  v("AppleList", AppleList);
  v("AmazonList", AmazonList);
  v("HuaWeiList", HuaWeiList);
  v("OthersList", OthersList);
  // Each element is a record with its own Fields, which adds to the nesting that Limits has to
  // allow.
  v("ADItemMessages", ADItemMessages);
}

void AdUnitMessage::Fields(engine::FieldVisitor& v) {
  v("AppID", AppID);
  v("SortID", SortID);
  v("Version", Version);
  v("ChineseName", ChineseName);
  v("EnglishName", EnglishName);
  v("AppleAdd", AppleAdd);
  v("GoogleAdd", GoogleAdd);
  v("AmazonAdd", AmazonAdd);
  v("HuaWeiAdd", HuaWeiAdd);
  v("iconName", iconName);
  v("AppleSmartAdList", AppleSmartAdList);
  v("AppleFixedAdList", AppleFixedAdList);
  v("GoogleSmartAdList", GoogleSmartAdList);
  v("GoogleFixedAdList", GoogleFixedAdList);
  v("AmazonSmartAdList", AmazonSmartAdList);
  v("AmazonFixedAdList", AmazonFixedAdList);
  v("HuaWeiSmartAdList", HuaWeiSmartAdList);
  v("HuaWeiFixedAdList", HuaWeiFixedAdList);
}

void AiAdMessage::Fields(engine::FieldVisitor& v) {
  v("Type", Type);
  v("BGColor", BGColor);
  v("MaxNum", MaxNum);
  // C++ reserves names that begin with an underscore and a capital, so these four members cannot
  // be spelled like their keys.
  v("_GeneralMode", m_GeneralMode);
  v("_GeneralAdType", m_GeneralAdType);
  v("_GeneralFixedAdList", m_GeneralFixedAdList);
  v("_GeneralSmartAdList", m_GeneralSmartAdList);
  v("ADUnitMessages", ADUnitMessages);
}

namespace {

engine::RecordLimits Limits() {
  engine::RecordLimits limits;
  // One maximum covers the list of apps and the id lists alike, so raising it for one raises it
  // for the other.
  limits.maxListLength = PromoCaps::kApps;
  limits.maxTextBytes = PromoCaps::kTextBytes;
  // A further list or record inside an app's list would need a higher depth here.
  limits.maxDepth = 4;  // configuration, its list of apps, one app, one of its lists
  return limits;
}

bool IsByte(int v) { return v >= 0 && v <= 255; }

// The channels are ints, so 300 or -1 can be seen and refused here; narrowed to a byte, 300 would
// pass as 44.
bool ColorFits(const AdColor& c, std::string* error) {
  if (IsByte(c.r) && IsByte(c.g) && IsByte(c.b) && IsByte(c.a)) return true;
  if (error) *error = "BGColor: a colour byte outside 0..255";
  return false;
}

// Works for a record type that has Fields and an AdColor named BGColor.
template <class T>
std::optional<T> Parse(std::string_view text, std::string* error) {
  // Tested before reading, so an oversized text costs no parsing. Exactly 262144 bytes (256 << 10)
  // still pass.
  if (text.size() > PromoCaps::kConfigBytes) {
    if (error) *error = "larger than " + std::to_string(PromoCaps::kConfigBytes) + " bytes";
    return std::nullopt;
  }
  T record;
  // Whatever a failed read has already put into the local record is dropped with it.
  if (!engine::ReadRecord(text, record, Limits(), error)) return std::nullopt;
  if (!ColorFits(record.BGColor, error)) return std::nullopt;
  return record;
}

}  // namespace

std::optional<AdMessage> ParseAdMessage(std::string_view text, std::string* error) {
  return Parse<AdMessage>(text, error);
}

std::optional<AiAdMessage> ParseAiAdMessage(std::string_view text, std::string* error) {
  return Parse<AiAdMessage>(text, error);
}

}  // namespace game
