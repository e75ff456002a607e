#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/testing/Sim.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;

/// Options for a Sim whose frames are 1 / fps long.
engine::testing::SimOptions Fps(int fps) {
  engine::testing::SimOptions options;
  options.fps = fps;
  return options;
}

// OpenAL Soft reads its driver list once, on first use in the process: pick the silent driver
// before any test opens a device (CI sets it too; a desk may have a sound card).
[[maybe_unused]] const bool kSilentDriver = setenv("ALSOFT_DRIVERS", "null", 0) == 0;

/// A mono sine clip of `seconds` at 44.1 kHz.
std::shared_ptr<const AudioClip> Tone(const std::string& name, float seconds, float hz = 440) {
  const int rate = 44100;
  std::vector<std::int16_t> s(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<std::int16_t>(std::lround(16000 * std::sin(6.2831853 * hz * i / rate)));
  return std::make_shared<AudioClip>(name, rate, 1, std::move(s));
}

struct AudioScene {
  engine::testing::Sim sim{Fps(4)};
  engine::NullAudioBackend& backend =
      static_cast<engine::NullAudioBackend&>(sim.services().audioBackend());

  AudioSource* Source(std::shared_ptr<const AudioClip> clip) {
    auto* s = sim.CreateObject("Audio:" + clip->name())->AddComponent<AudioSource>();
    s->SetClip(std::move(clip));
    return s;
  }
};

TEST(NullAudio, RecordsOverlappingPlaysWithTheirPitch) {
  AudioScene scene;
  auto clip = Tone("boing", 1.0f);
  AudioSource* a = scene.Source(clip);
  AudioSource* b = scene.Source(clip);
  a->SetPitch(0.8f);
  a->Play();
  scene.sim.Step(1);
  b->SetPitch(1.25f);
  b->SetVolume(0.5f);
  b->SetLoop(true);
  b->Play();
  EXPECT_EQ(scene.backend.playingCount(), 2);

  const auto& plays = scene.backend.plays();
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].clip, "boing");
  EXPECT_FLOAT_EQ(plays[0].pitch, 0.8f);
  EXPECT_FLOAT_EQ(plays[0].volume, 1);
  EXPECT_FALSE(plays[0].loop);
  EXPECT_DOUBLE_EQ(plays[0].startTime, 0);
  EXPECT_FLOAT_EQ(plays[1].pitch, 1.25f);
  EXPECT_FLOAT_EQ(plays[1].volume, 0.5f);
  EXPECT_TRUE(plays[1].loop);
  EXPECT_DOUBLE_EQ(plays[1].startTime, 0.25);
}

// Pitch changes speed: a one-second clip at pitch p lasts 1 / p seconds.
TEST(NullAudio, PitchChangesHowLongAClipPlays) {
  struct Case {
    float pitch;
    int framesPlaying;  // whole quarter seconds still playing
  };
  for (const Case c : {Case{1, 3}, Case{2, 1}, Case{0.5f, 7}}) {
    AudioScene scene;
    AudioSource* s = scene.Source(Tone("tick", 1.0f));
    s->SetPitch(c.pitch);
    s->Play();
    scene.sim.Step(c.framesPlaying);
    EXPECT_TRUE(s->isPlaying()) << c.pitch;
    EXPECT_FLOAT_EQ(s->time(), 0.25f * c.framesPlaying * c.pitch);
    scene.sim.Step(1);
    EXPECT_FALSE(s->isPlaying()) << c.pitch;
    EXPECT_EQ(s->time(), 0);
  }
}

TEST(NullAudio, LoopsWrapAndStopEndsThem) {
  AudioScene scene;
  AudioSource* s = scene.Source(Tone("hum", 1.0f));
  s->SetLoop(true);
  s->Play();
  scene.sim.Step(5);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.25f);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
}

TEST(NullAudio, AudioKeepsRealTimeWhenTheGameIsPaused) {
  AudioScene scene;
  AudioSource* s = scene.Source(Tone("pause", 1.0f));
  scene.sim.time().timeScale = 0;
  s->Play();
  scene.sim.Step(2);
  EXPECT_FLOAT_EQ(s->time(), 0.5f);
}

TEST(NullAudio, DisablingOrDestroyingTheSourceStopsIt) {
  AudioScene scene;
  AudioSource* s = scene.Source(Tone("a", 2.0f));
  s->Play();
  s->SetEnabled(false);
  EXPECT_EQ(scene.backend.playingCount(), 0);
  AudioSource* t = scene.Source(Tone("b", 2.0f));
  t->Play();
  scene.sim.world().Destroy(&t->object());
  scene.sim.Step(1);
  EXPECT_EQ(scene.backend.playingCount(), 0);
}

