#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content_test {

inline std::uint32_t Crc32(const std::string& data) {
  std::uint32_t crc = 0xffffffffu;
  for (unsigned char c : data) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

/// A zip file of stored (uncompressed) entries, written by hand so tests can make ones our
/// own writer refuses to (entry names like "../x").
inline std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string out, central;
  auto u16 = [](std::string& s, std::uint32_t v) {
    s += static_cast<char>(v & 0xff);
    s += static_cast<char>((v >> 8) & 0xff);
  };
  auto u32 = [&](std::string& s, std::uint32_t v) {
    u16(s, v & 0xffff);
    u16(s, v >> 16);
  };
  for (auto& [name, data] : entries) {
    const auto offset = static_cast<std::uint32_t>(out.size());
    const std::uint32_t crc = Crc32(data);
    const auto size = static_cast<std::uint32_t>(data.size());
    const auto nameSize = static_cast<std::uint32_t>(name.size());
    // clang-format off: the zip record fields, laid out as the format lists them
    u32(out, 0x04034b50);
    u16(out, 20);
    u16(out, 0);
    u16(out, 0);
    u16(out, 0);
    u16(out, 0x21);
    u32(out, crc);
    u32(out, size);
    u32(out, size);
    u16(out, nameSize);
    u16(out, 0);
    out += name;
    out += data;
    u32(central, 0x02014b50);
    u16(central, 20);
    u16(central, 20);
    u16(central, 0);
    u16(central, 0);
    u16(central, 0);
    u16(central, 0x21);
    u32(central, crc);
    u32(central, size);
    u32(central, size);
    u16(central, nameSize);
    u16(central, 0);
    u16(central, 0);
    u16(central, 0);
    u16(central, 0);
    u32(central, 0);
    u32(central, offset);
    // clang-format on
    central += name;
  }
  const auto centralOffset = static_cast<std::uint32_t>(out.size());
  out += central;
  const auto count = static_cast<std::uint32_t>(entries.size());
  // clang-format off
  u32(out, 0x06054b50); u16(out, 0); u16(out, 0); u16(out, count); u16(out, count);
  u32(out, static_cast<std::uint32_t>(central.size())); u32(out, centralOffset); u16(out, 0);
  // clang-format on
  return out;
}

/// A zip of one deflated entry whose headers give `claimedSize` as its inflated size, whatever
/// `data` holds (the deflate stream is one stored block, so it needs no compressor).
inline std::string DeflatedZipClaiming(const std::string& name, const std::string& data,
                                       std::uint32_t claimedSize) {
  auto u16 = [](std::string& s, std::uint32_t v) {
    s += static_cast<char>(v & 0xff);
    s += static_cast<char>((v >> 8) & 0xff);
  };
  auto u32 = [&](std::string& s, std::uint32_t v) {
    u16(s, v & 0xffff);
    u16(s, v >> 16);
  };
  std::string deflated(1, '\x01');  // the final block, stored
  u16(deflated, static_cast<std::uint32_t>(data.size()));
  u16(deflated, ~static_cast<std::uint32_t>(data.size()) & 0xffff);
  deflated += data;
  const auto nameSize = static_cast<std::uint32_t>(name.size());
  const auto packed = static_cast<std::uint32_t>(deflated.size());
  std::string out, central;
  // clang-format off: the zip record fields, laid out as the format lists them
  u32(out, 0x04034b50);
  u16(out, 20);
  u16(out, 0);
  u16(out, 8);
  u16(out, 0);
  u16(out, 0x21);
  u32(out, Crc32(data));
  u32(out, packed);
  u32(out, claimedSize);
  u16(out, nameSize);
  u16(out, 0);
  out += name;
  out += deflated;
  u32(central, 0x02014b50);
  u16(central, 20);
  u16(central, 20);
  u16(central, 0);
  u16(central, 8);
  u16(central, 0);
  u16(central, 0x21);
  u32(central, Crc32(data));
  u32(central, packed);
  u32(central, claimedSize);
  u16(central, nameSize);
  u16(central, 0);
  u16(central, 0);
  u16(central, 0);
  u16(central, 0);
  u32(central, 0);
  u32(central, 0);
  central += name;
  const auto centralOffset = static_cast<std::uint32_t>(out.size());
  out += central;
  u32(out, 0x06054b50);
  u16(out, 0);
  u16(out, 0);
  u16(out, 1);
  u16(out, 1);
  u32(out, static_cast<std::uint32_t>(central.size()));
  u32(out, centralOffset);
  u16(out, 0);
  // clang-format on
  return out;
}

}  // namespace content_test
