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

inline void PutU16(std::string& s, std::uint32_t v) {
  s += static_cast<char>(v & 0xff);
  s += static_cast<char>((v >> 8) & 0xff);
}
inline void PutU32(std::string& s, std::uint32_t v) {
  PutU16(s, v & 0xffff);
  PutU16(s, v >> 16);
}

/// One entry as its headers describe it: `packed` is written as it stands; `method` 0 is
/// stored, 8 deflated; `size` is the inflated size the headers claim.
struct ZipRecord {
  std::string name;
  std::string packed;
  std::uint32_t method = 0;
  std::uint32_t crc = 0;
  std::uint32_t size = 0;
};

/// A zip written by hand from its records, so tests can make ones our own writer refuses to.
inline std::string HandZip(const std::vector<ZipRecord>& records) {
  std::string out, central;
  for (const ZipRecord& r : records) {
    const auto offset = static_cast<std::uint32_t>(out.size());
    const auto packed = static_cast<std::uint32_t>(r.packed.size());
    const auto nameSize = static_cast<std::uint32_t>(r.name.size());
    // clang-format off: the zip record fields, laid out as the format lists them
    PutU32(out, 0x04034b50);
    PutU16(out, 20);
    PutU16(out, 0);
    PutU16(out, r.method);
    PutU16(out, 0);
    PutU16(out, 0x21);
    PutU32(out, r.crc);
    PutU32(out, packed);
    PutU32(out, r.size);
    PutU16(out, nameSize);
    PutU16(out, 0);
    out += r.name;
    out += r.packed;
    PutU32(central, 0x02014b50);
    PutU16(central, 20);
    PutU16(central, 20);
    PutU16(central, 0);
    PutU16(central, r.method);
    PutU16(central, 0);
    PutU16(central, 0x21);
    PutU32(central, r.crc);
    PutU32(central, packed);
    PutU32(central, r.size);
    PutU16(central, nameSize);
    PutU16(central, 0);
    PutU16(central, 0);
    PutU16(central, 0);
    PutU16(central, 0);
    PutU32(central, 0);
    PutU32(central, offset);
    // clang-format on
    central += r.name;
  }
  const auto centralOffset = static_cast<std::uint32_t>(out.size());
  out += central;
  const auto count = static_cast<std::uint32_t>(records.size());
  // clang-format off
  PutU32(out, 0x06054b50); PutU16(out, 0); PutU16(out, 0); PutU16(out, count); PutU16(out, count);
  PutU32(out, static_cast<std::uint32_t>(central.size())); PutU32(out, centralOffset); PutU16(out, 0);
  // clang-format on
  return out;
}

/// A zip file of stored (uncompressed) entries, written by hand so tests can make ones our
/// own writer refuses to (entry names like "../x").
inline std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::vector<ZipRecord> records;
  for (const auto& [name, data] : entries)
    records.push_back({name, data, 0, Crc32(data), static_cast<std::uint32_t>(data.size())});
  return HandZip(records);
}

/// A zip of one deflated entry whose headers give `claimedSize` as its inflated size, whatever
/// `data` holds (the deflate stream is one stored block, so it needs no compressor).
inline std::string DeflatedZipClaiming(const std::string& name, const std::string& data,
                                       std::uint32_t claimedSize) {
  std::string deflated(1, '\x01');  // the final block, stored
  PutU16(deflated, static_cast<std::uint32_t>(data.size()));
  PutU16(deflated, ~static_cast<std::uint32_t>(data.size()) & 0xffff);
  deflated += data;
  return HandZip({{name, deflated, 8, Crc32(data), claimedSize}});
}

}  // namespace content_test