TEST(AudioSource, EveryPlayGoesToTheTrace) {
  AudioScene scene;
  const testsupport::TempDir dir("audio-trace");
  const std::string path = (dir / "trace.jsonl").string();
  ASSERT_TRUE(scene.sim.runtime().trace.Open(path));
  AudioSource* s = scene.Source(Tone("button_press", 0.2f));
  s->SetPitch(0.9f);
  s->Play();
  s->Play();
  scene.sim.runtime().trace.Close();
  std::ifstream in(path);
  std::string line;
  int sounds = 0;
  while (std::getline(in, line)) {
    if (line.find("\"event\":\"sound\"") == std::string::npos) continue;
    ++sounds;
    EXPECT_NE(line.find("\"name\":\"button_press\""), std::string::npos) << line;
    EXPECT_NE(line.find("\"pitch\":0.9"), std::string::npos) << line;
    EXPECT_NE(line.find("\"loop\":false"), std::string::npos) << line;
  }
  EXPECT_EQ(sounds, 2);
}

TEST(AudioClip, ReadsWavFromFileAndFromMemory) {
  engine::Log log;
  log.SetTerminalOutput(false);
  const std::string path = REX_DATA_DIR "/resources/Audios/button_press.wav";
  auto clip = AudioClip::LoadFile(path, log);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "button_press");
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_NEAR(clip->length(), 0.16f, 1e-6f);

  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  auto fromMemory = AudioClip::LoadMemory(bytes, "button_press", log);
  ASSERT_NE(fromMemory, nullptr);
  EXPECT_EQ(fromMemory->samples(), clip->samples());

  const std::vector<std::uint8_t> junk = {'R', 'I', 'F', 'F', 1, 2, 3};
  EXPECT_EQ(AudioClip::LoadMemory(junk, "junk", log), nullptr);
}

TEST(AudioClip, OnlyARegularFileIsOpened) {
  engine::Log log;
  log.SetTerminalOutput(false);
  testsupport::TempDir dir("clips");
  const std::string fifo = (dir / "pipe.wav").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Opening the pipe would wait for a writer for ever.
  EXPECT_EQ(AudioClip::LoadFile(fifo, log), nullptr);
  EXPECT_EQ(AudioClip::LoadFile(dir.path.string(), log), nullptr);
  EXPECT_EQ(AudioClip::LoadFile((dir / "missing.wav").string(), log), nullptr);
}

// A FLAC header alone (42 bytes) whose stream information claims 28 million stereo frames.
std::vector<std::uint8_t> FlacClaimingFrames(std::uint64_t frames) {
  std::vector<std::uint8_t> b = {'f', 'L',  'a', 'C', 0x80, 0, 0, 34, 0x10,
                                 0,   0x10, 0,   0,   0,    0, 0, 0,  0};
  // 20 bits of rate (48 kHz), 3 of channels - 1, 5 of bits - 1, 36 of frames.
  const std::uint64_t packed =
      (std::uint64_t{48000} << 44) | (std::uint64_t{1} << 41) | (std::uint64_t{15} << 36) | frames;
  for (int shift = 56; shift >= 0; shift -= 8)
    b.push_back(static_cast<std::uint8_t>(packed >> shift));
  b.resize(b.size() + 16, 0);  // the MD5 of the audio
  return b;
}

TEST(AudioClip, HoldsOnlyTheSamplesAFileGivesNotWhatItsHeaderClaims) {
  engine::Log log;
  log.SetTerminalOutput(false);
  const auto bytes = FlacClaimingFrames(28'000'000);
  ASSERT_EQ(bytes.size(), 42u);
  auto clip = AudioClip::LoadMemory(bytes, "claims", log);
  // Whether such a file yields an empty clip or none, it must not cost the 112 MB it claims.
  if (clip) {
    EXPECT_EQ(clip->frames(), 0u);
    EXPECT_LT(clip->samples().capacity(), 1u << 16);
  }
}

