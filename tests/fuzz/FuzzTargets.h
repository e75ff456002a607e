#pragma once

// The fuzz targets: one entry per reader of outside or content bytes. Each takes any bytes and
// must neither crash, hang nor leave a sanitizer report; it returns 0 (libFuzzer's "keep going").
// libfuzzer_main.cpp turns one of them into a libFuzzer binary (the REX_FUZZ build); the
// normal build links all of them into fuzz_regressions, which replays the inputs kept under
// tests/fuzz/regressions/<target>/.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

/// A whole bundle file through the bundle reader, at once and a slice at a time.
int FuzzBundle(const std::uint8_t* data, std::size_t size);
/// One bundle entry (its first byte picks the kind) asked for as every asset type.
int FuzzBundleEntry(const std::uint8_t* data, std::size_t size);
/// Scene JSON loaded into the game's services and run for a few frames.
int FuzzScene(const std::uint8_t* data, std::size_t size);
/// Template JSON instantiated into the game's services and run for a few frames.
int FuzzTemplate(const std::uint8_t* data, std::size_t size);
/// A skeleton file read and each of its animations played.
int FuzzSkeleton(const std::uint8_t* data, std::size_t size);
/// An animator file read and each of its states played.
int FuzzAnimator(const std::uint8_t* data, std::size_t size);
/// A touch script read and fed into a run.
int FuzzTouchScript(const std::uint8_t* data, std::size_t size);
/// A recording (--record's file) read and replayed into a run.
int FuzzRecording(const std::uint8_t* data, std::size_t size);
/// Sound file bytes decoded as a clip.
int FuzzAudioClip(const std::uint8_t* data, std::size_t size);

struct Target {
  std::string_view name;  // the folder name under tests/fuzz/regressions/
  int (*run)(const std::uint8_t*, std::size_t);
};

inline constexpr std::array<Target, 9> kTargets{{
    {"bundle", FuzzBundle},
    {"bundle_entry", FuzzBundleEntry},
    {"scene", FuzzScene},
    {"template", FuzzTemplate},
    {"skeleton", FuzzSkeleton},
    {"animator", FuzzAnimator},
    {"touch_script", FuzzTouchScript},
    {"recording", FuzzRecording},
    {"audio_clip", FuzzAudioClip},
}};

}  // namespace fuzz