// A mono 16-bit WAV of four samples after a LIST chunk holding a title ("INFO", then the item
// "INAM" of 2 bytes: 14 bytes in all).
std::vector<std::uint8_t> WavWithList() {
  std::vector<std::uint8_t> b;
  auto text = [&](const char* s) { b.insert(b.end(), s, s + 4); };
  auto u16 = [&](std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  auto u32 = [&](std::uint32_t v) {
    u16(v & 0xffff);
    u16(v >> 16);
  };
  text("RIFF");
  u32(4 + 24 + 22 + 16);
  text("WAVE");
  text("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);
  u32(8000);
  u32(16000);
  u16(2);
  u16(16);
  text("LIST");
  u32(14);
  text("INFO");
  text("INAM");
  u32(2);
  b.push_back('a');
  b.push_back('b');
  text("data");
  u32(8);
  for (std::uint32_t sample : {0u, 1000u, 2000u, 3000u}) u16(sample);
  return b;
}

TEST(AudioClip, AWavIsReadWithoutItsListChunksWhichLibsndfileCanReadForEver) {
  std::vector<engine::LogType> lines;
  engine::Log log;
  log.SetTerminalOutput(false);
  log.Subscribe(
      [&](const std::string&, const std::string&, engine::LogType t) { lines.push_back(t); });
  auto honest = AudioClip::LoadMemory(WavWithList(), "honest", log);
  ASSERT_NE(honest, nullptr);
  EXPECT_EQ(honest->frames(), 4u);
  EXPECT_TRUE(lines.empty());
  // Inputs a fuzzer found (shrunk): a LIST chunk of 4 GB, one of 16 bytes whose first item
  // claims 900 MB, and one whose sizes all fit. libsndfile never returned from any of them;
  // without their LIST chunks they hold no sound.
  const std::vector<std::vector<std::uint8_t>> endless = {
      {'R', 'I', 'F',  'F',  0x46, 0x56, 0,    0,    'W',  'A',  'V',  'E',  'L',  'I',
       'S', 'T', 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xf7, 0xff, 0xff, 0xff},
      {'R', 'I', 'F', 'F', 0x80, 0x67, 0, 0, 'W', 'A', 'V', 'E', 'L', 'I',  'S',  'T',  16,   0,
       0,   0,   1,   0,   1,    0,    0, 0, 0,   0,   0,   0,   0,   0x38, 0xf0, 0xff, 0xff, 0xff},
      {'R', 'I', 'F', 'F', 0x80, 0x67, 0, 0, 'W', 'A', 'V', 'E', 'L', 'I', 'S',  'T',  16,   0,
       0,   0,   1,   0,   0,    0,    0, 0, 0,   0,   2,   0,   0,   0,   0xf0, 0xff, 0xff, 0xff}};
  for (const auto& bytes : endless)
    EXPECT_EQ(AudioClip::LoadMemory(bytes, "endless", log), nullptr);
  EXPECT_EQ(lines, std::vector<engine::LogType>(3, engine::LogType::Error));
}

TEST(AudioLibrary, FindsSoundsByNameAndNeverLeavesItsFolder) {
  engine::testing::Sim sim;
  engine::AudioLibrary& library = sim.services().audioLibrary();
  EXPECT_NE(library.Get("button_press"), nullptr);
  EXPECT_EQ(library.Get("button_press"), library.Get("button_press"));  // read once
  EXPECT_EQ(library.Get("no_such_sound"), nullptr);
  for (const char* bad : {"../Audios/button_press", "/etc/passwd", "a/../../b", "", "x\\y"})
    EXPECT_EQ(library.Get(bad), nullptr) << bad;
  EXPECT_EQ(sim.CountLogged(engine::LogType::Error), 0u);
}

TEST(OpenAl, LoopbackMixesAPlayedClip) {
  engine::testing::Sim sim(Fps(4));
  engine::OpenAlBackend backend(sim.runtime(), {.loopback = true, .sampleRate = 44100});
  ASSERT_TRUE(backend.ok());
  std::vector<float> out(2 * 4410);
  auto rms = [&] {
    double sum = 0;
    for (float v : out) sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(out.size()));
  };
  ASSERT_TRUE(backend.Render(out));
  EXPECT_LT(rms(), 1e-6);  // nothing playing: silence

  auto* source = sim.CreateObject("Audio:tone")->AddComponent<AudioSource>();
  source->SetClip(Tone("tone", 0.5f));
  source->Play();
  ASSERT_TRUE(source->isPlaying());
  ASSERT_TRUE(backend.Render(out));
  EXPECT_GT(rms(), 0.05);

  // A second source at twice the pitch plays alongside.
  auto* high = sim.CreateObject("Audio:tone2")->AddComponent<AudioSource>();
  high->SetClip(Tone("tone", 0.5f));
  high->SetPitch(2);
  high->Play();
  EXPECT_EQ(backend.playingCount(), 2);

  // Past the end the voices stop, are reaped, and the mix is silent again.
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(backend.Render(out));
  sim.Step(1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(backend.playingCount(), 0);
  ASSERT_TRUE(backend.Render(out));
  EXPECT_LT(rms(), 1e-6);
}

// The device path as a windowed run uses it, on OpenAL Soft's silent driver.
TEST(OpenAl, NullDriverDevicePlaysSources) {
  engine::testing::Sim sim({.fps = 4, .realAudio = true});
  ASSERT_TRUE(sim.services().audio().realAudio());
  auto& backend = static_cast<engine::OpenAlBackend&>(sim.services().audioBackend());
  ASSERT_TRUE(backend.ok());
  auto* source = sim.CreateObject("Audio:tone")->AddComponent<AudioSource>();
  source->SetClip(Tone("tone", 2.0f));
  source->SetLoop(true);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  sim.Step(1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(backend.playingCount(), 0);
}

}  // namespace
